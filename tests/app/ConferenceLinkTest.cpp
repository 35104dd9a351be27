// The conference window against the simulated device on loopback (TCP on a port the test
// chose, or the simulated HID interface), with short link timings: opening, the identity
// check, the full load, the device status, the requests, the faults and closing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "dialogs/CConnectDlg.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/LinkMessages.h"
#include "model/DSPAudioData.h"
#include "model/MeetingBlock.h"
#include "platform/sys/Gbk.h"
#include "platform/win/CListCtrl.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/WndPeer.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"
#include "sim/DiscoveryResponder.h"
#include "sim/FakeHidDevice.h"
#include "tests/support/RequestRecord.h"

namespace {

using apptest::pumpFor;
using apptest::pressButton;
using apptest::pumpUntil;
using apptest::TestMainDlg;
using apptest::widgetOf;
using devsim::FaultKind;
using devsim::LoggedRequest;
using devsim::StatusBlock;

// The parts of a request that the tests compare: what was asked for and in which order. Payloads
// are not part of it.
struct Seen {
    int command, dataClass, block, index;
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print readable requests. Only the command is in hex, so a read of class
// 2, block 24, index 0 comes out as {b2 2/24/0}; std::dec sets the stream back for the other
// numbers.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << std::hex << s.command << std::dec << " " << s.dataClass << "/" << s.block
              << "/" << s.index << "}";
}

// The window reads the device status over and over through this one request. How many polls fall
// into a test depends on timing, so exact request lists have to leave them out.
bool isPoll(const LoggedRequest& r) {
    return r.frame.command == 0xB2 && r.frame.dataClass == 4 && r.frame.block == 13;
}

// Everything the device was asked, status polls left out.
std::vector<Seen> requestsBesidesPolls(const RequestRecord& record) {
    // Reads the record from its start, so a test that wants only later requests calls
    // record.clear() first.
    std::vector<Seen> out;
    for (const LoggedRequest& r : record.since(0))
        if (!isPoll(r))
            out.push_back({r.frame.command, r.frame.dataClass, r.frame.block, r.frame.index});
    return out;
}

// Counts the writes (command 0xB1) of one class from position from onward. A test takes
// record.count() at some moment and passes it here to leave out what came earlier.
int writesOfClass(const RequestRecord& record, int dataClass, std::size_t from = 0) {
    int n = 0;
    for (const LoggedRequest& r : record.since(from))
        n += r.frame.command == 0xB1 && r.frame.dataClass == dataClass;
    return n;
}

// Runs act on the connection dialog once the conference window has it open (modal).
void whenConnectDialogOpens(std::function<void(CConnectDlg&)> act) {
    // Call this before the step that opens the dialog: the timer it starts finds the dialog from
    // within the modal loop, where the test's own next line may not run yet.
    apptest::whenModalOpens<CConnectDlg>(std::move(act));
}

// Adds a simulated device with a conference server and a discovery responder to the window
// fixture. The window is not created here, so a test can still change the device or choose a USB
// transport first.
class ConferenceLinkTest : public apptest::MainWindowTest {
protected:
    void SetUp() override {
        // The base set-up resets the engine state, so it has to run before the link globals below
        // get their test values.
        MainWindowTest::SetUp();
        // Attached before the server starts, so the record also holds the very first request of a
        // connection.
        record.attach(sim);
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        ConferencePort = server.port();
        // A placeholder that differs from the server's address. It shows whether the connection
        // dialog changed the address: a network pick must replace it, a cancel must leave it.
        TcpIp = "192.168.1.100";
        devsim::DiscoveryResponder::Datagram name(12, 0);
        const char model[] = "KVR-DV1.00";
        std::copy(model, model + sizeof model - 1, name.begin());
        discovery.addDevice({name});
        ASSERT_TRUE(discovery.start(&error)) << error;
        NetSearchOptions search;
        search.address = "127.0.0.1";
        search.port = discovery.port();
        // The one device's answer ends the search, however late a busy machine sends it.
        search.maxEntries = 1;
        // These limits are only a ceiling for a busy machine; with maxEntries at 1 the normal
        // search ends on the first answer.
        search.quiet = std::chrono::seconds(10);
        search.deadlineMs = 10000;
        // The options belong to the dialog class, not to one dialog, so they would carry over into
        // other tests; TearDown takes them back.
        CConnectDlg::SetSearchOptions(search);
        // The device keeps its name in GBK while the panel is read back as UTF-8, so the name
        // checks cover the conversion too. The two figures reappear in the panel as "45" and
        // "12%".
        sim.update([](devsim::DeviceState& s) {
            s.currentName = devsim::DeviceState::makeName(Utf8ToGbk("大会议室"));
            s.status.setByte(StatusBlock::Temperature, 45);
            s.status.setByte(StatusBlock::Load, 12);
        });
    }
    void TearDown() override {
        // The base tear-down closes the window first, while the servers still run, so no link is
        // cut from the far end during closing.
        MainWindowTest::TearDown();
        CConnectDlg::SetSearchOptions(std::nullopt);
        NetSearchResults.clear();
        discovery.stop();
        server.stop();
    }

