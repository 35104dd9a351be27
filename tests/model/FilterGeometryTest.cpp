// Handles, labels and drags of a filter on a 600 x 400 plot. Expected pixels are worked out
// from the mappings: a decade is 200 px (20 Hz at x 0), a dB is 5 px (0 dB at y 200); the
// display offsets everything by (35, 10). For example 344 Hz lies at 200 log10(17.2) = 247.1.
#include <gtest/gtest.h>

#include "model/Filter.h"
#include "model/GlobalDef.h"

namespace {

const CRect kPlot(0, 0, 600, 400);

CFilter Band(int position, WORD type, WORD index, WORD gainCode, int shelf = 0) {
    CFilter f;
    f.SetPosition(position);
    f.SetPlotRect(kPlot);
    f.SetBandType(type);
    f.SetShelfMode(shelf);
    f.SetFreqIndex(index);
    f.ApplyFreqIndex();
    f.SetGainCode(gainCode);
    f.ApplyGainCode();
    return f;
}

CFilter Crossover(WORD type, WORD index) {
    CFilter f;
    f.SetType(type);
    f.SetBandFlag(0);
    f.SetPosition(type == CFilter::HighPass ? 7 : 8);
    f.SetPlotRect(kPlot);
    f.SetXoverFreqIndex(index);
    f.ApplyHighPassFreq();
    return f;
}

}  // namespace

