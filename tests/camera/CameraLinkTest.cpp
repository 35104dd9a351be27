// The camera window's link engine end to end against the simulated device: over WiFi
// (loopback TCP), over the fake HID device and over a serial pseudo-terminal, driven by
// explicit ticks as the window's timers would drive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "camera/CameraLink.h"
#include "camera/CameraMessages.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "model/AudioData.h"
#include "model/CameraSelection.h"
#include "model/DSPAudioData.h"
#include "model/MeetingBlock.h"
#include "model/MicTables.h"
#include "platform/sys/MessageBox.h"
#include "sim/CameraSerialPeer.h"
#include "sim/CameraTcpPeer.h"
#include "tests/camlink/CamlinkSupport.h"

using camlink_test::PumpUntil;
using devsim::CameraAction;
using devsim::CameraProtocol;

namespace {

// The tests queue camera moves, model edits or program transfers, tick the link engine by hand,
// and compare what a simulated device received with the traffic log and with what the view
// recorded. A tick on an empty queue asks the producer for the next frame, and a later tick sends
// it, so one request usually needs two ticks. Model, command queue, view and engine belong to a
// fixture, while link state and device images are globals that must be reset around each test.
// Opening a link starts one timer; closing stops it, empties the queue and replaces the transport
// object.
constexpr WORD kVendor = 0x1234;
constexpr WORD kProduct = 0x4606;
constexpr char kPortName[] = "simcamera1";

// The camera window as the engine sees it; it also answers the serial port's posts.
class TestView : public ICameraLinkView, public IMessageTarget {
public:
    TestView() : m_hwnd(RegisterMessageTarget(this)) {}
    ~TestView() override { UnregisterMessageTarget(m_hwnd); }

    HWND GetLinkWindow() override { return m_hwnd; }
    void StartLinkTimer(UINT id, UINT ms) override {
        timers.push_back(id);
        periods.push_back(ms);
    }
    // A stopped timer leaves the running list but is added to a history, so a test can tell a
    // timer that was stopped from one that was never started.
    void StopLinkTimer(UINT id) override {
        timers.erase(std::remove(timers.begin(), timers.end(), id), timers.end());
        stopped.push_back(id);
    }
    void SetConnectChecked(bool on) override { checked = on; }
    void SetLinkBar(int position) override { bar = position; }
    void EnableLinkWindow(bool on) override { enabled = on; }
    bool HasTransferIndicator() override { return true; }
    void SetTransferProgress(int position) override { progress.push_back(position); }
    void HideTransferIndicator() override { ++hides; }

    LRESULT OnPostedMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        LRESULT r = 0;
        // Without a link set, as in LoneEngine, a posted message is dropped and answers 0.
        if (link) link->HandleMessage(msg, wParam, lParam, &r);
        return r;
    }

    CameraLink* link = nullptr;
    std::vector<UINT> timers;  // running
    std::vector<UINT> periods;
    std::vector<UINT> stopped;
    bool checked = false;
    // Starts off zero so that the reset to 0 on closing can be seen.
    int bar = 50;
    bool enabled = true;
    std::vector<int> progress;
    int hides = 0;

private:
    HWND m_hwnd;
};

// An engine of its own, for the tests of a failed open.
struct LoneEngine {
    LoneEngine() {
        producer.m_pDSPAudioData = &model;
        objects.producer = &producer;
        objects.command = &command;
        MessageBoxLog::Take();
    }
    CDSPAudioData model;
    CAudioData producer;
    CCommand command;
    CameraLinkObjects objects;
    TestView view;
    CameraLink link{objects, view};
};

class CameraLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        DiscardPostedMessages();
        MessageBoxLog::Take();
        ResetCurrentMicSelection();
        SetMicConfigDefaults();
        CameraProgramNames = {};
        CameraProgramName = CString();
        // These globals outlive a test. HidLinkOpen in particular stays 1 after a HID link closes,
        // and would let a later test queue a program transfer without ever opening HID.
        CameraLinkConnected = 0;
        HidLinkOpen = 0;
        CameraRetryCount = 0;
        ConferenceLinkType = 0;
        DspDeviceImage.Clear();
        DspDeviceImageMirror.Clear();
        // The model is packed into the image and the image copied to the mirror, so all three
        // agree. Otherwise the first ticks would send leftover differences and upset the exact
        // frame counts below.
        model.PackImage(DspDeviceImage);
        DspDeviceImageMirror = DspDeviceImage;
        SetMeetingDefaults();
        producer.m_pDSPAudioData = &model;
        producer.ReloadMicsFromTable();
        objects.producer = &producer;
        objects.command = &command;
        command.SetTiming({200, 500});
        view.link = &link;
    }
    void TearDown() override {
        // The link closes first, while the objects and the view are still alive; posts still
        // queued are discarded further down, before the view they are addressed to is destroyed.
        link.CloseOpenLink();
        CameraLinkType = 0;
        CameraLinkConnected = 0;
        HidLinkOpen = 0;
        ResetCurrentMicSelection();
        DiscardPostedMessages();
        MessageBoxLog::Take();
    }

    // Ticks until a producing tick finds nothing more; returns the ticks.
    int Drain(UINT timer, int limit = 400) {
        for (int ticks = 1; ticks <= limit; ++ticks) {
            const bool producing = command.Count() == 0;
            link.Tick(timer);
            PumpPostedMessages();
            if (producing && command.Count() == 0) return ticks;
        }
        return limit;
    }

    // Only a tag at the very start of a line counts, since rfind from position 0 can match nowhere
    // else. Lines keep the order in which they were logged.
    std::vector<std::string> LogLinesWith(const std::string& tag) {
        std::vector<std::string> out;
        for (const std::string& l : log.Lines())
            if (l.rfind(tag, 0) == 0) out.push_back(l);
        return out;
    }

    camlink_test::ScopedTrafficLog log{"cameralink"};
    CDSPAudioData model;
    CAudioData producer;
    CCommand command;
    CameraLinkObjects objects;
    TestView view;
    // Declared after the objects and the view it is built on, so it is destroyed before them.
    CameraLink link{objects, view};
};

// ---- WiFi ----------------------------------------------------------------------------------

class CameraWifiTest : public CameraLinkTest {
protected:
    // The peer must be listening before the link opens, because the port number comes from it.
    // Waiting for the accepted connection keeps the tests from racing the peer's side. A failed
    // ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        CameraLinkTest::SetUp();
        std::string error;
        ASSERT_TRUE(peer.start(&error)) << error;
        CameraLinkType = LINK_WIFI;
        ASSERT_TRUE(link.OpenWifi("127.0.0.1", peer.port()));
        ASSERT_TRUE(peer.waitForConnection(camlink_test::kWaitMs));
    }
    devsim::CameraTcpPeer peer;
};

TEST_F(CameraWifiTest, OpeningShowsItsBoxAndStartsTimer3) {
    // Take returns the boxes shown so far and empties the log, so a later Take sees only newer
    // ones.
    const auto boxes = MessageBoxLog::Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("网络端口打开"));
    EXPECT_EQ(view.timers, std::vector<UINT>{kWifiLinkTimer});
    EXPECT_EQ(view.periods, std::vector<UINT>{kWifiTickMs});
    EXPECT_TRUE(view.checked);
    EXPECT_EQ(CameraLinkConnected, 1);
    EXPECT_EQ(link.OpenLinkType(), LINK_WIFI);
}