    // Opens the chosen link and waits until the device's state has been loaded.
    void openAndLoad(int linkType) {
        if (linkType == LINK_TCP) TcpIp = "127.0.0.1";
        ASSERT_TRUE(dlg->OpenChosenLink(linkType));
        // Waits for a total of exactly 1, so this helper suits only the first load of a window. A
        // test that loads repeatedly has to compare with a count taken beforehand.
        ASSERT_TRUE(pumpUntil([this] { return dlg->count(WM_MEET_PROGRAM_LOADED) == 1; }));
    }
    void waitForStatus(int n = 1) {
        // The target is relative to the count at the call, so statuses handled earlier do not
        // satisfy the wait. With n = 3 and 7 handled so far it waits for 10.
        const int target = dlg->count(WM_MEET_DEVICE_STATUS) + n;
        ASSERT_TRUE(pumpUntil([&] { return dlg->count(WM_MEET_DEVICE_STATUS) >= target; }));
    }

    // Declared ahead of server, which is built from it; members are destroyed in reverse order, so
    // the device outlives the server.
    devsim::DeviceSim sim;
    devsim::ConferenceServer server{sim};
    devsim::DiscoveryResponder discovery;
    RequestRecord record;  // all of a long test's requests; the device's log keeps its last
};

// The reads of opening and of a full load, in order.
std::vector<Seen> openingAndFullLoad() {
    // Three opening reads, 31 indexes of block 7 and 22 blocks of class 2 make 56 requests. The
    // tests compare the list as a whole, so the order counts as well, including block 26 before 24
    // at the end.
    std::vector<Seen> v = {{0xB2, 4, 0, 0}, {0xB2, 4, 1, 0}, {0xB2, 4, 8, 0}};
    for (int i = 0; i <= 30; ++i) v.push_back({0xB2, 4, 7, i});
    for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 26, 24})
        v.push_back({0xB2, 2, b, 0});
    return v;
}

