// The serial port over a pseudo-terminal pair: opened only by a listed name, events posted to
// the owner as the registered message, a hang-up reported, a closed port refusing I/O.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/sys/SerialPort.h"
#include "sim/CameraSerialPeer.h"
#include "tests/camlink/CamlinkSupport.h"
#include "tests/support/MessageRecorder.h"

using camlink_test::PumpUntil;

namespace {

// Exercises CSerialPort by itself, with a simulated peer holding the other end of a
// pseudo-terminal. The fixture adds that terminal to the port list under this name, because Open
// accepts listed names and not paths. Received data and line errors come back as messages recorded
// by the window, while bytes move through Read and Write, whose IoResult gives a status and a
// count. A receive message is not repeated until the owner has read, so the tests alternate
// between pumping messages and reading.
constexpr char kPortName[] = "simserial0";

class SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        DiscardPostedMessages();
        std::string error;
        ASSERT_TRUE(peer.start(&error)) << error;
        SerialPortInfo info;
        info.name = kPortName;
        info.devicePath = CString(peer.terminalPath());
        info.description = "simulated line";
        info.friendlyName = CString("simulated line (") + kPortName + ")";
        CSerialPort::AddExtraPort(info);
    }
    void TearDown() override {
        // Closing comes before the discard, so messages posted up to the close are thrown away
        // too.
        port.Close();
        CSerialPort::RemoveExtraPort(kPortName);
        DiscardPostedMessages();
    }
    // Opens first, because Setup fails on a closed port; the chain stops at the first step that
    // fails.
    bool OpenDefault() {
        return port.Open(kPortName, window.hwnd()) &&
               port.Setup(9600, 8, CSerialPort::Parity::None, 1) && port.SetupHandshakingNone();
    }

    devsim::CameraSerialPeer peer;
    MessageRecorder window;
    // Declared after window and so destroyed before it: the port posts to that window's handle.
    CSerialPort port;
};

TEST_F(SerialPortTest, ListsTheAddedPortAfterTheSystemPorts) {
    const std::vector<SerialPortInfo> ports = CSerialPort::EnumeratePorts();
    ASSERT_FALSE(ports.empty());
    // Added ports follow the system's own, so the last entry is ours however many real ports the
    // machine has.
    EXPECT_EQ(ports.back().name, kPortName);
    EXPECT_EQ(ports.back().devicePath, CString(peer.terminalPath()));

    CSerialPort::RemoveExtraPort(kPortName);
    for (const SerialPortInfo& p : CSerialPort::EnumeratePorts()) EXPECT_NE(p.name, kPortName);
}

TEST_F(SerialPortTest, OpensOnlyByANameFromTheList) {
    // The terminal's own path is not a listed name, nor is an unknown one.
    EXPECT_FALSE(port.Open(CString(peer.terminalPath()), window.hwnd()));
    EXPECT_FALSE(port.Open("simserial9", window.hwnd()));
    EXPECT_FALSE(port.Open("", window.hwnd()));
    EXPECT_FALSE(port.IsOpen());

    CSerialPort::RemoveExtraPort(kPortName);
    // The list is consulted at each Open, so a name that was valid before its removal is refused.
    EXPECT_FALSE(port.Open(kPortName, window.hwnd()));
}

TEST_F(SerialPortTest, BytesPassBothWaysUnchanged) {
    ASSERT_TRUE(OpenDefault()) << port.LastError();
    // Bytes a terminal would translate or act on: CR, LF, XON/XOFF, DEL, Ctrl-C.
    const std::vector<std::uint8_t> out = {0x0D, 0x0A, 0x11, 0x13, 0x7F, 0x03, 0x00, 0xFF};
    const IoResult w = port.Write(out.data(), out.size(), 1000);
    EXPECT_EQ(w.status, IoStatus::Ok);
    EXPECT_EQ(w.count, 8);
    ASSERT_TRUE(peer.core().waitForBytes(out.size(), camlink_test::kWaitMs));
    EXPECT_EQ(peer.core().received(), out);

    ASSERT_TRUE(peer.send({0x0D, 0x11, 0x03, 0x0A}));
    std::uint8_t in[16] = {};
    const IoResult r = port.Read(in, sizeof in, camlink_test::kWaitMs);
    ASSERT_EQ(r.status, IoStatus::Ok);
    // The line may deliver the four bytes in pieces; all must come in order.
    std::vector<std::uint8_t> got(in, in + r.count);
    // Ends even if bytes are lost: a read that times out is not Ok and fails the assertion inside.
    while (got.size() < 4) {
        const IoResult more = port.Read(in, sizeof in, camlink_test::kWaitMs);
        ASSERT_EQ(more.status, IoStatus::Ok);
        got.insert(got.end(), in, in + more.count);
    }
    EXPECT_EQ(got, (std::vector<std::uint8_t>{0x0D, 0x11, 0x03, 0x0A}));
}

