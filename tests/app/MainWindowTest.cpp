// The conference window without a device: the state after start-up, its views and buttons,
// the refusals, the keys, the current-mode page, and its picture.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <utility>

#include "AppTestSupport.h"
#include "camera/CZQ4760Dlg.h"
#include "dsp/CDSPMainDlg.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/LinkMessages.h"
#include "link/SendProgress.h"
#include "model/AudioData.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/Globals.h"
#include "model/MeetingBlock.h"
#include "model/ProgramStore.h"
#include "model/TrafficLog.h"
#include "platform/res/Resources.h"
#include "platform/win/UiRuntime.h"
#include "platform/win/WindowImage.h"
#include "tests/support/FullDisk.h"
#include "tests/support/OddFiles.h"

namespace {

using apptest::applyStatus;
using apptest::MainWindowTest;
using apptest::pump;
using apptest::TestMainDlg;
using apptest::widgetOf;

// Pumps after the press, so messages the click leaves in the queue are handled before the caller
// checks anything.
void clickButton(CMeetMainDlg& dlg, UINT id) {
    apptest::pressButton(dlg, id);
    pump();
}

// GetWindowRect gives screen coordinates. Converting them through the parent makes the result
// independent of where the window sits on the screen. The page must have a parent, as GetParent()
// is used unchecked.
CRect placeOf(CWnd& page) {
    CRect r;
    page.GetWindowRect(&r);
    page.GetParent()->ScreenToClient(&r);
    return r;
}

// The order matters: the first half reads the engine before any window exists, and createWindow()
// then adds the window's own globals, files and pages, which the second half checks.
TEST_F(MainWindowTest, StateAfterStartUp) {
    // The engine as InitInstance leaves it.
    EXPECT_EQ(ConferenceLinkType, 0);
    EXPECT_EQ(MessageLanguageFlag, 0);
    EXPECT_EQ(SignInRunning, 0);
    EXPECT_EQ(VoteRunning, 0);
    for (int p = 0; p <= 30; ++p) EXPECT_EQ(GetProgramName(p), "") << p;
    ASSERT_NE(app.m_pDSPAudioData, nullptr);
    // The global is a plain pointer to the object the app holds, so both have to name the same
    // one.
    EXPECT_EQ(g_pDSPAudioData, app.m_pDSPAudioData.get());
    ASSERT_NE(app.m_pAudioData, nullptr);
    EXPECT_NE(app.m_pCommand, nullptr);
    EXPECT_EQ(app.m_cameraLink.producer, app.m_pAudioData.get());
    EXPECT_EQ(app.m_cameraLink.command, app.m_pCommand.get());
    EXPECT_NE(app.m_cameraLink.hid, nullptr);
    EXPECT_NE(app.m_cameraLink.socket, nullptr);
    EXPECT_NE(app.m_cameraLink.serialPort, nullptr);
    // The standard dialogs' own texts follow the windows' language flag as it is at the time.
    LanguageFlag = 1;
    EXPECT_EQ(StandardTextLanguage(), 1);
    LanguageFlag = 0;
    EXPECT_EQ(StandardTextLanguage(), 0);

    // From here on the window exists, and the global pointer and window handle have to lead to
    // this very dialog.
    TestMainDlg& dlg = createWindow();
    EXPECT_EQ(g_pMeetMainDlg, &dlg);
    EXPECT_EQ(g_hMeetMainWnd.load(), dlg.GetSafeHwnd());
    EXPECT_NE(g_pSendProgress.load(), nullptr);
    EXPECT_EQ(dlg.GetWindowText(), "Version:KVR-SV1.03");
    EXPECT_FALSE(GetTrafficLogPath().IsEmpty());
    EXPECT_EQ(app.m_pAudioData->m_pDSPAudioData, g_pDSPAudioData);

    // The working folder: "MusicFile" made, "Screen.txt" made with zeros.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "MusicFile"));
    // The size is compared with that of a file for a default choice; the text built from the
    // choice is compared on the next line.
    EXPECT_EQ(TempFolder::ReadAll(folder / "Screen.txt").size(), ScreenFileBytes({}).size());
    EXPECT_EQ(dlg.BuildScreenText(), BuildScreenText({}));

    // The window takes its skin's size; the pages sit where the layout puts them.
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(1362, 762));
    // CRect takes left, top, right and bottom, so each size is added to its origin: the panel ends
    // at 10 + 268 = 278, and the mode page starts 10 below it, at 288.
    EXPECT_EQ(placeOf(dlg.StatusPanel()), CRect(5, 10, 5 + 422, 10 + 268));
    EXPECT_EQ(placeOf(dlg.CurModePage()), CRect(5, 288, 5 + 735, 288 + 208));