// Runs the whole path a user takes: link button, search, pick, connect, load. It then checks the
// requests the device saw and the figures the window shows.
TEST_F(ConferenceLinkTest, NetworkLinkLoadsTheDeviceAndShowsIt) {
    TestMainDlg& dlg = createWindow();
    // A marker text, so the later title check proves that opening the link set the title.
    dlg.SetWindowText("before");
    // The link button opens the connection dialog; Search lists the device; Connect.
    std::string listed;
    // Runs while the dialog is open. The list text is copied out before the OK press, because that
    // press may end the dialog and the list with it.
    whenConnectDialogOpens([&listed](CConnectDlg& connect) {
        pressButton(connect, IDC_CONNECT_NET_SEARCH);
        auto* list = static_cast<CListCtrl*>(connect.GetDlgItem(IDC_CONNECT_NET_LIST));
        listed = (list->GetItemText(0, 0) + " " + list->GetItemText(0, 1)).str();
        pressButton(connect, IDC_CONNECT_NET_OK);
    });
    QTest::mouseClick(widgetOf(dlg.StatusPanel().LinkButton()), Qt::LeftButton);
    ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_PROGRAM_LOADED) == 1; }));
    EXPECT_EQ(listed, "127.0.0.1 KVR-DV1.00");
    EXPECT_EQ(ConferenceLinkType, LINK_TCP);
    // The temperature and load come with a status rather than with the load, so at least one more
    // status must be handled before they are checked.
    waitForStatus();
    EXPECT_EQ(requestsBesidesPolls(record), openingAndFullLoad());
    EXPECT_EQ(dlg.GetBatchCounter(), 54);
    EXPECT_EQ(dlg.GetWindowText(), "Version:KVR-SV1.03");
    EXPECT_EQ(ConferenceIp, "127.0.0.1");
    EXPECT_EQ(LinkReadyFlag, 1);

    // The home view with the device's figures.
    EXPECT_TRUE(visible(dlg.StatusPanel()));
    // This device was given no running program, so the panel shows "Cur" and the current name;
    // RunningProgramShowsItsNumberAndName covers the other case.
    EXPECT_EQ(panelText(IDC_PANEL_PROGRAM_NUMBER), "Cur");
    EXPECT_EQ(panelText(IDC_PANEL_PROGRAM_NAME), "大会议室");
    EXPECT_EQ(panelText(IDC_PANEL_LINK_STATE), "127.0.0.1");
    EXPECT_EQ(panelText(IDC_PANEL_TEMPERATURE), "45");
    EXPECT_EQ(panelText(IDC_PANEL_LOAD), "12%");
    EXPECT_EQ(dlg.StatusPanel().LinkButton().GetCheck(), 1);
    // Waits for the bar instead of reading it once, since its position may reach 54 after the load
    // has been reported.
    ASSERT_TRUE(pumpUntil([&] { return dlg.StatusPanel().GetProgressPos() == 54; }));
    EXPECT_TRUE(boxes().empty());

    const CString path = CString(ZQ_TEST_OUTPUT_DIR) + "/meet_main_connected.png";
    ASSERT_TRUE(RenderWindowToPng(&dlg, path));
}

// The same device reached through the simulated HID interface. The request list must equal the one
// over TCP, so the two links are held to one sequence.
TEST_F(ConferenceLinkTest, UsbLinkShowsUsb) {
    devsim::FakeHidDevice hid(sim);
    TestMainDlg& dlg = createWindow(std::make_unique<linktest::SimHidTransport>(hid));
    whenConnectDialogOpens([](CConnectDlg& connect) { pressButton(connect, IDC_CONNECT_USB_OK); });
    dlg.PostMessage(WM_MEET_CONNECT_REQUEST, 0, 0);
    ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_PROGRAM_LOADED) == 1; }));
    EXPECT_EQ(requestsBesidesPolls(record), openingAndFullLoad());
    EXPECT_EQ(panelText(IDC_PANEL_PROGRAM_NUMBER), "Cur");
    EXPECT_EQ(panelText(IDC_PANEL_LINK_TEXT), "USB");
    EXPECT_EQ(SerialPortName, "USB");
    // The link state field shows an address over TCP; USB has none, so it stays at "NULL" while
    // the link text says "USB".
    EXPECT_EQ(panelText(IDC_PANEL_LINK_STATE), "NULL");
    EXPECT_EQ(dlg.StatusPanel().LinkButton().GetCheck(), 1);
    ASSERT_TRUE(pumpUntil([&] { return dlg.StatusPanel().GetProgressPos() == 54; }));

    // A panel button closes the link without a word.
    dlg.StatusPanel().SendMessage(WM_COMMAND,
                                  MAKEWPARAM(static_cast<WORD>(IDC_PANEL_LINK), BN_CLICKED), 0);
    ASSERT_TRUE(pumpUntil([] { return ConferenceLinkType == LINK_NONE; }));
    EXPECT_EQ(UsbOpen, 0);
    EXPECT_EQ(panelText(IDC_PANEL_LINK_TEXT), "NULL");
    EXPECT_EQ(dlg.StatusPanel().LinkButton().GetCheck(), 0);
    EXPECT_TRUE(boxes().empty());
}

