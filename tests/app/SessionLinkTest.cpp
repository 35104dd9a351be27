// Sign-in and vote through the conference window against the simulated device on loopback:
// what goes to the device for the operator's actions (block 24, bytes 106..113), what does
// not go back for the device's own, the figures the device reports, and a lost link.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "frame/DeviceFrame.h"
#include "model/MeetingBlock.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"

namespace {

using apptest::pressButton;
using apptest::pumpUntil;
using apptest::TestMainDlg;
using devsim::LoggedRequest;
using devsim::StatusBlock;

// The meeting writes (data class 1) the device received, oldest first.
std::vector<devsim::SimFrame> meetingWrites(const devsim::DeviceSim& sim) {
    std::vector<devsim::SimFrame> out;
    for (const LoggedRequest& r : sim.requests())
        if (r.frame.command == 0xB1 && r.frame.dataClass == 1) out.push_back(r.frame);
    return out;
}

class SessionLinkTest : public apptest::LoadedLinkTest {
protected:
    void SetUp() override {
        LoadedLinkTest::SetUp();
        sim.clearRequests();
    }
    void TearDown() override {
        SignInRunning = 0;
        VoteRunning = 0;
        LoadedLinkTest::TearDown();
    }
    void waitForStatus(int n = 1) { ASSERT_TRUE(statusesHandled(n)); }
    // Event bits stay in every status until pred holds (a one-shot bit in a status that comes
    // while the window is busy would be overwritten unseen), then go.
    void raiseUntil(std::uint16_t bits, const std::function<bool()>& pred) {
        sim.update(
            [bits](devsim::DeviceState& s) { s.status.setU16(StatusBlock::EventFlags, bits); });
        EXPECT_TRUE(pumpUntil(pred));
        sim.update([](devsim::DeviceState& s) { s.status.setU16(StatusBlock::EventFlags, 0); });
        waitForStatus(2);
    }
};

TEST_F(SessionLinkTest, OperatorSignInAndTheDevicesFigures) {
    TestMainDlg& dlg = *this->dlg;
    pressButton(dlg.SignInPage(), 2301);
    ASSERT_TRUE(pumpUntil([&] { return sim.state().meeting[106] == 1; }));
    waitForStatus(3);
    const std::vector<devsim::SimFrame> writes = meetingWrites(sim);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].block, 24);
    ASSERT_EQ(writes[0].payload.size(), 8u);  // bytes 106..113
    EXPECT_EQ(writes[0].payload[0], 1);
    EXPECT_EQ(writes[0].payload[1], 0);
    EXPECT_TRUE(apptest::pumpUntil([&] { return visible(dlg.SignInRunningPage()); }));

    // The device counts: 7 of 8.
    sim.update([](devsim::DeviceState& s) { s.status.setSignInCounts(8, 7); });
    CMeetSignInIngDlg& running = dlg.SignInRunningPage();
    ASSERT_TRUE(pumpUntil([&] { return running.FieldText(2) == "87%"; }));
    EXPECT_EQ(running.FieldText(0), "8");
    EXPECT_EQ(running.FieldText(1), "7");

    // Shown on the screen: block 24 again with 107, 110 and 111 set; the window shows them.
    pressButton(running, 2602);
    CMeetSessionScreenDlg& screen = dlg.SignInScreen();
    ASSERT_TRUE(pumpUntil([&] { return screen.FieldText(2) == "87%"; }));
    EXPECT_EQ(screen.FieldText(0), "8");
    EXPECT_EQ(screen.FieldText(1), "7");
    ASSERT_TRUE(pumpUntil([&] { return meetingWrites(sim).size() == 2; }));
    const devsim::SimFrame shown = meetingWrites(sim)[1];
    EXPECT_EQ(shown.block, 24);
    EXPECT_EQ(shown.payload[1], 1);
    EXPECT_EQ(shown.payload[4], 1);
    EXPECT_EQ(shown.payload[5], 1);

    // Stopped by the operator: 106 and 107 back to 0 on the device.
    pressButton(dlg.SignInPage(), 1000);
    ASSERT_TRUE(pumpUntil([&] { return sim.state().meeting[106] == 0; }));
    ASSERT_TRUE(pumpUntil([&] { return sim.state().meeting[107] == 0; }));
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SessionLinkTest, DeviceStartsAndStopsSendNothingBack) {
    TestMainDlg& dlg = *this->dlg;
    raiseUntil(StatusBlock::SignInStarted, [] { return SignInRunning == 1; });
    EXPECT_TRUE(visible(dlg.SignInRunningPage()));
    EXPECT_TRUE(meetingWrites(sim).empty());
    raiseUntil(StatusBlock::SignInStopped, [] { return SignInRunning == 0; });

    // Bits 1 and 2 in one status: started and stopped in the same pass, every time.
    const int states = dlg.count(WM_MEET_SIGNIN_STATE);
    raiseUntil(StatusBlock::SignInStarted | StatusBlock::SignInStopped,
               [&] { return dlg.count(WM_MEET_SIGNIN_STATE) >= states + 2; });
    EXPECT_EQ((dlg.count(WM_MEET_SIGNIN_STATE) - states) % 2, 0);
    EXPECT_EQ(SignInRunning, 0);
    EXPECT_TRUE(visible(dlg.StatusPanel()));
    EXPECT_TRUE(meetingWrites(sim).empty());

    // Bit 3 with no sign-in running shows the result window.
    raiseUntil(StatusBlock::ShowSignInResult,
               [&] { return dlg.SignInScreen().IsWindowVisible() != 0; });
    EXPECT_TRUE(meetingWrites(sim).empty());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SessionLinkTest, LostLinkZeroesTheFiguresAndTheSignInGoesOn) {
    TestMainDlg& dlg = *this->dlg;
    sim.update([](devsim::DeviceState& s) { s.status.setSignInCounts(8, 7); });
    raiseUntil(StatusBlock::SignInStarted, [] { return SignInRunning == 1; });
    CMeetSignInIngDlg& running = dlg.SignInRunningPage();
    ASSERT_TRUE(pumpUntil([&] { return running.FieldText(1) == "7"; }));
    sim.faults().add({devsim::FaultKind::Silence, {}, devsim::FaultRule::kEvery});
    ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_LINK_LOST) == 1; }));
    apptest::pump();
    // The link's message; then the home view's current-mode page refuses its refresh while
    // the sign-in runs.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"不能打开网络", "签到中，稍后！"}));
    EXPECT_EQ(running.FieldText(0), "0");
    EXPECT_EQ(running.FieldText(1), "0");
    EXPECT_EQ(dlg.SignInScreen().FieldText(1), "0");
    EXPECT_EQ(SignInRunning, 1);
    EXPECT_TRUE(dlg.SignInPage().StopButton().IsWindowEnabled());
}

