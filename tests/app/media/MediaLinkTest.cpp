// The pages and the lock dialogs against the simulated device, in process, through the
// conference engine over loopback TCP (the main window's part played by the test): the mute
// switch sends the player block with level 0, then the level again; the device's factory lock
// password opens the lock settings and a new password goes out in one block-26 write; the
// device's player state reaches the player page and is not sent back.
//
// Passwords are compared without printing them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "MediaTestSupport.h"
#include "app/CMeetPlayerDlg.h"
#include "app/CMeetVolControlDlg.h"
#include "app/Lock_In_PW_Dlg.h"
#include "app/Meet_Main_Lock_Dlg.h"
#include "link/CMyCommand.h"
#include "link/CNetPort.h"
#include "link/LinkLifecycle.h"
#include "link/LinkMessages.h"
#include "model/Globals.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"
#include "tests/link/LinkTestSupport.h"

namespace {

using namespace mediatest;
using ctltest::pump;
using ctltest::pumpUntil;
using ctltest::runModal;
using devsim::LoggedRequest;
using devsim::StatusBlock;

constexpr char kNewPassword[] = "Zq4760";

class MediaLinkTest : public linktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        model = std::make_unique<CDSPAudioData>();
        g_pDSPAudioData = model.get();
        ResetDspDefaults();
        command = std::make_unique<CMyCommand>();
        ASSERT_TRUE(server.start());
        ConferencePort = server.port();
        ConferenceLinkType = LINK_TCP;
    }
    void TearDown() override {
        port.Close();
        server.stop();
        command.reset();
        g_pDSPAudioData = nullptr;
        model.reset();
        EngineTest::TearDown();
    }

    bool received(UINT msg) {
        for (const RecordedMessage& m : recorder.messages)
            if (m.msg == msg) return true;
        return false;
    }
    // What the conference window does: open, check the identity, load the device's state.
    void connectAndLoad() {
        ASSERT_TRUE(port.Connect());
        PrepareLinkOpen(*command, batch);
        ASSERT_TRUE(port.StartThread());
        ASSERT_TRUE(pumpUntil([&] { return received(WM_MEET_VERSION_CHECKED); }, 10000));
        ASSERT_EQ(AcceptDeviceVersion(*command, batch), 54);
        ASSERT_TRUE(pumpUntil([&] { return received(WM_MEET_PROGRAM_LOADED); }, 20000));
    }
    // The payloads of the meeting-group writes (class 1) of a block, oldest first.
    std::vector<Bytes> writesOf(int block) {
        std::vector<Bytes> out;
        for (const LoggedRequest& r : sim.requests())
            if (r.frame.command == 0xB1 && r.frame.dataClass == 1 && r.frame.block == block)
                out.push_back(r.frame.payload);
        return out;
    }
    // Waits until the device has answered n more requests (a few turns of the link).
    void waitTurns(std::size_t n) {
        const std::size_t until = sim.requestCount() + n;
        EXPECT_TRUE(pumpUntil([&] { return sim.requestCount() >= until; }, 10000));
    }

    devsim::DeviceSim sim;
    devsim::ConferenceServer server{sim};
    CNetPort port{linktest::shortTiming()};
    std::unique_ptr<CDSPAudioData> model;
    std::unique_ptr<CMyCommand> command;
    int batch = 0;
};

TEST_F(MediaLinkTest, MuteSendsThePlayerBlockWithLevel0ThenTheLevel) {
    connectAndLoad();
    EXPECT_EQ(PlaybackMuteFlag, 1);  // the device's playback level is 0
    StandInParent parent;
    CMeetVolControlDlg page;
    hostPage(parent, page, 5, 501);
    page.LoadAll();
    page.ApplyLockFlags();

    CNumEdit& row = page.Edit(kVolumePlaybackRow);
    row.SetFocus();
    row.SetSel(0, -1);
    ctltest::type(&row, "12");
    ctltest::key(&row, Qt::Key_Return);
    pump();
    // The player block starts at byte 88: the level's two bytes first.
    const auto lastLevel = [&](int lo) {
        const std::vector<Bytes> w = writesOf(21);
        return !w.empty() && w.back().size() == 10 && w.back()[0] == lo && w.back()[1] == 0;
    };
    ASSERT_TRUE(pumpUntil([&] { return lastLevel(12); }, 10000));

    ctltest::click(&page.Switch(IDC_VOLUME_MUTE));
    ASSERT_TRUE(pumpUntil([&] { return writesOf(21).size() == 2 && lastLevel(0); }, 10000));
    ctltest::click(&page.Switch(IDC_VOLUME_MUTE));
    ASSERT_TRUE(pumpUntil([&] { return writesOf(21).size() == 3 && lastLevel(12); }, 10000));

    waitTurns(5);
    const std::vector<Bytes> writes = writesOf(21);
    ASSERT_EQ(writes.size(), 3u);  // one write each, nothing more
    EXPECT_EQ(writes[0][0], 12);
    EXPECT_EQ(writes[1][0], 0);
    EXPECT_EQ(writes[2][0], 12);
    EXPECT_EQ(sim.state().meeting[88], 12);
    EXPECT_EQ(GetMeetingWord(mb::kPlaybackLevel), 12);
}