// A reply the device sends only after the link gave up waiting for it and sent the frame again,
// on either link: the version is checked once, the device's state is loaded once, and the input
// faders show the device's gains, not the PC's.
TEST_F(ConferenceLinkTest, LateReplyStillLoadsTheDeviceOnce) {
    // Input i at gain code 800 - 25 i, x 0.1 - 80 dB; the PC's own gains are all -80.0.
    const char* const shown[8] = {"0.0",   "-2.5",  "-5.0",  "-7.5",
                                  "-10.0", "-12.5", "-15.0", "-17.5"};
    // The code is stored low byte first. Input 1 has 800 - 25 = 775 = 0x307, so byte 8 is 0x07 and
    // byte 9 is 0x03; 775 x 0.1 - 80 gives the "-2.5" expected above.
    sim.update([](devsim::DeviceState& s) {
        for (int i = 0; i < 8; ++i) {
            const int code = 800 - 25 * i;
            s.inputs[i][8] = static_cast<std::uint8_t>(code & 0xFF);
            s.inputs[i][9] = static_cast<std::uint8_t>(code >> 8);
        }
    });
    // One early and one late block on each link: block 0 of class 4 is the first read of opening,
    // block 24 of class 2 the last read of the load.
    const struct {
        const char* name;
        int link;
        devsim::RequestMatch late;
    } cases[] = {
        {"USB, block 0", LINK_USB, {.dataClass = 4, .block = 0}},
        {"USB, block 24", LINK_USB, {.dataClass = 2, .block = 24}},
        {"TCP, block 0", LINK_TCP, {.dataClass = 4, .block = 0}},
        {"TCP, block 24", LINK_TCP, {.dataClass = 2, .block = 24}},
    };
    devsim::FakeHidDevice hid(sim);
    // One window serves all four cases, so its message counts keep growing and each case measures
    // from its own starting values.
    TestMainDlg& dlg = createWindow(std::make_unique<linktest::SimHidTransport>(hid));
    TcpIp = "127.0.0.1";
    CMeetVolControlDlg& volume = dlg.VolumePage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the PC's gains back to the bottom, since the previous case left the device's values
        // there. The check on the edit below proves that the reset is visible, so the later
        // figures can only come from this load.
        for (int i = 0; i < 8; ++i) g_pDSPAudioData->GetIn(i)->SetGain(0);
        dlg.ShowPage(kViewHome);
        ASSERT_EQ(volume.Edit(0).GetWindowText(), "-80.0");
        const int verdicts = dlg.count(WM_MEET_VERSION_CHECKED);
        const int loads = dlg.count(WM_MEET_PROGRAM_LOADED);
        const int statuses = dlg.count(WM_MEET_DEVICE_STATUS);
        // The fault has to be in place before the link opens, or the held request could already
        // have been answered.
        sim.faults().add({FaultKind::Hold, c.late});
        if (c.link == LINK_TCP) SerialPortName = "";  // as the dialog's network choice does
        ASSERT_TRUE(dlg.OpenChosenLink(c.link));
        // Waits for more than the old count, not for exactly one more, so a second load does not
        // hang the wait but fails the exact check further down.
        ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_PROGRAM_LOADED) > loads; }));
        // The first status comes after anything the late reply could have set off.
        ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_DEVICE_STATUS) > statuses; }));
        EXPECT_EQ(dlg.count(WM_MEET_VERSION_CHECKED), verdicts + 1);
        EXPECT_EQ(dlg.count(WM_MEET_PROGRAM_LOADED), loads + 1);
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(volume.Edit(i).GetWindowText(), shown[i]);
            // The fader runs opposite to the gain: input 0 with code 800 stands at 120, input 1
            // with code 775 at 145.
            EXPECT_EQ(volume.Fader(i).GetPos(), 120 + 25 * i);  // 920 - code: +12.0 at the top
        }
        EXPECT_EQ(ConferenceLinkType, c.link);
        EXPECT_TRUE(boxes().empty());
        if (c.link == LINK_TCP && c.late.block == 24) {
            const CString path = CString(ZQ_TEST_OUTPUT_DIR) + "/meet_main_late_reply_loaded.png";
            ASSERT_TRUE(RenderWindowToPng(&dlg, path));
        }
        // Closes the link so that the next case starts its opening from a closed one.
        dlg.CloseLink(0);
    }
}

TEST_F(ConferenceLinkTest, RunningProgramShowsItsNumberAndName) {
    // Program numbers count from 1 and the array from 0, so number 4 takes its name from
    // programs[3]. The change comes before the link opens, so the load itself has to bring it in.
    sim.update([](devsim::DeviceState& s) {
        s.programInfo[1] = 4;
        s.programs[3].name = devsim::DeviceState::makeName("Hall4");
    });
    createWindow();
    openAndLoad(LINK_TCP);
    EXPECT_EQ(panelText(IDC_PANEL_PROGRAM_NUMBER), "4");
    EXPECT_EQ(panelText(IDC_PANEL_PROGRAM_NAME), "Hall4");
}

