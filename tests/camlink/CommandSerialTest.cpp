// CCommand over the serial line, end to end against the simulated device on a
// pseudo-terminal: the window stand-in answers every serial event with OnSerialData, as the
// camera window does.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "link/Command.h"
#include "sim/CameraSerialPeer.h"
#include "tests/camlink/CamlinkSupport.h"

using camlink_test::PumpUntil;

namespace {

// Drives CCommand through opening, writing and reading against a simulated camera on a
// pseudo-terminal. The fixture lists the peer's terminal under this name so that OpenPort can find
// it, and port events are posted to SerialWindow, which calls back into OnSerialData. That read
// retires the head of the queue, provided its pending mark was cleared first; the tests clear it
// by hand after WriteHead. Since answers arrive as posted messages, a test pumps with PumpUntil
// before it checks their effect.
constexpr char kPortName[] = "simserial1";

// The camera window's part: answer "CSerialWnd_DefaultComMsg" on the user-interface thread.
class SerialWindow : public IMessageTarget {
public:
    explicit SerialWindow(CCommand& command)
        : m_command(command), m_hwnd(RegisterMessageTarget(this)) {}
    ~SerialWindow() override { UnregisterMessageTarget(m_hwnd); }
    HWND hwnd() const { return m_hwnd; }

    LRESULT OnPostedMessage(UINT msg, WPARAM wParam, LPARAM) override {
        // Registering the same string again yields the same message number, so this matches what
        // the port posts without a shared constant.
        if (msg != RegisterWindowMessage("CSerialWnd_DefaultComMsg")) return 0;
        events.push_back(wParam);
        // The low word is tested by bit for the event; the high word carries the error number. The
        // event is recorded above even if the read then fails.
        if (LOWORD(wParam) & SerialEventReceived) reads.push_back(m_command.OnSerialData());
        return 0;
    }

    std::vector<WPARAM> events;
    std::vector<int> reads;

private:
    CCommand& m_command;
    HWND m_hwnd;
};

// Copies the bytes to the heap and sets the length separately, as a raw pointer carries none. The
// default pending of 1 marks a frame not yet written, which an answer must leave queued.
CSendData* NewFrame(std::vector<BYTE> bytes, int type, int pending = 1) {
    auto* d = new CSendData;
    BYTE* buf = new BYTE[bytes.size()];
    std::memcpy(buf, bytes.data(), bytes.size());
    d->SetData(buf);
    d->SetLength(static_cast<int>(bytes.size()));
    d->SetType(type);
    d->SetPending(pending);
    return d;
}

// A VISCA recall of preset 1 on camera 1, and the camera's acknowledgement.
const std::vector<BYTE> kVisca = {0x81, 0x01, 0x04, 0x3F, 0x02, 0x01, 0xFF};
const std::vector<BYTE> kViscaAck = {0x90, 0x41, 0xFF};

class CommandSerialTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Messages left by an earlier test would otherwise reach this one's pump.
        DiscardPostedMessages();
        std::string error;
        ASSERT_TRUE(peer.start(&error)) << error;
        SerialPortInfo info;
        info.name = kPortName;
        info.devicePath = CString(peer.terminalPath());
        CSerialPort::AddExtraPort(info);
        command.SetTiming({200, 200});
    }
    void TearDown() override {
        // The port closes first, so the final discard also removes whatever it posted up to then.
        command.ClosePort();
        CSerialPort::RemoveExtraPort(kPortName);
        DiscardPostedMessages();
    }

    camlink_test::ScopedTrafficLog log{"serial"};
    devsim::CameraSerialPeer peer;
    CSerialMFC port;
    CCommand command{&port};
    // Declared last and so destroyed first: it refers to command, which in turn was given the
    // address of port.
    SerialWindow window{command};
};

TEST_F(CommandSerialTest, OpensAtNineThousandSixHundredEightNoneOne) {
    ASSERT_EQ(command.OpenPort(kPortName, window.hwnd()), 1) << port.LastError();
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(command.GetOwnerWindow(), window.hwnd());
}

TEST_F(CommandSerialTest, AnUnknownPortIsNotOpened) {
    EXPECT_EQ(command.OpenPort("simserial7", window.hwnd()), 0);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(command.GetOwnerWindow(), nullptr);

    // Without a port object even a listed name gives 0.
    CCommand withoutPort;
    EXPECT_EQ(withoutPort.OpenPort(kPortName, window.hwnd()), 0);
}

TEST_F(CommandSerialTest, AWrittenHeadIsRetiredByTheAnsweringByte) {
    peer.core().setRawAnswer({0x90});  // one byte is enough
    ASSERT_EQ(command.OpenPort(kPortName, window.hwnd()), 1);
    command.Add(NewFrame(kVisca, ST_VISCA));
    command.Add(NewFrame({0x81, 0x01, 0x06, 0x01, 0x18, 0x14, 0x03, 0x01, 0xFF}, ST_VISCA));
    // Any value but 0 will do, so that the 0 expected below proves the answer reset it.
    CameraRetryCount = 2;

    ASSERT_EQ(command.WriteHead(), 1);
    // Clearing this after the write is still in time, because the answer is handled only while
    // PumpUntil runs below.
    command.Head()->SetPending(0);  // the window marks it written
    ASSERT_TRUE(peer.core().waitForBytes(kVisca.size(), camlink_test::kWaitMs));
    EXPECT_EQ(peer.core().received(), kVisca);

    ASSERT_TRUE(PumpUntil([&] { return command.Count() == 1; }));
    EXPECT_EQ(CameraRetryCount.load(), 0);
    // Byte 3 tells the frames apart: 0x3F in the first, 0x01 in the second.
    EXPECT_EQ(command.Head()->GetData()[3], 0x01);  // the second frame is next
    ASSERT_FALSE(window.reads.empty());
    EXPECT_EQ(window.reads.front(), 1);
}

