// CClientSocket over loopback against the simulated camera-link peer, once as the WiFi link
// and once as the wired TCP link: the two differ only in the log line of what comes back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame/LinkGlobals.h"
#include "link/ClientSocket.h"
#include "link/Command.h"
#include "sim/CameraTcpPeer.h"
#include "sim/SimFrame.h"
#include "tests/camlink/CamlinkSupport.h"

namespace {

using Bytes = std::vector<BYTE>;

struct LinkCase {
    const char* name;
    int linkType;
    // The start of the log line for received bytes. The tests append the byte count and the hex
    // bytes to it, as in "Wifi -- (MCU TO PC) -  (3Byte): 90 41 FF ".
    const char* prefix;
};

// Each row runs the whole fixture once. linkType goes into the global CameraLinkType, and prefix
// is what the log must then show.
const LinkCase kLinks[] = {
    {"Wifi", 3, "Wifi -- (MCU TO PC) - "},
    {"Tcp", 4, "Net -- (MCU TO PC) - "},
};

// A microphone record for microphone 101 on link 3, worked by hand (checksum: XOR of bytes
// 3..31).
const Bytes kMicRecord = {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                          0x01, 0x0C, 0x00, 0x00, 0x0E, 0x00, 0x65, 0x00, 0x01, 0x00, 0x01, 0x01,
                          0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xBF, 0xCC};

class ClientSocketTest : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(peer.start(&error)) << error;
        // The link type is a process-wide global, so the old value is kept here and put back in
        // TearDown. Otherwise the next test would start with this case's link.
        m_previousLink = CameraLinkType.exchange(GetParam().linkType);
        socket.SetCommand(&command);
        ASSERT_TRUE(socket.Create());
    }
    void TearDown() override {
        socket.Close();
        CameraLinkType = m_previousLink;
    }
    // Polls the way the window's timer does until something came or the wait ends.
    int PollFor(int wantBytes) {
        int total = 0;
        // TCP may hand over the bytes in several pieces, so the counts are added up. A negative
        // result from Poll ends the wait at once, and the total returned is then simply too small
        // for the caller's ASSERT.
        camlink_test::WaitUntil([&] {
            const int n = socket.Poll(10);
            if (n > 0) total += n;
            return total >= wantBytes || n < 0;
        });
        return total;
    }

    // Members are destroyed in reverse order, so the log is declared first: its folder is removed
    // and the old log path restored only after the socket and the command are gone. The command
    // likewise outlives the socket, which was given its address.
    camlink_test::ScopedTrafficLog log{std::string("socket-") + GetParam().name};
    devsim::CameraTcpPeer peer;
    CCommand command;
    CClientSocket socket;

private:
    int m_previousLink = 0;
};

TEST_P(ClientSocketTest, FramesArriveAtThePeer) {
    peer.core().setFrameAnswer(devsim::CameraPeerCore::FrameAnswer::None);
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.port())) << socket.LastError();
    EXPECT_EQ(socket.Send(kMicRecord.data(), static_cast<int>(kMicRecord.size())), 34);
    // The same 34 bytes go out twice. On a stream both may reach the peer in one read of 68 bytes,
    // so waiting for two frames also shows that they are told apart.
    EXPECT_EQ(socket.Send(kMicRecord.data(), static_cast<int>(kMicRecord.size())), 34);
    ASSERT_TRUE(peer.core().waitForFrames(2, camlink_test::kWaitMs));
    const devsim::SimFrame f = peer.core().frames()[0];
    EXPECT_EQ(f.command, 0xB1);
    EXPECT_EQ(f.link, 3);
    EXPECT_EQ(f.block, 12);
    // The payload is bytes 18 to 31: the header takes 18 bytes, and the checksum and the end byte
    // are the last two. That leaves 34 - 18 - 2 = 14, the 0x0E in the header's length field.
    EXPECT_EQ(f.payload, Bytes(kMicRecord.begin() + 18, kMicRecord.end() - 2));
}

