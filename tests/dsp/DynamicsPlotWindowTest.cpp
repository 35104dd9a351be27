// The AGC and compressor plots as windows inside their editors: the mouse through the real
// handlers (hover, press, drag, release), the spins a drag moves, the linked channels, the
// cursor, redraws, and what the paint shows. Expected codes come from the plots' rules worked
// out here.
#include <QImage>
#include <algorithm>
#include <set>

#include "DynamicsTestSupport.h"
#include "platform/win/private/RenderWindow.h"

namespace {

using namespace dyntest;

class DynamicsPlotWindow : public EditorsAlone {
protected:
    void SetUp() override {
        EditorsAlone::SetUp();
        for (int c = 0; c < 8; ++c) {
            model->GetIn(c)->SetAgcThreshold(600);
            model->GetIn(c)->SetAgcTarget(700);
            model->GetIn(c)->SetAgcRatio(10);
            model->GetOut(c)->SetCompThreshold(800);
            model->GetOut(c)->SetCompRatio(16);
        }
        agc.LoadChannel(3);
        comp.LoadChannel(1);
    }
    CPoint handleOf(CDynamicsPlot& plot, DynHandle h) {
        return plot.GetHandleRect(h).TopLeft() + CPoint(3, 3);
    }
    // The level code of a mouse height on a plot of `units` steps.
    static int level(const DynPlotFrame& f, int y) {
        const int v = static_cast<int>((f.plot.bottom - y) / (f.plot.Height() / double(f.units)));
        return v < 0 ? 0 : (v > f.units ? f.units : v);
    }
    Qt::CursorShape cursorAt(CDynamicsPlot& plot, CPoint p) {
        // The cursor is chosen before a move is handled: each spot is visited twice.
        hover(&plot, p);
        hover(&plot, p + CPoint(1, 0));
        ctltest::pump();
        return ctltest::widgetOf(&plot)->cursor().shape();
    }
    CAGCPlot& agcPlot() { return agc.Plot(); }
    CCompPlot& compPlot() { return comp.Plot(); }
};

using V = std::vector<int>;

NumEditParams ratioField() {
    NumEditParams p;
    p.type = NUM_EDIT_RATIO;
    p.min = 1;
    p.max = 191;
    return p;
}
const NumEditParams kRatioField = ratioField();

TEST_F(DynamicsPlotWindow, AboutTwoHundredFiftyPixelsSquare) {
    CRect r;
    agcPlot().GetClientRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 250, 250));
    compPlot().GetClientRect(&r);
    EXPECT_EQ(r, CRect(0, 0, 250, 250));
    EXPECT_EQ(agcPlot().GetFrame().plot, CRect(20, 10, 240, 235));
}

TEST_F(DynamicsPlotWindow, ThresholdDragMovesTheSpinAndTheGroup) {
    CAGCPlot& plot = agcPlot();
    const CPoint start = handleOf(plot, DynHandle::Threshold);
    const DynPlotFrame f = plot.GetFrame();
    dragHandle(&plot, start, {start.y + 10, start.y + 31});
    const int want = level(f, start.y + 31);
    ASSERT_LT(want, 600);
    EXPECT_EQ(model->GetIn(3)->GetAgcThreshold(), want);
    CString shown;
    shown.Format("%.1f", want * 0.1 - 80);
    EXPECT_EQ(textOf(&agc, 3901), shown);
    // The linked inputs follow the drag as they follow the field; the others keep theirs.
    EXPECT_EQ(inputs([](CDSPAudioInData& c) { return c.GetAgcThreshold(); }),
              (V{600, want, 600, want, 600, 600, want, 600}));
    EXPECT_FALSE(plot.IsDragging());
    // Dragged above the target it stops at the target; the handles never cross.
    const CPoint again = handleOf(plot, DynHandle::Threshold);
    dragHandle(&plot, again, {again.y - 40, 0});
    EXPECT_EQ(model->GetIn(3)->GetAgcThreshold(), 700);
    EXPECT_EQ(plot.GetHandleRect(DynHandle::Threshold), plot.GetHandleRect(DynHandle::Target));
}

