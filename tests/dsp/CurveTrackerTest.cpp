// The mouse on the response display, without a window: hovering selects, only a press and a
// move change the model, a drag leaves one pending notification naming its point and kind,
// the crossover handles stop at each other, and the cursor follows the hovered handle.
#include <gtest/gtest.h>

#include <cmath>

#include "CurveTestSupport.h"
#include "dsp/CurveTracker.h"
#include "model/EQ.h"

namespace {

using curvetest::ModelTest;

class CurveTrackerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        bank = &model.GetIn(0)->GetEQ();
    }
    CFilter* f(int i) { return bank->GetAt(i); }
    CPoint centreOf(int i) { return f(i)->GetCentreHandle().CenterPoint(); }
    bool move(CPoint p) { return tracker.TrackMouse(*bank, kKind, p); }
    DspImage packed() {
        DspImage image;
        model.PackImage(image);
        return image;
    }
    // A corner of the plot where no handle lies.
    CPoint empty() const { return CPoint(plot.left + 5, plot.top + 5); }

    static constexpr int kKind = 0;
    CEQ* bank = nullptr;
    CurveTracker tracker;
};

TEST_F(CurveTrackerTest, HoverSelectsWithoutTouchingTheModel) {
    const DspImage before = packed();
    EXPECT_TRUE(move(centreOf(3)));
    EXPECT_EQ(tracker.GetSelectedPoint(), 3);
    EXPECT_EQ(tracker.GetCurrent(), f(3));
    EXPECT_TRUE(tracker.IsHovered());
    EXPECT_EQ(f(3)->PointHover, 1);
    // Moving about on the handle and off it changes nothing either.
    move(centreOf(3) + CPoint(3, -4));
    move(empty());
    EXPECT_FALSE(tracker.IsHovered());
    EXPECT_EQ(tracker.GetCurrent(), f(3));  // the last band stays current
    EXPECT_EQ(tracker.GetSelectedPoint(), 3);
    EXPECT_TRUE(packed() == before);
    EXPECT_FALSE(tracker.IsNotifyPending());
    // A press off every handle starts nothing.
    tracker.BeginPress(empty());
    move(empty() + CPoint(0, 40));
    EXPECT_TRUE(packed() == before);
}

TEST_F(CurveTrackerTest, PressAndMoveDragsTheBand) {
    const CPoint start = centreOf(3);
    move(start);
    tracker.BeginPress(start);
    EXPECT_EQ(f(3)->PointDrag, 1);
    // 40 pixels up from the 0 dB line of a 274-pixel plot: 40 x 80 / 274 = 11.68 dB, so gain
    // code (11.68 + 20) / 0.1 rounded.
    EXPECT_TRUE(move(start + CPoint(0, -40)));
    const double dB = 40.0 - (137 - 40) * 80.0 / 274.0;
    EXPECT_EQ(f(3)->GetGainCode(), static_cast<int>((dB + 20) / 0.1 + 0.5));
    EXPECT_EQ(tracker.GetLastDragChanged(), 1);
    EXPECT_TRUE(tracker.IsNotifyPending());
    // The image follows once packed, as the link thread packs it.
    EXPECT_EQ(packed().Input(0).Band(3).GetGainCode(), f(3)->GetGainCode());
}

TEST_F(CurveTrackerTest, SeveralStepsLeaveOneNoticeForTheDraggedPoint) {
    const CPoint start = centreOf(3);
    move(start);
    tracker.BeginPress(start);
    for (int dy : {-10, -20, -30}) move(start + CPoint(0, dy));
    move(start + CPoint(0, -30));  // no change: the notice stays as it was
    EXPECT_EQ(tracker.GetLastDragChanged(), 0);
    EXPECT_EQ(tracker.TakePending(), (CurveNotice{3, kKind}));
    EXPECT_EQ(tracker.TakePending(), std::nullopt);
}