// Requests wait in the producer until ticks fetch them. In the first batch camera A's focus press
// arrives before camera B's zoom although it was requested later: A's pending frames go out before
// B's. Within one camera the order of requests is kept, so a release cannot overtake its press.
TEST_F(CameraWifiTest, PadSavesAndTransferArriveInOrder) {
    CurrentMicSelection.cameraA_protocol = PTZ_PELCO_D;
    CurrentMicSelection.cameraB_protocol = PTZ_VISCA;
    producer.SetCameraAAddress(3);
    producer.SetCameraBAddress(2);
    // Press and release of up, a zoom click on camera B, a focus press on camera A.
    producer.RequestUpA(30, 30);
    producer.RequestStopA(0, 0);
    producer.SetZoomTeleB(1);
    producer.RequestStopB(0, 0);
    producer.SetFocusNearA(1);
    // The focus press is sent before its release is requested, as with a button held down between
    // ticks.
    Drain(kWifiLinkTimer);
    producer.RequestStopA(0, 0);
    // A save of each camera's preset.
    producer.RequestPresetSetA(6);
    producer.RequestPresetSetB(7);
    Drain(kWifiLinkTimer);

    ASSERT_TRUE(peer.core().waitForCommands(8, camlink_test::kWaitMs));
    const auto c = peer.core().commands();
    ASSERT_EQ(c.size(), 8u);
    struct Want {
        CameraProtocol protocol;
        int address;
        CameraAction action;
    };
    const Want want[] = {
        {CameraProtocol::PelcoD, 3, CameraAction::Move},
        {CameraProtocol::PelcoD, 3, CameraAction::Stop},
        {CameraProtocol::PelcoD, 3, CameraAction::Focus},
        {CameraProtocol::Visca, 2, CameraAction::Zoom},
        {CameraProtocol::Visca, 2, CameraAction::ZoomStop},
        {CameraProtocol::PelcoD, 3, CameraAction::Stop},
        {CameraProtocol::PelcoD, 3, CameraAction::PresetSet},
        {CameraProtocol::Visca, 2, CameraAction::PresetSet},
    };
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c[i].protocol, want[i].protocol);
        EXPECT_EQ(c[i].address, want[i].address);
        EXPECT_EQ(c[i].action, want[i].action);
    }
    // Up is a tilt of +1 and focus near is -1; the preset numbers arrive as they were requested,
    // without an offset.
    EXPECT_EQ(c[0].tilt, 1);
    EXPECT_EQ(c[2].focus, -1);
    EXPECT_EQ(c[6].value, 6);
    EXPECT_EQ(c[7].value, 7);
    // No model or block frame slipped in between, which holds only because SetUp left image and
    // mirror equal.
    EXPECT_TRUE(peer.core().frames().empty());
}

TEST_F(CameraWifiTest, ADspEditReachesThePeer) {
    // Nothing asks for a send: the producer finds the changed gain by comparison on its next turn.
    // The block number in the frame is the input's index.
    model.GetIn(5)->SetGain(77);
    Drain(kWifiLinkTimer);
    ASSERT_TRUE(peer.core().waitForFrames(1, camlink_test::kWaitMs));
    const devsim::SimFrame f = peer.core().frames()[0];
    EXPECT_EQ(f.command, 0xB1);
    EXPECT_EQ(f.dataClass, 1);
    EXPECT_EQ(f.block, 5);
    EXPECT_EQ(f.link, 1);  // the model's frames carry its own link byte
}

