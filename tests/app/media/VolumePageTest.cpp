// The volume page inside a stand-in parent: typed and dragged values reach the model and the
// block, Enter commits an entry without closing anything, linked inputs follow unless locked,
// the mute switch, and locked rows (rendered to volume_locked.png).
#include <gtest/gtest.h>

#include "MediaTestSupport.h"
#include "app/CMeetVolControlDlg.h"

namespace {

using namespace mediatest;
using ctltest::click;
using ctltest::pump;

// Input gains: index = (dB + 80) x 10.
constexpr int kMinus3dB2 = 768;

class VolumePageTest : public MediaTest {
protected:
    void open() {
        page = std::make_unique<CMeetVolControlDlg>();
        hostPage(parent, *page, 5, 501);
        page->LoadAll();
        page->ApplyLockFlags();
        pump();
    }
    // Types into a row's entry and presses Enter.
    void typeInto(int row, const char* text) {
        CNumEdit& edit = page->Edit(row);
        edit.SetFocus();
        edit.SetSel(0, -1);
        ctltest::type(&edit, text);
        ctltest::key(&edit, Qt::Key_Return);
        pump();
    }
    // Drags a row's thumb by dy pixels with the mouse.
    void drag(int row, int dy) {
        CBitmapSlider& fader = page->Fader(row);
        const QPoint from(20, fader.PosToPixel(fader.GetPos()));
        ctltest::press(&fader, from);
        for (int step = 1; step <= 4; ++step) {
            ctltest::move(&fader, from + QPoint(0, dy * step / 4));
            ctltest::pumpUntil([] { return false; }, 30);
        }
        ctltest::release(&fader, from + QPoint(0, dy));
        pump();
    }
    int gain(int input) { return model->GetIn(input)->GetGain(); }
    std::string entry(int row) { return page->Edit(row).GetWindowText().str(); }