// Three identities that must be refused: a version below the accepted range, one above it, and a
// device of another kind. In each case the link has to close with one box and without loading
// anything.
TEST_F(ConferenceLinkTest, IdentityVariantsCloseTheLink) {
    const struct {
        const char* identity;
        const char* text;  // the start of the box's text
    } cases[] = {
        {"KVR-DV0.90", "机器版本比PC软件版本号低，只有版本号为“KVR-DV1.00到KVR-DV1.99”"},
        {"KVR-DV2.00", "PC软件版本比机器版本号低，只有版本号为“KVR-SV2.00到KVR-SV2.99”"},
        {"ABC-XY1.00", ""},
    };
    TestMainDlg& dlg = createWindow();
    TcpIp = "127.0.0.1";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.identity);
        sim.update([&](devsim::DeviceState& s) { s.setIdentity(c.identity); });
        // Empties the record so that the request check at the end of the loop sees this case
        // alone.
        record.clear();
        dlg.SetWindowText("before");
        const int verdicts = dlg.count(WM_MEET_VERSION_CHECKED);
        ASSERT_TRUE(dlg.OpenChosenLink(LINK_TCP));
        ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_VERSION_CHECKED) == verdicts + 1; }));
        // Leaves time for the box to be logged, and for a second box or a wrongly started load to
        // show up.
        pumpFor(50);
        // Taking the boxes also empties the log, so the next case starts from none.
        const std::vector<std::string> shown = boxes();
        ASSERT_EQ(shown.size(), 1u);
        // A foreign device gets an empty box.
        EXPECT_TRUE(*c.text ? shown[0].rfind(c.text, 0) == 0 : shown[0].empty()) << shown[0];
        EXPECT_EQ(ConferenceLinkType, LINK_NONE);
        EXPECT_EQ(dlg.StatusPanel().LinkButton().GetCheck(), 0);
        EXPECT_EQ(dlg.GetWindowText(), "before");
        // Nothing of the full load went out.
        for (const Seen& s : requestsBesidesPolls(record)) EXPECT_NE(s.dataClass, 2) << s;
    }
}

// Plays a sequence of device changes over one open link: a mode change, a head count, then plain
// statuses with a DSP editor attached. The steps build on each other, so their order matters.
TEST_F(ConferenceLinkTest, StatusScript) {
    apptest::CountingEditor editor;
    TestMainDlg& dlg = createWindow();
    openAndLoad(LINK_TCP);
    waitForStatus();
    // Marks the end of the load in the record; the write counts below start here.
    const std::size_t afterLoad = record.count();

    // A mode change on the device moves the page and is not sent back.
    sim.update([](devsim::DeviceState& s) {
        // Mode 2 with 600 seconds and 4 microphones; the same figures are expected in the button
        // labels, the mirror and the meeting block.
        s.status.setMeetingMode(2, 600, 4);
        s.status.pulseEvents(StatusBlock::ModeChanged);
    });
    CMeetCurModeDlg& page = dlg.CurModePage();
    ASSERT_TRUE(pumpUntil([&] { return page.GetCheckedMode() == 2; }));
    EXPECT_EQ(page.ModeButton(2).GetLabel1(), "4个话筒");
    EXPECT_EQ(page.ModeButton(2).GetLabel2(), "600秒");
    BYTE mirrorMode = 0;
    // The mirror and the meeting block are separate copies, and both must take over the new mode.
    ReadMeetingMirror(mb::kCurrentMode, 1, &mirrorMode);
    EXPECT_EQ(mirrorMode, 2);
    EXPECT_EQ(GetMeetingByte(mb::kCurrentMode), 2);
    EXPECT_EQ(GetMeetingWord(mb::ModeRecordOffset(2) + ModeRecord::kDelegateTime), 600);
    EXPECT_EQ(GetMeetingByte(mb::ModeRecordOffset(2) + ModeRecord::kDelegateMicsOpen), 4);
    // Absence needs time to be proved: three more statuses give a mistaken write-back the chance
    // to reach the record.
    waitForStatus(3);
    EXPECT_EQ(writesOfClass(record, 1, afterLoad), 0);

    // A valid head count goes out as one write of block 22.
    sim.update([](devsim::DeviceState& s) {
        s.status.setByte(StatusBlock::HeadCountValid, 1);
        s.status.setByte(StatusBlock::HeadCount, 37);
    });
    ASSERT_TRUE(pumpUntil([&] { return writesOfClass(record, 1, afterLoad) == 1; }));
    // The valid flag stays set on the device, so the following statuses carry the same head count
    // again. The write count must still be 1 after them.
    waitForStatus(3);
    EXPECT_EQ(writesOfClass(record, 1, afterLoad), 1);
    for (const LoggedRequest& r : sim.requests()) {
        if (r.frame.command == 0xB1 && r.frame.dataClass == 1) {
            EXPECT_EQ(r.frame.block, 22);
        }
    }
    EXPECT_EQ(GetMeetingByte(mb::kAttendance), 37);
    // Checks the far end too: the written head count has arrived in the device's own meeting
    // block.
    EXPECT_EQ(sim.state().meeting[1], 37);

    // The open DSP editor is refreshed once per status.
    SetDspEditor(&editor);
    // Read straight after the editor is attached, with no events pumped in between, so both counts
    // start at the same status.
    const int before = dlg.count(WM_MEET_DEVICE_STATUS);
    waitForStatus(5);
    // No handler runs while the test does: the two counts are taken at one moment.
    const int statuses = dlg.count(WM_MEET_DEVICE_STATUS) - before;
    SetDspEditor(nullptr);
    EXPECT_EQ(editor.refreshStatus, statuses);
    EXPECT_GE(editor.refreshStatus, 5);
    EXPECT_TRUE(boxes().empty());
}