TEST_F(SessionLinkTest, VoteInShort) {
    TestMainDlg& dlg = *this->dlg;
    pressButton(dlg.VotePage(), 2351);
    ASSERT_TRUE(pumpUntil([&] { return sim.state().meeting[108] == 1; }));
    waitForStatus(2);
    const std::vector<devsim::SimFrame> writes = meetingWrites(sim);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].block, 24);
    EXPECT_EQ(writes[0].payload[2], 1);
    EXPECT_EQ(dlg.count(WM_MEET_VOTE_STATE), 1);

    sim.update([](devsim::DeviceState& s) {
        s.status.setVoteCounts(20, 3, 5);
        s.status.setByte(StatusBlock::SignInPresent, 30);
    });
    CMeetVoteIngDlg& running = dlg.VoteRunningPage();
    ASSERT_TRUE(pumpUntil([&] { return running.FieldText(3) == "80%"; }));
    EXPECT_EQ(running.FieldText(0), "20");
    EXPECT_EQ(running.FieldText(1), "5");
    EXPECT_EQ(running.FieldText(2), "3");

    // Stopped by the device while shown: the shown byte, last sent as 1, goes out as 0.
    pressButton(running, 2652);
    ASSERT_TRUE(pumpUntil([&] { return sim.state().meeting[109] == 1; }));
    raiseUntil(StatusBlock::VoteStopped, [] { return VoteRunning == 0; });
    ASSERT_TRUE(pumpUntil([&] { return sim.state().meeting[109] == 0; }));
    EXPECT_FALSE(dlg.VoteScreen().IsWindowVisible());
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
