// The sign-in, vote and cast pages inside the conference window, without a device: starts and
// stops by the operator and by the device (MeetingBlock bytes 106..111 in block and mirror),
// the phases locking each other out, the show switches and result windows, the cast toggles.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "frame/DeviceFrame.h"
#include "model/MeetingBlock.h"
#include "platform/win/Styles.h"
#include "platform/win/WindowImage.h"
#include "tests/support/MessageRecorder.h"

namespace {

using apptest::applyStatus;
using apptest::MainWindowTest;
using apptest::pressButton;
using apptest::pump;
using apptest::TestMainDlg;
using apptest::widgetOf;


BYTE mirrorByte(int offset) {
    BYTE b = 0;
    ReadMeetingMirror(offset, 1, &b);
    return b;
}

// One phase, with its numbers written out by hand.
struct Phase {
    const char* name;
    CMeetSessionDlg& (*page)(TestMainDlg&);
    CMeetSessionIngDlg& (*running)(TestMainDlg&);
    CMeetSessionScreenDlg& (*screen)(TestMainDlg&);
    CMeetSessionDlg& (*other)(TestMainDlg&);
    std::atomic<int>* flag;
    int runningByte, shownByte;
    BYTE screenContent;
    UINT startId, runningStopId, runningShowId;
    int runningView;
};

const Phase kPhases[] = {
    {"sign-in", [](TestMainDlg& d) -> CMeetSessionDlg& { return d.SignInPage(); },
     [](TestMainDlg& d) -> CMeetSessionIngDlg& { return d.SignInRunningPage(); },
     [](TestMainDlg& d) -> CMeetSessionScreenDlg& { return d.SignInScreen(); },
     [](TestMainDlg& d) -> CMeetSessionDlg& { return d.VotePage(); }, &SignInRunning, 106, 107, 1,
     2301, 2601, 2602, kViewSignInRunning},
    {"vote", [](TestMainDlg& d) -> CMeetSessionDlg& { return d.VotePage(); },
     [](TestMainDlg& d) -> CMeetSessionIngDlg& { return d.VoteRunningPage(); },
     [](TestMainDlg& d) -> CMeetSessionScreenDlg& { return d.VoteScreen(); },
     [](TestMainDlg& d) -> CMeetSessionDlg& { return d.SignInPage(); }, &VoteRunning, 108, 109, 2,
     2351, 2651, 2652, kViewVoteRunning},
};

class SessionPagesTest : public MainWindowTest {
protected:
    void TearDown() override {
        SignInRunning = 0;
        VoteRunning = 0;
        MainWindowTest::TearDown();
    }

