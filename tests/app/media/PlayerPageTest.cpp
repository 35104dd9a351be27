// The player page inside a stand-in parent: the device's status drives the texts, meters,
// buttons and the player bytes (block and mirror alike); the buttons change the block as the
// device's state allows; the disc picture is read once; keys never close the page. Rendered
// with a track to player_page.png.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "MediaTestSupport.h"
#include "app/CMeetPlayerDlg.h"
#include "platform/win/private/RenderWindow.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace mediatest;
using ctltest::click;
using ctltest::pump;

// Player event bits.
constexpr int kPaused = 1 << 0, kPlaying = 1 << 1, kRecordStopped = 1 << 2, kRecordStarted = 1 << 3,
              kSourceReported = 1 << 4, kModeReported = 1 << 5, kBluetoothReady = 1 << 6,
              kUDiskReading = 1 << 7;

// "会议开幕曲.mp3" in UTF-16LE, 9 characters.
const Bytes kTrackName = {0x1A, 0x4F, 0xAE, 0x8B, 0x00, 0x5F, 0x55, 0x5E, 0xF2,
                          0x66, 0x2E, 0x00, 0x6D, 0x00, 0x70, 0x00, 0x33, 0x00};

// A disc of our own: grey with a dark rim and a hole, on a transparent square.
std::string drawDisc(const TempFolder& folder) {
    QImage disc(72, 72, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so the corners must be cleared before anything is drawn.
    disc.fill(Qt::transparent);
    QPainter p(&disc);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(30, 30, 30), 2));
    // The tests look for this grey in the rendered page, so change it there too.
    p.setBrush(QColor(170, 180, 195));
    p.drawEllipse(QRectF(2, 2, 68, 68));
    p.setBrush(QColor(90, 100, 120));
    p.drawEllipse(QRectF(24, 24, 24, 24));
    p.setBrush(Qt::transparent);
    // Drawing with a transparent brush in the normal mode would leave the pixels as they are.
    // Clear mode sets them to fully transparent, which makes a real hole.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QRectF(32, 32, 8, 8));
    // The painter must finish before the image is saved.
    p.end();
    const std::string path = folder / "disc.png";
    disc.save(QString::fromStdString(path));
    return path;
}

// Reads one byte of the mirror, the counterpart of GetMeetingByte for the block. Equal values mean
// that there is nothing to send to the device; a change made by the operator shows up as a
// difference. The result stays 0 if the read stores nothing.
BYTE mirrorByte(int offset) {
    BYTE b = 0;
    ReadMeetingMirror(offset, 1, &b);
    return b;
}

class PlayerPageTest : public MediaTest {
protected:
    // The default path names no file, so the page comes up without a disc.
    void open(const CString& disc = "/nonexistent/disc.png") {
        page = std::make_unique<CMeetPlayerDlg>(disc);
        hostPage(parent, *page, 880, 75);
    }
    // Hands the status straight to the page and does not fill the shared DeviceStatusFrame. A test
    // whose buttons must see a state in that frame has to write it there itself.
    void status(const StatusArea& a) {
        page->UpdateFromStatus(a.status());
        pump();
    }
    std::string text(UINT id) { return page->Text(id).GetWindowText().str(); }
    // A status of a U disk track: 1:10 of 3:05, levels 15/12.
    static StatusArea uDiskTrack() {
        // No flags are set, so this status reports neither a source nor a play state; a test adds
        // the flags it needs.
        StatusArea a;
        a.at(11, 2).at(12, 0).at(15, 1).at(16, 10).at(17, 3).at(18, 5).at(19, 15).at(20, 12);
        a.track(12).name(3, kTrackName, static_cast<int>(kTrackName.size()));
        return a;
    }

    // Declared before page so that the page, its child window, is destroyed first. Both go after
    // TearDown, when g_pDSPAudioData is already null.
    StandInParent parent;
    std::unique_ptr<CMeetPlayerDlg> page;
};