    // Home view, closed link.
    EXPECT_TRUE(visible(dlg.StatusPanel()));
    EXPECT_TRUE(visible(dlg.CurModePage()));
    EXPECT_FALSE(visible(IDC_MEET_MODE_TAB));
    EXPECT_FALSE(visible(IDC_MEET_MICID_TAB));
    EXPECT_EQ(panelText(IDC_PANEL_PROGRAM_NUMBER), "NULL");
    EXPECT_EQ(panelText(IDC_PANEL_PROGRAM_NAME), "");
    EXPECT_EQ(panelText(IDC_PANEL_LINK_STATE), "NULL");
    EXPECT_EQ(panelText(IDC_PANEL_LINK_TEXT), "NULL");
    EXPECT_EQ(dlg.StatusPanel().LinkButton().GetCheck(), 0);
    EXPECT_EQ(dlg.CurModePage().GetCheckedMode(), 0);  // the block's mode 0
    EXPECT_EQ(GetMeetingByte(mb::kSettingsViewOpen), 0);
    EXPECT_TRUE(boxes().empty());
}

// A standard dialog takes Enter as OK and Escape as Cancel, and either one closes it. The pages
// are checked along with the window, because a page that closed itself would leave a hole in a
// window that is still open.
TEST_F(MainWindowTest, EnterAndEscapeCloseNothing) {
    TestMainDlg& dlg = createWindow();
    apptest::activate(dlg);
    // The targets lie in the window itself and in four of its pages, and include an edit field and
    // a switch beside the push buttons.
    CWnd* targets[] = {&dlg.Button(IDC_MEET_SETTINGS),
                       &dlg.CurModePage().ModeButton(2),
                       &dlg.StatusPanel().LinkButton(),
                       &dlg.VolumePage().Edit(0),
                       &dlg.VolumePage().Switch(IDC_VOLUME_AUX_ON),
                       &dlg.PlayerPage().Button(IDC_PLAYER_PLAY)};
    for (CWnd* w : targets) {
        w->SetFocus();
        QTest::keyClick(widgetOf(*w), Qt::Key_Return);
        QTest::keyClick(widgetOf(*w), Qt::Key_Escape);
        pump();
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_TRUE(visible(dlg.StatusPanel()));
        EXPECT_TRUE(visible(dlg.PlayerPage()));
        EXPECT_TRUE(visible(dlg.VolumePage()));
    }
    // Nothing was clicked by the keys either.
    EXPECT_EQ(GetMeetingByte(mb::kCurrentMode), 0);
    EXPECT_EQ(GetMeetingByte(mb::kAuxOn), 0);
    EXPECT_EQ(GetMeetingByte(mb::kPlaying), 0);
    // The link button had the focus in one round, so a key taken as a click there would be counted
    // as a connect request.
    EXPECT_EQ(dlg.count(WM_MEET_CONNECT_REQUEST), 0);
    EXPECT_TRUE(boxes().empty());
}