// A message box raised inside the status handler runs its own event loop. Meanwhile the link may
// go on updating the status area, but must not have a second status handled inside the first.
TEST_F(ConferenceLinkTest, NoStatusMessageWhileABoxIsOpenInsideTheHandler) {
    TestMainDlg& dlg = createWindow();
    openAndLoad(LINK_TCP);
    waitForStatus();
    // With a sign-in running, a mode change from the device leads to the box this test needs.
    SignInRunning = 1;
    int boxesShown = 0;
    // Starts at -1 so that a box handler that did not run cannot pass for zero statuses.
    int statusesDuringBox = -1;
    bool areaUpdated = false;
    SetMessageBoxHandler([&](const MessageBoxRequest& r) {
        ++boxesShown;
        EXPECT_EQ(r.text, "签到中，稍后！");
        // The count rises as a handler starts, so it already includes the status that raised this
        // box.
        const int atOpen = dlg.count(WM_MEET_DEVICE_STATUS);
        // The device goes on: its next figures reach the area, but no message.
        sim.update([](devsim::DeviceState& s) {
            // Clears the mode-changed flag, so the statuses after the box do not raise it again.
            s.status.setU16(StatusBlock::EventFlags, 0);
            s.status.setByte(StatusBlock::Temperature, 77);
        });
        // Reads the shared area directly, not through the window: the new temperature at offset
        // 128 proves that statuses still arrive while the box is open.
        areaUpdated = pumpUntil([] {
            BYTE area[kDeviceStatusSize];
            CopyDeviceStatus(area);
            return area[128] == 77;
        });
        // The area is already up to date, so a status message that was wrongly sent has 100 ms to
        // be handled and counted.
        pumpFor(100);
        statusesDuringBox = dlg.count(WM_MEET_DEVICE_STATUS) - atOpen;
        return IDOK;
    });
    // The device changes the mode during a sign-in, in every status until the box is seen.
    sim.update([](devsim::DeviceState& s) {
        // Sets the event flag as a lasting value, where StatusScript only pulses it, so it remains
        // until the box handler clears it.
        s.status.setMeetingMode(3, 300, 2);
        s.status.setU16(StatusBlock::EventFlags, StatusBlock::ModeChanged);
    });
    ASSERT_TRUE(pumpUntil([&] { return boxesShown == 1; }));
    // The handler refers to local variables of this test, so it is removed as soon as the box has
    // been seen.
    SetMessageBoxHandler(nullptr);
    EXPECT_TRUE(areaUpdated);
    EXPECT_EQ(statusesDuringBox, 0);
    // Once the box is closed the statuses flow again.
    waitForStatus(2);
    EXPECT_EQ(panelText(IDC_PANEL_TEMPERATURE), "77");
    // The PC's mode stays and goes back to the device; the mode's figures were taken over.
    EXPECT_EQ(GetMeetingByte(mb::kCurrentMode), 0);
    EXPECT_EQ(dlg.CurModePage().GetCheckedMode(), 0);
    EXPECT_EQ(GetMeetingWord(mb::ModeRecordOffset(3) + ModeRecord::kDelegateTime), 300);
    ASSERT_TRUE(pumpUntil([&] { return sim.state().meeting[0] == 0; }));
    SignInRunning = 0;
}