TEST_F(PlayerPageTest, ATrackOnTheUDiskWithItsTimesMetersAndDisc) {
    // Must outlive the opening of the page, which reads the picture from this folder.
    TempFolder folder;
    open(drawDisc(folder).c_str());
    ASSERT_TRUE(page->HasDiscPicture());
    page->RefreshAll();
    status(uDiskTrack().flags(kSourceReported | kPlaying));

    EXPECT_EQ(text(IDC_PLAYER_ELAPSED), "1:10");
    EXPECT_EQ(text(IDC_PLAYER_TOTAL), "3:5");
    EXPECT_EQ(text(IDC_PLAYER_REMAINING), "1:55");
    EXPECT_EQ(text(IDC_PLAYER_TRACK), "12:会议开幕曲.mp3");
    // The level is the number of lit segments, one for one, out of 25.
    EXPECT_EQ(page->Meter(IDC_PLAYER_PLAYBACK_LEFT).GetLitCount(), 15);
    EXPECT_EQ(page->Meter(IDC_PLAYER_PLAYBACK_RIGHT).GetLitCount(), 12);
    EXPECT_EQ(page->Meter(IDC_PLAYER_PLAYBACK_LEFT).GetSegmentCount(), 25);
    // The position counts seconds: 1 * 60 + 10 = 70.
    EXPECT_EQ(page->Position().GetPos(), 70);
    EXPECT_EQ(page->Button(IDC_PLAYER_SOURCE_UDISK).GetCheck(), 1);
    EXPECT_EQ(page->Button(IDC_PLAYER_PLAY).GetCheck(), 1);
    EXPECT_EQ(GetMeetingByte(mb::kPlaying), 1);
    EXPECT_EQ(mirrorByte(mb::kPlaying), 1);  // the device's own state is not sent back

    // The picture is for looking at; only the writing of it is checked.
    render(page.get(), "player_page.png");
    // The disc sits at (200, 160): its grey face; the hole shows the background.
    const QImage shot = renderWindowImage(page.get());
    // Point (12, 36) of the disc lies 24 pixels left of its centre, between the inner circle of
    // radius 12 and the rim at 34, so it is plain grey with no blended edge.
    EXPECT_EQ(ctltest::pixel(shot, 200 + 12, 160 + 36), RGB(170, 180, 195));
    // Read once and kept: the file may go.
    std::filesystem::remove(folder / "disc.png");
    // Forces a new paint after the file is gone, so the grey at the same point, 200 + 12 and 160 +
    // 36, can only come from the copy the page holds.
    page->Invalidate();
    EXPECT_EQ(ctltest::pixel(renderWindowImage(page.get()), 212, 196), RGB(170, 180, 195));
}

TEST_F(PlayerPageTest, WithoutThePictureNoDiscIsDrawn) {
    open();
    EXPECT_FALSE(page->HasDiscPicture());
    CBitmap back;
    // Makes sure that the background resource exists before one of its pixels serves as the
    // expected value.
    ASSERT_TRUE(back.LoadBitmap(IDB_PLAYER_BACK));
    // The point where the disc test finds grey; here the background must show through unchanged.
    EXPECT_EQ(ctltest::pixel(renderWindowImage(page.get()), 212, 196),
              ctltest::bitmapPixel(IDB_PLAYER_BACK, 212, 196));
}