// Each refusal has to show exactly one box and leave the view, the mode and the button checks as
// they were.
TEST_F(MainWindowTest, BusyRefusals) {
    TestMainDlg& dlg = createWindow();
    const struct {
        int signIn, vote;
        const char* text;
    } runs[] = {{1, 0, "签到中，稍后！"}, {0, 1, "表决中，稍后！"}};
    for (const auto& r : runs) {
        // Both flags are written in each round, so the second row also ends the sign-in of the
        // first and the vote text is tested alone.
        SignInRunning = r.signIn;
        VoteRunning = r.vote;
        for (UINT id : {IDC_MEET_HOME, IDC_MEET_SETTINGS, IDC_MEET_CAMERA, IDC_MEET_DSP}) {
            SCOPED_TRACE(id);
            clickButton(dlg, id);
            // boxes() hands over the texts shown since the last call. A single-entry list after
            // each click therefore means one box per click, not one for the whole loop.
            EXPECT_EQ(boxes(), std::vector<std::string>{r.text});
        }
        // The mode page refuses too and keeps the block's mode.
        dlg.CurModePage().SendMessage(
            WM_COMMAND, MAKEWPARAM(static_cast<WORD>(IDC_CUR_MODE_FIRST + 3), BN_CLICKED), 0);
        // SendMessage returns after the page has handled the command, so the box is already
        // recorded without a pump.
        EXPECT_EQ(boxes(), std::vector<std::string>{r.text});
        EXPECT_EQ(GetMeetingByte(mb::kCurrentMode), 0);
        EXPECT_EQ(dlg.CurModePage().GetCheckedMode(), 0);
        // Still the home view.
        EXPECT_FALSE(visible(IDC_MEET_MODE_TAB));
        EXPECT_EQ(dlg.Button(IDC_MEET_SETTINGS).GetCheck(), 0);
    }
    // The flags are globals that outlive this window, and StateAfterStartUp expects both at 0.
    SignInRunning = 0;
    VoteRunning = 0;
}

// The settings view is opened first, so that ending on the home view is a real change and not the
// state the window started in.
TEST_F(MainWindowTest, DspButtonRunsTheEditorModallyThenShowsHome) {
    TestMainDlg& dlg = createWindow();
    clickButton(dlg, IDC_MEET_SETTINGS);
    ASSERT_EQ(dlg.Button(IDC_MEET_SETTINGS).GetCheck(), 1);
    IDspEditor* seen = nullptr;
    // The click does not return while the modal editor runs, so the closing step has to be queued
    // before it. The timer then fires inside the editor's own message loop, when the global
    // already points to the editor.
    QTimer::singleShot(0, [&seen] {
        seen = g_pDSPMainDlg.load();
        // The global has the interface type, while EndDialog belongs to the dialog class. With a
        // null global the cast also gives null and nothing is ended; the check of seen then fails.
        if (auto* editor = dynamic_cast<CDSPMainDlg*>(seen)) editor->EndDialog(IDOK);
    });
    clickButton(dlg, IDC_MEET_DSP);
    // The editor has ended by now, so seen is compared with null and not followed.
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(g_pDSPMainDlg.load(), nullptr);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(dlg.Button(IDC_MEET_HOME).GetCheck(), 1);
    EXPECT_EQ(dlg.Button(IDC_MEET_SETTINGS).GetCheck(), 0);
    EXPECT_FALSE(visible(IDC_MEET_MODE_TAB));
}

TEST_F(MainWindowTest, CameraButtonRunsTheCameraWindowModally) {
    TestMainDlg& dlg = createWindow();
    CZQ4760Dlg* seen = nullptr;
    // Queued before the click for the same reason as with the DSP editor: the modal window holds
    // up the click until something ends it. No cast is needed here, since the global has the
    // dialog's own type.
    QTimer::singleShot(0, [&seen] {
        seen = g_pZQ4760Dlg;
        if (seen) seen->EndDialog(IDCANCEL);
    });
    clickButton(dlg, IDC_MEET_CAMERA);
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(g_pZQ4760Dlg, nullptr);
}

// Each check takes the texts shown so far, so the empty list at the end speaks for the two spare
// buttons alone.
TEST_F(MainWindowTest, LockNeedsALinkAndHelpNeedsItsFile) {
    TestMainDlg& dlg = createWindow();
    clickButton(dlg, IDC_MEET_LOCK);
    EXPECT_EQ(boxes(), std::vector<std::string>{"请连接设备！"});
    // No help file is shipped: the box says so.
    clickButton(dlg, IDC_MEET_HELP);
    EXPECT_EQ(boxes(), std::vector<std::string>{"没有发现帮助文件!"});
    // The two spare buttons do nothing.
    clickButton(dlg, IDC_MEET_SPARE1);
    clickButton(dlg, IDC_MEET_SPARE2);
    EXPECT_TRUE(boxes().empty());
}