TEST_F(SerialPortTest, ReceivedDataPostsOneMessageUntilRead) {
    // The 77 is the caller's own value and comes back as lParam with the message.
    ASSERT_TRUE(port.Open(kPortName, window.hwnd(), 0, 77));
    ASSERT_TRUE(peer.send({0x90, 0x41, 0xFF}));
    ASSERT_TRUE(PumpUntil([&] { return !window.messages.empty(); }));
    const RecordedMessage m = window.messages.front();
    EXPECT_EQ(m.msg, RegisterWindowMessage("CSerialWnd_DefaultComMsg"));
    EXPECT_EQ(LOWORD(m.wParam), SerialEventReceived);
    EXPECT_EQ(HIWORD(m.wParam), 0);
    EXPECT_EQ(m.lParam, 77);

    // More data before the owner reads: no second message.
    ASSERT_TRUE(peer.send({0x01}));
    ASSERT_TRUE(peer.send({0x02}));
    // A condition that never holds makes the pump run its full 50 ms, giving a stray message time
    // to show up.
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(window.messages.size(), 1u);

    // Reading re-arms the notification.
    std::uint8_t buf[16];
    // Empties the line, with a timeout of 0 so that the last read does not wait; the second
    // message can then be put down to the 0x03 sent next.
    while (port.Read(buf, sizeof buf, 0).status == IoStatus::Ok) {
    }
    ASSERT_TRUE(peer.send({0x03}));
    ASSERT_TRUE(PumpUntil([&] { return window.messages.size() == 2; }));
    EXPECT_EQ(LOWORD(window.messages[1].wParam), SerialEventReceived);
}

TEST_F(SerialPortTest, MaskedEventsAreNotPosted) {
    ASSERT_TRUE(port.Open(kPortName, window.hwnd()));
    // The mask names the events that may be posted, so received data is now left out.
    ASSERT_TRUE(port.SetMask(SerialEventLineError));
    ASSERT_TRUE(peer.send({0x55}));
    PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(window.messages.empty());
    // The data is still there to read.
    std::uint8_t b = 0;
    const IoResult r = port.Read(&b, 1, camlink_test::kWaitMs);
    EXPECT_EQ(r.status, IoStatus::Ok);
    EXPECT_EQ(b, 0x55);
}

TEST_F(SerialPortTest, AHangUpIsReportedAndFailsTheLine) {
    ASSERT_TRUE(OpenDefault());
    peer.hangUp();
    ASSERT_TRUE(PumpUntil([&] { return !window.messages.empty(); }));
    const RecordedMessage m = window.messages.back();
    EXPECT_EQ(m.msg, SerialPortDefaultMessage());
    EXPECT_EQ(LOWORD(m.wParam), SerialEventLineError);
    EXPECT_EQ(HIWORD(m.wParam), EIO);

    std::uint8_t buf[4];
    // A line lost to a hang-up reads as Closed, whereas a port its owner closed gives Failed, as
    // AClosedPortRefusesIo shows.
    EXPECT_EQ(port.Read(buf, sizeof buf, 100).status, IoStatus::Closed);
    const std::uint8_t b = 0x81;
    // For the write it matters only that it does not succeed; which failure it reports is left
    // open.
    EXPECT_NE(port.Write(&b, 1, 100).status, IoStatus::Ok);
}

TEST_F(SerialPortTest, AClosedPortRefusesIo) {
    ASSERT_TRUE(OpenDefault());
    EXPECT_TRUE(port.Close());
    // A second close is harmless but returns false, as there was nothing left to close.
    EXPECT_FALSE(port.Close());
    std::uint8_t b = 0;
    EXPECT_EQ(port.Read(&b, 1, 10).status, IoStatus::Failed);
    EXPECT_EQ(port.Write(&b, 1, 10).status, IoStatus::Failed);
    EXPECT_FALSE(port.Setup(9600, 8, CSerialPort::Parity::None, 1));
    // Data arriving after the close is posted to no one.
    ASSERT_TRUE(peer.send({0x01}));
    PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(window.messages.empty());
}

TEST_F(SerialPortTest, RefusesLineSettingsItCannotSet) {
    ASSERT_TRUE(port.Open(kPortName, window.hwnd()));
    struct Case {
        int baud, dataBits, stopBits;
    };
    // Each row spoils one value of 9600, 8, 1: an odd rate, data bits outside the 5 to 8 a
    // terminal line offers, three stop bits, and a rate of 0, which termios takes as a hang-up.
    const Case bad[] = {{9601, 8, 1}, {9600, 9, 1}, {9600, 4, 1}, {9600, 8, 3}, {0, 8, 1}};
    for (const Case& c : bad) {
        SCOPED_TRACE(testing::Message() << c.baud << " " << c.dataBits << " " << c.stopBits);
        EXPECT_FALSE(port.Setup(c.baud, c.dataBits, CSerialPort::Parity::None, c.stopBits));
    }
    // The refusals above leave the port open and still able to take good settings.
    EXPECT_TRUE(port.Setup(9600, 8, CSerialPort::Parity::None, 1));
}

TEST_F(SerialPortTest, AReadWithNothingToReadTimesOut) {
    ASSERT_TRUE(OpenDefault());
    std::uint8_t buf[4];
    const IoResult r = port.Read(buf, sizeof buf, 20);
    // An idle line is told apart from a lost or closed one: Timeout, with a count of 0.
    EXPECT_EQ(r.status, IoStatus::Timeout);
    EXPECT_EQ(r.count, 0);
}

}  // namespace