// Checks how the window's calls map to requests and that channel numbers out of range send
// nothing.
TEST_F(ConferenceLinkTest, RequestsReachTheDevice) {
    TestMainDlg& dlg = createWindow();
    openAndLoad(LINK_TCP);
    record.clear();
    // 177 is 0xB1, the write command, so this arrives as a write of class 4, block 8, index 3.
    dlg.SendCommand(177, 8, 3);
    dlg.SendInputChannel(0);
    dlg.SendOutputChannel(7);
    // Input 0 arrives as block 0 and output 7 as block 15. Counted on in the same way, input 8
    // would be block 8 and output -1 block 7, both blocks of other channels.
    dlg.SendInputChannel(8);  // no such input
    dlg.SendOutputChannel(-1);
    ASSERT_TRUE(pumpUntil([&] { return requestsBesidesPolls(record).size() >= 3; }));
    // Three requests are expected; the extra 50 ms let a wrong fourth one arrive before the lists
    // are compared.
    pumpFor(50);
    const std::vector<Seen> want = {{0xB1, 4, 8, 3}, {0xB1, 2, 0, 0}, {0xB1, 2, 15, 0}};
    EXPECT_EQ(requestsBesidesPolls(record), want);
}

TEST_F(ConferenceLinkTest, SilentDeviceLosesTheLink) {
    TestMainDlg& dlg = createWindow();
    openAndLoad(LINK_TCP);
    waitForStatus();
    // Makes sure a real figure is on show, so the "0" after the loss is a change and not the
    // starting state.
    EXPECT_EQ(panelText(IDC_PANEL_TEMPERATURE), "45");
    // Leaves the home view, so that the return to it after the loss can be seen.
    dlg.ShowPage(kViewSettings);
    // The empty match applies to any request and kEvery keeps the rule in force, so the repeated
    // frames go unanswered as well.
    sim.faults().add({FaultKind::Silence, {}, devsim::FaultRule::kEvery});
    // Given up after three reply waits.
    ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_LINK_LOST) == 1; }, 60000));
    pumpFor(20);
    EXPECT_EQ(boxes(), std::vector<std::string>{"不能打开网络"});
    EXPECT_EQ(ConferenceLinkType, LINK_NONE);
    EXPECT_EQ(panelText(IDC_PANEL_TEMPERATURE), "0");
    EXPECT_EQ(panelText(IDC_PANEL_LOAD), "0%");
    EXPECT_EQ(panelText(IDC_PANEL_PROGRAM_NUMBER), "NULL");
    EXPECT_EQ(panelText(IDC_PANEL_LINK_STATE), "NULL");
    EXPECT_EQ(dlg.StatusPanel().LinkButton().GetCheck(), 0);
    EXPECT_EQ(dlg.StatusPanel().GetProgressPos(), 0);
    EXPECT_TRUE(visible(dlg.CurModePage()));  // home view
    EXPECT_FALSE(visible(IDC_MEET_MODE_TAB));
    // Lost again while closed: ignored.
    dlg.PostMessage(WM_MEET_LINK_LOST, LINK_TCP, 0);
    pumpFor(20);
    EXPECT_TRUE(boxes().empty());
}

TEST_F(ConferenceLinkTest, ClosedConnectionLosesTheLink) {
    TestMainDlg& dlg = createWindow();
    openAndLoad(LINK_TCP);
    // Here the device hangs up instead of staying silent, so the default limit is enough. The user
    // must see the same box as after a silent loss.
    sim.faults().add({FaultKind::CloseConnection, {}, devsim::FaultRule::kEvery});
    ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_LINK_LOST) == 1; }));
    pumpFor(20);
    EXPECT_EQ(boxes(), std::vector<std::string>{"不能打开网络"});
    EXPECT_EQ(ConferenceLinkType, LINK_NONE);
    EXPECT_EQ(panelText(IDC_PANEL_LINK_TEXT), "NULL");
}

