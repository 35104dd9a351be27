// The player page, the volume page and the lock dialogs in the conference window: where the
// pages sit and when they refresh, the locks, the status steps, the keys, and against the
// simulated device on loopback: the lock button with the device's factory password, the mute
// switch, the device's player state, and a playback level the device already has.
//
// Passwords are compared without printing them.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/Lock_In_PW_Dlg.h"
#include "app/Meet_Main_Lock_Dlg.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/LinkMessages.h"
#include "model/DSPAudioData.h"
#include "model/Globals.h"
#include "model/MeetingBlock.h"
#include "platform/res/SkinTable.h"
#include "platform/res/private/ResourcePrivate.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/RenderWindow.h"
#include "res/zq4760/MeetMediaIds.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"
#include "tests/support/RequestRecord.h"

namespace {

using apptest::pump;
using apptest::pumpUntil;
using apptest::TestMainDlg;
using apptest::whenModalOpens;
using apptest::widgetOf;
using devsim::LoggedRequest;
using devsim::StatusBlock;
using Bytes = std::vector<unsigned char>;

// A made-up new lock password.
constexpr char kNewPassword[] = "Zq4760";

// Replaces the edit's text by typing.
void typeInto(CEdit& edit, const char* text) {
    edit.SetFocus();
    edit.SetSel(0, -1);
    QTest::keyClicks(widgetOf(edit), QString::fromUtf8(text));
}

void clickOn(CWnd* w) {
    QTest::mouseClick(widgetOf(*w), Qt::LeftButton);
    pump();
}

std::string textOf(CWnd& w) {
    return w.GetWindowText().str();
}

// A status area with a track playing from the U disk: track 7 "News" (two-byte characters),
// 1:10 of 3:05, the source reported.
void putTrackStatus(int track) {
    BYTE area[kDeviceStatusSize] = {};
    area[11] = 2;  // a U disk
    area[15] = 1;
    area[16] = 10;
    area[17] = 3;
    area[18] = 5;
    area[23] = 3;
    area[24] = static_cast<BYTE>(track);
    area[26] = 1 << 4;
    const Bytes name = {'N', 0, 'e', 0, 'w', 0, 's', 0};
    area[28] = static_cast<BYTE>(name.size());
    std::copy(name.begin(), name.end(), area + 29);
    LinkLockGuard lock;
    std::memcpy(DeviceStatusFrame, area, sizeof area);
}

class MeetMediaTest : public apptest::MainWindowTest {
protected:
    void TearDown() override {
        MainWindowTest::TearDown();
        server.stop();
    }

    // Opens the network link to the simulated device and waits for the full load.
    void openAndLoad() {
        record.attach(sim);
        std::string error;
        ASSERT_TRUE(server.start(&error)) << error;
        ConferencePort = server.port();
        TcpIp = "127.0.0.1";
        ASSERT_TRUE(dlg->OpenChosenLink(LINK_TCP));
        ASSERT_TRUE(pumpUntil([this] { return dlg->count(WM_MEET_PROGRAM_LOADED) == 1; }));
    }
    void waitForStatus(int n) {
        const int target = dlg->count(WM_MEET_DEVICE_STATUS) + n;
        ASSERT_TRUE(pumpUntil([&] { return dlg->count(WM_MEET_DEVICE_STATUS) >= target; }));
    }
    // The payloads of the meeting-group writes (class 1) of a block, oldest first.
    std::vector<Bytes> writesOf(int block) {
        std::vector<Bytes> out;
        for (const LoggedRequest& r : record.since())
            if (r.frame.command == 0xB1 && r.frame.dataClass == 1 && r.frame.block == block)
                out.push_back(r.frame.payload);
        return out;
    }
    // Presses the lock button; the prompt gets `password`, then the lock settings run `act`.
    void lockButton(const char* password, std::function<void(Meet_Main_Lock_Dlg&)> act) {
        whenModalOpens<Lock_In_PW_Dlg>([password](Lock_In_PW_Dlg& prompt) {
            typeInto(prompt.PasswordEdit(), password);
            clickOn(prompt.GetDlgItem(IDOK));
        });
        whenModalOpens<Meet_Main_Lock_Dlg>(std::move(act));
        clickOn(&dlg->Button(IDC_MEET_LOCK));
    }
    void changePassword(Meet_Main_Lock_Dlg& settings, const char* password) {
        typeInto(settings.NewPasswordEdit(), password);
        typeInto(settings.ConfirmEdit(), password);
        clickOn(settings.GetDlgItem(IDC_LOCK_CHANGE));
    }