TEST_F(PlayerPageTest, TheTrackLineNeedsAPlayingUDiskTrack) {
    open();
    // No case sets a flag, so the line hangs on media, track number, coding and the recording
    // byte, not on a reported play state. Media 4 in place of 2 is enough to empty it. The last
    // case fills all 64 name bytes without a zero, so only the size of the field ends the name.
    const struct {
        const char* name;
        StatusArea area;
        int recording;
        std::string line;
    } cases[] = {
        {"U disk track", uDiskTrack(), 0, "12:会议开幕曲.mp3"},
        {"no medium", uDiskTrack().at(11, 4), 0, ""},
        {"track 0", uDiskTrack().track(0), 0, ""},
        {"coding 1", uDiskTrack().at(23, 1), 0, ""},
        {"recording", uDiskTrack().name(2, {'r', 'e', 'c'}, 3), 1, "正在录音\nrec"},
        {"8-bit name of length 200", uDiskTrack().name(2, Bytes(64, 'n'), 200), 0,
         "12:" + std::string(64, 'n')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text left by the case before must not pass for the text of this one.
        page->Text(IDC_PLAYER_TRACK).SetWindowText("");
        // Set before the status, because the page picks the recording line or the track line by
        // this byte. It is written in every case, or the recording case would spill into the one
        // after it.
        SetMeetingByte(mb::kRecording, static_cast<BYTE>(c.recording));
        status(c.area);
        EXPECT_EQ(text(IDC_PLAYER_TRACK), c.line);
    }
}

TEST_F(PlayerPageTest, RecordingShowsElapsedTimeAndRecordingLevels) {
    open();
    // Recording is known from the block here; the status below carries no flag for it.
    SetMeetingByte(mb::kRecording, 1);
    // The recording levels 20 and 19 differ from the playback levels 15 and 12, so a meter fed
    // from the wrong pair is noticed. The total of 3:05 is still in the status, yet the page must
    // leave it blank.
    status(uDiskTrack().at(21, 20).at(22, 19).name(2, {'m', 'e', 'e', 't'}, 4));
    EXPECT_EQ(text(IDC_PLAYER_ELAPSED), "1:10");
    EXPECT_EQ(text(IDC_PLAYER_TOTAL), "");
    EXPECT_EQ(text(IDC_PLAYER_REMAINING), "");
    EXPECT_EQ(text(IDC_PLAYER_TRACK), "正在录音\nmeet");
    EXPECT_EQ(page->Meter(IDC_PLAYER_RECORD_LEFT).GetLitCount(), 20);
    EXPECT_EQ(page->Meter(IDC_PLAYER_RECORD_RIGHT).GetLitCount(), 19);
}

TEST_F(PlayerPageTest, OtherSourcesEmptyTheTextsAndNoUsableSourceLeavesThem) {
    open();
    // Fills the texts first, so that the steps below can tell text that was kept from text that
    // was emptied.
    status(uDiskTrack());
    // Its times are zero and its source is flagged as reported, yet with source 10 neither the
    // texts nor the source byte may follow.
    status(StatusArea().at(12, 10).at(19, 5).flags(kSourceReported));
    EXPECT_EQ(text(IDC_PLAYER_ELAPSED), "1:10");  // source 10: nothing changes
    EXPECT_EQ(GetMeetingByte(mb::kPlayerSource), 0);
    status(StatusArea().at(12, 10));
    EXPECT_EQ(text(IDC_PLAYER_TOTAL), "3:5");

    // Source 2 has no track times, so the texts and the position are emptied, while the playback
    // meters still follow offsets 19 and 20.
    status(StatusArea().at(12, 2).at(19, 7).at(20, 8).flags(kSourceReported));
    EXPECT_EQ(text(IDC_PLAYER_ELAPSED), "");
    EXPECT_EQ(text(IDC_PLAYER_TOTAL), "");
    EXPECT_EQ(text(IDC_PLAYER_REMAINING), "");
    EXPECT_EQ(text(IDC_PLAYER_TRACK), "");
    EXPECT_EQ(page->Position().GetPos(), 0);
    EXPECT_EQ(page->Meter(IDC_PLAYER_PLAYBACK_RIGHT).GetLitCount(), 8);
    EXPECT_EQ(GetMeetingByte(mb::kPlayerSource), 2);
    EXPECT_EQ(mirrorByte(mb::kPlayerSource), 2);
    EXPECT_EQ(page->Button(IDC_PLAYER_SOURCE_BLUETOOTH).GetCheck(), 1);
    // Checking one source button must release the one chosen before.
    EXPECT_EQ(page->Button(IDC_PLAYER_SOURCE_UDISK).GetCheck(), 0);
}

TEST_F(PlayerPageTest, DeviceFlagsSetBlockAndMirrorAndTheLaterStepWins) {
    open();
    // Sets opposite flags in a single status to pin the order in which they are applied: playing,
    // then paused, leaves 0; stopped, then started, leaves 1. Swapping either pair in the page
    // turns a result below round.
    status(StatusArea().at(13, 3).flags(kModeReported | kPlaying | kPaused | kRecordStopped |
                                        kRecordStarted));
    EXPECT_EQ(GetMeetingByte(mb::kPlayMode), 3);
    EXPECT_EQ(mirrorByte(mb::kPlayMode), 3);
    EXPECT_EQ(GetMeetingByte(mb::kPlaying), 0);  // paused comes after playing
    EXPECT_EQ(page->Button(IDC_PLAYER_PLAY).GetCheck(), 0);
    EXPECT_EQ(GetMeetingByte(mb::kRecording), 1);  // started comes after stopped
    EXPECT_EQ(mirrorByte(mb::kRecording), 1);
    EXPECT_EQ(page->Button(IDC_PLAYER_RECORD).GetCheck(), 1);

    // A play mode the page has no face for is not taken.
    status(StatusArea().at(13, 9).flags(kModeReported));
    // Mode 9 lies outside 0..4, so the 3 from the status before stays.
    EXPECT_EQ(GetMeetingByte(mb::kPlayMode), 3);
}

TEST_F(PlayerPageTest, ButtonsWithoutALinkChangeTheBlockOnly) {
    open();
    page->RefreshAll();
    // Play mode cycles 0..4 and back, the button showing each mode's face.
    for (int want : {1, 2, 3, 4, 0}) {
        click(&page->Button(IDC_PLAYER_MODE));
        pump();
        EXPECT_EQ(GetMeetingByte(mb::kPlayMode), want);
        // The faces are consecutive bitmaps from 13007 for mode 0, so mode 3 shows 13010. One
        // pixel inside the button is compared with the same pixel of the bitmap.
        EXPECT_EQ(ctltest::pixel(renderWindowImage(&page->Button(IDC_PLAYER_MODE)), 3, 28),
                  ctltest::bitmapPixel(13007 + static_cast<UINT>(want), 3, 28));
    }
    EXPECT_EQ(mirrorByte(mb::kPlayMode), 0);  // the operator's changes go to the device

    click(&page->Button(IDC_PLAYER_NEXT));
    pump();
    // The step byte is a request, not a track number: 2 asks for the next track and 1 for the
    // previous one.
    EXPECT_EQ(GetMeetingByte(mb::kTrackStep), 2);
    click(&page->Button(IDC_PLAYER_PREVIOUS));
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kTrackStep), 1);

    click(&page->Button(IDC_PLAYER_PLAY));
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kPlaying), 1);
    EXPECT_EQ(page->Button(IDC_PLAYER_PLAY).GetCheck(), 1);

    click(&page->Button(IDC_PLAYER_RECORD));
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kRecording), 1);
    // With no link there is no answer to wait for, so the button must stay usable.
    EXPECT_TRUE(page->Button(IDC_PLAYER_RECORD).IsWindowEnabled());

    // Sources need the medium the last status reported.
    click(&page->Button(IDC_PLAYER_SOURCE_BLUETOOTH));
    pump();
    // messages() empties the log as it reads it, so each check sees only the boxes shown since the
    // last call.
    EXPECT_EQ(messages(), std::vector<std::string>{"正在录音，不可以选择蓝牙"});
    // Recording would refuse USB Audio before its medium is looked at, so it is switched off to
    // reach the next message.
    SetMeetingByte(mb::kRecording, 0);
    click(&page->Button(IDC_PLAYER_SOURCE_USB_AUDIO));
    pump();
    EXPECT_EQ(messages(), std::vector<std::string>{"请连接USB Audio到电脑，同时请移出U盘。"});
    // Reports media 4 without any flag, so the status makes USB Audio available but does not
    // choose it; the click below does.
    status(StatusArea().at(11, 4));
    click(&page->Button(IDC_PLAYER_SOURCE_USB_AUDIO));
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kPlayerSource), 1);
    EXPECT_EQ(page->Button(IDC_PLAYER_SOURCE_USB_AUDIO).GetCheck(), 1);
    // Media is still 4, so the U disk is refused and the source stays 1. That is what makes the
    // record click after it fail on the source.
    click(&page->Button(IDC_PLAYER_SOURCE_UDISK));
    pump();
    EXPECT_EQ(messages(), std::vector<std::string>{"请插入U盘，同时请移出USB Audio。"});
    click(&page->Button(IDC_PLAYER_RECORD));
    pump();
    EXPECT_EQ(messages(), std::vector<std::string>{"只有U盘模式才可以录音"});
}