    bool enabled(CWnd& w) { return w.IsWindowEnabled() != 0; }
};

TEST_F(SessionPagesTest, PagesSitInTheirColumn) {
    TestMainDlg& dlg = createWindow();
    const auto placeOf = [&dlg](CWnd& page) {
        CRect r;
        page.GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        return r;
    };
    const int h = dlg.SignInPage().GetPageHeight();
    ASSERT_GT(h, 0);
    EXPECT_EQ(placeOf(dlg.SignInPage()), CRect(746, 23, 746 + 129, 23 + h));
    EXPECT_EQ(placeOf(dlg.VotePage()), CRect(746, h + 30, 746 + 129, 2 * h + 30));
    EXPECT_EQ(placeOf(dlg.HdmiPage()).TopLeft(), CPoint(746, 2 * h + 40));
    EXPECT_EQ(placeOf(dlg.SettingsPage()), CRect(10, 298, 10 + 1347, 298 + 459));
    // Home view: the start/stop and cast pages show, the running pages and windows do not.
    EXPECT_TRUE(visible(dlg.SignInPage()));
    EXPECT_TRUE(visible(dlg.VotePage()));
    EXPECT_TRUE(visible(dlg.HdmiPage()));
    EXPECT_FALSE(visible(dlg.SignInRunningPage()));
    EXPECT_FALSE(visible(dlg.SettingsPage()));
    EXPECT_FALSE(dlg.SignInScreen().IsWindowVisible());
    EXPECT_FALSE(dlg.VoteScreen().IsWindowVisible());
    // Idle: start works, stop does not.
    for (CMeetSessionDlg* p : {static_cast<CMeetSessionDlg*>(&dlg.SignInPage()),
                               static_cast<CMeetSessionDlg*>(&dlg.VotePage())}) {
        EXPECT_TRUE(enabled(p->StartButton()));
        EXPECT_FALSE(enabled(p->StopButton()));
    }
}

TEST_F(SessionPagesTest, OperatorStartsShowsAndStops) {
    TestMainDlg& dlg = createWindow();
    for (const Phase& ph : kPhases) {
        SCOPED_TRACE(ph.name);
        CMeetSessionDlg& page = ph.page(dlg);
        CMeetSessionIngDlg& running = ph.running(dlg);
        CMeetSessionScreenDlg& screen = ph.screen(dlg);
        CMeetSessionDlg& other = ph.other(dlg);

        pressButton(page, ph.startId);
        EXPECT_EQ(*ph.flag, 1);
        EXPECT_EQ(GetMeetingByte(ph.runningByte), 1);
        EXPECT_EQ(mirrorByte(ph.runningByte), 0);  // the change-sender sends it
        pump();
        EXPECT_TRUE(visible(running));
        EXPECT_FALSE(visible(dlg.StatusPanel()));
        EXPECT_FALSE(enabled(page.StartButton()));
        EXPECT_TRUE(enabled(page.StopButton()));
        // The other phase is locked out.
        EXPECT_FALSE(enabled(other.StartButton()));
        EXPECT_FALSE(enabled(other.StopButton()));

        // The show switch: on, off, on.
        pressButton(running, ph.runningShowId);
        EXPECT_EQ(GetMeetingByte(ph.shownByte), 1);
        EXPECT_EQ(GetMeetingByte(mb::kScreenContent), ph.screenContent);
        EXPECT_EQ(GetMeetingByte(mb::kScreenOn), 1);
        EXPECT_EQ(mirrorByte(ph.shownByte), 0);
        EXPECT_EQ(running.ShowToggle().GetCheck(), 1);
        pump();
        EXPECT_TRUE(screen.IsWindowVisible());
        EXPECT_FALSE(enabled(dlg.HdmiPage().CastButton(1)));
        EXPECT_FALSE(enabled(dlg.HdmiPage().CastButton(2)));
        pressButton(running, ph.runningShowId);
        EXPECT_EQ(GetMeetingByte(ph.shownByte), 0);
        EXPECT_EQ(GetMeetingByte(mb::kScreenOn), 0);
        EXPECT_EQ(running.ShowToggle().GetCheck(), 0);
        pump();
        EXPECT_FALSE(screen.IsWindowVisible());
        EXPECT_TRUE(enabled(dlg.HdmiPage().CastButton(1)));
        pressButton(running, ph.runningShowId);
        pump();
        EXPECT_TRUE(screen.IsWindowVisible());

        // Stop from the running page: home, result window hidden, everything free again.
        pressButton(running, ph.runningStopId);
        EXPECT_EQ(*ph.flag, 0);
        EXPECT_EQ(GetMeetingByte(ph.runningByte), 0);
        EXPECT_EQ(GetMeetingByte(ph.shownByte), 0);
        pump();
        EXPECT_TRUE(visible(dlg.StatusPanel()));
        EXPECT_FALSE(visible(running));
        EXPECT_FALSE(screen.IsWindowVisible());
        EXPECT_EQ(running.ShowToggle().GetCheck(), 0);  // refreshed from the block
        EXPECT_TRUE(enabled(dlg.HdmiPage().CastButton(1)));
        EXPECT_TRUE(enabled(page.StartButton()));
        EXPECT_FALSE(enabled(page.StopButton()));
        EXPECT_TRUE(enabled(other.StartButton()));
        EXPECT_FALSE(enabled(other.StopButton()));
        SyncMeetingMirror(1);
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SessionPagesTest, DeviceStartsAndStopsInBlockAndMirror) {
    TestMainDlg& dlg = createWindow();
    for (const Phase& ph : kPhases) {
        SCOPED_TRACE(ph.name);
        CMeetSessionDlg& page = ph.page(dlg);
        page.DeviceStarted();
        EXPECT_EQ(*ph.flag, 1);
        EXPECT_EQ(GetMeetingByte(ph.runningByte), 1);
        EXPECT_EQ(mirrorByte(ph.runningByte), 1);  // nothing to send back
        pump();
        EXPECT_TRUE(visible(ph.running(dlg)));
        EXPECT_FALSE(enabled(ph.other(dlg).StartButton()));

        // The result was shown and that was sent; a stop by the device clears it in the block
        // only, so a 0 goes to the device.
        SetMeetingByte(ph.shownByte, 1);
        SyncMeetingMirror(1);
        page.DeviceStopped();
        EXPECT_EQ(*ph.flag, 0);
        EXPECT_EQ(GetMeetingByte(ph.runningByte), 0);
        EXPECT_EQ(mirrorByte(ph.runningByte), 0);
        EXPECT_EQ(GetMeetingByte(ph.shownByte), 0);
        EXPECT_EQ(mirrorByte(ph.shownByte), 1);
        pump();
        EXPECT_TRUE(visible(dlg.StatusPanel()));
        EXPECT_TRUE(enabled(ph.other(dlg).StartButton()));
        SyncMeetingMirror(1);
    }
}

TEST_F(SessionPagesTest, StateMessagesAndTheirParameters) {
    createWindow();
    MessageRecorder recorder;
    const HWND window = g_hMeetMainWnd;
    g_hMeetMainWnd = recorder.hwnd();
    TestMainDlg& dlg = *this->dlg;
    dlg.SignInPage().OnStart();
    dlg.SignInPage().OnStop();
    dlg.SignInPage().DeviceStarted();
    dlg.SignInPage().DeviceStopped();
    dlg.VotePage().OnStart();
    dlg.VotePage().OnStop();
    dlg.VotePage().DeviceStarted();
    dlg.VotePage().DeviceStopped();
    dlg.SignInRunningPage().SetShowFromDevice(1);
    dlg.VoteRunningPage().SetShowFromDevice(0);
    pump();
    g_hMeetMainWnd = window;
    std::string trace;
    for (const RecordedMessage& m : recorder.messages)
        trace += std::to_string(m.msg - WM_USER) + ":" + std::to_string(m.wParam) + " ";
    // Sign-in: +110 with 1 or 0; vote: +111 always with 0; show: +108 / +109 with the state.
    EXPECT_EQ(trace, "110:1 110:0 110:1 110:0 111:0 111:0 111:0 111:0 108:1 109:0 ");
}

TEST_F(SessionPagesTest, EachPhaseLocksTheOtherOut) {
    TestMainDlg& dlg = createWindow();
    for (const Phase& ph : kPhases) {
        SCOPED_TRACE(ph.name);
        // Started elsewhere: the other page's own refresh keeps it locked.
        *ph.flag = 1;
        ph.other(dlg).UpdateButtons();
        EXPECT_FALSE(enabled(ph.other(dlg).StartButton()));
        EXPECT_FALSE(enabled(ph.other(dlg).StopButton()));
        ph.page(dlg).UpdateButtons();
        EXPECT_FALSE(enabled(ph.page(dlg).StartButton()));
        EXPECT_TRUE(enabled(ph.page(dlg).StopButton()));
        *ph.flag = 0;
        ph.other(dlg).UpdateButtons();
        EXPECT_TRUE(enabled(ph.other(dlg).StartButton()));
    }
}

TEST_F(SessionPagesTest, DeviceEventsThroughTheStatus) {
    TestMainDlg& dlg = createWindow();
    // Bits 1 and 2 in one status: started, then stopped in the same pass.
    applyStatus(dlg, {{6, 0x06}});
    pump();
    EXPECT_EQ(SignInRunning, 0);
    EXPECT_EQ(dlg.count(WM_MEET_SIGNIN_STATE), 2);
    EXPECT_TRUE(visible(dlg.StatusPanel()));

    // Bit 3 with no sign-in still shows the result window; its figures come with the next
    // status, once it is visible.
    applyStatus(dlg, {{6, 0x08}, {3, 8}, {4, 7}});
    EXPECT_TRUE(dlg.SignInScreen().IsWindowVisible());
    EXPECT_EQ(mirrorByte(mb::kSignInOnScreen), 1);
    applyStatus(dlg, {{3, 8}, {4, 7}});
    EXPECT_EQ(dlg.SignInScreen().FieldText(0), "8");
    EXPECT_EQ(dlg.SignInScreen().FieldText(1), "7");
    EXPECT_EQ(dlg.SignInScreen().FieldText(2), "87%");
    // Bit 4 hides it; the cast buttons are free again.
    applyStatus(dlg, {{6, 0x10}});
    EXPECT_FALSE(dlg.SignInScreen().IsWindowVisible());
    EXPECT_TRUE(enabled(dlg.HdmiPage().CastButton(1)));

    // A vote started by the device (bit 5) with its figures; bit 7 shows its window.
    applyStatus(dlg, {{6, 0x20}});
    EXPECT_EQ(VoteRunning, 1);
    EXPECT_TRUE(visible(dlg.VoteRunningPage()));
    applyStatus(dlg, {{0, 20}, {1, 3}, {2, 5}, {4, 30}, {6, 0x80}});
    EXPECT_TRUE(dlg.VoteScreen().IsWindowVisible());
    EXPECT_EQ(dlg.VoteRunningPage().FieldText(0), "20");
    EXPECT_EQ(dlg.VoteRunningPage().FieldText(1), "5");
    EXPECT_EQ(dlg.VoteRunningPage().FieldText(2), "3");
    EXPECT_EQ(dlg.VoteRunningPage().FieldText(3), "80%");
    applyStatus(dlg, {{0, 20}, {1, 3}, {2, 5}, {4, 30}});
    EXPECT_EQ(dlg.VoteScreen().FieldText(3), "80%");
    // All abstaining: the rate stays.
    applyStatus(dlg, {{2, 30}, {4, 30}});
    EXPECT_EQ(dlg.VoteRunningPage().FieldText(3), "80%");
    EXPECT_EQ(dlg.VoteRunningPage().FieldText(1), "30");
    // Bit 6 stops it: home, window hidden.
    applyStatus(dlg, {{6, 0x40}});
    EXPECT_EQ(VoteRunning, 0);
    EXPECT_FALSE(dlg.VoteScreen().IsWindowVisible());
    EXPECT_TRUE(visible(dlg.StatusPanel()));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SessionPagesTest, ExpectedAttendanceOnTheRunningPage) {
    TestMainDlg& dlg = createWindow();
    SetMeetingByte(mb::kAttendance, 12);
    dlg.SignInPage().OnStart();
    pump();
    CMeetSignInIngDlg& running = dlg.SignInRunningPage();
    EXPECT_EQ(running.AttendanceSpin().GetPos(), 12);
    EXPECT_EQ(running.FieldText(0), "12");
    EXPECT_EQ(running.FieldText(1), "");
    EXPECT_EQ(running.FieldText(2), "");
    running.AttendanceSpin().SetPos(30);
    running.SendMessage(WM_COMMAND, MAKEWPARAM(1085, 0), 0);
    EXPECT_EQ(GetMeetingByte(mb::kAttendance), 30);
    EXPECT_EQ(running.FieldText(0), "30");
    // The device's count replaces it while the sign-in runs; 0 expected keeps the rate.
    applyStatus(dlg, {{3, 8}, {4, 7}});
    EXPECT_EQ(running.FieldText(2), "87%");
    applyStatus(dlg, {{3, 8}, {4, 9}});
    EXPECT_EQ(running.FieldText(2), "112%");
    applyStatus(dlg, {{3, 0}, {4, 9}});
    EXPECT_EQ(running.FieldText(0), "0");
    EXPECT_EQ(running.FieldText(2), "112%");
}

TEST_F(SessionPagesTest, ResultWindowKeysCloseNothing) {
    TestMainDlg& dlg = createWindow();
    dlg.SignInPage().OnStart();
    pump();
    pressButton(dlg.SignInRunningPage(), 2602);
    pump();
    CMeetSessionScreenDlg& screen = dlg.SignInScreen();
    ASSERT_TRUE(screen.IsWindowVisible());
    // The client area is the background.
    CRect client;
    screen.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(1279, 706));
    // Enter and Escape: still shown.
    apptest::activate(screen);
    QWidget* w = widgetOf(screen);
    QTest::keyClick(w, Qt::Key_Return);
    QTest::keyClick(w, Qt::Key_Escape);
    pump();
    EXPECT_TRUE(screen.IsWindowVisible());
    EXPECT_EQ(GetMeetingByte(mb::kSignInOnScreen), 1);
}

TEST_F(SessionPagesTest, ResultWindowCloseBoxActsAsTheSwitchOff) {
    TestMainDlg& dlg = createWindow();
    Meet_HDMI_SP_Dlg& hdmi = dlg.HdmiPage();
    for (const Phase& ph : kPhases) {
        SCOPED_TRACE(ph.name);
        CMeetSessionIngDlg& running = ph.running(dlg);
        CMeetSessionScreenDlg& screen = ph.screen(dlg);
        pressButton(ph.page(dlg), ph.startId);
        pump();
        // Shown by the operator's switch, then by the device's: the close box takes it off
        // the screen either way, and the switch and the cast buttons say so.
        for (bool byDevice : {false, true}) {
            SCOPED_TRACE(byDevice ? "shown by the device" : "shown by the switch");
            if (byDevice)
                running.SetShowFromDevice(1);
            else
                pressButton(running, ph.runningShowId);
            pump();
            ASSERT_TRUE(screen.IsWindowVisible());
            ASSERT_FALSE(enabled(hdmi.CastButton(1)));
            screen.SendMessage(WM_CLOSE);
            pump();
            EXPECT_FALSE(screen.IsWindowVisible());
            EXPECT_NE(screen.GetSafeHwnd(), nullptr);
            EXPECT_EQ(running.ShowToggle().GetCheck(), 0);
            EXPECT_EQ(GetMeetingByte(ph.shownByte), 0);
            EXPECT_EQ(GetMeetingByte(mb::kScreenOn), 0);  // the device's screen too
            EXPECT_TRUE(enabled(hdmi.CastButton(1)));
            EXPECT_TRUE(enabled(hdmi.CastButton(2)));
        }
        if (&ph == &kPhases[0]) {
            EXPECT_TRUE(RenderWindowToPng(
                &dlg, CString(ZQ_TEST_OUTPUT_DIR) + "/meet_main_signin_result_closed.png"));
        }
        // The switch then shows it again at the first press.
        pressButton(running, ph.runningShowId);
        pump();
        EXPECT_TRUE(screen.IsWindowVisible());
        EXPECT_EQ(running.ShowToggle().GetCheck(), 1);
        pressButton(running, ph.runningStopId);
        pump();
    }
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SessionPagesTest, CastToggles) {
    TestMainDlg& dlg = createWindow();
    Meet_HDMI_SP_Dlg& hdmi = dlg.HdmiPage();
    const struct {
        UINT button;
        BYTE content, on;
        int cast1, cast2;
    } steps[] = {
        {1105, 3, 1, 1, 0},  // cast 1 on
        {1106, 4, 1, 0, 1},  // cast 2 on: cast 1 goes off
        {1106, 4, 0, 0, 0},  // cast 2 again: the output goes off
        {1105, 3, 1, 1, 0},  //
        {1105, 3, 0, 0, 0},  //
    };
    for (const auto& s : steps) {
        pressButton(hdmi, s.button);
        EXPECT_EQ(GetMeetingByte(mb::kScreenContent), s.content);
        EXPECT_EQ(GetMeetingByte(mb::kScreenOn), s.on);
        EXPECT_EQ(hdmi.CastButton(1).GetCheck(), s.cast1);
        EXPECT_EQ(hdmi.CastButton(2).GetCheck(), s.cast2);
    }
    EXPECT_EQ(mirrorByte(mb::kScreenOn), 0);  // the operator's: sent

    // A sign-in result shown writes 1 and 1 but leaves the cast buttons as they were,
    // disabled while it shows.
    pressButton(hdmi, 1106);
    dlg.SignInPage().OnStart();
    pump();
    pressButton(dlg.SignInRunningPage(), 2602);
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kScreenContent), 1);
    EXPECT_EQ(GetMeetingByte(mb::kScreenOn), 1);
    EXPECT_EQ(hdmi.CastButton(2).GetCheck(), 1);
    EXPECT_FALSE(enabled(hdmi.CastButton(1)));
    EXPECT_FALSE(enabled(hdmi.CastButton(2)));
    hdmi.EnableCastButtons(0);
    EXPECT_TRUE(enabled(hdmi.CastButton(2)));
}

TEST_F(SessionPagesTest, LinkLossLeavesThePhaseRunning) {
    TestMainDlg& dlg = createWindow();
    dlg.SignInPage().OnStart();
    pump();
    applyStatus(dlg, {{3, 8}, {4, 7}});
    EXPECT_EQ(dlg.SignInRunningPage().FieldText(1), "7");
    // Only an open link can be lost: pretend one, with no transport running.
    ConferenceLinkType = LINK_TCP;
    dlg.OnLinkLost();
    MessageBoxLog::Take();
    EXPECT_EQ(dlg.SignInRunningPage().FieldText(0), "0");
    EXPECT_EQ(dlg.SignInRunningPage().FieldText(1), "0");
    EXPECT_EQ(dlg.SignInRunningPage().FieldText(2), "87%");  // no one expected: the rate stays
    EXPECT_EQ(SignInRunning, 1);
    EXPECT_TRUE(enabled(dlg.SignInPage().StopButton()));
}

}  // namespace