// The steps build on each other: open the settings view, switch tabs both ways, then end the
// microphone-ID pages by message with both results.
TEST_F(MainWindowTest, SettingsViewAndItsTabs) {
    TestMainDlg& dlg = createWindow();
    // A real click, through the button.
    QTest::mouseClick(widgetOf(dlg.Button(IDC_MEET_SETTINGS)), Qt::LeftButton);
    pump();
    EXPECT_EQ(dlg.Button(IDC_MEET_SETTINGS).GetCheck(), 1);
    EXPECT_EQ(dlg.Button(IDC_MEET_HOME).GetCheck(), 0);
    EXPECT_TRUE(visible(IDC_MEET_MODE_TAB));
    EXPECT_TRUE(visible(IDC_MEET_MICID_TAB));
    EXPECT_TRUE(visible(dlg.StatusPanel()));
    EXPECT_FALSE(visible(dlg.CurModePage()));
    EXPECT_EQ(dlg.Button(IDC_MEET_MODE_TAB).GetCheck(), 1);
    EXPECT_EQ(dlg.Button(IDC_MEET_MICID_TAB).GetCheck(), 0);
    EXPECT_EQ(GetMeetingByte(mb::kSettingsViewOpen), 1);

    // The mode tab does nothing while it is the open one.
    SetMeetingByte(mb::kMicIdMode, 1);
    clickButton(dlg, IDC_MEET_MODE_TAB);
    // A real switch to the mode tab writes 0 to this byte, as the later click shows. The 1 set by
    // hand would be lost if the handler did its work again.
    EXPECT_EQ(GetMeetingByte(mb::kMicIdMode), 1);

    clickButton(dlg, IDC_MEET_MICID_TAB);
    // MicIdPageState follows the tab: 2 with the microphone-ID tab open, 0 with the mode tab.
    EXPECT_EQ(MicIdPageState, 2);
    EXPECT_EQ(dlg.Button(IDC_MEET_MODE_TAB).GetCheck(), 0);
    EXPECT_EQ(dlg.Button(IDC_MEET_MICID_TAB).GetCheck(), 1);
    clickButton(dlg, IDC_MEET_MICID_TAB);  // already there
    EXPECT_EQ(MicIdPageState, 2);

    clickButton(dlg, IDC_MEET_MODE_TAB);
    EXPECT_EQ(MicIdPageState, 0);
    EXPECT_EQ(dlg.Button(IDC_MEET_MODE_TAB).GetCheck(), 1);
    EXPECT_EQ(GetMeetingByte(mb::kMicIdMode), 0);

    // The microphone-ID pages end: 0 back to the mode settings, -1 home.
    MicIdPageState = 2;
    // The state was set to 2 by hand and no tab was clicked, so the return to 0 comes from this
    // message.
    dlg.PostMessage(WM_MEET_MICID_DONE, 0, 0);
    pump();
    EXPECT_EQ(MicIdPageState, 0);
    EXPECT_EQ(dlg.Button(IDC_MEET_MODE_TAB).GetCheck(), 1);
    // WPARAM is unsigned, so -1 arrives as its largest value and the handler has to recognise it
    // in that form.
    dlg.PostMessage(WM_MEET_MICID_DONE, static_cast<WPARAM>(-1), 0);
    pump();
    EXPECT_EQ(dlg.Button(IDC_MEET_HOME).GetCheck(), 1);
    EXPECT_EQ(dlg.Button(IDC_MEET_SETTINGS).GetCheck(), 0);
    EXPECT_FALSE(visible(IDC_MEET_MODE_TAB));
    EXPECT_TRUE(visible(dlg.CurModePage()));
    EXPECT_EQ(GetMeetingByte(mb::kSettingsViewOpen), 0);
    EXPECT_EQ(GetMeetingByte(mb::kMicIdMode), 0);
}