    StandInParent parent;
    std::unique_ptr<CMeetVolControlDlg> page;
};

TEST_F(VolumePageTest, TypingMinus3Point2StoresIndex768AndEnterCommitsIt) {
    open();
    typeInto(0, "-3.2");
    EXPECT_EQ(gain(0), kMinus3dB2);
    {
        LinkLockGuard lock;
        EXPECT_EQ(DspDeviceImage.Input(0).GetGain(), kMinus3dB2);
    }
    EXPECT_EQ(page->Fader(0).GetPos(), 152);  // 920 - 768 below the top of the travel
    EXPECT_EQ(entry(0), "-3.2");
    // Enter took the focus away (the entry committed) and reached neither OK nor Cancel.
    EXPECT_EQ(CWnd::GetFocus(), &parent);
    ctltest::key(page.get(), Qt::Key_Escape);
    pump();
    EXPECT_EQ(parent.okCount, 0);
    EXPECT_EQ(parent.cancelCount, 0);
    EXPECT_TRUE(page->IsWindowVisible());

    // The levels of the block: MIC1 -10.0 dB is code 700.
    typeInto(8, "-10");
    EXPECT_EQ(GetMeetingWord(mb::kMic1Level), 700);
    EXPECT_EQ(page->Fader(8).GetPos(), 100);
    typeInto(12, "5");  // beyond 0 dB: clamped to the top
    EXPECT_EQ(GetMeetingWord(mb::kRecordLevel), 800);
    EXPECT_EQ(entry(12), "0.0");
}

TEST_F(VolumePageTest, LinkedInputsFollowADragUnlessLocked) {
    // Inputs 0 and 3 in one link group; input 3 locked.
    {
        LinkLockGuard lock;
        DspDeviceImage.Input(3).SetLinkGroup(0);
        RefreshLinkGroups();
    }
    model->GetIn(0)->SetGain(800);
    model->GetIn(3)->SetGain(500);
    SetMeetingByte(mb::kLockItems + 3, 1);
    open();

    drag(0, 40);
    const int first = gain(0);
    EXPECT_LT(first, 800);
    EXPECT_EQ(FaderValueOf(920, page->Fader(0).GetPos()), first);
    EXPECT_EQ(page->Spin(0).GetPos(), first);
    EXPECT_EQ(gain(3), 500);
    EXPECT_EQ(entry(3), "锁定");

    SetMeetingByte(mb::kLockItems + 3, 0);
    page->ApplyLockFlags();
    drag(0, 30);
    EXPECT_LT(gain(0), first);
    EXPECT_EQ(gain(3), gain(0));
    EXPECT_EQ(page->Spin(3).GetPos(), gain(0));
    EXPECT_EQ(page->Fader(3).GetPos(), page->Fader(0).GetPos());
    EXPECT_EQ(gain(1), model->GetIn(2)->GetGain());  // other groups keep theirs
}

TEST_F(VolumePageTest, TheMuteSwitchAndThePlaybackRow) {
    open();
    CXPButton& mute = page->Switch(IDC_VOLUME_MUTE);
    // Level 0 counts as muted: the switch does nothing.
    ASSERT_EQ(PlaybackMuteFlag, 1);
    click(&mute);
    pump();
    EXPECT_EQ(PlaybackMuteFlag, 1);
    EXPECT_EQ(mute.GetCheck(), 1);

    typeInto(11, "12");
    EXPECT_EQ(GetMeetingWord(mb::kPlaybackLevel), 12);
    EXPECT_EQ(PlaybackMuteFlag, 0);
    EXPECT_EQ(mute.GetCheck(), 0);
    SyncMeetingMirror(1);  // as if the change-sender had sent it

    click(&mute);
    pump();
    EXPECT_EQ(PlaybackMuteFlag, 1);
    EXPECT_EQ(mute.GetCheck(), 1);
    EXPECT_EQ(entry(11), "0");
    EXPECT_EQ(page->Fader(11).GetPos(), 30);
    EXPECT_EQ(GetMeetingWord(mb::kPlaybackLevel), 12);         // the level stays in the block
    EXPECT_NE(TakeMeetingChanges(mb::kPlaybackLevel, 8), 0u);  // the player block goes again

    click(&mute);
    pump();
    EXPECT_EQ(PlaybackMuteFlag, 0);
    EXPECT_EQ(mute.GetCheck(), 0);
    EXPECT_EQ(entry(11), "12");
    EXPECT_EQ(page->Fader(11).GetPos(), 18);
    EXPECT_NE(TakeMeetingChanges(mb::kPlaybackLevel, 8), 0u);

    typeInto(11, "0");
    EXPECT_EQ(PlaybackMuteFlag, 1);
    EXPECT_EQ(mute.GetCheck(), 1);
}

TEST_F(VolumePageTest, LoadAllShowsModelBlockAndSwitches) {
    model->GetIn(5)->SetGain(kMinus3dB2);
    SetMeetingWord(mb::kMic2Level, 650);
    SetMeetingWord(mb::kPlaybackLevel, 20);
    SetMeetingByte(mb::kAuxOn, 1);
    PlaybackMuteFlag = 1;
    open();
    EXPECT_EQ(entry(5), "-3.2");
    EXPECT_EQ(entry(9), "-15.0");
    EXPECT_EQ(entry(11), "0");  // muted: the row shows 0
    EXPECT_EQ(page->Switch(IDC_VOLUME_AUX_ON).GetCheck(), 1);
    EXPECT_EQ(page->Switch(IDC_VOLUME_RECORD_ON).GetCheck(), 0);
    EXPECT_EQ(page->Switch(IDC_VOLUME_MUTE).GetCheck(), 1);

    render(page.get(), "volume_page.png");

    click(&page->Switch(IDC_VOLUME_RECORD_ON));
    click(&page->Switch(IDC_VOLUME_AUX_ON));
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kRecordInputOn), 1);
    EXPECT_EQ(GetMeetingByte(mb::kAuxOn), 0);

    // A gain changed elsewhere (the DSP editor) comes back with ReloadInputGains.
    model->GetIn(5)->SetGain(900);
    page->ReloadInputGains();
    EXPECT_EQ(entry(5), "10.0");
    EXPECT_EQ(page->Fader(5).GetPos(), 20);
}

TEST_F(VolumePageTest, LockedRowsShowLockedAndNoFader) {
    for (int item : {1, 4, 10, 11}) SetMeetingByte(mb::kLockItems + item, 1);
    model->GetIn(0)->SetGain(kMinus3dB2);
    open();
    for (int row = 0; row < kVolumeRowCount; ++row) {
        SCOPED_TRACE(row);
        const bool locked = row == 1 || row == 4 || row == 10 || row == 11;
        EXPECT_EQ(page->Fader(row).IsWindowVisible(), locked ? FALSE : TRUE);
        EXPECT_EQ(page->Edit(row).IsWindowEnabled(), locked ? FALSE : TRUE);
        if (locked) {
            EXPECT_EQ(entry(row), "锁定");
        }
    }
    EXPECT_FALSE(page->Switch(IDC_VOLUME_AUX_ON).IsWindowEnabled());
    EXPECT_FALSE(page->Switch(IDC_VOLUME_MUTE).IsWindowEnabled());
    EXPECT_TRUE(page->Switch(IDC_VOLUME_RECORD_ON).IsWindowEnabled());
    render(page.get(), "volume_locked.png");

    for (int item = 0; item < 16; ++item) SetMeetingByte(mb::kLockItems + item, 0);
    page->ApplyLockFlags();
    page->LoadAll();
    EXPECT_TRUE(page->Fader(10).IsWindowVisible());
    EXPECT_TRUE(page->Switch(IDC_VOLUME_AUX_ON).IsWindowEnabled());
    EXPECT_EQ(entry(0), "-3.2");
}

}  // namespace