TEST(FilterGeometry, BandHandlesAndLabels) {
    struct Case {
        const char* name;
        WORD type, index, gainCode;
        CRect handle, label;
    };
    const Case cases[] = {
        // 344 Hz at 0 dB: left 247.1 - 8 -> 239, top 200 - 8; label 250 wide to the right,
        // below the handle for a gain of 0 dB or more.
        {"peak mid", 0, 99, 200, {274, 202, 290, 218}, {274, 237, 540, 303}},
        // 21.5 Hz: x 6.28 - 8 = -1.7 -> -1.
        {"peak low", 0, 3, 200, {34, 202, 50, 218}, {34, 237, 300, 303}},
        // 20 kHz, +20 dB: x 600 - 8, y 100 - 8; the label is pulled back inside the plot.
        {"peak right edge", 0, 240, 400, {627, 102, 643, 118}, {385, 137, 635, 203}},
        // 19.7 Hz, -20 dB: x -9.3 -> -9, raised to -8; y 300 - 8. Shelf label: pushed right
        // to 35..285, above the handle for a negative gain.
        {"low shelf left edge", 1, 0, 0, {27, 302, 43, 318}, {35, 252, 285, 352}},
        {"low shelf mid", 1, 99, 200, {274, 202, 290, 218}, {174, 237, 390, 303}},
        // +5 dB at 20 kHz: right edge 643 + 100 beyond 635 -> 385..635.
        {"high shelf right edge", 2, 240, 250, {627, 177, 643, 193}, {385, 212, 635, 278}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CFilter f = Band(0, c.type, c.index, c.gainCode);
        EXPECT_EQ(f.GetCentreHandle(), c.handle);
        EXPECT_EQ(f.GetLabelRect(), c.label);
    }
}

TEST(FilterGeometry, BandwidthBoxes) {
    // 344 Hz, 0.30 octave: edges at 344 x 2^0.3 (x 265.2 + 45) and 344 / 2^0.3 (x 229.0 + 25),
    // 10 px below the handle centre (210) for a gain of 0 dB or more.
    const CFilter up = Band(4, 0, 99, 200);
    EXPECT_EQ(up.GetRightHandle(), CRect(306, 216, 314, 224));
    EXPECT_EQ(up.GetLeftHandle(), CRect(250, 216, 258, 224));
    // -10 dB: handle top 250 - 8, centre y 250 + 10; boxes 10 px above it.
    const CFilter down = Band(4, 0, 99, 100);
    EXPECT_EQ(down.GetCentreHandle(), CRect(274, 252, 290, 268));
    EXPECT_EQ(down.GetRightHandle(), CRect(306, 246, 314, 254));
    EXPECT_EQ(down.GetLeftHandle(), CRect(250, 246, 258, 254));
}

TEST(FilterGeometry, SmallPlotKeepsHandleInside) {
    // Height 24: +20 dB maps to y 6, 6 - 8 is raised to 0.
    CFilter f;
    f.SetPlotRect(CRect(0, 0, 300, 24));
    f.SetFreqIndex(136);
    f.ApplyFreqIndex();
    f.SetGainCode(400);
    f.ApplyGainCode();
    EXPECT_EQ(f.GetCentreHandle().top, 10);
    // An empty plot: x 0 - 8, top 0, then pulled up so the bottom is at height + 8.
    f.SetPlotRect(CRect());
    EXPECT_EQ(f.GetCentreHandle(), CRect(27, 2, 43, 18));
}

TEST(FilterGeometry, CrossoverHandlesAndLabels) {
    struct Case {
        const char* name;
        WORD type, index;
        CRect handle, label;
    };
    const Case cases[] = {
        // 630 Hz: x 299.7 - 8; the handle sits on the -15 dB line (y 275).
        {"high-pass 630 Hz", 3, 120, {326, 285, 342, 301}, {326, 310, 442, 326}},
        {"high-pass off", 3, 0, {27, 285, 43, 301}, {27, 310, 143, 326}},
        {"low-pass off", 4, 240, {627, 285, 643, 301}, {535, 310, 635, 326}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CFilter f = Crossover(c.type, c.index);
        EXPECT_EQ(f.GetCentreHandle(), c.handle);
        EXPECT_EQ(f.GetLabelRect(), c.label);
    }
}

TEST(FilterGeometry, OutlineXFollowsTheGrid) {
    const CFilter f = Band(0, 0, 99, 200);
    const auto& pts = f.GetCurvePoints();
    EXPECT_EQ(pts[0], CPoint(35, 210));
    EXPECT_EQ(pts[1].x, 33);     // 19.7 Hz: -1.3 + 35
    EXPECT_EQ(pts[137].x, 374);  // 1000 Hz: 339.8 + 35
    EXPECT_EQ(pts[241].x, 635);
    EXPECT_EQ(pts[242], CPoint(635, 210));
}

TEST(FilterLabel, Texts) {
    struct Case {
        const char* want;
        CFilter filter;
    };
    CFilter shelf = Band(1, 1, 27, 230, 1);
    CFilter highShelf = Band(6, 2, 147, 145, 0);
    CFilter cut = Band(2, 0, 136, 88);
    CFilter fresh;
    fresh.SetFreqIndex(3);
    fresh.ApplyFreqIndex();
    const Case cases[] = {
        {"EQ1: PEQ 21.5Hz 0.30Oct 0.0dB", fresh},
        {"EQ2: Lo 42.9Hz 12dB/Oct 3.0dB", shelf},
        {"EQ7: Hi 1374.0Hz 6dB/Oct -5.5dB", highShelf},
        {"EQ3: PEQ 1000.0Hz 0.30Oct -11.2dB", cut},
        {"HP:630.0Hz", Crossover(3, 120)},
        {"LP:20000.0Hz", Crossover(4, 240)},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(c.filter.FormatLabel(), CString(c.want));
        EXPECT_EQ(c.filter.GetLabel(), CString(c.want));
    }
}

TEST(FilterDrag, CentreMovesToNearestIndexAndGain) {
    CFilter f = Band(4, 0, 99, 200);
    ASSERT_EQ(f.GetCentreHandle().CenterPoint(), CPoint(282, 210));
    f.BeginDrag(CPoint(285, 212));  // 3 right of and 2 below the centre

    // Centre to plot (340, 150): 20 x 10^1.7 = 1002 Hz -> index 136 (1000 Hz); 10 dB -> 300.
    EXPECT_EQ(f.DragCentre(CPoint(378, 162)), 1);
    EXPECT_EQ(f.GetFreqIndex(), 136);
    EXPECT_EQ(f.GetGainCode(), 300);
    EXPECT_EQ(f.GetBandFreq(), 1000.0);
    EXPECT_EQ(f.GetGain(), 10.0);
    EXPECT_EQ(f.GetChanged(), 1);
    EXPECT_EQ(f.GetCentreHandle(), CRect(366, 152, 382, 168));
    EXPECT_EQ(f.GetRightHandle(), CRect(398, 166, 406, 174));
    EXPECT_EQ(f.GetLeftHandle(), CRect(342, 166, 350, 174));
    // The band left 0 dB, so its label shows the gain.
    EXPECT_EQ(f.FormatLabel(), CString("EQ5: PEQ 1000.0Hz 0.30Oct 10.0dB"));
    EXPECT_GT(f.GetResponse()[136], 9.99);

    EXPECT_EQ(f.DragCentre(CPoint(378, 162)), 0);  // same place: nothing changed

    // Beyond the plot: clamped to the top (+40 -> +20 dB) and the bottom (-40 -> -20 dB).
    EXPECT_EQ(f.DragCentre(CPoint(378, -300)), 1);
    EXPECT_EQ(f.GetGainCode(), 400);
    EXPECT_EQ(f.DragCentre(CPoint(378, 900)), 1);
    EXPECT_EQ(f.GetGainCode(), 0);
    // Left of the plot: 20 Hz, the upper of the two equally near indices.
    EXPECT_EQ(f.DragCentre(CPoint(-100, 212)), 1);
    EXPECT_EQ(f.GetFreqIndex(), 1);
    EXPECT_EQ(f.GetGainCode(), 200);
    EXPECT_EQ(f.GetBypass(), 1);
    for (double v : f.GetResponse()) ASSERT_EQ(v, 0.0);
}

TEST(FilterDrag, CentreLeavesCrossoversAlone) {
    CFilter hp = Crossover(3, 120);
    hp.BeginDrag(CPoint(334, 293));
    EXPECT_EQ(hp.DragCentre(CPoint(500, 100)), 0);
    EXPECT_EQ(hp.GetXoverFreqIndex(), 120);
    EXPECT_EQ(hp.GetFreqIndex(), 0);
    EXPECT_EQ(hp.GetGainCode(), 200);
    EXPECT_EQ(hp.GetCentreHandle(), CRect(326, 285, 342, 301));
}

TEST(FilterDrag, Bandwidth) {
    struct Case {
        const char* name;
        bool left;
        int x;
        WORD code;
    };
    const Case cases[] = {
        // Right box: XToFrequency(352 - 45) = 685 Hz; log2(685 / 344) = 0.9937 -> 94.
        {"right one octave", false, 352, 94},
        // Left box: XToFrequency(212 - 25) = 172 Hz, exactly one octave: 0.95 / 0.01 + 0.05
        // truncates to 95.
        {"left one octave", true, 212, 95},
        {"right past the plot", false, 2000, 295},
        {"left past the plot", true, -500, 295},
        {"right across the centre", false, 45, 0},
        {"left across the centre", true, 500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFilter f = Band(4, 0, 99, 320);
        f.LeftHandleDrag = c.left ? 1 : 0;
        f.RightHandleDrag = c.left ? 0 : 1;
        f.BeginBandwidthDrag(c.x);
        EXPECT_EQ(f.DragBandwidth(c.x, 12345), 1);
        EXPECT_EQ(f.GetBandwidthCode(), c.code);
        EXPECT_DOUBLE_EQ(f.GetBandwidth(), c.code * 0.01 + 0.05);
    }
}

TEST(FilterDrag, BandwidthWithoutActiveBoxOnlyRecomputes) {
    CFilter f = Band(4, 0, 99, 320);
    const CRect left = f.GetLeftHandle();
    EXPECT_EQ(f.DragBandwidth(352, 0), 1);
    EXPECT_EQ(f.GetBandwidthCode(), 25);
    EXPECT_EQ(f.GetLeftHandle(), left);
}

TEST(FilterDrag, HighPassStopsAtLowPassAndSwitchesOffAtLeftEdge) {
    CFilter hp = Crossover(3, 120);
    hp.BeginDrag(CPoint(334, 293));  // on the centre
    // px 340 -> 1002 Hz -> index 136, below the low-pass at 150.
    EXPECT_EQ(hp.DragCrossover(CPoint(375, 293), 150), 1);
    EXPECT_EQ(hp.GetXoverFreqIndex(), 136);
    EXPECT_EQ(hp.GetXoverFreq(), 1000.0);
    EXPECT_EQ(hp.GetCentreHandle(), CRect(366, 285, 382, 301));
    // px 500 -> 6324 Hz -> index 200, held at the low-pass's 150.
    EXPECT_EQ(hp.DragCrossover(CPoint(535, 293), 150), 1);
    EXPECT_EQ(hp.GetXoverFreqIndex(), 150);
    EXPECT_LT(hp.GetResponse()[100], -20.0);
    // At or past the left edge: switched off at once.
    EXPECT_EQ(hp.DragCrossover(CPoint(20, 293), 150), 1);
    EXPECT_EQ(hp.GetXoverFreqIndex(), 0);
    for (double v : hp.GetResponse()) ASSERT_EQ(v, 0.0);
    EXPECT_EQ(hp.GetCentreHandle(), CRect(27, 285, 43, 301));
    // px 0 maps to index 1 for anything but a high-pass; the high-pass stays off.
    EXPECT_EQ(hp.DragCrossover(CPoint(35, 293), 150), 1);
    EXPECT_EQ(hp.GetXoverFreqIndex(), 0);
}

TEST(FilterDrag, LowPassStopsAtHighPassAndSwitchesOffAtRightEdge) {
    CFilter lp = Crossover(4, 200);
    lp.BeginDrag(lp.GetCentreHandle().CenterPoint());
    const CPoint centre = lp.GetCentreHandle().CenterPoint();
    // Left of the plot: index 1, held at the high-pass's 120.
    EXPECT_EQ(lp.DragCrossover(CPoint(-40, centre.y), 120), 1);
    EXPECT_EQ(lp.GetXoverFreqIndex(), 120);
    // Past the right edge: 20 kHz, index 240, switched off.
    EXPECT_EQ(lp.DragCrossover(CPoint(900, centre.y), 120), 1);
    EXPECT_EQ(lp.GetXoverFreqIndex(), 240);
    for (double v : lp.GetResponse()) ASSERT_EQ(v, 0.0);
    EXPECT_EQ(lp.DragCrossover(CPoint(900, centre.y), 120), 0);  // already there
}

TEST(FilterDrag, CrossoverDragIgnoresBands) {
    CFilter band = Band(0, 0, 99, 300);
    band.BeginDrag(CPoint(282, 210));
    EXPECT_EQ(band.DragCrossover(CPoint(35, 210), 240), 0);
    EXPECT_EQ(band.GetFreqIndex(), 99);
    EXPECT_EQ(band.GetXoverFreqIndex(), 0);
}

TEST(FilterApply, LinkedCopyKeepsHandlesAndLabelInStep) {
    // A linked channel receives the three codes of a dragged band and one ApplyCodes.
    CFilter f = Band(4, 0, 99, 200);
    f.SetFreqIndex(136);
    f.SetGainCode(300);
    f.SetBandwidthCode(95);
    f.ApplyCodes();
    EXPECT_EQ(f.GetBandFreq(), 1000.0);
    EXPECT_EQ(f.GetGain(), 10.0);
    EXPECT_EQ(f.GetBypass(), 0);
    EXPECT_EQ(f.GetCentreHandle(), CRect(366, 152, 382, 168));
    // One octave around 1000 Hz: x of 2000 Hz is 400 (+45), of 500 Hz 279.6 (+25).
    EXPECT_EQ(f.GetRightHandle(), CRect(441, 166, 449, 174));
    EXPECT_EQ(f.GetLeftHandle(), CRect(300, 166, 308, 174));
    EXPECT_EQ(f.FormatLabel(), CString("EQ5: PEQ 1000.0Hz 1.00Oct 10.0dB"));
}

TEST(FilterApply, SettersWaitForApply) {
    CFilter f = Band(4, 0, 99, 200);
    const auto before = f.GetResponse();
    f.SetGainCode(320);
    f.SetFreqIndex(120);
    EXPECT_EQ(f.GetResponse(), before);
    EXPECT_EQ(f.GetGain(), 0.0);
    f.ApplyGainCode();
    EXPECT_EQ(f.GetGain(), 12.0);
    EXPECT_EQ(f.GetBandFreq(), 344.0);  // not yet: the frequency has its own Apply
    f.ApplyFreqIndex();
    EXPECT_EQ(f.GetBandFreq(), 630.0);
    EXPECT_NEAR(f.GetResponse()[120], 12.0, 1e-6);
}