// The two messages carry their state differently. The sign-in message brings it in wParam, 1 for
// running and 0 for ended.
TEST_F(MainWindowTest, SignInAndVoteViews) {
    TestMainDlg& dlg = createWindow();
    dlg.PostMessage(WM_MEET_SIGNIN_STATE, 1, 0);
    pump();
    // The sign-in-running page takes the status panel's place.
    EXPECT_FALSE(visible(dlg.StatusPanel()));
    EXPECT_TRUE(visible(dlg.CurModePage()));
    dlg.PostMessage(WM_MEET_SIGNIN_STATE, 0, 0);
    pump();
    EXPECT_TRUE(visible(dlg.StatusPanel()));

    // The vote message is posted with the same zero parameters both times, so the flag decides
    // which page shows. It has to be set before the message is handled.
    VoteRunning = 1;
    dlg.PostMessage(WM_MEET_VOTE_STATE, 0, 0);
    pump();
    EXPECT_FALSE(visible(dlg.StatusPanel()));
    VoteRunning = 0;
    dlg.PostMessage(WM_MEET_VOTE_STATE, 0, 0);
    pump();
    EXPECT_TRUE(visible(dlg.StatusPanel()));
    EXPECT_TRUE(boxes().empty());

    // A value that is no view hides everything.
    dlg.ShowPage(7);
    EXPECT_FALSE(visible(dlg.StatusPanel()));
    EXPECT_FALSE(visible(dlg.CurModePage()));
}

// Item 13 governs the settings button and item 14 the DSP button. All four combinations are run,
// so a lock that touched the wrong button would show. The third row also enables the settings
// button again after the second disabled it, so locks must be lifted as well as set.
TEST_F(MainWindowTest, LocksDisableSettingsAndDspEditor) {
    TestMainDlg& dlg = createWindow();
    const struct {
        BYTE item13, item14;
        bool settings, dsp;
    } cases[] = {
        {0, 0, true, true}, {1, 0, false, true}, {0, 1, true, false}, {1, 1, false, false}};
    for (const auto& c : cases) {
        SetMeetingByte(mb::kLockItems + 13, c.item13);
        SetMeetingByte(mb::kLockItems + 14, c.item14);
        // ApplyLocks works from the block, so both items have to be written before it is called.
        dlg.ApplyLocks();
        EXPECT_EQ(dlg.Button(IDC_MEET_SETTINGS).IsWindowEnabled() != 0, c.settings);
        EXPECT_EQ(dlg.Button(IDC_MEET_DSP).IsWindowEnabled() != 0, c.dsp);
    }
}

// The block holds the values wanted here and the mirror those shared with the device; a difference
// between them is a change still to be sent. A click on the page must create that difference and
// not close it.
TEST_F(MainWindowTest, ModePageSetsTheBlockOnly) {
    TestMainDlg& dlg = createWindow();
    CMeetCurModeDlg& page = dlg.CurModePage();
    QTest::mouseClick(widgetOf(page.ModeButton(3)), Qt::LeftButton);
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kCurrentMode), 3);
    // Starts at 0xFF so that a read which stored nothing could not pass for the expected 0.
    BYTE mirror = 0xFF;
    ReadMeetingMirror(mb::kCurrentMode, 1, &mirror);
    EXPECT_EQ(mirror, 0);  // left for the change-sender to send
    EXPECT_EQ(page.GetCheckedMode(), 3);
    for (int m = 0; m < 5; ++m) EXPECT_EQ(page.ModeButton(m).GetCheck(), m == 3 ? 1 : 0);

    // A mode outside 0..4 from the block is ignored when the page refreshes.
    SetMeetingByte(mb::kCurrentMode, 9);
    // The block now holds 9 while the page keeps mode 3: a bad value is skipped, not clamped to 4
    // or turned into 0.
    page.Refresh();
    EXPECT_EQ(page.GetCheckedMode(), 3);
    // -1 and 5 are the nearest values outside 0..4. The block still reading 9 afterwards shows
    // that neither call wrote to it.
    page.SelectMode(-1, 1);
    page.SelectMode(5, 1);
    EXPECT_EQ(GetMeetingByte(mb::kCurrentMode), 9);
    EXPECT_TRUE(boxes().empty());
}