TEST_F(CurveTrackerTest, ReleaseKeepsTheSelectionAndTheNoticeSurvivesAHover) {
    const CPoint start = centreOf(3);
    move(start);
    tracker.BeginPress(start);
    move(start + CPoint(0, -25));
    EXPECT_TRUE(tracker.EndPress());  // pending: the display sends it now
    EXPECT_EQ(f(3)->PointDrag, 0);
    EXPECT_EQ(f(3)->PointHover, 0);
    EXPECT_EQ(tracker.GetCurrent(), f(3));
    // Away from every handle the band stays selected (its label stays shown) ...
    move(empty());
    EXPECT_EQ(tracker.GetSelectedPoint(), 3);
    // ... and hovering another band before the notice went still names the dragged one.
    move(centreOf(5));
    EXPECT_EQ(tracker.GetSelectedPoint(), 5);
    EXPECT_EQ(tracker.TakePending(), (CurveNotice{3, kKind}));
    // A release with nothing dragged has nothing to send.
    EXPECT_FALSE(tracker.EndPress());
}

TEST_F(CurveTrackerTest, NoticeKeepsItsKind) {
    CurveTracker out;
    CEQ& outBank = model.GetOut(4)->GetEQ();
    const CPoint start = outBank.GetAt(6)->GetCentreHandle().CenterPoint();
    out.TrackMouse(outBank, 2, start);
    out.BeginPress(start);
    out.TrackMouse(outBank, 2, start + CPoint(-30, 20));
    out.EndPress();
    EXPECT_EQ(out.TakePending(), (CurveNotice{6, 2}));
}

TEST_F(CurveTrackerTest, HighPassToTheLeftEdgeSwitchesOffAndStopsAtTheLowPass) {
    CFilter* hp = bank->GetHighPass();
    CFilter* lp = bank->GetLowPass();
    curvetest::SetCrossover(hp, 60);
    curvetest::SetCrossover(lp, 180);

    const CPoint at = centreOf(7);
    move(at);
    EXPECT_EQ(tracker.GetSelectedPoint(), 7);
    tracker.BeginPress(at);
    move(CPoint(plot.left - 20, at.y));
    EXPECT_EQ(hp->GetXoverFreqIndex(), 0);
    EXPECT_EQ(tracker.TakePending(), (CurveNotice{7, kKind}));

    move(CPoint(plot.right + 40, at.y));  // far past the low-pass
    EXPECT_EQ(hp->GetXoverFreqIndex(), 180);
    tracker.EndPress();
    EXPECT_EQ(tracker.TakePending(), (CurveNotice{7, kKind}));

    // Both handles now sit on one spot, where the high-pass (scanned first) takes the mouse.
    move(CPoint(plot.left + 5, plot.top + 5));  // off the high-pass: no current filter
    EXPECT_EQ(tracker.GetCurrent(), nullptr);
    move(centreOf(8));
    EXPECT_EQ(tracker.GetCurrent(), hp);

    // The low-pass cannot go below the high-pass either.
    curvetest::SetCrossover(hp, 60);
    move(CPoint(plot.left + 5, plot.top + 5));
    const CPoint lpAt = centreOf(8);
    move(lpAt);
    EXPECT_EQ(tracker.GetCurrent(), lp);
    tracker.BeginPress(lpAt);
    move(CPoint(plot.left + 2, lpAt.y));
    EXPECT_EQ(lp->GetXoverFreqIndex(), 60);
    tracker.EndPress();
}

TEST_F(CurveTrackerTest, CrossoverPressedAgainWithoutLeavingItsHandle) {
    curvetest::SetCrossover(bank->GetHighPass(), 60);
    const CPoint at = centreOf(7);
    move(at);
    tracker.BeginPress(at);
    move(at + CPoint(40, 0));
    tracker.EndPress();
    const int index = bank->GetHighPass()->GetXoverFreqIndex();
    const CPoint now = centreOf(7);
    move(now);  // still on the handle
    tracker.BeginPress(now);
    move(now + CPoint(40, 0));
    EXPECT_GT(bank->GetHighPass()->GetXoverFreqIndex(), index);
    tracker.EndPress();
}

