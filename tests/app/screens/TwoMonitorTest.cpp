// The sign-in and vote result windows on a machine with two monitors: each lands on the
// monitor chosen for it once its placing timer has run, a monitor chosen on the running page
// moves it at once and is kept in "Screen.txt" across a restart, the same choice again leaves
// the file alone, and a monitor that is not there places the window on the first one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/MonitorList.h"
#include "app/ScreenChoice.h"

namespace {

using apptest::pump;
using apptest::pumpUntil;
using apptest::TestMainDlg;

const CRect kDesk(0, 0, 1920, 1080);
const CRect kHall(1920, 0, 3520, 900);

CPoint topLeftOf(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    return r.TopLeft();
}

class TwoMonitorTest : public apptest::MainWindowTest {
protected:
    void TearDown() override {
        SignInRunning = 0;
        VoteRunning = 0;
        MainWindowTest::TearDown();
        g_ScreenChoice = ScreenChoice();
    }
    void writeScreenFile(int signIn, int vote, const std::string& extra = "") {
        ScreenChoice c;
        c.signIn = signIn;
        c.vote = vote;
        const std::string bytes = ScreenFileBytes(c) + extra;
        TempFolder::WriteAll(folder / "Screen.txt", {bytes.begin(), bytes.end()});
    }
    std::string screenFile() {
        const std::vector<unsigned char> b = TempFolder::ReadAll(folder / "Screen.txt");
        return {b.begin(), b.end()};
    }
    // Shows a result window as the conference window does and waits until it is placed.
    bool showAndPlace(CMeetSessionScreenDlg& screen, CPoint at) {
        screen.ShowOnScreen(1);
        return pumpUntil([&] { return topLeftOf(screen) == at; }, 3000);
    }
    void choose(CMeetSessionIngDlg& running, int monitor) {
        running.MonitorCombo().SetCurSel(monitor);
        running.SendMessage(
            WM_COMMAND,
            MAKEWPARAM(static_cast<WORD>(running.MonitorCombo().GetDlgCtrlID()), CBN_SELCHANGE), 0);
    }
};

TEST_F(TwoMonitorTest, TheMachineHasTwoMonitors) {
    ASSERT_EQ(g_MonitorList.Count(), 2);
    CRect r;
    ASSERT_TRUE(g_MonitorList.GetRect(0, r));
    EXPECT_EQ(r, kDesk);
    ASSERT_TRUE(g_MonitorList.GetRect(1, r));
    EXPECT_EQ(r, kHall);
}

TEST_F(TwoMonitorTest, EachResultWindowLandsOnItsMonitorAfterShowing) {
    writeScreenFile(1, 0);
    TestMainDlg& dlg = createWindow();
    ASSERT_EQ(g_ScreenChoice.signIn, 1);
    ASSERT_EQ(g_ScreenChoice.vote, 0);

    CMeetSessionScreenDlg& signIn = dlg.SignInScreen();
    CRect before;
    signIn.GetWindowRect(&before);
    signIn.ShowOnScreen(1);
    // Placed by its timer, not at once.
    EXPECT_EQ(topLeftOf(signIn), before.TopLeft());
    ASSERT_TRUE(pumpUntil([&] { return topLeftOf(signIn) == kHall.TopLeft(); }, 3000));
    CRect after, client;
    signIn.GetWindowRect(&after);
    signIn.GetClientRect(&client);
    EXPECT_EQ(after.Size(), before.Size());  // moved, not resized, not maximized
    EXPECT_EQ(client.Size(), CSize(1279, 706));

    // The vote window on the first monitor, after being on the second.
    CMeetSessionScreenDlg& vote = dlg.VoteScreen();
    vote.SetMonitor(1);
    EXPECT_EQ(topLeftOf(vote), kHall.TopLeft());
    g_ScreenChoice.vote = 0;
    EXPECT_TRUE(showAndPlace(vote, kDesk.TopLeft()));
    // The sign-in window stayed where it was.
    EXPECT_EQ(topLeftOf(signIn), kHall.TopLeft());
}

TEST_F(TwoMonitorTest, ChosenMonitorIsKeptInTheScreenFile) {
    // An extra line the program would never write shows whether it rewrote the file.
    writeScreenFile(0, 0, "\r\nuntouched");
    TestMainDlg& first = createWindow();
    first.SignInPage().OnStart();
    pump();
    CMeetSignInIngDlg& running = first.SignInRunningPage();
    ASSERT_EQ(running.MonitorCombo().GetCount(), 2);
    EXPECT_EQ(running.MonitorCombo().GetLBText(1), "2");
    EXPECT_EQ(running.MonitorCombo().GetCurSel(), 0);

    // The same monitor: nothing changes, the file is not written.
    choose(running, 0);
    EXPECT_EQ(g_ScreenChoice.signIn, 0);
    EXPECT_NE(screenFile().find("untouched"), std::string::npos);

    // The second monitor: the window moves at once and the file is rewritten.
    ASSERT_TRUE(showAndPlace(first.SignInScreen(), kDesk.TopLeft()));
    choose(running, 1);
    EXPECT_EQ(g_ScreenChoice.signIn, 1);
    EXPECT_EQ(g_ScreenChoice.vote, 0);  // the vote's monitor stays
    EXPECT_EQ(topLeftOf(first.SignInScreen()), kHall.TopLeft());
    ScreenChoice want;
    want.signIn = 1;
    EXPECT_EQ(screenFile(), ScreenFileBytes(want));
    first.SignInPage().OnStop();
    pump();

    // A restart reads it back, and the window shows there.
    dlg->SendMessage(WM_CLOSE);
    dlg.reset();
    pump();
    g_ScreenChoice = ScreenChoice();
    TestMainDlg& second = createWindow();
    EXPECT_EQ(g_ScreenChoice.signIn, 1);
    second.SignInPage().OnStart();
    pump();
    EXPECT_EQ(second.SignInRunningPage().MonitorCombo().GetCurSel(), 1);
    EXPECT_TRUE(showAndPlace(second.SignInScreen(), kHall.TopLeft()));

    // The vote's choice is its own.
    second.SignInPage().OnStop();
    second.VotePage().OnStart();
    pump();
    EXPECT_EQ(second.VoteRunningPage().MonitorCombo().GetCurSel(), 0);
    choose(second.VoteRunningPage(), 1);
    EXPECT_EQ(g_ScreenChoice.vote, 1);
    EXPECT_EQ(g_ScreenChoice.signIn, 1);
    want.vote = 1;
    EXPECT_EQ(screenFile(), ScreenFileBytes(want));
}

TEST_F(TwoMonitorTest, MissingMonitorPlacesOnTheFirst) {
    TestMainDlg& dlg = createWindow();
    CMeetSessionScreenDlg& screen = dlg.SignInScreen();
    screen.SetMonitor(1);
    ASSERT_EQ(topLeftOf(screen), kHall.TopLeft());
    // A monitor unplugged since the choice was made.
    g_ScreenChoice.signIn = 5;
    EXPECT_TRUE(showAndPlace(screen, kDesk.TopLeft()));
    screen.SetMonitor(1);
    EXPECT_EQ(topLeftOf(screen), kHall.TopLeft());
    screen.SetMonitor(-1);
    EXPECT_EQ(topLeftOf(screen), kDesk.TopLeft());
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