// The requests must not wait in the command queue either, where they would remain for a link
// opened later; hence the count of 0.
TEST_F(MainWindowTest, DeviceRequestsAreDroppedWithoutALink) {
    TestMainDlg& dlg = createWindow();
    dlg.SendCommand(177, 8, 3);
    dlg.SendInputChannel(0);
    dlg.SendOutputChannel(7);
    EXPECT_EQ(dlg.Command().GetCount(), 0);
    EXPECT_TRUE(boxes().empty());
    // Closing with no link: nothing to close.
    EXPECT_EQ(dlg.CloseLink(1), 0);
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(StatusHandshakeFlag, 0);
}

// Each pair given to applyStatus is a byte offset in the status and its value. The steps share one
// window and one block, so each starts from what the one before left.
TEST_F(MainWindowTest, StatusStepsWithoutADevice) {
    TestMainDlg& dlg = createWindow();
    // This editor lives on the stack and is registered by address further down. It has to be
    // unregistered before the test returns, or the global would point to a dead object.
    apptest::CountingEditor editor;
    CMeetCurModeDlg& page = dlg.CurModePage();
    // Puts 5 into the block and the mirror alike. When a valid count of 37 arrives later, the two
    // differ and show which one was written.
    SetMeetingByte(mb::kAttendance, 5);
    SyncMeetingMirror(1);

    // Mode 2 without event bit 0: nothing moves. Head count not valid: byte 1 stays.
    applyStatus(dlg, {{5, 2}, {8, 0x58}, {9, 0x02}, {10, 4}, {131, 30}, {128, 41}, {129, 7}});
    EXPECT_EQ(page.GetCheckedMode(), 0);
    // Byte 131 offered 30, but byte 130, which marks the head count as valid, was not set. The
    // temperature and load need no such mark and are shown at once.
    EXPECT_EQ(GetMeetingByte(mb::kAttendance), 5);
    EXPECT_EQ(panelText(IDC_PANEL_TEMPERATURE), "41");
    EXPECT_EQ(panelText(IDC_PANEL_LOAD), "7%");
    EXPECT_EQ(StatusHandshakeFlag, 1);

    // A mode above 4 is ignored, its figures too.
    applyStatus(dlg, {{5, 5}, {6, 1}, {10, 4}});
    EXPECT_EQ(page.GetCheckedMode(), 0);
    EXPECT_EQ(GetMeetingByte(mb::kCurrentMode), 0);

    // Event bit 0 with mode 2, 600 s, 4 microphones: block and mirror both take it.
    applyStatus(dlg, {{5, 2}, {6, 1}, {8, 0x58}, {9, 0x02}, {10, 4}});
    EXPECT_EQ(page.GetCheckedMode(), 2);
    // The seconds come low byte first: 0x58 in byte 8 and 0x02 in byte 9 make 0x0258, which is 2 *
    // 256 + 88 = 600. Byte 10 gives the 4 microphones.
    EXPECT_EQ(page.ModeButton(2).GetLabel1(), "4个话筒");
    EXPECT_EQ(page.ModeButton(2).GetLabel2(), "600秒");
    BYTE block[kMeetingBlockSize], mirror[kMeetingBlockSize];
    ReadMeetingBlock(0, kMeetingBlockSize, block);
    ReadMeetingMirror(0, kMeetingBlockSize, mirror);
    // The whole block is compared, not just the mode. Any byte that differed would count as a
    // local change and be sent back to the device it came from.
    EXPECT_TRUE(std::equal(std::begin(block), std::end(block), std::begin(mirror)));

    // A valid head count goes into the block only, so it is sent back.
    SetDspEditor(&editor);
    applyStatus(dlg, {{130, 1}, {131, 37}});
    EXPECT_EQ(GetMeetingByte(mb::kAttendance), 37);
    // One byte is read to the start of the buffer, so the attendance is in mirror[0] and not at
    // its offset in the block.
    ReadMeetingMirror(mb::kAttendance, 1, mirror);
    EXPECT_EQ(mirror[0], 5);
    // The editor was registered just before this status, so the earlier ones are not in its count.
    EXPECT_EQ(editor.refreshStatus, 1);
    SetDspEditor(nullptr);

    // The page hidden (settings view): the device's mode waits.
    dlg.ShowPage(kViewSettings);
    // Event bit 0 is set and 4 is a valid mode, so the hidden page is the one thing that keeps the
    // block at 2.
    applyStatus(dlg, {{5, 4}, {6, 1}});
    EXPECT_EQ(GetMeetingByte(mb::kCurrentMode), 2);
    EXPECT_TRUE(boxes().empty());
}

