// The fader's reports to its parent: WM_SLIDER_MOVING on a timer tick after the thumb moved
// under the mouse, WM_SLIDER_MOVED at release, on navigation keys and on wheel notches.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "controls/CBitmapSlider.h"

namespace {

using namespace ctltest;

constexpr UINT IDD_SLIDERS = 62200;
constexpr UINT IDC_FADER = 1300, IDC_PICTURE = 1301;

void registerTemplate() {
    registerSkins();
    RegisterDialogTemplate(
        {.id = IDD_SLIDERS,
         .caption = "faders",
         .style = WS_POPUP | WS_CAPTION,
         .cx = 300,
         .cy = 260,
         .units = DialogUnits::Pixels,
         .controls = {
             {IDC_FADER, CtlClass::Static, "", 10, 10, 30, 30, WS_VISIBLE},
             {IDC_PICTURE, CtlClass::Static, "", 80, 10, 50, 50, WS_VISIBLE},
             {IDOK, CtlClass::Button, "确定", 200, 200, 60, 24, WS_VISIBLE | BS_DEFPUSHBUTTON},
         }});
}

class BitmapSliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTemplate();
        ASSERT_TRUE(dlg.Create(IDD_SLIDERS));
        ASSERT_TRUE(fader.SubclassDlgItem(IDC_FADER, &dlg));
        ASSERT_TRUE(picture.SubclassDlgItem(IDC_PICTURE, &dlg));
        // Vertical: channel 40 x 220, thumb 30 x 20, range 0..100: the thumb's centre runs
        // from y 10 to y 210, two pixels per unit.
        ASSERT_TRUE(fader.SetBitmapChannel(IDB_CHANNEL, IDB_CHANNEL_ACTIVE));
        ASSERT_TRUE(fader.SetBitmapThumb(IDB_THUMB, IDB_THUMB_ACTIVE));
        fader.SetDrawFocusRect(FALSE, FALSE);
        fader.SetVertical(TRUE);
        fader.SetRange(0, 100, FALSE);
        fader.SetMoveTimerPeriod(3600 * 1000);  // the test ticks the timer itself
        // Horizontal: channel 200 x 20, thumb 12 x 20, range 0..94: x 6 to 194.
        ASSERT_TRUE(picture.SetBitmapChannel(IDB_HCHANNEL, IDB_HCHANNEL));
        ASSERT_TRUE(picture.SetBitmapThumb(IDB_HTHUMB));
        picture.SetVertical(FALSE);
        picture.SetRange(0, 94, FALSE);
        picture.SetMoveTimerPeriod(3600 * 1000);
        showAndActivate(&dlg);
        pump();
        dlg.log.clear();
    }
    void tick(CBitmapSlider& s) {
        s.SendMessage(WM_TIMER, CBitmapSlider::kMoveTimer);
        pump();
    }
    void wheel(CBitmapSlider& s, short delta) {
        s.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), 0);
        pump();
    }
    std::string take() {
        pump();
        const std::string s = dlg.joined();
        dlg.log.clear();
        return s;
    }

    HostDlg dlg{IDD_SLIDERS};
    CBitmapSlider fader;
    CBitmapSlider picture;
};

TEST_F(BitmapSliderTest, TakesTheChannelSize) {
    CRect r;
    fader.GetClientRect(&r);
    EXPECT_EQ(r.Size(), CSize(40, 220));
    EXPECT_EQ(fader.PosToPixel(0), 10);
    EXPECT_EQ(fader.PosToPixel(100), 210);
}

TEST_F(BitmapSliderTest, DragReportsMovingOnTicksAndMovedAtRelease) {
    press(&fader, QPoint(20, 12));  // on the thumb, 2 pixels below its centre
    EXPECT_TRUE(fader.IsDragging());
    tick(fader);
    EXPECT_EQ(take(), "");         // nothing moved yet
    move(&fader, QPoint(20, 52));  // centre at 50: position 20
    EXPECT_EQ(fader.GetPos(), 20);
    tick(fader);
    EXPECT_EQ(take(), "M1300=20");
    tick(fader);  // no change since the last tick
    EXPECT_EQ(take(), "");
    move(&fader, QPoint(20, 92));
    move(&fader, QPoint(20, 132));
    release(&fader, QPoint(20, 132));
    EXPECT_EQ(take(), "D1300=60");
    EXPECT_FALSE(fader.IsDragging());
}

TEST_F(BitmapSliderTest, PressBesideTheThumbStepsOnce) {
    fader.SetPos(50);  // centre at 110
    press(&fader, QPoint(20, 200));
    EXPECT_EQ(fader.GetPos(), 51);
    EXPECT_FALSE(fader.IsDragging());
    move(&fader, QPoint(20, 30));  // the thumb no longer follows
    EXPECT_EQ(fader.GetPos(), 51);
    release(&fader, QPoint(20, 30));
    EXPECT_EQ(take(), "D1300=51");  // released before the first tick

    press(&fader, QPoint(20, 20));  // above: one unit towards min
    tick(fader);
    release(&fader, QPoint(20, 20));
    EXPECT_EQ(take(), "M1300=50");  // reported at the tick, so not again at release
}