TEST_F(CameraWifiTest, LogLinesAndTheMaskedPassword) {
    CurrentMicSelection.cameraA_protocol = PTZ_PELCO_D;
    producer.RequestStopA(0, 0);
    const char password[] = "135790";
    // All six bytes are written before the first tick, so they travel in one block frame and the
    // log holds just two lines.
    for (int i = 0; i < 6; ++i) MeetingBlock.SetByte(mb::kMicIdPassword + i, password[i]);
    Drain(kWifiLinkTimer);
    const auto lines = LogLinesWith("(Wifi -- PC To MCU:)");
    ASSERT_EQ(lines.size(), 2u);
    // A Pelco D frame ends in the sum of the bytes after the leading FF, modulo 256. For a stop to
    // address 1 only the address is not zero, so the sum is 01.
    EXPECT_EQ(lines[0], "(Wifi -- PC To MCU:)(7Byte)FF 01 00 00 00 00 01 ");
    // Block 23 carries meeting bytes 98..105; the six password bytes are never logged.
    EXPECT_NE(lines[1].find("(28Byte)6A 6A 6A 6B B1 "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("17 00 00 08 00 "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("** ** ** ** ** ** "), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1].find("31 33 35 37 39 30"), std::string::npos) << lines[1];
    // The device gets the real bytes.
    ASSERT_TRUE(peer.core().waitForFrames(1, camlink_test::kWaitMs));
    const auto payload = peer.core().frames()[0].payload;
    ASSERT_EQ(payload.size(), 8u);
    // The payload starts at meeting byte 98 and the password at 99, so it fills payload positions
    // 1 to 6 and leaves one other byte at each end.
    EXPECT_EQ(std::string(payload.begin() + 1, payload.begin() + 7), "135790");
}

TEST_F(CameraWifiTest, OnlyTheFrameSentLeavesTheQueue) {
    for (int i = 0; i < 3; ++i) {
        producer.RequestUpA(1, 1);
        // Releasing the pointer hands the frame to the queue. Filling the queue directly gets
        // three frames in without ticking; the one tick then sends the first and, as the queue is
        // not empty, produces no more.
        command.Add(producer.NextSendData().release());
    }
    link.Tick(kWifiLinkTimer);
    EXPECT_EQ(command.Count(), 2);
    ASSERT_TRUE(peer.core().waitForCommands(1, camlink_test::kWaitMs));
}

TEST_F(CameraWifiTest, AClosedSocketClosesTheLink) {
    const CClientSocket* before = objects.socket.get();
    peer.dropConnection();
    // The loss is noticed some time after the peer drops the connection, so the test keeps ticking
    // and pumping until the engine reports no open link.
    ASSERT_TRUE(PumpUntil([&] {
        link.Tick(kWifiLinkTimer);
        return link.OpenLinkType() == 0;
    }));
    EXPECT_EQ(CameraLinkConnected, 0);
    EXPECT_FALSE(view.checked);
    EXPECT_EQ(view.bar, 0);
    EXPECT_TRUE(view.timers.empty());
    EXPECT_EQ(command.Count(), 0);
    // A fresh socket stands ready for the next opening. The old pointer is only compared, never
    // followed, as its object may be gone.
    EXPECT_NE(objects.socket.get(), before);
}

TEST_F(CameraWifiTest, TheConnectButtonClosesAnOpenLink) {
    link.CloseOpenLink();
    EXPECT_EQ(CameraLinkConnected, 0);
    EXPECT_EQ(view.stopped, std::vector<UINT>{kWifiLinkTimer});
    EXPECT_FALSE(view.checked);
    // A later tick of the stopped timer does nothing.
    producer.RequestUpA(1, 1);
    link.Tick(kWifiLinkTimer);
    // The request stays in the producer: with no link open a tick does not even fetch a frame, so
    // the queue stays empty.
    EXPECT_EQ(command.Count(), 0);
}

TEST(CameraWifiOpen, ARefusedConnectionShowsNothing) {
    LoneEngine e;
    e.objects.socket->SetConnectTimeout(1000);
    CameraLink& link = e.link;
    TestView& view = e.view;
    // Starting and stopping a peer yields a port number that was free a moment ago, so nothing
    // should be listening there and the connection is refused.
    devsim::CameraTcpPeer closed;  // never started: take a port and free it again
    ASSERT_TRUE(closed.start());
    const int port = closed.port();
    closed.stop();
    MessageBoxLog::Take();
    EXPECT_FALSE(link.OpenWifi("127.0.0.1", port));
    EXPECT_TRUE(MessageBoxLog::Take().empty());
    EXPECT_TRUE(view.timers.empty());
    EXPECT_EQ(CameraLinkConnected, 0);
}

// ---- HID -----------------------------------------------------------------------------------

class CameraHidTest : public CameraLinkTest {
protected:
    // The device must be in the backend before the link opens, since opening looks it up by vendor
    // and product.
    void SetUp() override {
        CameraLinkTest::SetUp();
        backend.Add(&device);
        CameraLinkType = LINK_USB;
        ASSERT_TRUE(link.OpenHid(kVendor, kProduct));
    }
    devsim::CameraHidPeer device{kVendor, kProduct};
    camlink_test::FakeHidBackend backend;
};

TEST_F(CameraHidTest, OpeningStartsTimer1AndChecksTheButton) {
    EXPECT_EQ(view.timers, std::vector<UINT>{kHidLinkTimer});
    EXPECT_EQ(view.periods, std::vector<UINT>{kHidTickMs});
    EXPECT_TRUE(view.checked);
    EXPECT_EQ(HidLinkOpen, 1);
    EXPECT_EQ(CameraLinkConnected, 1);
}

// The transfer is one name frame followed by 96 frames, one for each microphone, which makes 97.
// They are all queued at once, so each tick is a sending one and the count of ticks equals the
// count of frames.
TEST_F(CameraHidTest, TheProgramTransferTakes97SendingTicks) {
    CameraProgramName = "Prog5";
    EXPECT_EQ(link.SaveProgramToDevice(4), 97);
    EXPECT_EQ(link.GetTransferTotal(), 97);
    int ticks = 0;
    while (command.Count() > 0 && ticks < 200) {
        link.Tick(kHidLinkTimer);
        ++ticks;
    }
    EXPECT_EQ(ticks, 97);
    ASSERT_TRUE(device.core().waitForFrames(97, camlink_test::kWaitMs));
    const auto frames = device.core().frames();
    ASSERT_EQ(frames.size(), 97u);
    EXPECT_EQ(frames[0].block, 0xD0);
    EXPECT_EQ(frames[0].sub, 4);
    // The name is padded with spaces to 12 characters.
    EXPECT_EQ(std::string(frames[0].payload.begin(), frames[0].payload.end()), "Prog5       ");
    for (int m = 0; m < 96; ++m) {
        SCOPED_TRACE(m);
        // The name frame comes first, so microphone m is found at m + 1.
        const devsim::SimFrame& f = frames[static_cast<size_t>(m) + 1];
        EXPECT_EQ(f.dataClass, 4);
        EXPECT_EQ(f.block, 12);
        EXPECT_EQ(f.sub, 177);
        EXPECT_EQ(f.group, m);
        EXPECT_EQ(f.link, 1);
        EXPECT_EQ(f.payload[0], static_cast<std::uint8_t>(MicIdFromIndex(m)));
    }
    // The bar follows every frame; the last one hides the indicator.
    ASSERT_EQ(view.progress.size(), 97u);
    // The position shown with a frame is the number of frames before it: 0 for the name frame, 96
    // for the last microphone.
    for (int i = 0; i < 97; ++i) EXPECT_EQ(view.progress[static_cast<size_t>(i)], std::min(i, 96));
    EXPECT_EQ(view.hides, 1);
    const auto lines = LogLinesWith("ST_DIRECTSEND - (PC To MCU) - ");
    ASSERT_EQ(lines.size(), 97u);
    EXPECT_EQ(lines[0].rfind("ST_DIRECTSEND - (PC To MCU) -  (32Byte): 6A 6A 6A 6B B1 01 ", 0), 0u)
        << lines[0];
    // The length is given explicitly, so the comparison does not need a terminating zero in the
    // entry. The name set for program 4 is kept at index 5 of the table.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(CameraProgramNames[5].data()), 12),
              "Prog5       ");
}