TEST_F(MediaLinkTest, ADevicePlayingAtLevel12IsNotTakenAsMuted) {
    sim.update([](devsim::DeviceState& s) { s.meeting[88] = 12; });
    connectAndLoad();
    EXPECT_EQ(PlaybackMuteFlag, 0);
    StandInParent parent;
    CMeetVolControlDlg page;
    hostPage(parent, page, 5, 501);
    page.LoadAll();
    EXPECT_EQ(page.Edit(kVolumePlaybackRow).GetWindowText().str(), "12");
    EXPECT_EQ(page.Switch(IDC_VOLUME_MUTE).GetCheck(), 0);

    // The operator's first player change keeps the playback at its level.
    SetMeetingByte(mb::kPlayMode, 1);
    ASSERT_TRUE(pumpUntil([&] { return !writesOf(21).empty(); }, 10000));
    EXPECT_EQ(writesOf(21)[0][0], 12);
}

TEST_F(MediaLinkTest, TheFactoryLockPasswordOpensTheSettingsAndANewOneGoesOutOnce) {
    // The PC's own idea of the password before connecting is not the device's.
    SetMeetingText(mb::kLockPassword, kMeetingPasswordWidth, "aaaaaa");
    connectAndLoad();

    Lock_In_PW_Dlg prompt;
    EXPECT_EQ(runModal(prompt,
                       [&] {
                           prompt.PasswordEdit().SetFocus();
                           ctltest::type(&prompt.PasswordEdit(), DefaultPassword);
                           ctltest::click(prompt.GetDlgItem(IDOK));
                       }),
              IDOK);
    EXPECT_TRUE(MessageBoxLog::Take().empty());

    const std::size_t before = writesOf(26).size();
    EXPECT_EQ(before, 0u);
    Meet_Main_Lock_Dlg settings;
    EXPECT_EQ(runModal(settings,
                       [&] {
                           for (CWnd* edit : {static_cast<CWnd*>(&settings.NewPasswordEdit()),
                                              static_cast<CWnd*>(&settings.ConfirmEdit())}) {
                               edit->SetFocus();
                               ctltest::type(edit, kNewPassword);
                           }
                           ctltest::click(settings.GetDlgItem(IDC_LOCK_CHANGE));
                           pump();
                           ctltest::click(settings.GetDlgItem(IDC_LOCK_APPLY));
                       }),
              IDOK);

    const auto deviceHasIt = [&] {
        const auto m = sim.state().meeting;
        return std::memcmp(m.data() + 136, kNewPassword, 6) == 0;
    };
    ASSERT_TRUE(pumpUntil(deviceHasIt, 10000));
    waitTurns(5);
    const std::vector<Bytes> writes = writesOf(26);
    ASSERT_EQ(writes.size(), 1u);
    ASSERT_EQ(writes[0].size(), 28u);  // bytes 114..141: items, reserved, password
    EXPECT_TRUE(
        std::all_of(writes[0].begin(), writes[0].begin() + 16, [](auto b) { return b == 0; }));
    EXPECT_TRUE(std::memcmp(writes[0].data() + 22, kNewPassword, 6) == 0);
}

TEST_F(MediaLinkTest, TheDevicesPlayerStateReachesThePageAndIsNotSentBack) {
    connectAndLoad();
    StandInParent parent;
    CMeetPlayerDlg page;
    hostPage(parent, page, 880, 75);
    page.RefreshAll();

    const Bytes name = {'N', 0, 'e', 0, 'w', 0, 's', 0};  // coding 3, 4 characters
    sim.update([&](devsim::DeviceState& s) {
        s.status.setPlayerMedia(2);
        s.status.setPlayerSource(0);
        s.status.setPlayMode(2);
        s.status.setPlayTimes(1, 10, 3, 5);
        s.status.setPlaybackLevels(15, 12);
        s.status.setTrackNumber(7);
        s.status.setTrackName(3, name);
        s.status.setPlayerFlags(StatusBlock::SourceReported | StatusBlock::PlayModeReported |
                                StatusBlock::Playing);
    });
    ASSERT_TRUE(pumpUntil([] { return TakeDeviceStatus().Byte(17) == 3; }, 10000));
    page.UpdateFromStatus(TakeDeviceStatus());
    EXPECT_EQ(page.Text(IDC_PLAYER_TRACK).GetWindowText().str(), "7:News");
    EXPECT_EQ(page.Text(IDC_PLAYER_REMAINING).GetWindowText().str(), "1:55");
    EXPECT_EQ(GetMeetingByte(mb::kPlayMode), 2);
    EXPECT_EQ(GetMeetingByte(mb::kPlaying), 1);

    waitTurns(5);
    EXPECT_TRUE(writesOf(21).empty());  // the device's own state is not sent back

    // The operator's next track goes out once and is forgotten.
    ctltest::click(&page.Button(IDC_PLAYER_NEXT));
    ASSERT_TRUE(pumpUntil([&] { return writesOf(21).size() == 1; }, 10000));
    EXPECT_EQ(writesOf(21)[0][6], 2);  // byte 94
    waitTurns(5);
    EXPECT_EQ(writesOf(21).size(), 1u);
    EXPECT_EQ(GetMeetingByte(mb::kTrackStep), 0);
}

}  // namespace