TEST_P(ClientSocketTest, ReceivedBytesAreLoggedWithTheLinksPrefix) {
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.port()));
    ASSERT_TRUE(peer.waitForConnection(camlink_test::kWaitMs));
    // These three bytes are no frame. They must be logged all the same, since on this path the
    // text is made from the raw bytes.
    ASSERT_TRUE(peer.send({0x90, 0x41, 0xFF}));
    ASSERT_EQ(PollFor(3), 3);
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(GetParam().prefix) + " (3Byte): 90 41 FF ");
}

TEST_P(ClientSocketTest, TheDevicesAnswerIsLogged) {
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.port()));
    ASSERT_EQ(socket.Send(kMicRecord.data(), static_cast<int>(kMicRecord.size())), 34);
    ASSERT_EQ(PollFor(20), 20);
    // 'a' repeating the request's header, no payload: checksum 6B^61^03^01^0C = 0x04.
    EXPECT_EQ(log.Lines().back(), std::string(GetParam().prefix) +
                                      " (20Byte): 6A 6A 6A 6B 61 03 00 00 00 00 00 00 01 0C 00 "
                                      "00 00 00 04 CC ");
}

TEST_P(ClientSocketTest, ABurstIsTakenInPiecesOfAtMostFourHundred) {
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.port()));
    ASSERT_TRUE(peer.waitForConnection(camlink_test::kWaitMs));
    // With at most 400 bytes a piece, 1000 bytes need three or more log lines, for example 400 +
    // 400 + 200.
    ASSERT_TRUE(peer.send(Bytes(1000, 0x11)));
    ASSERT_EQ(PollFor(1000), 1000);
    int logged = 0;
    for (const std::string& line : log.Lines()) {
        int n = 0;
        const std::string head = std::string(GetParam().prefix) + " (%dByte): ";
        ASSERT_EQ(std::sscanf(line.c_str(), head.c_str(), &n), 1) << line;
        EXPECT_LE(n, 400);
        // The sizes read back from the lines must add up to 1000, so a piece that was received but
        // not logged would show.
        logged += n;
    }
    EXPECT_EQ(logged, 1000);
}

TEST_P(ClientSocketTest, APeerThatClosesEndsTheConnection) {
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.port()));
    ASSERT_TRUE(peer.waitForConnection(camlink_test::kWaitMs));
    peer.dropConnection();
    // The close may not have arrived at the first Poll, so polling goes on until the result turns
    // negative.
    ASSERT_TRUE(camlink_test::WaitUntil([&] { return socket.Poll(10) < 0; }));
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_EQ(socket.Send(kMicRecord.data(), 34), -1);
}

TEST_P(ClientSocketTest, WithoutACommandTheDataIsDropped) {
    socket.SetCommand(nullptr);
    ASSERT_TRUE(socket.Connect("127.0.0.1", peer.port()));
    ASSERT_TRUE(peer.waitForConnection(camlink_test::kWaitMs));
    ASSERT_TRUE(peer.send({0x01}));
    // Poll still reports the byte as read. Only the log stays empty, because the logging is done
    // by the command.
    ASSERT_EQ(PollFor(1), 1);
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Links, ClientSocketTest, ::testing::ValuesIn(kLinks),
                         [](const testing::TestParamInfo<LinkCase>& info) {
                             // The name becomes the test's suffix, as in "/Wifi". GoogleTest
                             // accepts only letters, digits and underscores here, and each name
                             // must be unique.
                             return std::string(info.param.name);
                         });

TEST(ClientSocketConnectTest, ARefusedConnectFails) {
    // A port that was free a moment ago: bound, then released.
    devsim::CameraTcpPeer peer;
    ASSERT_TRUE(peer.start());
    const std::uint16_t port = peer.port();
    // With the listener gone nothing accepts on that port, so the connect is refused.
    peer.stop();
    CClientSocket socket;
    EXPECT_FALSE(socket.Connect("127.0.0.1", port));
    EXPECT_FALSE(socket.IsConnected());
    EXPECT_FALSE(socket.Connect("not an address", 5000));
    // A socket that never connected answers -1, not 0, so a caller can tell "no link" from
    // "nothing came yet".
    EXPECT_EQ(socket.Poll(0), -1);
}

}  // namespace