// Closing by the user's own button is not a loss: no box appears, and the chosen program and the
// count of Command() are back at 0.
TEST_F(ConferenceLinkTest, IpListButtonClosesTheLinkSilently) {
    TestMainDlg& dlg = createWindow();
    openAndLoad(LINK_TCP);
    dlg.StatusPanel().SendMessage(WM_COMMAND,
                                  MAKEWPARAM(static_cast<WORD>(IDC_PANEL_IP_LIST), BN_CLICKED), 0);
    ASSERT_TRUE(pumpUntil([] { return ConferenceLinkType == LINK_NONE; }));
    pumpFor(20);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(dlg.StatusPanel().LinkButton().GetCheck(), 0);
    EXPECT_EQ(ChosenProgram, 0);
    EXPECT_EQ(dlg.Command().GetCount(), 0);
}

TEST_F(ConferenceLinkTest, CancelChangesNothing) {
    TestMainDlg& dlg = createWindow();
    // Each page of the dialog has its own cancel button, and all three must leave the link, the
    // panel and the address untouched.
    for (UINT cancel : {IDC_CONNECT_USB_CANCEL, IDC_CONNECT_NET_CANCEL, IDC_CONNECT_WIFI_CANCEL}) {
        SCOPED_TRACE(cancel);
        bool shown = false;
        whenConnectDialogOpens([&shown, cancel](CConnectDlg& connect) {
            shown = true;
            pressButton(connect, cancel);
        });
        dlg.PostMessage(WM_MEET_CONNECT_REQUEST, 0, 0);
        // Both conditions are needed: before the dialog opens there is no modal widget either, so
        // that alone would end the wait too early.
        ASSERT_TRUE(pumpUntil([&] { return shown && !QApplication::activeModalWidget(); }));
        pumpFor(20);
        EXPECT_EQ(ConferenceLinkType, LINK_NONE);
        EXPECT_EQ(dlg.StatusPanel().LinkButton().GetCheck(), 0);
        EXPECT_EQ(panelText(IDC_PANEL_LINK_TEXT), "NULL");
        EXPECT_EQ(TcpIp, "192.168.1.100");
        EXPECT_TRUE(boxes().empty());
    }
    // Checked after all three rounds, on the device's side: no connection was made, not even one
    // that was dropped again.
    EXPECT_EQ(sim.requestCount(), 0u);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(ConferenceLinkTest, NetworkConnectWithoutAPickOpensNothing) {
    TestMainDlg& dlg = createWindow();
    // Empties the shared search results, so that an earlier search leaves no entry to pick.
    NetSearchResults.clear();
    whenConnectDialogOpens([](CConnectDlg& connect) { pressButton(connect, IDC_CONNECT_NET_OK); });
    dlg.PostMessage(WM_MEET_CONNECT_REQUEST, 0, 0);
    // The count rises when the handler starts, not when it ends, so the 50 ms after it give a
    // wrongly opened link time to show.
    ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_CONNECT_REQUEST) == 1; }));
    pumpFor(50);
    EXPECT_EQ(ConferenceLinkType, LINK_NONE);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(ConferenceLinkTest, LinkThatCannotOpen) {
    TestMainDlg& dlg = createWindow();
    // ConferencePort still holds the number of the stopped server, so the attempt goes to a port
    // where this server no longer listens.
    server.stop();
    EXPECT_FALSE(dlg.OpenChosenLink(LINK_TCP));
    EXPECT_EQ(boxes(), std::vector<std::string>{"不能打开网络"});
    // createWindow was given no transport and so uses NoHid, whose Open returns false. The text of
    // the box tells the two links apart, and boxes() empties the log between the attempts.
    EXPECT_FALSE(dlg.OpenChosenLink(LINK_USB));  // no device on the USB link
    EXPECT_EQ(boxes(), std::vector<std::string>{"不能打开USB"});
    // A network choice without a pick chooses no link: nothing opens, nothing is shown.
    EXPECT_FALSE(dlg.OpenChosenLink(LINK_NONE));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(ConferenceLinkType, LINK_NONE);
    EXPECT_EQ(dlg.StatusPanel().LinkButton().GetCheck(), 0);
    EXPECT_EQ(panelText(IDC_PANEL_LINK_TEXT), "NULL");
}

}  // namespace
