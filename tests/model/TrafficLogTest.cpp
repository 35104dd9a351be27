/*
 * Checks the traffic log: how lines are stamped and appended to a file, where that file is made,
 * and how bytes become hex text with passwords masked. The file tests swap the process-wide clock,
 * log path and environment variable, and the fixture puts them back afterwards. TrafficLogHex
 * masks within one buffer, while TrafficLogStream carries its place in a frame from chunk to chunk
 * until Reset. Expected texts are compared in full, so a byte masked wrongly fails just as one
 * left readable does.
 */
#include "model/TrafficLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <latch>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/TrafficLogStream.h"
#include "platform/sys/File.h"
#include "platform/sys/Time.h"
#include "tests/support/TempFolder.h"

namespace {

// Turns blank-separated hex pairs into bytes, so frames can be written as the log prints them. A
// token that is not hex makes std::stoi throw.
std::vector<BYTE> bytesOf(const char* hex) {
    std::vector<BYTE> out;
    std::istringstream in(hex);
    std::string b;
    while (in >> b) out.push_back(static_cast<BYTE>(std::stoi(b, nullptr, 16)));
    return out;
}

// Reads the raw bytes, so the CR LF endings stay visible to the comparisons.
std::string readText(const std::string& file) {
    const auto bytes = TempFolder::ReadAll(file);
    return std::string(bytes.begin(), bytes.end());
}

// 2024-03-05 07:08:09.010 on every read.
SYSTEMTIME fixedTime() {
    SYSTEMTIME st;
    st.wYear = 2024;
    st.wMonth = 3;
    st.wDay = 5;
    st.wHour = 7;
    st.wMinute = 8;
    st.wSecond = 9;
    st.wMilliseconds = 10;
    return st;
}

class TrafficLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldClock = SetLocalTimeSource(fixedTime);
        m_oldPath = GetTrafficLogPath();
        // Copied into a string because a later setenv may invalidate the pointer from getenv. The
        // empty optional keeps "not set" apart from "set to nothing".
        if (const char* env = std::getenv("ZQ4760_LOG_DIR")) m_oldEnv = std::string(env);
    }
    void TearDown() override {
        SetLocalTimeSource(m_oldClock);
        // Runs before m_folder is destroyed, so the log path no longer points into the temporary
        // folder when that goes.
        SetTrafficLogPath(m_oldPath);
        if (m_oldEnv)
            setenv("ZQ4760_LOG_DIR", m_oldEnv->c_str(), 1);
        else
            unsetenv("ZQ4760_LOG_DIR");
    }

    TempFolder m_folder;
    LocalTimeSource m_oldClock;
    CString m_oldPath;
    std::optional<std::string> m_oldEnv;
};

TEST_F(TrafficLogTest, LineHasStampTwoBlanksTextAndCrLfAndIsAppended) {
    const std::string file = m_folder / "traffic.log";
    // Text already in the file shows that writing appends and does not truncate.
    TempFolder::WriteAll(file, {'o', 'l', 'd', '\r', '\n'});
    SetTrafficLogPath(file.c_str());

    WriteTrafficLog("ABC");
    // The text's own trailing blank has to survive in front of the CR LF.
    WriteTrafficLog("(Hid -- MCU TO PC:)(3Byte)6A 6A 6A ");

    EXPECT_EQ(readText(file),
              "old\r\n"
              "2024/03/05 [07:08:09:010]  ABC\r\n"
              "2024/03/05 [07:08:09:010]  (Hid -- MCU TO PC:)(3Byte)6A 6A 6A \r\n");
}

