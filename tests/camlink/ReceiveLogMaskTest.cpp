// Password bytes stay masked in the traffic log however the network cuts a frame: the camera
// window's TCP and WiFi receive paths (CCommand::OnNetData / OnWifiData, fed by CClientSocket),
// with a block-23 and a block-26 frame cut at every byte position into two, then three chunks.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "frame/LinkGlobals.h"
#include "link/ClientSocket.h"
#include "link/Command.h"
#include "sim/CameraTcpPeer.h"
#include "tests/camlink/CamlinkSupport.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes bytesOf(const std::string& hex) {
    Bytes out;
    std::istringstream in(hex);
    unsigned b = 0;
    while (in >> std::hex >> b) out.push_back(static_cast<BYTE>(b));
    return out;
}

struct MaskCase {
    const char* name;
    const char* bytes;  // two bytes before the frame, so it does not start the stream
    const char* text;   // as the log must show them, worked out by hand
};

// Block 23 from the device: meeting bytes 98..105, the password "123456" at payload 1..6.
// Block 26 from the device: bytes 114..141, the password "ABCDEF" at payload 22..27.
const MaskCase kFrames[] = {
    {"block 23",
     "55 AA 6A 6A 6A 6B 63 04 00 00 00 00 00 00 02 17 00 00 08 00 00 31 32 33 34 35 36 00 16 CC",
     "55 AA 6A 6A 6A 6B 63 04 00 00 00 00 00 00 02 17 00 00 08 00 00 ** ** ** ** ** ** 00 16 CC "},
    {"block 26",
     "55 AA 6A 6A 6A 6B 63 03 00 00 00 00 00 00 02 1A 00 00 1C 00 00 00 00 00 00 00 00 00 00 00 "
     "00 00 00 00 00 00 00 00 00 00 00 00 41 42 43 44 45 46 08 CC",
     "55 AA 6A 6A 6A 6B 63 03 00 00 00 00 00 00 02 1A 00 00 1C 00 00 00 00 00 00 00 00 00 00 00 "
     "00 00 00 00 00 00 00 00 00 00 00 00 ** ** ** ** ** ** 08 CC "},
};

struct ReceivePath {
    const char* name;
    const char* prefix;
    int (CCommand::*receive)(const BYTE*, int);
};

const ReceivePath kPaths[] = {
    {"Wifi", "Wifi -- (MCU TO PC) - ", &CCommand::OnWifiData},
    {"Tcp", "Net -- (MCU TO PC) - ", &CCommand::OnNetData},
};

void PrintTo(const ReceivePath& path, std::ostream* os) {
    *os << path.name;
}

class ReceiveLogMask : public ::testing::TestWithParam<ReceivePath> {};

// Every cut of each frame into two and into three non-empty chunks, fed as one stream: the
// chunks' logged bytes put together read as the whole frame's, with the password masked.
TEST_P(ReceiveLogMask, PasswordMaskedAtEveryCut) {
    const ReceivePath& path = GetParam();
    camlink_test::ScopedTrafficLog log(std::string("mask-") + path.name);
    CCommand command;
    struct Fed {
        const MaskCase* frame;
        std::vector<int> cuts;
    };
    std::vector<Fed> fed;
    for (const MaskCase& c : kFrames) {
        const Bytes bytes = bytesOf(c.bytes);
        const int n = static_cast<int>(bytes.size());
        std::vector<std::vector<int>> splits;
        for (int a = 1; a < n; ++a) splits.push_back({a});
        for (int a = 1; a < n; ++a)
            for (int b = a + 1; b < n; ++b) splits.push_back({a, b});
        for (const auto& cuts : splits) {
            int from = 0;
            for (int i = 0; i <= static_cast<int>(cuts.size()); ++i) {
                const int to = i < static_cast<int>(cuts.size()) ? cuts[i] : n;
                (command.*path.receive)(bytes.data() + from, to - from);
                from = to;
            }
            fed.push_back({&c, cuts});
        }
    }

    const std::vector<std::string> lines = log.Lines();
    std::size_t next = 0;
    for (const Fed& f : fed) {
        SCOPED_TRACE(std::string(f.frame->name) + ", cut at " + std::to_string(f.cuts[0]) +
                     (f.cuts.size() > 1 ? " and " + std::to_string(f.cuts[1]) : ""));
        std::string joined;
        for (std::size_t i = 0; i <= f.cuts.size(); ++i, ++next) {
            ASSERT_LT(next, lines.size());
            const std::string& line = lines[next];
            const std::string head = std::string(path.prefix) + " (%dByte): %n";
            int count = 0;
            int at = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), head.c_str(), &count, &at), 1) << line;
            ASSERT_EQ(static_cast<int>(line.size()) - at, 3 * count) << line;
            joined += line.substr(static_cast<std::size_t>(at));
        }
        ASSERT_EQ(joined, f.frame->text);
    }
    EXPECT_EQ(next, lines.size());
}

INSTANTIATE_TEST_SUITE_P(Links, ReceiveLogMask, ::testing::ValuesIn(kPaths),
                         [](const auto& info) { return std::string(info.param.name); });

// The same through the socket: the device's frame comes in two pieces, polled apart.
TEST(ReceiveLogMaskSocket, FrameInTwoPiecesOverLoopback) {
    camlink_test::ScopedTrafficLog log("mask-socket");
    devsim::CameraTcpPeer peer;
    ASSERT_TRUE(peer.start());
    const int previousLink = CameraLinkType.exchange(4);
    CCommand command;
    CClientSocket socket;
    socket.SetCommand(&command);
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.port()));
    ASSERT_TRUE(peer.waitForConnection(camlink_test::kWaitMs));
    const Bytes frame = bytesOf(kFrames[1].bytes);
    const std::size_t cut = 44;  // two password bytes in the first piece, four in the second
    int polled = 0;
    ASSERT_TRUE(peer.send(Bytes(frame.begin(), frame.begin() + cut)));
    ASSERT_TRUE(camlink_test::WaitUntil([&] { return (polled += socket.Poll(10)) >= 44; }));
    ASSERT_TRUE(peer.send(Bytes(frame.begin() + cut, frame.end())));
    ASSERT_TRUE(camlink_test::WaitUntil([&] { return (polled += socket.Poll(10)) >= 50; }));
    socket.Close();
    CameraLinkType = previousLink;

    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - 6), "** ** ");
    EXPECT_EQ(lines[1], "Net -- (MCU TO PC) -  (6Byte): ** ** ** ** 08 CC ");
}

// HID reports: a frame that starts late in one report ends in the next; the report id in
// front of each report is no part of the stream.
TEST(ReceiveLogMaskHid, FrameAcrossTwoReports) {
    camlink_test::ScopedTrafficLog log("mask-hid");
    CCommand command;
    const Bytes frame = bytesOf(kFrames[0].bytes);  // noise, then the block-23 frame
    Bytes first(65, 0);
    Bytes second(65, 0);
    // Report 1: 50 zero bytes, then the noise and the first 12 frame bytes.
    std::copy(frame.begin(), frame.begin() + 14, first.begin() + 51);
    std::copy(frame.begin() + 14, frame.end(), second.begin() + 1);
    command.OnHidData(first.data(), 65);
    command.OnHidData(second.data(), 65);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    std::string want =
        "(Hid -- MCU TO PC:)(65Byte)00 02 17 00 00 08 00 00 ** ** ** ** ** ** 00 16 CC ";
    for (int i = 0; i < 48; ++i) want += "00 ";
    EXPECT_EQ(lines[1], want);
}

}  // namespace