TEST_F(BitmapSliderTest, DragToTheStartGivesMin) {
    fader.SetPos(50);
    press(&fader, QPoint(20, 110));
    move(&fader, QPoint(20, -40));
    EXPECT_EQ(fader.GetPos(), 0);
    tick(fader);
    EXPECT_EQ(take(), "M1300=0");
    // Beyond the end: max, as End gives.
    move(&fader, QPoint(20, 400));
    EXPECT_EQ(fader.GetPos(), 100);
    release(&fader, QPoint(20, 400));
    EXPECT_EQ(take(), "D1300=100");
}

TEST_F(BitmapSliderTest, NavigationKeys) {
    fader.SetFocus();
    struct Step {
        Qt::Key key;
        const char* posted;
    };
    const Step steps[] = {
        {Qt::Key_Home, "D1300=0"},  // at the limit: posted unchanged
        {Qt::Key_End, "D1300=100"},  {Qt::Key_PageUp, "D1300=80"}, {Qt::Key_Up, "D1300=79"},
        {Qt::Key_Left, "D1300=79"},  // no move, still posted
        {Qt::Key_Right, "D1300=79"}, {Qt::Key_Down, "D1300=80"},   {Qt::Key_PageDown, "D1300=100"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.posted);
        key(&fader, s.key);
        EXPECT_EQ(take(), s.posted);
    }
    key(&fader, Qt::Key_A);
    EXPECT_EQ(take(), "");
    EXPECT_TRUE(dlg.log.empty());
    // Horizontal: Up is towards max.
    picture.SetFocus();
    key(&picture, Qt::Key_Up);
    EXPECT_EQ(take(), "D1301=1");
}

TEST_F(BitmapSliderTest, Wheel) {
    fader.SetPos(10);
    wheel(fader, 40);  // vertical: posted on every wheel message
    EXPECT_EQ(take(), "D1300=10");
    wheel(fader, 80);  // a notch up: position - 1
    EXPECT_EQ(take(), "D1300=9");
    wheel(fader, -120);
    EXPECT_EQ(take(), "D1300=10");
    wheel(picture, 40);  // horizontal: only a notch posts
    EXPECT_EQ(take(), "");
    wheel(picture, 80);
    EXPECT_EQ(take(), "D1301=1");
    wheel(picture, -500);  // held within one notch
    EXPECT_EQ(take(), "D1301=0");
}

TEST_F(BitmapSliderTest, RangeAndInvertedPosition) {
    fader.SetPos(70);
    fader.SetRange(0, 920);
    EXPECT_EQ(fader.GetPos(), 0);
    fader.SetPosInverted(920);
    EXPECT_EQ(fader.GetPos(), 0);
    fader.SetPosInverted(20);
    EXPECT_EQ(fader.GetPosInverted(), 20);
    fader.SetPosInverted(1000);  // not clamped
    EXPECT_EQ(fader.GetPos(), -80);
    fader.SetPos(5000);
    EXPECT_EQ(fader.GetPos(), 920);
    EXPECT_TRUE(dlg.log.empty());
}

// Nothing divides by zero: an empty range, a thumb as long as its track, no bitmaps at all.
TEST_F(BitmapSliderTest, DegenerateShapesStillWork) {
    fader.SetRange(5, 5);
    press(&fader, QPoint(20, 150));
    move(&fader, QPoint(20, 20));
    release(&fader, QPoint(20, 20));
    EXPECT_EQ(fader.GetPos(), 5);
    fader.SetRange(0, 100);
    ASSERT_TRUE(fader.SetBitmapThumb(IDB_CHANNEL));  // as long as the channel
    press(&fader, QPoint(20, 150));
    move(&fader, QPoint(20, 20));
    release(&fader, QPoint(20, 20));
    EXPECT_EQ(fader.GetPos(), 0);
    EXPECT_TRUE(fader.SetBitmapChannel(0));
    EXPECT_TRUE(fader.SetBitmapThumb(0));
    press(&fader, QPoint(5, 5));
    release(&fader, QPoint(5, 5));
    EXPECT_FALSE(renderWindowImage(&dlg).isNull());
}

TEST_F(BitmapSliderTest, FailedBitmapsReportFalse) {
    EXPECT_FALSE(fader.SetBitmapChannel(99999));
    EXPECT_FALSE(fader.SetBitmapThumb(IDB_THUMB, 99999));
}

TEST_F(BitmapSliderTest, PaintsChannelHalvesAndThumb) {
    fader.SetPos(50);  // centre at 110
    pump();
    const QImage shot = renderWindowImage(&dlg);
    // Above the centre the active channel, below it the plain one, at the same coordinates.
    EXPECT_EQ(pixel(shot, 10 + 2, 10 + 40), bitmapPixel(IDB_CHANNEL_ACTIVE, 2, 40));
    EXPECT_EQ(pixel(shot, 10 + 2, 10 + 180), bitmapPixel(IDB_CHANNEL, 2, 180));
    // The thumb at (left margin, centre - 10).
    EXPECT_EQ(pixel(shot, 10 + 15, 10 + 100 + 3), bitmapPixel(IDB_THUMB, 15, 3));
}

}  // namespace