TEST_F(CameraHidTest, CameraFramesGoAsDirectFrames) {
    CurrentMicSelection.cameraA_protocol = PTZ_VISCA;
    producer.RequestPresetRecallA(3);
    // The first tick produces the frame and the second writes it. Over HID a VISCA frame is logged
    // as a direct send and leaves the queue at once; the wait for an answer belongs to the serial
    // link.
    link.Tick(kHidLinkTimer);
    link.Tick(kHidLinkTimer);
    ASSERT_TRUE(device.core().waitForCommands(1, camlink_test::kWaitMs));
    EXPECT_EQ(device.core().commands()[0].action, CameraAction::PresetRecall);
    EXPECT_EQ(
        LogLinesWith("ST_DIRECTSEND - (PC To MCU) - "),
        std::vector<std::string>{"ST_DIRECTSEND - (PC To MCU) -  (7Byte): 81 01 04 3F 02 03 FF "});
    EXPECT_EQ(command.Count(), 0);
}

// The frame is taken off the queue although it was neither written nor logged. Left at the head,
// it would hold up everything queued behind it.
TEST_F(CameraHidTest, AFrameLongerThanOneReportIsDropped) {
    auto* big = new CSendData;
    BYTE* bytes = new BYTE[70]();
    big->SetData(bytes);
    big->SetLength(70);
    big->SetType(ST_DIRECTSEND);
    command.Add(big);
    link.Tick(kHidLinkTimer);
    EXPECT_EQ(command.Count(), 0);
    EXPECT_EQ(device.reportsWritten(), 0u);
    EXPECT_TRUE(LogLinesWith("ST_DIRECTSEND").empty());
}

