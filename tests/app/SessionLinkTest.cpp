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
#include "res/zq4760/MeetMediaIds.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"
#include "tests/support/RequestRecord.h"

namespace {

using apptest::pressButton;
using apptest::pumpUntil;
using apptest::TestMainDlg;
using devsim::LoggedRequest;
using devsim::StatusBlock;

// The meeting writes (data class 1) the device received, oldest first.
std::vector<devsim::SimFrame> meetingWrites(const RequestRecord& record) {
    std::vector<devsim::SimFrame> out;
    for (const LoggedRequest& r : record.since())
        if (r.frame.command == 0xB1 && r.frame.dataClass == 1) out.push_back(r.frame);
    return out;
}

class SessionLinkTest : public apptest::LoadedLinkTest {
protected:
    void SetUp() override {
        LoadedLinkTest::SetUp();
        // From here on: the device's own log keeps only its last requests, too few for a
        // long test on a busy machine.
        record.attach(sim);
    }
    void TearDown() override {
        SignInRunning = 0;
        VoteRunning = 0;
        LoadedLinkTest::TearDown();
    }
    void waitForStatus(int n = 1) { ASSERT_TRUE(statusesHandled(n)); }
    std::size_t statusReads() const { return record.polls(); }
    // The device sends `bits` in one status while the window is busy (it runs nothing, as
    // with a box open in its handler); returns once the link has stored that status.
    void eventWhileBusy(std::uint16_t bits) {
        sim.update([bits](devsim::DeviceState& s) { s.status.pulseEvents(bits); });
        // The next read is answered after the pulse; the link stores each reply before it
        // sends its next request.
        const std::size_t target = statusReads() + 2;
        for (int i = 0; i < 1000 && statusReads() < target; ++i)
            sim.waitForRequests(sim.requestCount() + 1, 10);
        ASSERT_GE(statusReads(), target);
    }
    // Event bits stay in every status until pred holds (a one-shot bit in a status that comes
    // while the window is busy would be overwritten unseen), then go. A status read before
    // they went can still be handled by the second status after; the messages its handler
    // posted are delivered before this returns, so nothing of the bits comes later.
    void raiseUntil(std::uint16_t bits, const std::function<bool()>& pred) {
        sim.update(
            [bits](devsim::DeviceState& s) { s.status.setU16(StatusBlock::EventFlags, bits); });
        EXPECT_TRUE(pumpUntil(pred));
        sim.update([](devsim::DeviceState& s) { s.status.setU16(StatusBlock::EventFlags, 0); });
        waitForStatus(2);
        apptest::pump();
    }

    RequestRecord record;
};

TEST_F(SessionLinkTest, OperatorSignInAndTheDevicesFigures) {
    TestMainDlg& dlg = *this->dlg;
    pressButton(dlg.SignInPage(), 2301);
    ASSERT_TRUE(pumpUntil([&] { return sim.state().meeting[106] == 1; }));
    waitForStatus(3);
    const std::vector<devsim::SimFrame> writes = meetingWrites(record);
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
    ASSERT_TRUE(pumpUntil([&] { return meetingWrites(record).size() == 2; }));
    const devsim::SimFrame shown = meetingWrites(record)[1];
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
    EXPECT_TRUE(meetingWrites(record).empty());
    raiseUntil(StatusBlock::SignInStopped, [] { return SignInRunning == 0; });

    // Bits 1 and 2 in one status: started and stopped in the same pass, every time.
    const int states = dlg.count(WM_MEET_SIGNIN_STATE);
    raiseUntil(StatusBlock::SignInStarted | StatusBlock::SignInStopped,
               [&] { return dlg.count(WM_MEET_SIGNIN_STATE) >= states + 2; });
    EXPECT_EQ((dlg.count(WM_MEET_SIGNIN_STATE) - states) % 2, 0);
    EXPECT_EQ(SignInRunning, 0);
    EXPECT_TRUE(visible(dlg.StatusPanel()));
    EXPECT_TRUE(meetingWrites(record).empty());

    // Bit 3 with no sign-in running shows the result window.
    raiseUntil(StatusBlock::ShowSignInResult,
               [&] { return dlg.SignInScreen().IsWindowVisible() != 0; });
    EXPECT_TRUE(meetingWrites(record).empty());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SessionLinkTest, LostLinkZeroesTheFiguresAndTheSignInGoesOn) {
    TestMainDlg& dlg = *this->dlg;
    sim.update([](devsim::DeviceState& s) { s.status.setSignInCounts(8, 7); });
    raiseUntil(StatusBlock::SignInStarted, [] { return SignInRunning == 1; });
    CMeetSignInIngDlg& running = dlg.SignInRunningPage();
    ASSERT_TRUE(pumpUntil([&] { return running.FieldText(1) == "7"; }));
    sim.faults().add({devsim::FaultKind::Silence, {}, devsim::FaultRule::kEvery});
    // Given up after three reply waits.
    ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_LINK_LOST) == 1; }, 60000));
    apptest::pump();
    // The link's message and nothing else: the home view's refresh refuses nothing.
    EXPECT_EQ(boxes(), (std::vector<std::string>{"不能打开网络"}));
    EXPECT_EQ(running.FieldText(0), "0");
    EXPECT_EQ(running.FieldText(1), "0");
    EXPECT_EQ(dlg.SignInScreen().FieldText(1), "0");
    EXPECT_EQ(SignInRunning, 1);
    EXPECT_TRUE(dlg.SignInPage().StopButton().IsWindowEnabled());
    // The operator's own mode choice is still refused while the sign-in runs.
    pressButton(dlg.CurModePage(), IDC_CUR_MODE_FIRST + 3);
    EXPECT_EQ(boxes(), (std::vector<std::string>{"签到中，稍后！"}));
}

