// "Screen.txt" and the monitor choice: the bytes written, what a file reads as on a machine
// with a given number of monitors, and the file made at start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenChoice.h"
#include "platform/sys/Gbk.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// GBK of the three label lines, worked out from the code page table.
const Bytes kSignInLabel = {0xC7, 0xA9, 0xB5, 0xBD, 0xCF, 0xD4, 0xCA, 0xBE, 0xC6, 0xC1, 0xA3, 0xBA};
const Bytes kVoteLabel = {0xB1, 0xED, 0xBE, 0xF6, 0xCF, 0xD4, 0xCA, 0xBE, 0xC6, 0xC1, 0xA3, 0xBA};
const Bytes kTeaRoomLabel = {0xB2, 0xE8, 0xCB, 0xAE, 0xBC, 0xE4, 0xCF,
                             0xD4, 0xCA, 0xBE, 0xC6, 0xC1, 0xA3, 0xBA};

// Builds the six-line file: label and number in turn, joined by CR LF, with nothing after the last
// number. The numbers are passed as text so that a case can put "2x" or a value beyond int in
// their place.
Bytes fileOf(const std::string& n1, const std::string& n2, const std::string& n3) {
    Bytes b = kSignInLabel;
    const auto add = [&b](const std::string& s) { b.insert(b.end(), s.begin(), s.end()); };
    add("\r\n" + n1 + "\r\n");
    b.insert(b.end(), kVoteLabel.begin(), kVoteLabel.end());
    add("\r\n" + n2 + "\r\n");
    b.insert(b.end(), kTeaRoomLabel.begin(), kTeaRoomLabel.end());
    add("\r\n" + n3);
    return b;
}

std::string asString(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

TEST(ScreenFile, GoldenBytes) {
    ScreenChoice c;
    EXPECT_EQ(ScreenFileBytes(c), asString(fileOf("0", "0", "0")));
    // The 12 has to come out unchanged: writing does not limit the numbers to the monitors
    // present, only Clamp() does.
    c.signIn = 1;
    c.vote = 12;
    c.teaRoom = 0;
    EXPECT_EQ(ScreenFileBytes(c), asString(fileOf("1", "12", "0")));
    // CR LF between the lines and nothing after the last.
    const std::string bytes = ScreenFileBytes(c);
    EXPECT_EQ(bytes.back(), '0');
    // The text form has plain line feeds and readable labels; the file form has CR LF and GBK.
    EXPECT_EQ(BuildScreenText(c), "签到显示屏：\n1\n表决显示屏：\n12\n茶水间显示屏：\n0");
}

struct ReadCase {
    const char* name;
    int monitors;
    std::string file;
    int signIn, vote, teaRoom;
};

TEST(ScreenFile, ReadAndClampedToTheMonitors) {
    const std::string label = asString(kSignInLabel);
    const ReadCase cases[] = {
        {"one monitor", 1, asString(fileOf("3", "2", "1")), 0, 0, 0},
        {"two monitors, 5 5 5", 2, asString(fileOf("5", "5", "5")), 1, 0, 0},
        {"two monitors, in range", 2, asString(fileOf("1", "1", "1")), 1, 1, 1},
        {"short: four lines", 2, label + "\r\n1\r\nx\r\n1", 1, 1, 0},
        {"short: one line", 3, label, 0, 0, 0},
        {"empty", 3, "", 0, 0, 0},
        {"negative", 2, asString(fileOf("-1", "-3", "-2")), 0, 0, 0},
        {"text", 3, asString(fileOf("abc", "2x", " 1")), 0, 2, 1},
        {"line feeds only", 3, label + "\n2\nx\n1\nx\n2", 2, 1, 2},
        {"lines after the sixth", 3, asString(fileOf("1", "1", "1")) + "\r\n2\r\n2", 1, 1, 1},
        {"beyond int", 2, asString(fileOf("99999999999", "-99999999999", "7")), 1, 0, 0},
        {"no monitor", 0, asString(fileOf("1", "1", "1")), 0, 0, 0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing knows nothing of the monitors, so the expected values are those after both
        // steps.
        ScreenChoice got = ParseScreenFile(c.file);
        got.Clamp(c.monitors);
        EXPECT_EQ(got.signIn, c.signIn);
        EXPECT_EQ(got.vote, c.vote);
        EXPECT_EQ(got.teaRoom, c.teaRoom);
    }
}

TEST(ScreenFile, MadeWithZerosWhenMissingAndReadOtherwise) {
    TempFolder folder;
    const std::string path = folder / "Screen.txt";
    ScreenChoice c;
    ReadOrCreateScreenFile(path.c_str(), c, 2);
    EXPECT_EQ(c, ScreenChoice());
    EXPECT_EQ(TempFolder::ReadAll(path), fileOf("0", "0", "0"));

    // Another monitor chosen for the sign-in screen is there at the next start.
    c.signIn = 1;
    ASSERT_TRUE(WriteScreenFile(path.c_str(), c));
    ScreenChoice next;
    ReadOrCreateScreenFile(path.c_str(), next, 2);
    EXPECT_EQ(next.signIn, 1);
    EXPECT_EQ(next.vote, 0);

    // Fewer monitors next time: brought into range.
    TempFolder::WriteAll(path, fileOf("4", "4", "4"));
    // The values left in next from the start before must be replaced: with three monitors 4 4 4
    // becomes 2 0 0.
    ReadOrCreateScreenFile(path.c_str(), next, 3);
    EXPECT_EQ(next.signIn, 2);
    EXPECT_EQ(next.vote, 0);
    EXPECT_EQ(next.teaRoom, 0);
}

TEST(ScreenFile, UnwritablePlaceIsReportedNotThrown) {
    TempFolder folder;
    // The folder "missing" does not exist, so the file cannot be created, and the result has to be
    // false.
    EXPECT_FALSE(WriteScreenFile((folder / "missing/Screen.txt").c_str(), ScreenChoice()));
}

}  // namespace