// Neither call may throw or report anything, and writing a line does not create the folder it
// lacks.
TEST_F(TrafficLogTest, NoPathOrAMissingFolderLosesTheLineQuietly) {
    SetTrafficLogPath("");
    WriteTrafficLog("nowhere");
    const std::string file = m_folder / "missing/traffic.log";
    SetTrafficLogPath(file.c_str());
    WriteTrafficLog("nowhere");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(TrafficLogTest, StartMakesTheFolderAndATimeNamedFile) {
    // The folder does not exist yet; StartTrafficLog has to create it.
    const std::string folder = m_folder / "logs";
    setenv("ZQ4760_LOG_DIR", folder.c_str(), 1);
    EXPECT_EQ(TrafficLogFolder(), folder.c_str());
    const CString path = StartTrafficLog();
    // The time in the file name uses underscores where the stamp inside the file has colons.
    EXPECT_EQ(path, (folder + "/2024-03-05 07_08_09.log").c_str());
    EXPECT_EQ(GetTrafficLogPath(), path);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    WriteTrafficLog("x");
    EXPECT_EQ(readText(path.str()), "2024/03/05 [07:08:09:010]  x\r\n");

    // With the variable unset the folder falls back to one below the working folder.
    unsetenv("ZQ4760_LOG_DIR");
    EXPECT_EQ(TrafficLogFolder(), GetWorkingFolder() + "/ZQ4760Log");
}

// Each line carries its thread's tag and a running number. The reader can then prove that lines
// are whole and that each thread's own lines keep their order, whatever the order between the
// threads.
TEST_F(TrafficLogTest, TwoThreadsNeverInterleaveTheirLines) {
    const std::string file = m_folder / "threads.log";
    SetTrafficLogPath(file.c_str());
    const int kLines = 1000;
    const std::string filler(1500, '.');  // long lines make a torn write show
    std::latch start(2);                  // both threads log at the same moment
    auto writer = [&](char tag) {
        // Neither thread goes on until both have arrived; otherwise the first might finish before
        // the second starts.
        start.arrive_and_wait();
        for (int i = 0; i < kLines; ++i) {
            CString text;
            text.Format("%c-%d-%s", tag, i, filler.c_str());
            WriteTrafficLog(text);
        }
    };
    std::thread a(writer, 'A');
    std::thread b(writer, 'B');
    // Both writers must be done before the file is read.
    a.join();
    b.join();

    const std::string text = readText(file);
    // The number expected next from A and from B; a lost, repeated or swapped line breaks the
    // match.
    int next[2] = {0, 0};
    size_t pos = 0;
    int lines = 0;
    while (pos < text.size()) {
        const size_t end = text.find("\r\n", pos);
        // Stops the test here, because the code below would compute its positions from npos.
        ASSERT_NE(end, std::string::npos);
        const std::string line = text.substr(pos, end - pos);
        pos = end + 2;
        ++lines;
        const std::string stamp = "2024/03/05 [07:08:09:010]  ";
        ASSERT_EQ(line.substr(0, stamp.size()), stamp) << "line " << lines;
        const char tag = line[stamp.size()];
        ASSERT_TRUE(tag == 'A' || tag == 'B');
        // A reference, so that the increment at the end of the loop moves this thread's own
        // counter.
        int& want = next[tag - 'A'];
        ASSERT_EQ(line.substr(stamp.size()),
                  std::string(1, tag) + "-" + std::to_string(want) + "-" + filler)
            << "line " << lines;
        ++want;
    }
    EXPECT_EQ(lines, 2 * kLines);
    EXPECT_EQ(next[0], kLines);
    EXPECT_EQ(next[1], kLines);
}

struct HexCase {
    const char* name;
    const char* bytes;
    const char* text;
};

// Frames worked out by hand: block 23 carries meeting bytes 98..105 (password at payload
// 1..6), block 26 bytes 114..141 (password at payload 22..27).
const HexCase kHexCases[] = {
    {"microphone-ID password write",
     "6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 34 38 30 39 31 33 00 C2 CC",
     "6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 ** ** ** ** ** ** 00 C2 CC "},
    {"lock password write",
     "6A 6A 6A 6B B1 01 00 00 00 00 00 00 01 1A 00 00 1C 00 00 00 00 00 00 00 00 00 00 00 00 00 "
     "00 01 00 00 00 00 00 00 00 00 34 38 30 39 31 33 DA CC",
     "6A 6A 6A 6B B1 01 00 00 00 00 00 00 01 1A 00 00 1C 00 00 00 00 00 00 00 00 00 00 00 00 00 "
     "00 01 00 00 00 00 00 00 00 00 ** ** ** ** ** ** DA CC "},
    {"lock block read back from the device",
     "6A 6A 6A 6B 63 01 00 00 00 00 00 00 02 1A 00 02 1C 00 00 00 00 00 00 00 00 00 00 00 00 00 "
     "00 00 00 00 00 00 00 00 00 00 41 42 43 44 45 46 08 CC",
     "6A 6A 6A 6B 63 01 00 00 00 00 00 00 02 1A 00 02 1C 00 00 00 00 00 00 00 00 00 00 00 00 00 "
     "00 00 00 00 00 00 00 00 00 00 ** ** ** ** ** ** 08 CC "},
    {"HID report: report id, the frame, padding",
     "00 6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 34 38 30 39 31 33 00 C2 CC 00 00",
     "00 6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 ** ** ** ** ** ** 00 C2 CC 00 "
     "00 "},
    {"chunk cut inside the password",
     "6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 34 38",
     "6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 ** ** "},
    {"lock read request: the password lies beyond its payload, and beyond it a frame",
     "6A 6A 6A 6B B2 01 00 00 00 00 00 00 02 1A 00 02 08 00 00 00 00 00 00 00 00 00 CA CC "
     "6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 14 00 00 0A 00 20 03 00 00 00 00 00 00 01 00 E7 CC",
     "6A 6A 6A 6B B2 01 00 00 00 00 00 00 02 1A 00 02 08 00 00 00 00 00 00 00 00 00 CA CC "
     "6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 14 00 00 0A 00 20 03 00 00 00 00 00 00 01 00 E7 CC "},
    {"stored-program block 23 is no meeting block",
     "6A 6A 6A 6B B1 01 00 00 00 01 00 00 03 17 00 03 08 00 01 34 38 30 39 31 33 00 C0 CC",
     "6A 6A 6A 6B B1 01 00 00 00 01 00 00 03 17 00 03 08 00 01 34 38 30 39 31 33 00 C0 CC "},
};

// The header is 18 bytes, with the block number at byte 13 and the payload length, low byte first,
// at bytes 16 and 17. Masking must respect that length: the lock read request has 8 payload bytes,
// so payload 22..27 would be bytes 40..45, which are bytes 12..17 of the frame after it.
TEST(TrafficLogHexTest, PasswordBytesAreMaskedInEveryFrameAndNothingElse) {
    for (const HexCase& c : kHexCases) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> bytes = bytesOf(c.bytes);
        EXPECT_EQ(TrafficLogHex(bytes.data(), static_cast<int>(bytes.size())), c.text);
    }
    // A null buffer gives an empty text even with a count above zero.
    EXPECT_EQ(TrafficLogHex(nullptr, 4), "");
}