// These messages are posted by hand in place of the link thread, to show which of them act without
// a link and which are ignored.
TEST_F(MainWindowTest, EngineMessagesWithoutALink) {
    TestMainDlg& dlg = createWindow();
    apptest::CountingEditor editor;
    SetDspEditor(&editor);
    // A verdict that outlived its link changes nothing.
    dlg.PostMessage(WM_MEET_VERSION_CHECKED, VERSION_ACCEPTED, 0);
    dlg.PostMessage(WM_MEET_VERSION_CHECKED, static_cast<WPARAM>(VERSION_FOREIGN_DEVICE), 0);
    dlg.PostMessage(WM_MEET_LINK_LOST, LINK_TCP, 0);
    // Handles all three messages in the order they were posted. The checks below then cover them
    // together: no ready flag, no queued command and no box.
    pump();
    EXPECT_EQ(LinkReadyFlag, 0);
    EXPECT_EQ(dlg.Command().GetCount(), 0);
    EXPECT_TRUE(boxes().empty());

    // Channel blocks arrived: link groups from the image, the editor refreshed.
    {
        // The image is written under the link lock, and the braces release it before the refresh
        // message is posted and handled.
        LinkLockGuard lock;
        DspDeviceImage.Input(3).SetLinkGroup(6);
        DspDeviceImage.Output(1).SetLinkGroup(2);
    }
    dlg.PostMessage(WM_MEET_DSP_REFRESH, LINK_TCP, 0);
    pump();
    // The input and the output differ in both index and group, so mixing up the two tables would
    // not go unnoticed.
    EXPECT_EQ(InputLinkGroups[3], 6);
    EXPECT_EQ(OutputLinkGroups[1], 2);
    EXPECT_EQ(editor.refreshAll, 1);
    EXPECT_EQ(panelText(IDC_PANEL_PROGRAM_NUMBER), "NULL");  // still the closed link's texts

    // The load ended: the locks the device holds apply.
    SetMeetingByte(mb::kLockItems + 14, 1);
    // Leaves the home view first, so that the check for it below proves the message brought it
    // back.
    dlg.ShowPage(kViewSettings);
    dlg.PostMessage(WM_MEET_PROGRAM_LOADED, 0, 0);
    pump();
    // Item 14 alone is set, so the DSP button is disabled while the settings button stays usable.
    EXPECT_FALSE(dlg.Button(IDC_MEET_DSP).IsWindowEnabled());
    EXPECT_TRUE(dlg.Button(IDC_MEET_SETTINGS).IsWindowEnabled());
    EXPECT_TRUE(visible(dlg.CurModePage()));  // home view
    SetDspEditor(nullptr);
}