TEST_F(DynamicsPlotWindow, TargetDragStopsAtTheThreshold) {
    CAGCPlot& plot = agcPlot();
    const CPoint start = handleOf(plot, DynHandle::Target);
    dragHandle(&plot, start, {start.y + 20, 249});
    EXPECT_EQ(model->GetIn(3)->GetAgcTarget(), 600);
    EXPECT_EQ(textOf(&agc, 3902), "-20.0");
    // Above the plot: the top.
    const CPoint again = handleOf(plot, DynHandle::Target);
    dragHandle(&plot, again, {2});
    EXPECT_EQ(model->GetIn(3)->GetAgcTarget(), 1000);
    EXPECT_EQ(model->GetIn(6)->GetAgcTarget(), 1000);
}

TEST_F(DynamicsPlotWindow, LinkedInputsKeepTheirThresholdAtOrBelowTheirTarget) {
    // Inputs 1, 3 and 6 are linked but hold different AGC levels; input 3 is shown. Each drag
    // reaches the linked inputs within their own order: threshold at most the own target,
    // target at least the own threshold. D stands for the code the drag ends on.
    constexpr int D = -1;
    struct Case {
        const char* what;
        DynHandle handle;
        int near;                    // about where the drag ends on input 3
        int thr[8], tgt[8];          // before
        int wantThr[8], wantTgt[8];  // after
    };
    const Case cases[] = {
        {"threshold up",
         DynHandle::Threshold,
         850,
         {600, 500, 600, 600, 600, 600, 700, 600},
         {700, 650, 700, 900, 700, 700, 950, 700},
         {600, 650, 600, D, 600, 600, D, 600},
         {700, 650, 700, 900, 700, 700, 950, 700}},
        {"target down",
         DynHandle::Target,
         650,
         {600, 800, 600, 500, 600, 600, 500, 600},
         {700, 950, 700, 900, 700, 700, 900, 700},
         {600, 800, 600, 500, 600, 600, 500, 600},
         {700, 800, 700, D, 700, 700, D, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int ch = 0; ch < 8; ++ch) {
            model->GetIn(ch)->SetAgcThreshold(c.thr[ch]);
            model->GetIn(ch)->SetAgcTarget(c.tgt[ch]);
        }
        agc.LoadChannel(3);
        CAGCPlot& plot = agcPlot();
        const DynPlotFrame f = plot.GetFrame();
        const int y = f.plot.bottom - static_cast<int>(c.near * (f.plot.Height() / 1000.0));
        const int d = level(f, y);
        ASSERT_GT(d, c.near - 10);
        ASSERT_LT(d, c.near + 10);
        dragHandle(&plot, handleOf(plot, c.handle), {y});
        auto want = [d](const int(&v)[8]) {
            V out;
            for (int x : v) out.push_back(x == D ? d : x);
            return out;
        };
        EXPECT_EQ(inputs([](CDSPAudioInData& i) { return i.GetAgcThreshold(); }), want(c.wantThr));
        EXPECT_EQ(inputs([](CDSPAudioInData& i) { return i.GetAgcTarget(); }), want(c.wantTgt));
    }
}

TEST_F(DynamicsPlotWindow, BothAtTheTopThePressTakesTheThreshold) {
    for (int c : {1, 3, 6}) {
        model->GetIn(c)->SetAgcThreshold(1000);
        model->GetIn(c)->SetAgcTarget(1000);
    }
    agc.LoadChannel(3);
    CAGCPlot& plot = agcPlot();
    const CPoint top = handleOf(plot, DynHandle::Threshold);
    EXPECT_EQ(top, handleOf(plot, DynHandle::Target));
    EXPECT_EQ(top, handleOf(plot, DynHandle::Ratio));
    hover(&plot, top);
    EXPECT_EQ(plot.GetHovered(), DynHandle::Threshold);
    dragHandle(&plot, top, {top.y + 45});
    EXPECT_EQ(model->GetIn(3)->GetAgcThreshold(), level(plot.GetFrame(), top.y + 45));
    EXPECT_EQ(model->GetIn(3)->GetAgcTarget(), 1000);
    // Below the top the target is tried first.
    hover(&plot, handleOf(plot, DynHandle::Target));
    EXPECT_EQ(plot.GetHovered(), DynHandle::Target);
}

TEST_F(DynamicsPlotWindow, RatioDragsAreSnapped) {
    CAGCPlot& plot = agcPlot();
    std::set<int> seen;
    for (int y = 40; y <= 140; y += 3) {
        // Each drag starts from the handle as last drawn.
        const CPoint start = handleOf(plot, DynHandle::Ratio);
        hover(&plot, start);
        ASSERT_EQ(plot.GetHovered(), DynHandle::Ratio) << y;
        const AgcCurvePoints drawn = plot.GetPoints();
        press(&plot, start);
        dragTo(&plot, CPoint(start.x, y));
        release(&plot, CPoint(start.x, y));
        const int code = model->GetIn(3)->GetAgcRatio();
        seen.insert(code);
        // The spin shows the same code (and the linked inputs have it).
        EXPECT_EQ(textOf(&agc, 3903), NumEditFormat(kRatioField, code).text);
        EXPECT_EQ(model->GetIn(1)->GetAgcRatio(), code);
        // The code of the rule: trunc(num / den x 10 - 9) snapped, den at least 1.
        double den = y - drawn.target.Y;
        if (den <= 0) den = 1;
        int want = static_cast<int>((drawn.threshold.Y - drawn.target.Y) / den * 10 - 9);
        if (want > 11 && (want - 1) % 10 != 5) want = want / 10 * 10 + 6;
        want = std::clamp(want, 1, 191);
        EXPECT_EQ(code, want) << y;
    }
    for (int code : seen) EXPECT_TRUE(code <= 11 || code == 191 || code % 10 == 6) << code;
    EXPECT_TRUE(seen.count(191));  // above the target's height
    EXPECT_GT(seen.size(), 4u);
}

TEST_F(DynamicsPlotWindow, ADragThatStoresNothingDoesNotRedraw) {
    CAGCPlot& plot = agcPlot();
    const CPoint start = handleOf(plot, DynHandle::Threshold);
    const int redraws = plot.GetRedrawCount();
    // The handle is drawn a pixel above its level: at its centre the drag reads 604. One
    // pixel lower it reads the stored 600, also sideways (the x position is not used).
    ASSERT_EQ(level(plot.GetFrame(), start.y), 604);
    ASSERT_EQ(level(plot.GetFrame(), start.y + 1), 600);
    hover(&plot, start);
    press(&plot, start);
    dragTo(&plot, start + CPoint(0, 1));
    dragTo(&plot, start + CPoint(30, 1));
    release(&plot, start + CPoint(30, 1));
    EXPECT_EQ(plot.GetRedrawCount(), redraws);
    EXPECT_EQ(model->GetIn(3)->GetAgcThreshold(), 600);
    // A press away from every handle drags nothing.
    const CPoint empty(60, 200);
    dragHandle(&plot, empty, {20});
    EXPECT_EQ(plot.GetRedrawCount(), redraws);
}

TEST_F(DynamicsPlotWindow, CompressorDrags) {
    CCompPlot& plot = compPlot();
    const CPoint thr = handleOf(plot, DynHandle::Threshold);
    dragHandle(&plot, thr, {thr.y + 30, 249});  // under the plot: -40 dBu
    EXPECT_EQ(outputs([](CDSPAudioOutData& c) { return c.GetCompThreshold(); }),
              (V{800, 400, 800, 400, 800, 800, 400, 800}));
    EXPECT_EQ(textOf(&comp, 4601), "-40.0");
    const CPoint low = handleOf(plot, DynHandle::Threshold);
    dragHandle(&plot, low, {1});  // over it: +20 dBu
    EXPECT_EQ(model->GetOut(1)->GetCompThreshold(), 1000);
    // Back in the middle, then the ratio to the threshold's height: the largest code.
    dragHandle(&plot, handleOf(plot, DynHandle::Threshold), {122});
    const int mid = level(plot.GetFrame(), 122) + 400;
    EXPECT_EQ(model->GetOut(1)->GetCompThreshold(), mid);
    const CPoint end = handleOf(plot, DynHandle::Ratio);
    EXPECT_EQ(end.x, 240 - 0);
    dragHandle(&plot, end, {handleOf(plot, DynHandle::Threshold).y + 5});
    EXPECT_EQ(model->GetOut(1)->GetCompRatio(), 191);
    EXPECT_EQ(model->GetOut(6)->GetCompRatio(), 191);
    EXPECT_EQ(textOf(&comp, 4603), "1:20.0");
}

TEST_F(DynamicsPlotWindow, CursorFollowsTheHoveredHandle) {
    EXPECT_EQ(cursorAt(agcPlot(), handleOf(agcPlot(), DynHandle::Threshold)), Qt::SizeBDiagCursor);
    EXPECT_EQ(cursorAt(agcPlot(), handleOf(agcPlot(), DynHandle::Target)), Qt::SizeBDiagCursor);
    EXPECT_EQ(cursorAt(agcPlot(), handleOf(agcPlot(), DynHandle::Ratio)), Qt::SizeVerCursor);
    EXPECT_EQ(cursorAt(agcPlot(), CPoint(60, 200)), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(compPlot(), handleOf(compPlot(), DynHandle::Ratio) - CPoint(1, 0)),
              Qt::SizeVerCursor);
}

// The level labels down the left margin are whole: each ends before the column next to the
// plot's frame (a digit there would run on under the frame) and none covers the border.
TEST_F(DynamicsPlotWindow, LevelLabelsFitInTheLeftMargin) {
    const auto grey = [](QColor c) {
        return c.red() > 40 && std::abs(c.red() - c.green()) < 16 &&
               std::abs(c.green() - c.blue()) < 16;
    };
    for (CDynamicsPlot* plot :
         {static_cast<CDynamicsPlot*>(&agcPlot()), static_cast<CDynamicsPlot*>(&compPlot())}) {
        const QImage img = renderWindowImage(plot);
        const DynPlotFrame& f = plot->GetFrame();
        for (const DynPlotLabel& label : DynPlotLabels(f)) {
            // The bottom row meets the unity line's start; the labels under the plot differ.
            if (label.small || label.y + 16 > f.plot.bottom - 4) continue;
            SCOPED_TRACE(label.text);
            int inside = 0, atFrame = 0;
            for (int y = std::max(label.y, 1); y < label.y + 16; ++y) {
                for (int x = 1; x < f.plot.left - 1; ++x) inside += grey(img.pixelColor(x, y));
                atFrame += grey(img.pixelColor(f.plot.left - 1, y));
                EXPECT_EQ(ctltest::pixel(img, 0, y), RGB(255, 255, 255)) << y;  // the border
            }
            EXPECT_GT(inside, 8);
            EXPECT_EQ(atFrame, 0);
        }
    }
}

TEST_F(DynamicsPlotWindow, PaintShowsGridCurveAndHandles) {
    const QImage img = renderWindowImage(&agcPlot());
    const auto at = [&](int x, int y) { return ctltest::pixel(img, x, y); };
    EXPECT_EQ(at(0, 0), RGB(255, 255, 255));  // border
    EXPECT_EQ(at(5, 120), RGB(0, 0, 0));      // background
    EXPECT_EQ(at(20, 102), RGB(0, 180, 0));   // plot frame
    EXPECT_EQ(at(42, 60), RGB(21, 100, 21));  // grid: x = 20 + int(0.22 x 100)
    EXPECT_EQ(at(60, 55), RGB(21, 100, 21));  // grid: y = 10 + int(0.225 x 200)
    // The handles in their colours at their centres.
    EXPECT_EQ(
        at(handleOf(agcPlot(), DynHandle::Target).x, handleOf(agcPlot(), DynHandle::Target).y),
        RGB(0, 0, 255));
    const CPoint r = handleOf(agcPlot(), DynHandle::Ratio);
    EXPECT_EQ(at(r.x, r.y), RGB(255, 255, 0));
    const CPoint t = handleOf(agcPlot(), DynHandle::Threshold);
    EXPECT_EQ(at(t.x, t.y), RGB(0, 255, 0));
    // The curve in the input's colour, half way from the start to the threshold.
    const COLORREF colour = model->GetIn(3)->GetColor();
    const AgcCurvePoints& p = agcPlot().GetPoints();
    const int mx = static_cast<int>((p.start.X + p.threshold.X) / 2);
    const int my = static_cast<int>((p.start.Y + p.threshold.Y) / 2 + 0.5);
    bool found = false;
    for (int dy = -1; dy <= 1; ++dy) found = found || at(mx, my + dy) == colour;
    EXPECT_TRUE(found);
}

}  // namespace