TEST_F(CameraHidTest, AVanishedDeviceClosesTheLink) {
    const CUSBHid* before = objects.hid.get();
    producer.RequestUpA(1, 1);
    device.unplug();
    // Ticks are needed here because the lost device shows up while the engine uses it; the pending
    // request gives it something to write.
    ASSERT_TRUE(PumpUntil([&] {
        link.Tick(kHidLinkTimer);
        return link.OpenLinkType() == 0;
    }));
    EXPECT_EQ(view.stopped, std::vector<UINT>{kHidLinkTimer});
    EXPECT_FALSE(view.checked);
    EXPECT_NE(objects.hid.get(), before);
    EXPECT_EQ(HidLinkOpen, 1);  // stays for the run
    // A frame is logged only when its write succeeded, so the failed one leaves no line.
    EXPECT_TRUE(LogLinesWith("ST_").empty());
}

// Frames come from comparing the model's image with the mirror. With no conference link, opening
// HID brings the two into line and nothing is sent; with one open, the mirror is left alone and
// the cleared copy still yields a frame.
TEST_F(CameraHidTest, OpeningWithTheConferenceLinkClosedSendsNoStaleDifferences) {
    link.CloseOpenLink();
    // The mirror differs from the model (as after a device load into the other copy).
    DspDeviceImageMirror.Clear();
    ConferenceLinkType = 0;
    ASSERT_TRUE(link.OpenHid(kVendor, kProduct));
    EXPECT_EQ(producer.NextSendData(), nullptr);

    link.CloseOpenLink();
    DspDeviceImageMirror.Clear();
    ConferenceLinkType = LINK_TCP;  // the conference link owns the comparison then
    ASSERT_TRUE(link.OpenHid(kVendor, kProduct));
    EXPECT_NE(producer.NextSendData(), nullptr);
    ConferenceLinkType = 0;
}

TEST(CameraHidOpen, NoDeviceOpensNothing) {
    camlink_test::FakeHidBackend backend;
    LoneEngine e;
    CameraLink& link = e.link;
    TestView& view = e.view;
    CCommand& command = e.command;
    // No fixture resets the flag for this test, and a HID test run earlier could have left it set.
    HidLinkOpen = 0;
    EXPECT_FALSE(link.OpenHid(kVendor, kProduct));
    EXPECT_TRUE(view.timers.empty());
    EXPECT_FALSE(view.checked);
    EXPECT_EQ(HidLinkOpen, 0);
    // Without a HID link ever opened a program transfer queues nothing.
    EXPECT_EQ(link.SaveProgramToDevice(0), 0);
    EXPECT_EQ(command.Count(), 0);
}

// ---- serial --------------------------------------------------------------------------------

class CameraSerialTest : public CameraLinkTest {
protected:
    void SetUp() override {
        CameraLinkTest::SetUp();
        std::string error;
        ASSERT_TRUE(peer.start(&error)) << error;
        SerialPortInfo info;
        info.name = kPortName;
        info.devicePath = CString(peer.terminalPath());
        // The pseudo-terminal is listed as an extra port, so the engine can open it by name like
        // any other serial port.
        CSerialPort::AddExtraPort(info);
        // The connection dialog never offers serial; the path is reached with type 2 set.
        CameraLinkType = LINK_SERIAL;
        CameraEndpoints e;
        e.serialPortName = kPortName;
        ASSERT_TRUE(link.OpenChosenLink(LINK_SERIAL, e));
    }
    void TearDown() override {
        // The link closes before its port is taken off the list.
        CameraLinkTest::TearDown();
        CSerialPort::RemoveExtraPort(kPortName);
    }
    // Each write of a VISCA frame logs one line, so this counts writes, repeats included.
    int ViscaLines() { return static_cast<int>(LogLinesWith("ST_VISCA").size()); }

    devsim::CameraSerialPeer peer;
};