TEST_F(SessionLinkTest, LinkLostDuringAVoteShowsOnlyTheLinksMessage) {
    TestMainDlg& dlg = *this->dlg;
    raiseUntil(StatusBlock::VoteStarted, [] { return VoteRunning == 1; });
    sim.faults().add({devsim::FaultKind::Silence, {}, devsim::FaultRule::kEvery});
    // Given up after three reply waits.
    ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_LINK_LOST) == 1; }, 60000));
    apptest::pump();
    EXPECT_EQ(boxes(), (std::vector<std::string>{"不能打开网络"}));
    EXPECT_EQ(VoteRunning, 1);
}

TEST_F(SessionLinkTest, EventsPiledUpWhileTheWindowIsBusyEndAsOnTheDevice) {
    TestMainDlg& dlg = *this->dlg;
    // Each row: the device's state set first, then two opposite events inside one gap; the
    // window must end as the device is, with the later event.
    const struct {
        const char* name;
        std::uint16_t before, first, second;
        std::function<bool()> endsAsDevice;
    } cases[] = {
        {"sign-in stopped and started again", StatusBlock::SignInStarted,
         StatusBlock::SignInStopped, StatusBlock::SignInStarted,
         [&] { return SignInRunning == 1 && visible(dlg.SignInRunningPage()); }},
        {"sign-in result hidden and shown again", StatusBlock::ShowSignInResult,
         StatusBlock::HideSignInResult, StatusBlock::ShowSignInResult,
         [&] {
             return dlg.SignInScreen().IsWindowVisible() &&
                    GetMeetingByte(mb::kSignInOnScreen) == 1 &&
                    dlg.SignInRunningPage().ShowToggle().GetCheck() == 1;
         }},
        {"sign-in started and stopped", StatusBlock::SignInStopped, StatusBlock::SignInStarted,
         StatusBlock::SignInStopped, [&] { return SignInRunning == 0; }},
        {"vote stopped and started again", StatusBlock::VoteStarted, StatusBlock::VoteStopped,
         StatusBlock::VoteStarted,
         [&] { return VoteRunning == 1 && visible(dlg.VoteRunningPage()); }},
        {"vote result hidden and shown again", StatusBlock::ShowVoteResult,
         StatusBlock::HideVoteResult, StatusBlock::ShowVoteResult,
         [&] { return dlg.VoteScreen().IsWindowVisible() != 0; }},
        {"vote stopped", StatusBlock::VoteStopped, 0, StatusBlock::VoteStopped,
         [&] { return VoteRunning == 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim.update([&](devsim::DeviceState& s) { s.status.pulseEvents(c.before); });
        waitForStatus(3);
        if (c.first) eventWhileBusy(c.first);
        eventWhileBusy(c.second);
        waitForStatus(3);
        EXPECT_TRUE(c.endsAsDevice());
    }
    EXPECT_EQ(boxes(), std::vector<std::string>{});
}

TEST_F(SessionLinkTest, EventsPendingWhenTheLinkClosesDoNotFireOnTheNextLink) {
    TestMainDlg& dlg = *this->dlg;
    eventWhileBusy(StatusBlock::SignInStarted);
    dlg.CloseLink(0);
    ASSERT_TRUE(dlg.OpenChosenLink(LINK_TCP));
    ASSERT_TRUE(pumpUntil([&] { return dlg.count(WM_MEET_PROGRAM_LOADED) == 2; }));
    waitForStatus(3);
    EXPECT_EQ(SignInRunning, 0);
    EXPECT_EQ(dlg.count(WM_MEET_SIGNIN_STATE), 0);
    EXPECT_TRUE(meetingWrites(record).empty());
}

TEST_F(SessionLinkTest, PlayerButtonsLeaveTheDevicesEventsToTheStatusHandler) {
    TestMainDlg& dlg = *this->dlg;
    // A sign-in started or stopped on the device just before each click on the player.
    int running = 0;
    for (UINT id : {IDC_PLAYER_SOURCE_UDISK, IDC_PLAYER_SOURCE_USB_AUDIO,
                    IDC_PLAYER_SOURCE_BLUETOOTH, IDC_PLAYER_MODE, IDC_PLAYER_PREVIOUS,
                    IDC_PLAYER_NEXT, IDC_PLAYER_PLAY, IDC_PLAYER_RECORD}) {
        SCOPED_TRACE(id);
        running = !running;
        eventWhileBusy(running ? StatusBlock::SignInStarted : StatusBlock::SignInStopped);
        pressButton(dlg.PlayerPage(), id);
        ASSERT_TRUE(pumpUntil([&] { return SignInRunning == running; }));
        waitForStatus(2);
        boxes();
    }
}

TEST_F(SessionLinkTest, VoteInShort) {
    TestMainDlg& dlg = *this->dlg;
    pressButton(dlg.VotePage(), 2351);
    ASSERT_TRUE(pumpUntil([&] { return sim.state().meeting[108] == 1; }));
    waitForStatus(2);
    const std::vector<devsim::SimFrame> writes = meetingWrites(record);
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