TEST_F(PlayerPageTest, WithALinkTheUDiskBeingReadRefusesAndRecordWaitsForTheDevice) {
    open();
    page->RefreshAll();
    // A value other than 0 gives the page a link, so its buttons now go by the device's state.
    // TearDown sets it back to 0.
    ConferenceLinkType = 4;
    status(StatusArea().at(11, 2));

    click(&page->Button(IDC_PLAYER_RECORD));
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kRecording), 1);
    EXPECT_FALSE(page->Button(IDC_PLAYER_RECORD).IsWindowEnabled());
    // The device's answer is what enables the button again.
    status(StatusArea().at(11, 2).flags(kRecordStarted));
    EXPECT_TRUE(page->Button(IDC_PLAYER_RECORD).IsWindowEnabled());
    // A link lost before the device answered must not leave the button disabled for good.
    click(&page->Button(IDC_PLAYER_RECORD));
    pump();
    EXPECT_FALSE(page->Button(IDC_PLAYER_RECORD).IsWindowEnabled());
    page->RefreshAll();
    EXPECT_TRUE(page->Button(IDC_PLAYER_RECORD).IsWindowEnabled());
    // Gives the next part a known start, so that the later check for 0 shows whether the record
    // click was refused.
    SetMeetingByte(mb::kRecording, 0);

    // The U disk being read: the source buttons say so, the others do nothing.
    SetMeetingByte(mb::kPlayerSource, 2);
    {
        StatusArea reading;
        reading.at(11, 2).flags(kUDiskReading);
        LinkLockGuard lock;
        // The button handlers look for the reading flag in this shared frame, which is written
        // under the link lock. The braces release the lock before the clicks below run those
        // handlers.
        std::memcpy(DeviceStatusFrame, reading.b.data(), kDeviceStatusSize);
    }
    // Kept for comparison after the refused clicks, as the bytes need not be 0 here.
    const BYTE before[] = {GetMeetingByte(mb::kPlayMode), GetMeetingByte(mb::kPlaying),
                           GetMeetingByte(mb::kTrackStep)};
    // The source was set to 2 above so that neither button is the current source; pressing that
    // one would be passed over without a message.
    for (UINT id : {IDC_PLAYER_SOURCE_UDISK, IDC_PLAYER_SOURCE_USB_AUDIO}) {
        click(&page->Button(id));
        pump();
        EXPECT_EQ(messages(), std::vector<std::string>{"U盘读取中！"});
    }
    for (UINT id : {IDC_PLAYER_SOURCE_BLUETOOTH, IDC_PLAYER_MODE, IDC_PLAYER_PLAY, IDC_PLAYER_NEXT,
                    IDC_PLAYER_RECORD}) {
        click(&page->Button(id));
        pump();
    }
    // Checked after the whole loop: one box from any of these buttons would show here.
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(GetMeetingByte(mb::kPlayerSource), 2);
    EXPECT_EQ(GetMeetingByte(mb::kPlayMode), before[0]);
    EXPECT_EQ(GetMeetingByte(mb::kPlaying), before[1]);
    EXPECT_EQ(GetMeetingByte(mb::kTrackStep), before[2]);
    EXPECT_EQ(GetMeetingByte(mb::kRecording), 0);

    // Bluetooth ready: play is switched on at once, the pause waits for the device.
    ClearDeviceStatus();
    // The source byte is still 2 from above, so play is judged by the Bluetooth rules and needs
    // the ready flag.
    status(StatusArea().at(12, 2).flags(kBluetoothReady));
    click(&page->Button(IDC_PLAYER_PLAY));
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kPlaying), 1);
    EXPECT_EQ(page->Button(IDC_PLAYER_PLAY).GetCheck(), 1);
    click(&page->Button(IDC_PLAYER_PLAY));
    pump();
    EXPECT_EQ(GetMeetingByte(mb::kPlaying), 0);
    // The block already says paused while the button still shows playing. It changes only with the
    // paused flag in the next status.
    EXPECT_EQ(page->Button(IDC_PLAYER_PLAY).GetCheck(), 1);
    status(StatusArea().at(12, 2).flags(kBluetoothReady | kPaused));
    EXPECT_EQ(page->Button(IDC_PLAYER_PLAY).GetCheck(), 0);
}

TEST_F(PlayerPageTest, EnterAndEscapeNeverCloseOrHideThePage) {
    open();
    // A button that acts on a press is focused, so a key that reached it would show as a changed
    // play mode.
    CWnd* button = &page->Button(IDC_PLAYER_MODE);
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Enter}) {
        // Needed in each round, because the key before moved the focus to the parent.
        button->SetFocus();
        ctltest::key(button, k);
        pump();
        EXPECT_EQ(CWnd::GetFocus(), &parent);  // up to the window, as the conference window
    }
    EXPECT_EQ(parent.okCount, 0);
    EXPECT_EQ(parent.cancelCount, 0);
    // An Enter or Escape taken as the page's own OK or Cancel would not show in the parent's
    // counters, so the page itself is checked as well.
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_EQ(GetMeetingByte(mb::kPlayMode), 0);  // the focused button was not pressed
}

}  // namespace