TEST_F(CameraSerialTest, APelcoDFrameIsWrittenOnce) {
    CurrentMicSelection.cameraA_protocol = PTZ_PELCO_D;
    producer.RequestUpA(30, 30);
    link.Tick(kSerialLinkTimer);  // produces
    EXPECT_EQ(command.Count(), 1);
    link.Tick(kSerialLinkTimer);  // writes and removes
    EXPECT_EQ(command.Count(), 0);
    // Further ticks and a short wait would bring out a second copy if Pelco D frames were repeated
    // like unanswered VISCA ones. The checksum in the logged line is 01 + 00 + 08 + 1E + 1E = 45
    // in hex.
    for (int i = 0; i < 6; ++i) link.Tick(kSerialLinkTimer);
    ASSERT_TRUE(peer.core().waitForCommands(1, camlink_test::kWaitMs));
    EXPECT_FALSE(peer.core().waitForCommands(2, 100));
    EXPECT_EQ(
        LogLinesWith("ST_PELCOD"),
        std::vector<std::string>{"ST_PELCOD - (PC To MCU) -  (7Byte): FF 01 00 08 1E 1E 45 "});
    EXPECT_EQ(view.timers, std::vector<UINT>{kSerialLinkTimer});
    EXPECT_EQ(view.periods, std::vector<UINT>{kSerialTickMs});
}

TEST_F(CameraSerialTest, AnAnsweredViscaFrameLeavesAtOnce) {
    peer.core().setViscaReplies(true);
    CurrentMicSelection.cameraA_protocol = PTZ_VISCA;
    producer.RequestPresetRecallA(2);
    link.Tick(kSerialLinkTimer);
    link.Tick(kSerialLinkTimer);  // written, waits for its answer
    // Unlike a Pelco D frame, a written VISCA frame stays at the head of the queue until it is
    // answered, ready to be written again.
    EXPECT_EQ(command.Count(), 1);
    // The answer arrives as a serial event; no tick is needed.
    ASSERT_TRUE(PumpUntil([&] { return command.Count() == 0; }));
    EXPECT_EQ(ViscaLines(), 1);
    EXPECT_EQ(link.OpenLinkType(), LINK_SERIAL);
    ASSERT_EQ(peer.core().commands().size(), 1u);
    EXPECT_EQ(peer.core().commands()[0].value, 2);
}

TEST_F(CameraSerialTest, AnUnansweredViscaFrameIsWrittenThreeTimesThenTheLinkCloses) {
    CurrentMicSelection.cameraA_protocol = PTZ_VISCA;
    producer.RequestUpA(5, 5);
    link.Tick(kSerialLinkTimer);  // produces
    std::vector<int> writes;
    int closedAt = -1;
    // A write shows as a new log line, so the count is taken before and after each tick. Each of
    // the first two writes is followed by four waiting ticks and then a repeat, at 5 and 10. After
    // the third, the fourth waiting tick closes the link, at 14. The bound of 20 ends the loop if
    // it never closes.
    for (int tick = 0; tick <= 20 && closedAt < 0; ++tick) {
        const int before = ViscaLines();
        link.Tick(kSerialLinkTimer);
        PumpPostedMessages();
        if (ViscaLines() > before) writes.push_back(tick);
        if (link.OpenLinkType() == 0) closedAt = tick;
    }
    EXPECT_EQ(writes, (std::vector<int>{0, 5, 10}));
    EXPECT_EQ(closedAt, 14);
    EXPECT_FALSE(view.checked);
    EXPECT_EQ(view.stopped, std::vector<UINT>{kSerialLinkTimer});
    EXPECT_EQ(CameraLinkConnected, 0);
    // The retry count goes back to 0 on closing, so the next link gets its full number of
    // attempts.
    EXPECT_EQ(CameraRetryCount.load(), 0);
    EXPECT_EQ(command.Count(), 0);
    EXPECT_TRUE(peer.core().waitForCommands(3, camlink_test::kWaitMs));
    EXPECT_EQ(peer.core().commands().size(), 3u);
    EXPECT_NE(command.GetSerialPort(), nullptr);
    // Closing replaces the port object, and the command queue must be given the new one; otherwise
    // it would keep pointing at the old port.
    EXPECT_EQ(command.GetSerialPort(), objects.serialPort.get());
    EXPECT_FALSE(command.GetSerialPort()->IsOpen());
}

TEST_F(CameraSerialTest, RawFramesGoAsDirectFrames) {
    model.GetIn(4)->SetGain(66);
    link.Tick(kSerialLinkTimer);
    link.Tick(kSerialLinkTimer);
    // Two ticks are enough: a model frame is not held for an answer as a VISCA frame is.
    EXPECT_EQ(command.Count(), 0);
    ASSERT_TRUE(peer.core().waitForFrames(1, camlink_test::kWaitMs));
    EXPECT_EQ(peer.core().frames()[0].block, 4);
    ASSERT_EQ(LogLinesWith("ST_DIRECTSEND").size(), 1u);
}