TEST_F(MainWindowTest, SaveScreenChoiceWritesTheChoiceInTheWorkingFolder) {
    createWindow();
    // Three different values, so that fields written in the wrong order would change the file.
    g_ScreenChoice.signIn = 1;
    g_ScreenChoice.vote = 0;
    g_ScreenChoice.teaRoom = 2;
    SaveScreenChoice();
    const std::vector<unsigned char> bytes = TempFolder::ReadAll(folder / "Screen.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), ScreenFileBytes(g_ScreenChoice));
    // The choice is a global, so it goes back to its default for whatever runs next.
    g_ScreenChoice = ScreenChoice();
}

// A failed save must leave the file of the last good save byte for byte, whether the writing stops
// halfway or not.
TEST_F(MainWindowTest, AScreenFileThatCannotBeSavedIsReportedAndKept) {
    createWindow();
    g_ScreenChoice = ScreenChoice();
    g_ScreenChoice.signIn = 1;
    SaveScreenChoice();
    const std::vector<unsigned char> kept = TempFolder::ReadAll(folder / "Screen.txt");
    // The list of names is kept as well, because a save that goes through a second file could
    // leave that one behind.
    const std::vector<std::string> names = FolderNames(folder.path());
    ASSERT_TRUE(boxes().empty());

    // The new choice differs from the saved one, so even a partly successful overwrite would show
    // in the comparison with kept.
    g_ScreenChoice.signIn = 0;
    g_ScreenChoice.vote = 1;
    const std::pair<int, const char*> cases[] = {{0, "显示屏文件写错误"},
                                                 {1, "Screen File Write Error"}};
    for (const auto& [language, text] : cases) {
        LanguageFlag = language;
        {
            // The inner braces end the full disk before the box, the file and the folder are
            // checked.
            FullDiskAfter disk(5);
            SaveScreenChoice();
        }
        EXPECT_EQ(boxes(), std::vector<std::string>{text});
        EXPECT_EQ(TempFolder::ReadAll(folder / "Screen.txt"), kept);
        EXPECT_EQ(FolderNames(folder.path()), names);
    }
    LanguageFlag = 0;
    g_ScreenChoice = ScreenChoice();
}

TEST_F(MainWindowTest, AFifoNamedScreenTxtIsNeitherWaitedOnNorReplaced) {
    // Made before the window, because start-up itself reads Screen.txt. Opening a FIFO for reading
    // normally blocks until a writer appears, which would hang the start.
    FifoWatch fifo(folder / "Screen.txt");
    g_ScreenChoice.signIn = 3;  // whatever an earlier start left
    createWindow();
    // Start-up went on: nothing read, the choice as with no file, no message.
    EXPECT_FALSE(fifo.Opened());
    // The 3 set beforehand has to give way to the default, so start-up resets the choice even when
    // it reads nothing.
    EXPECT_EQ(g_ScreenChoice, ScreenChoice());
    EXPECT_TRUE(boxes().empty());
    // A new choice cannot be kept there.
    g_ScreenChoice.vote = 1;
    SaveScreenChoice();
    EXPECT_EQ(boxes(), std::vector<std::string>{"显示屏文件写错误"});
    struct stat st {};
    // lstat looks at the name itself without following a symbolic link, so a FIFO that had been
    // swapped for a file or a link would be noticed.
    ASSERT_EQ(::lstat(fifo.path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_FALSE(fifo.Opened());
    g_ScreenChoice = ScreenChoice();
}

TEST_F(MainWindowTest, AScreenFileTheUserMayNotWriteIsReportedAndKept) {
    createWindow();
    const std::string path = folder / "Screen.txt";
    const std::vector<unsigned char> kept = TempFolder::ReadAll(path);
    // Read-only for everyone, while the folder stays writable. A save that replaced the file by
    // renaming a new one over it would succeed here, so the refusal has to come from the file's
    // own mode.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);  // the folder would take a new file
    const std::vector<std::string> names = FolderNames(folder.path());
    g_ScreenChoice.vote = 1;
    // Root is not held back by permission bits, so the save has to run without privileges. The
    // verdict comes back as a string, empty when exactly the expected box was shown.
    const std::string outcome = AsUnprivileged([&] {
        SaveScreenChoice();
        // Kept in a variable because boxes() gives its texts only once, and the failure message
        // needs their number.
        const std::vector<std::string> shown = boxes();
        return shown == std::vector<std::string>{"显示屏文件写错误"}
                   ? std::string()
                   : "boxes: " + std::to_string(shown.size());
    });
    EXPECT_EQ(outcome, "");
    EXPECT_EQ(TempFolder::ReadAll(path), kept);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits, so a save that loosened the mode
    // to get its way would fail here.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(FolderNames(folder.path()), names);
    g_ScreenChoice = ScreenChoice();
}

TEST_F(MainWindowTest, PictureOfTheHomeView) {
    TestMainDlg& dlg = createWindow();
    pump();
    const CString path = CString(ZQ_TEST_OUTPUT_DIR) + "/meet_main_home.png";
    ASSERT_TRUE(RenderWindowToPng(&dlg, path));
    // Without a sizing border the window keeps its size: no white margin, no cut controls.
    QWidget* w = widgetOf(dlg);
    // Qt holds a widget at a fixed size when its minimum and maximum are both equal to its current
    // size.
    EXPECT_EQ(w->minimumSize(), w->size());
    EXPECT_EQ(w->maximumSize(), w->size());
}

}  // namespace