    devsim::DeviceSim sim;
    devsim::ConferenceServer server{sim};
    RequestRecord record;  // the device's own log forgets the first writes of a long test
};

TEST_F(MeetMediaTest, ThePagesSitInTheMeetingViewsAndRefreshWithTheHomeView) {
    TestMainDlg& dlg = createWindow();
    CMeetPlayerDlg& player = dlg.PlayerPage();
    CMeetVolControlDlg& volume = dlg.VolumePage();
    const struct {
        CWnd* page;
        CRect place;
    } places[] = {{&player, CRect(880, 75, 880 + 472, 75 + 423)},
                  {&volume, CRect(5, 501, 5 + 1350, 501 + 256)}};
    for (const auto& p : places) {
        CRect r;
        p.page->GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        EXPECT_EQ(r, p.place);
        EXPECT_TRUE(visible(*p.page));
    }

    dlg.OnSettings();
    EXPECT_FALSE(visible(player));
    EXPECT_FALSE(visible(volume));
    // The home view shows the block as it now is: volume LoadAll, player RefreshAll.
    SetMeetingWord(mb::kMic1Level, 700);
    SetMeetingByte(mb::kPlaying, 1);
    SetMeetingByte(mb::kPlayerSource, 2);
    dlg.OnHome();
    EXPECT_TRUE(visible(player));
    EXPECT_EQ(textOf(volume.Edit(8)), "-10.0");
    EXPECT_EQ(player.Button(IDC_PLAYER_PLAY).GetCheck(), 1);
    EXPECT_EQ(player.Button(IDC_PLAYER_SOURCE_BLUETOOTH).GetCheck(), 1);
    const CString path = CString(ZQ_TEST_OUTPUT_DIR) + "/meet_main_media.png";
    EXPECT_TRUE(RenderWindowToPng(&dlg, path));

    dlg.SendMessage(WM_MEET_SIGNIN_STATE, 1, 0);
    EXPECT_TRUE(visible(player));
    EXPECT_TRUE(visible(volume));
}

TEST_F(MeetMediaTest, ApplyLocksLocksTheVolumeRows) {
    TestMainDlg& dlg = createWindow();
    for (int item : {0, 10, 13}) SetMeetingByte(mb::kLockItems + item, 1);
    dlg.ApplyLocks();
    CMeetVolControlDlg& volume = dlg.VolumePage();
    EXPECT_EQ(textOf(volume.Edit(0)), "锁定");
    EXPECT_FALSE(visible(volume.Fader(0)));
    EXPECT_EQ(textOf(volume.Edit(10)), "锁定");
    EXPECT_FALSE(volume.Switch(IDC_VOLUME_AUX_ON).IsWindowEnabled());
    EXPECT_TRUE(visible(volume.Fader(1)));
    EXPECT_FALSE(dlg.Button(IDC_MEET_SETTINGS).IsWindowEnabled());
    EXPECT_TRUE(dlg.Button(IDC_MEET_DSP).IsWindowEnabled());
}

TEST_F(MeetMediaTest, ThePlayerTakesTheStatusOnlyWhileVisible) {
    TestMainDlg& dlg = createWindow();
    CMeetPlayerDlg& player = dlg.PlayerPage();
    putTrackStatus(7);
    StatusHandshakeFlag = 0;
    EXPECT_EQ(dlg.SendMessage(WM_MEET_DEVICE_STATUS), 1);
    EXPECT_EQ(StatusHandshakeFlag, 1);
    EXPECT_EQ(textOf(player.Text(IDC_PLAYER_TRACK)), "7:News");
    EXPECT_EQ(textOf(player.Text(IDC_PLAYER_REMAINING)), "1:55");

    dlg.OnSettings();
    putTrackStatus(8);
    dlg.SendMessage(WM_MEET_DEVICE_STATUS);
    EXPECT_EQ(textOf(player.Text(IDC_PLAYER_TRACK)), "7:News");
    dlg.OnHome();
    dlg.SendMessage(WM_MEET_DEVICE_STATUS);
    EXPECT_EQ(textOf(player.Text(IDC_PLAYER_TRACK)), "8:News");
}

TEST_F(MeetMediaTest, EnterCommitsAnEntryOfTheVolumePage) {
    TestMainDlg& dlg = createWindow();
    apptest::activate(dlg);
    CNumEdit& gain = dlg.VolumePage().Edit(0);
    typeInto(gain, "-3.2");
    QTest::keyClick(widgetOf(gain), Qt::Key_Return);
    pump();
    EXPECT_EQ(g_pDSPAudioData->GetIn(0)->GetGain(), 768);
    EXPECT_EQ(dlg.VolumePage().Fader(0).GetPos(), 152);
    EXPECT_EQ(CWnd::GetFocus(), &dlg);
    EXPECT_TRUE(visible(dlg.VolumePage()));
}

TEST_F(MeetMediaTest, TheFactoryLockPasswordOpensTheSettingsAndANewOneGoesOutInOneWrite) {
    // Until the device's state is loaded the PC holds another password.
    SetMeetingText(mb::kLockPassword, kMeetingPasswordWidth, "aaaaaa");
    createWindow();
    openAndLoad();

    lockButton(DefaultPassword, [this](Meet_Main_Lock_Dlg& settings) {
        changePassword(settings, kNewPassword);
        clickOn(settings.GetDlgItem(IDC_LOCK_APPLY));
    });
    const auto deviceHas = [this](const char* password) {
        return std::memcmp(sim.state().meeting.data() + 136, password, 6) == 0;
    };
    ASSERT_TRUE(pumpUntil([&] { return deviceHas(kNewPassword); }));
    waitForStatus(3);
    std::vector<Bytes> writes = writesOf(26);
    ASSERT_EQ(writes.size(), 1u);
    ASSERT_EQ(writes[0].size(), 28u);  // bytes 114..141: items, reserved, password
    EXPECT_TRUE(
        std::all_of(writes[0].begin(), writes[0].begin() + 16, [](auto b) { return b == 0; }));
    EXPECT_TRUE(std::memcmp(writes[0].data() + 22, kNewPassword, 6) == 0);
    EXPECT_TRUE(boxes().empty());

    // The old password no longer opens; the new one does, and "全选" then "锁定" locks every
    // row of the volume page and both locked buttons.
    std::vector<std::string> refused;
    whenModalOpens<Lock_In_PW_Dlg>([&refused](Lock_In_PW_Dlg& prompt) {
        typeInto(prompt.PasswordEdit(), DefaultPassword);
        clickOn(prompt.GetDlgItem(IDOK));
        for (const MessageBoxRequest& r : MessageBoxLog::Take()) refused.push_back(r.text.str());
        clickOn(prompt.GetDlgItem(IDCANCEL));
    });
    clickOn(&dlg->Button(IDC_MEET_LOCK));
    ASSERT_TRUE(pumpUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(refused, std::vector<std::string>{"输入密码错误！"});

    lockButton(kNewPassword, [](Meet_Main_Lock_Dlg& settings) {
        clickOn(settings.GetDlgItem(IDC_LOCK_SELECT_ALL));
        clickOn(settings.GetDlgItem(IDC_LOCK_APPLY));
    });
    ASSERT_TRUE(pumpUntil([this] {
        const auto m = sim.state().meeting;
        return std::all_of(m.begin() + 114, m.begin() + 130, [](auto b) { return b == 1; });
    }));
    // The device takes a write a moment before the test's record of it has it.
    ASSERT_TRUE(pumpUntil([this] { return writesOf(26).size() >= 2; }));
    for (int row = 0; row < kVolumeRowCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(textOf(dlg->VolumePage().Edit(row)), "锁定");
        EXPECT_FALSE(visible(dlg->VolumePage().Fader(row)));
    }
    EXPECT_FALSE(dlg->Button(IDC_MEET_SETTINGS).IsWindowEnabled());
    EXPECT_FALSE(dlg->Button(IDC_MEET_DSP).IsWindowEnabled());
    EXPECT_EQ(writesOf(26).size(), 2u);
}

TEST_F(MeetMediaTest, MuteSendsThePlayerBlockWithLevel0ThenTheLevel) {
    createWindow();
    openAndLoad();
    EXPECT_EQ(PlaybackMuteFlag, 1);  // the factory playback level is 0
    CMeetVolControlDlg& volume = dlg->VolumePage();
    CNumEdit& row = volume.Edit(kVolumePlaybackRow);
    typeInto(row, "12");
    QTest::keyClick(widgetOf(row), Qt::Key_Return);
    // The player block starts at byte 88: the level's two bytes first.
    const auto levels = [this] {
        std::vector<int> out;
        for (const Bytes& p : writesOf(21)) out.push_back(p.size() == 10 ? p[0] | p[1] << 8 : -1);
        return out;
    };
    ASSERT_TRUE(pumpUntil([&] { return levels() == std::vector<int>{12}; }));
    clickOn(&volume.Switch(IDC_VOLUME_MUTE));
    ASSERT_TRUE(pumpUntil([&] { return levels() == std::vector<int>{12, 0}; }));
    EXPECT_EQ(textOf(row), "0");
    clickOn(&volume.Switch(IDC_VOLUME_MUTE));
    ASSERT_TRUE(pumpUntil([&] { return levels() == std::vector<int>{12, 0, 12}; }));
    EXPECT_EQ(textOf(row), "12");
    waitForStatus(3);
    EXPECT_EQ(levels(), (std::vector<int>{12, 0, 12}));
    EXPECT_EQ(sim.state().meeting[88], 12);
}

TEST_F(MeetMediaTest, ADevicePlayingAtLevel12IsNotTakenAsMuted) {
    sim.update([](devsim::DeviceState& s) { s.meeting[88] = 12; });
    createWindow();
    openAndLoad();
    EXPECT_EQ(PlaybackMuteFlag, 0);
    EXPECT_EQ(textOf(dlg->VolumePage().Edit(kVolumePlaybackRow)), "12");
    EXPECT_EQ(dlg->VolumePage().Switch(IDC_VOLUME_MUTE).GetCheck(), 0);
    // The operator's first player change keeps the playback at its level.
    clickOn(&dlg->PlayerPage().Button(IDC_PLAYER_MODE));
    ASSERT_TRUE(pumpUntil([this] { return !writesOf(21).empty(); }));
    EXPECT_EQ(writesOf(21)[0][0], 12);
    EXPECT_EQ(writesOf(21)[0][4], 1);  // byte 92: play mode 1
}

TEST_F(MeetMediaTest, TheDeviceRecordsWhenAskedAndTheRecordButtonComesBack) {
    createWindow();
    openAndLoad();
    CMeetPlayerDlg& player = dlg->PlayerPage();
    CXPButton& record = player.Button(IDC_PLAYER_RECORD);
    // Record, stop, record again: each time the button waits for the device, then the device
    // reports the state it was asked for and the button is back.
    for (int on : {1, 0, 1}) {
        SCOPED_TRACE(on);
        // The click is handled at once; the device's report comes through the event loop, so
        // the button is looked at before any event is delivered.
        QTest::mouseClick(widgetOf(record), Qt::LeftButton);
        EXPECT_FALSE(record.IsWindowEnabled());
        ASSERT_TRUE(pumpUntil([&] { return record.IsWindowEnabled() != 0; }));
        EXPECT_EQ(sim.state().meeting[93], on);
        EXPECT_EQ(record.GetCheck(), on);
        EXPECT_EQ(GetMeetingByte(mb::kRecording), on);
    }
    EXPECT_TRUE(RenderWindowToPng(&player, CString(ZQ_TEST_OUTPUT_DIR) + "/player_recording.png"));
    waitForStatus(3);
    EXPECT_EQ(writesOf(21).size(), 3u);  // the device's reports are not sent back
    EXPECT_TRUE(boxes().empty());
}

// While it records, the record button reads "录音中" inside its latched-on face: the caption's
// ink (where the button differs from its face drawn without caption) keeps clear of the face's
// border and of the glow two pixels in from it.
TEST_F(MeetMediaTest, TheRecordingCaptionStaysInsideTheRecordButtonsFace) {
    TestMainDlg& window = createWindow();
    CXPButton& record = window.PlayerPage().Button(IDC_PLAYER_RECORD);
    clickOn(&record);  // no link: recording at once
    ASSERT_EQ(record.GetCheck(), 1);
    const QImage shown = renderWindowImage(&record);
    const SkinSpec* face = FindSkin(IDB_PLAYER_RECORD_FIRST + 3);
    ASSERT_NE(face, nullptr);
    EXPECT_STREQ(face->caption, "录音中");
    SkinSpec bare = *face;
    bare.caption = "";
    const QImage plain = res::paintSkin(bare);
    ASSERT_EQ(shown.size(), plain.size());
    int left = shown.width(), right = -1;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            // The face only: round it the window under the button shows through.
            if (qAlpha(plain.pixel(x, y)) == 255 &&
                (shown.pixel(x, y) & 0xFFFFFF) != (plain.pixel(x, y) & 0xFFFFFF)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, 0);
    EXPECT_GE(left, 4);
    EXPECT_LE(right, shown.width() - 5);
}

TEST_F(MeetMediaTest, TheDevicesPlayerStateReachesThePageAndIsNotSentBack) {
    createWindow();
    openAndLoad();
    const Bytes name = {'N', 0, 'e', 0, 'w', 0, 's', 0};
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
    CMeetPlayerDlg& player = dlg->PlayerPage();
    ASSERT_TRUE(pumpUntil([&] { return textOf(player.Text(IDC_PLAYER_TRACK)) == "7:News"; }));
    EXPECT_EQ(textOf(player.Text(IDC_PLAYER_REMAINING)), "1:55");
    EXPECT_EQ(player.Meter(IDC_PLAYER_PLAYBACK_LEFT).GetLitCount(), 15);
    EXPECT_EQ(GetMeetingByte(mb::kPlayMode), 2);
    EXPECT_EQ(GetMeetingByte(mb::kPlaying), 1);
    EXPECT_EQ(player.Button(IDC_PLAYER_PLAY).GetCheck(), 1);
    waitForStatus(3);
    EXPECT_TRUE(writesOf(21).empty());  // the device's own state is not sent back

    // The operator's next track goes out once and is forgotten.
    clickOn(&player.Button(IDC_PLAYER_NEXT));
    ASSERT_TRUE(pumpUntil([this] { return writesOf(21).size() == 1; }));
    EXPECT_EQ(writesOf(21)[0][6], 2);  // byte 94
    waitForStatus(3);
    EXPECT_EQ(writesOf(21).size(), 1u);
    EXPECT_EQ(GetMeetingByte(mb::kTrackStep), 0);
    EXPECT_TRUE(boxes().empty());
}

}  // namespace