TEST_F(CameraSerialTest, AHangUpClosesTheLink) {
    const CSerialMFC* before = objects.serialPort.get();
    peer.hangUp();
    // No tick is made here: the hang-up reaches the engine as a posted serial event, which the
    // pumping delivers.
    ASSERT_TRUE(PumpUntil([&] { return link.OpenLinkType() == 0; }));
    EXPECT_EQ(view.stopped, std::vector<UINT>{kSerialLinkTimer});
    EXPECT_NE(objects.serialPort.get(), before);
    EXPECT_EQ(CameraLinkConnected, 0);
}

TEST_F(CameraSerialTest, ATimeOutEventShowsItsBoxAndStillReads) {
    // The answer is one byte without the FF that ends a VISCA reply, and the waiting frame is
    // still released.
    peer.core().setRawAnswer({0x90});
    CurrentMicSelection.cameraA_protocol = PTZ_VISCA;
    producer.RequestUpA(5, 5);
    link.Tick(kSerialLinkTimer);
    link.Tick(kSerialLinkTimer);
    ASSERT_TRUE(peer.core().waitForCommands(1, camlink_test::kWaitMs));
    // Boxes from the opening are thrown away, so the count below covers only this event.
    MessageBoxLog::Take();
    // The event travels in the low word and the error in the high word. The error shows its box
    // but does not end the handling.
    link.OnSerialEvent(MAKEWPARAM(SerialEventReceived, SerialErrorTimeout));
    const auto boxes = MessageBoxLog::Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("Time out"));
    ASSERT_TRUE(PumpUntil([&] { return command.Count() == 0; }));
}

TEST(CameraSerialOpen, AnUnknownPortShowsItsBox) {
    LoneEngine e;
    CameraLink& link = e.link;
    TestView& view = e.view;
    EXPECT_FALSE(link.OpenSerial("nosuchport"));
    const auto boxes = MessageBoxLog::Take();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("串口不能打开!"));
    EXPECT_TRUE(view.timers.empty());
    EXPECT_EQ(CameraLinkConnected, 0);
}

// ---- messages ------------------------------------------------------------------------------

TEST_F(CameraLinkTest, TheMessageTable) {
    struct Row {
        UINT msg;
        BOOL handled;
        LRESULT result;
    };
    const Row rows[] = {
        {WM_PROGRAM_FILE_LOADED, TRUE, 0},    {WM_PROGRAM_SAVE_ALL, TRUE, 0},
        {WM_CAMERA_RESERVED_115, TRUE, 1},    {WM_PROGRAM_LIBRARY_LOADED, TRUE, 0},
        {WM_RECALL_PROGRAM, TRUE, 0},         {WM_SAVE_PROGRAM_TO_DEVICE, TRUE, 0},
        {WM_REFRESH_CAMERA_FIELDS, FALSE, 7}, {WM_USER + 119, FALSE, 7},
    };
    for (const Row& r : rows) {
        // Traced as the offset from WM_USER, the form in which the last row is written.
        SCOPED_TRACE(r.msg - WM_USER);
        LRESULT result = 7;
        EXPECT_EQ(link.HandleMessage(r.msg, 3, 0, &result), r.handled);
        EXPECT_EQ(result, r.result);
    }
    EXPECT_EQ(command.Count(), 0) << "no HID link was ever opened";
    LRESULT result = 7;
    EXPECT_TRUE(link.HandleMessage(WM_ENABLE_MAIN, 0, 0, &result));
    EXPECT_FALSE(view.enabled);
    EXPECT_TRUE(link.HandleMessage(WM_ENABLE_MAIN, 1, 0, &result));
    EXPECT_TRUE(view.enabled);
    // Another link type opens nothing.
    EXPECT_FALSE(link.OpenChosenLink(4, CameraEndpoints{}));
    EXPECT_FALSE(link.OpenChosenLink(0, CameraEndpoints{}));
    EXPECT_TRUE(view.timers.empty());
}

}  // namespace
