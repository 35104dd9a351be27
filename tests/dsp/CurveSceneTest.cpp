// What one paint of the response display shows: which curves are overlaid on either kind,
// "All Bypass" from the edited channel's EQ switch, the selected filter's area and label, the
// handle numbers and their alignment, and the bandwidth boxes.
#include <gtest/gtest.h>

#include <algorithm>

#include "CurveTestSupport.h"
#include "dsp/CurveScene.h"
#include "dsp/CurveTracker.h"
#include "model/EQ.h"
#include "platform/gdi/GdiTypes.h"

namespace {

using curvetest::ModelTest;

class CurveSceneTest : public ModelTest {
protected:
    CurveSceneRequest request(int kind, int input, int output) {
        CurveSceneRequest r;
        r.kind = kind;
        r.input = input;
        r.output = output;
        r.selectedPoint = tracker.GetSelectedPoint();
        r.current = tracker.GetCurrent();
        r.plot = plot;
        r.inputShown = InputCurveShown;
        r.outputShown = OutputCurveShown;
        return r;
    }
    std::vector<std::string> overlayNames() const {
        std::vector<std::string> names;
        for (const CurveTrace& t : scene.overlays)
            names.push_back((t.kind == 0 ? "in" : "out") + std::to_string(t.channel));
        return names;
    }