TEST_F(CurveTrackerTest, BandwidthBoxesOfAPeakingBand) {
    curvetest::SetBand(f(3), 120, 320);  // +12 dB at 630 Hz, one octave
    move(centreOf(3));
    const CPoint box = f(3)->GetRightHandle().CenterPoint();
    move(box);
    EXPECT_EQ(f(3)->RightHandleHover, 1);
    EXPECT_EQ(f(3)->PointHover, 0);
    EXPECT_EQ(tracker.Cursor(), CurveCursor::WestEast);
    const int code = f(3)->GetBandwidthCode();
    tracker.BeginPress(box);
    EXPECT_EQ(f(3)->RightHandleDrag, 1);
    move(box + CPoint(30, 0));  // off the box while dragging it: still dragged
    EXPECT_GT(f(3)->GetBandwidthCode(), code);
    EXPECT_TRUE(tracker.IsNotifyPending());
    tracker.EndPress();
    EXPECT_EQ(f(3)->RightHandleDrag, 0);
    EXPECT_EQ(f(3)->RightHandleHover, 0);
    EXPECT_EQ(tracker.TakePending(), (CurveNotice{3, kKind}));

    const int left = f(3)->GetBandwidthCode();
    const CPoint leftBox = f(3)->GetLeftHandle().CenterPoint();
    move(leftBox);
    EXPECT_EQ(f(3)->LeftHandleHover, 1);
    tracker.BeginPress(leftBox);
    move(leftBox + CPoint(-25, 0));
    EXPECT_GT(f(3)->GetBandwidthCode(), left);
    tracker.EndPress();
}

TEST_F(CurveTrackerTest, AShelfHasNoBoxesToHover) {
    curvetest::SetBand(f(4), 120, 320);
    f(4)->SetBandType(CFilter::HighShelf);
    move(centreOf(4));
    move(f(4)->GetRightHandle().CenterPoint());
    EXPECT_EQ(f(4)->RightHandleHover, 0);
    EXPECT_EQ(tracker.Cursor(), CurveCursor::Arrow);
    const int code = f(4)->GetBandwidthCode();
    tracker.BeginPress(f(4)->GetRightHandle().CenterPoint());
    move(f(4)->GetRightHandle().CenterPoint() + CPoint(30, 0));
    EXPECT_EQ(f(4)->GetBandwidthCode(), code);
    tracker.EndPress();
}

TEST_F(CurveTrackerTest, CursorFollowsTheHoveredHandle) {
    EXPECT_EQ(tracker.Cursor(), CurveCursor::Arrow);
    move(centreOf(2));
    EXPECT_EQ(tracker.Cursor(), CurveCursor::Move);
    move(empty());
    EXPECT_EQ(tracker.Cursor(), CurveCursor::Arrow);
    move(centreOf(8));
    EXPECT_EQ(tracker.Cursor(), CurveCursor::WestEast);
}

TEST_F(CurveTrackerTest, ClearingTheCurrentFilterEndsItsDrag) {
    const DspImage before = packed();
    const CPoint start = centreOf(3);
    move(start);
    tracker.BeginPress(start);
    tracker.ClearCurrent();  // the channel was switched under the mouse
    EXPECT_EQ(tracker.GetCurrent(), nullptr);
    EXPECT_EQ(f(3)->PointDrag, 0);
    EXPECT_EQ(f(3)->PointHover, 0);
    // Hovering the band later moves nothing.
    move(start);
    move(start + CPoint(2, -3));
    EXPECT_TRUE(packed() == before);
    // Refresh may now select a point again.
    tracker.SelectPoint(6);
    EXPECT_EQ(tracker.GetSelectedPoint(), 3);  // band 3 is current again after the hover
    tracker.ClearCurrent();
    tracker.SelectPoint(-1);
    EXPECT_EQ(tracker.GetSelectedPoint(), -1);
}

}  // namespace