TEST_F(CommandSerialTest, TheAnswerIsLoggedAsItCame) {
    peer.core().setRawAnswer(kViscaAck);
    ASSERT_EQ(command.OpenPort(kPortName, window.hwnd()), 1);
    command.Add(NewFrame(kVisca, ST_VISCA));
    ASSERT_EQ(command.WriteHead(), 1);
    command.Head()->SetPending(0);

    // The line may deliver the answer in pieces; each is logged as it came.
    std::string hex;
    int total = 0;
    // PumpUntil calls this repeatedly, so both totals start afresh each time; otherwise earlier
    // lines would count twice.
    auto readLog = [&] {
        hex.clear();
        total = 0;
        for (const std::string& line : log.Lines()) {
            int n = 0;
            if (std::sscanf(line.c_str(), "(MCU TO PC:)(%dByte)", &n) != 1) return false;
            total += n;
            // Skips the five characters of "Byte)": a line "(MCU TO PC:)(3Byte)90 41 FF " gives n
            // = 3 and "90 41 FF ".
            hex += line.substr(line.find("Byte)") + 5);
        }
        return total >= 3;
    };
    ASSERT_TRUE(PumpUntil(readLog));
    EXPECT_EQ(total, 3);
    EXPECT_EQ(hex, "90 41 FF ");
    EXPECT_EQ(command.Count(), 0);
    // Retiring the head resets the receive state: the buffer is blank again.
    EXPECT_EQ(command.GetSerialReceiveBuffer()[0], 0x20);
}

TEST_F(CommandSerialTest, AnAnswerDoesNotDeleteAFrameNotYetWritten) {
    ASSERT_EQ(command.OpenPort(kPortName, window.hwnd()), 1);
    command.Add(NewFrame(kVisca, ST_VISCA));  // pending: not written yet
    ASSERT_TRUE(peer.send({0x90, 0x41, 0xFF}));
    // Waits for the read itself; checked earlier, a count of 1 would prove nothing.
    ASSERT_TRUE(PumpUntil([&] { return !window.reads.empty(); }));
    EXPECT_EQ(command.Count(), 1);
    EXPECT_EQ(command.Head()->GetPending(), 1);
}

TEST_F(CommandSerialTest, EventsReachTheWindowWithEventAndError) {
    ASSERT_EQ(command.OpenPort(kPortName, window.hwnd()), 1);
    ASSERT_TRUE(peer.send({0x42}));
    ASSERT_TRUE(PumpUntil([&] { return !window.events.empty(); }));
    EXPECT_EQ(window.events.front(), MAKEWPARAM(SerialEventReceived, 0));

    peer.hangUp();
    ASSERT_TRUE(PumpUntil([&] {
        // Looks at the newest event, since the receive event from above is already in the list.
        return !window.events.empty() && LOWORD(window.events.back()) == SerialEventLineError;
    }));
    // Linux reports EIO on a terminal whose other end has gone, and that errno travels in the high
    // word.
    EXPECT_EQ(HIWORD(window.events.back()), EIO);
}

TEST_F(CommandSerialTest, AClosedPortReportsItsFailure) {
    ASSERT_EQ(command.OpenPort(kPortName, window.hwnd()), 1);
    command.Add(NewFrame(kVisca, ST_VISCA));

    EXPECT_EQ(command.ClosePort(), 1);
    EXPECT_EQ(command.ClosePort(), 0);
    EXPECT_EQ(command.GetOwnerWindow(), nullptr);
    EXPECT_EQ(command.WriteHead(), 0);
    EXPECT_EQ(command.OnSerialData(), -1);
    // Neither the failed write nor the failed read drops the queued frame.
    EXPECT_EQ(command.Count(), 1);

    // A line that hung up fails the write too.
    ASSERT_EQ(command.OpenPort(kPortName, window.hwnd()), 1);
    peer.hangUp();
    // The frame is still queued, so once the hang-up is noticed a failing WriteHead is due to the
    // line and not to an empty queue.
    ASSERT_TRUE(PumpUntil([&] { return !window.events.empty(); }));
    EXPECT_EQ(command.WriteHead(), 0);
    EXPECT_EQ(command.OnSerialData(), -1);
}

TEST_F(CommandSerialTest, WriteHeadWithoutAHeadWritesNothing) {
    ASSERT_EQ(command.OpenPort(kPortName, window.hwnd()), 1);
    EXPECT_EQ(command.WriteHead(), 0);
    command.Add(new CSendData);  // no bytes
    EXPECT_EQ(command.WriteHead(), 0);
    // Absence can only be shown by waiting, hence the short 50 instead of kWaitMs.
    EXPECT_FALSE(peer.core().waitForBytes(1, 50));
}

TEST_F(CommandSerialTest, ReopeningClosesTheOpenPortFirst) {
    ASSERT_EQ(command.OpenPort(kPortName, window.hwnd()), 1);
    ASSERT_EQ(command.OpenPort(kPortName, window.hwnd()), 1);
    command.Add(NewFrame(kVisca, ST_VISCA));
    EXPECT_EQ(command.WriteHead(), 1);
    ASSERT_TRUE(peer.core().waitForBytes(kVisca.size(), camlink_test::kWaitMs));
}

}  // namespace