    CurveTracker tracker;
    CurveScene scene;
};

TEST_F(CurveSceneTest, OverlaysOfBothDirectionsOnEitherKind) {
    InputCurveShown[2] = InputCurveShown[5] = 1;
    OutputCurveShown[1] = OutputCurveShown[4] = 1;

    BuildCurveScene(model, request(2, 5, 4), scene);  // output curves, output 4 edited
    ASSERT_TRUE(scene.drawn);
    EXPECT_EQ(overlayNames(), (std::vector<std::string>{"in2", "in5", "out1"}));
    EXPECT_EQ(scene.edited.kind, 2);
    EXPECT_EQ(scene.edited.channel, 4);
    EXPECT_EQ(scene.edited.colour, model.GetOut(4)->GetColor());

    BuildCurveScene(model, request(0, 5, 4), scene);  // input curves, input 5 edited
    EXPECT_EQ(overlayNames(), (std::vector<std::string>{"in2", "out1", "out4"}));
    EXPECT_EQ(scene.overlays[0].colour, model.GetIn(2)->GetColor());

    BuildCurveScene(model, request(1, 0, 0), scene);  // not a curve kind: frame only
    EXPECT_FALSE(scene.drawn);
}

TEST_F(CurveSceneTest, CurvesAreRecomputedForTheChannelsDrawn) {
    // Input 2 gets +12 dB at index 120 after its curve was last summed.
    SwitchEqOn(false, 2);
    curvetest::SetBand(model.GetIn(2)->GetFilter(3), 120, 320);
    InputCurveShown[2] = 1;
    BuildCurveScene(model, request(0, 0, 0), scene);
    ASSERT_EQ(scene.overlays.size(), 1u);
    // 12 dB over 274 pixels for 80 dB: the peak 41.1 pixels above the 0 dB line at y 147.
    EXPECT_NEAR(scene.overlays[0].points[120].Y, 147 - 12 * 274 / 80.0, 0.5);
    EXPECT_NEAR(scene.overlays[0].points[0].Y, 147, 0.5);
    EXPECT_FLOAT_EQ(scene.overlays[0].points[120].X, model.GetIn(2)->GetCurve()[120].x);
}

TEST_F(CurveSceneTest, AllBypassFollowsTheEditedChannelsEqSwitch) {
    BuildCurveScene(model, request(0, 3, 0), scene);
    EXPECT_TRUE(scene.allBypass);  // EQ-on byte 0
    DspDeviceImage.Input(3).SetEqOn(1);
    BuildCurveScene(model, request(0, 3, 0), scene);
    EXPECT_FALSE(scene.allBypass);
    // Another channel's switch does not matter; outputs read their own byte.
    BuildCurveScene(model, request(2, 3, 6), scene);
    EXPECT_TRUE(scene.allBypass);
    DspDeviceImage.Output(6).SetEqOn(1);
    BuildCurveScene(model, request(2, 3, 6), scene);
    EXPECT_FALSE(scene.allBypass);
}

TEST_F(CurveSceneTest, HoveredBandShowsItsAreaLabelAndBoxes) {
    CEQ& bank = model.GetIn(0)->GetEQ();
    BuildCurveScene(model, request(0, 0, 0), scene);
    EXPECT_FALSE(scene.hasArea);
    EXPECT_FALSE(scene.hasValue);
    EXPECT_FALSE(scene.hasBoxes);

    curvetest::SetBand(bank.GetAt(3), 120, 320);
    tracker.TrackMouse(bank, 0, bank.GetAt(3)->GetCentreHandle().CenterPoint());
    BuildCurveScene(model, request(0, 0, 0), scene);
    ASSERT_TRUE(scene.hasArea);
    EXPECT_EQ(scene.area[121].y, bank.GetAt(3)->GetCurvePoints()[121].y);
    ASSERT_TRUE(scene.hasValue);
    EXPECT_EQ(scene.valueText, CString("EQ4: PEQ 630.0Hz 1.00Oct 12.0dB"));
    EXPECT_EQ(scene.valueRect, bank.GetAt(3)->GetLabelRect());
    ASSERT_TRUE(scene.hasBoxes);
    EXPECT_EQ(scene.leftBox, bank.GetAt(3)->GetLeftHandle());
    EXPECT_EQ(scene.boxColour, model.GetIn(0)->GetColor());

    // A shelf shows area and label but no boxes; the high-pass its own label.
    bank.GetAt(5)->SetBandType(CFilter::LowShelf);
    tracker.TrackMouse(bank, 0, bank.GetAt(5)->GetCentreHandle().CenterPoint());
    BuildCurveScene(model, request(0, 0, 0), scene);
    EXPECT_TRUE(scene.hasValue);
    EXPECT_FALSE(scene.hasBoxes);
    tracker.TrackMouse(bank, 0, CPoint(plot.left + 5, plot.top + 5));
    tracker.TrackMouse(bank, 0, bank.GetHighPass()->GetCentreHandle().CenterPoint());
    BuildCurveScene(model, request(0, 0, 0), scene);
    EXPECT_EQ(scene.valueText, CString("HP:19.7Hz"));
}

TEST_F(CurveSceneTest, SelectedPointWithoutAFilterUnderTheMouse) {
    // An editor's Refresh(point) selects a band; its area and label show without a hover.
    tracker.SelectPoint(2);
    BuildCurveScene(model, request(0, 0, 0), scene);
    EXPECT_TRUE(scene.hasArea);
    EXPECT_TRUE(scene.hasValue);
    EXPECT_TRUE(scene.valueText.Find("EQ3:") == 0);
    EXPECT_FALSE(scene.hasBoxes);  // boxes only for the filter under the mouse
}

TEST_F(CurveSceneTest, HandleNumbersFromLastToFirstAndAlignedAtTheEdges) {
    CEQ& bank = model.GetOut(2)->GetEQ();
    curvetest::SetBand(bank.GetAt(0), 0, 200);    // index 0: at the left edge
    curvetest::SetBand(bank.GetAt(6), 240, 200);  // index 240: at the right edge
    curvetest::SetBand(bank.GetAt(3), 238, 200);  // 19 kHz: the handle ends on the edge
    curvetest::SetBand(bank.GetAt(2), 237, 200);  // 18.5 kHz: three pixels short of it
    BuildCurveScene(model, request(2, 0, 2), scene);
    ASSERT_EQ(scene.handles.size(), 9u);
    std::string order;
    for (const CurveHandleText& h : scene.handles) order += h.text.GetString();
    EXPECT_EQ(order, "LH7654321");
    auto alignOf = [&](const char* text) {
        for (const CurveHandleText& h : scene.handles)
            if (h.text == text) return h.align;
        return ~0u;
    };
    EXPECT_EQ(alignOf("1"), DT_RIGHT);
    EXPECT_EQ(alignOf("7"), DT_LEFT);
    EXPECT_EQ(alignOf("4"), DT_LEFT);
    EXPECT_EQ(alignOf("3"), DT_CENTER);
    EXPECT_EQ(alignOf("H"), DT_RIGHT);  // high-pass off, at index 0
    EXPECT_EQ(alignOf("L"), DT_LEFT);   // low-pass off, at index 240
    EXPECT_EQ(scene.handles.back().rect, bank.GetAt(0)->GetCentreHandle());
}

}  // namespace