// A stream cut into chunks, and the text expected when the results are joined. Each byte prints as
// two characters and a blank, so the joined text does not depend on the cuts.
struct StreamCase {
    const char* name;
    std::vector<const char*> chunks;
    const char* text;  // the chunks' texts put together
};

// One stream, cut where no single chunk holds both a header and its password.
const StreamCase kStreamCases[] = {
    {"header cut inside the magic, password in a third chunk",
     {"00 6A 6A", "6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 34",
      "38 30 39 31 33 00 C2 CC"},
     "00 6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 ** ** ** ** ** ** 00 C2 CC "},
    {"length cut, then one byte at a time",
     {"6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08", "00", "01", "34", "38 30 39",
      "31 33 00 C2 CC"},
     "6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 ** ** ** ** ** ** 00 C2 CC "},
    {"a password frame, then a status frame: only the password is masked",
     {"6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 34",
      "38 30 39 31 33 00 C2 CC 6A 6A",
      "6A 6B B1 01 00 00 00 01 00 00 01 14 00 00 0A 00 20 03 00 00 00 00 00 00 01 00 E7 CC"},
     "6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 ** ** ** ** ** ** 00 C2 CC 6A "
     "6A 6A 6B B1 01 00 00 00 01 00 00 01 14 00 00 0A 00 20 03 00 00 00 00 00 00 01 00 E7 CC "},
};

TEST(TrafficLogStreamTest, PasswordMaskedAcrossChunks) {
    for (const StreamCase& c : kStreamCases) {
        SCOPED_TRACE(c.name);
        // A new stream for each case, so that no frame position is left over from the case before.
        TrafficLogStream stream;
        CString text;
        for (const char* chunk : c.chunks) {
            const std::vector<BYTE> bytes = bytesOf(chunk);
            // The chunks must be passed in order, since a chunk such as "38 30 39" can be
            // recognised as password bytes only from what came before it.
            text += stream.Hex(bytes.data(), static_cast<int>(bytes.size()));
        }
        EXPECT_EQ(text, c.text);
    }
}

TEST(TrafficLogStreamTest, ResetStartsANewStream) {
    TrafficLogStream stream;
    // Ends after payload byte 0, so the next six bytes would be masked if the stream went on.
    const std::vector<BYTE> head =
        bytesOf("6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01");
    const std::vector<BYTE> rest = bytesOf("34 38 30 39 31 33 00 C2 CC");
    EXPECT_EQ(stream.Hex(head.data(), static_cast<int>(head.size())),
              "6A 6A 6A 6B B1 01 00 00 00 01 00 00 01 17 00 00 08 00 01 ");
    stream.Reset();  // a new connection: these bytes belong to no frame seen
    // After the reset the same digits print in clear, which shows that the remembered header is
    // gone.
    EXPECT_EQ(stream.Hex(rest.data(), static_cast<int>(rest.size())),
              "34 38 30 39 31 33 00 C2 CC ");
    EXPECT_EQ(stream.Hex(nullptr, 3), "");
}

}  // namespace
