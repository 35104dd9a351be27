// The arithmetic of the AGC and compressor plots against an evaluator written here from the
// plots' rules: the plot inside a 250 x 250 control, the curve points for a channel's codes,
// the handle rectangles and their hit test, the hit order, and the codes drags give.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "dsp/DynamicsPlotMath.h"

namespace {

// The control as the editors have it: 250 x 250, so the plot is (20, 10) .. (240, 235).
const CRect kClient(0, 0, 250, 250);
constexpr double L = 20, T = 10, R = 240, B = 235;

struct Expected {
    double x;
    double y;
};

// ---- the evaluator ----

double agcXs() {
    return (R - L) / 1000.0;
}
double agcYs() {
    return (B - T) / 1000.0;
}
double compXs() {
    return (R - L) / 600.0;
}
double compYs() {
    return (B - T) / 600.0;
}
double slope(int ratio) {
    return (ratio + 9) / 10.0;
}

// A level code on the unity line of a plot with scales xs, ys.
Expected onUnity(double code, double xs, double ys) {
    return {L + code * xs, B - code * ys - 1};
}

// The AGC's output at the threshold input: tgt - (tgt - thr) / k.
Expected agcRatioPoint(int thr, int tgt, int ratio) {
    const double out = tgt - (tgt - thr) / slope(ratio);
    return {L + thr * agcXs(), B - out * agcYs() - 1};
}

// The compressor's output at the top input: t + (600 - t) / k.
Expected compEndPoint(int thrCode, int ratio) {
    const double t = thrCode - 400;
    const double out = t + (600 - t) / slope(ratio);
    return {R, B - out * compYs() - 1};
}

int snap(int code) {
    if (code <= 11) return code;
    if ((code - 1) % 10 != 5) code = code / 10 * 10 + 6;
    return code > 191 ? 191 : code;
}

int ratioCode(double num, double den) {
    if (den <= 0) den = 1;
    const int v = snap(static_cast<int>(num / den * 10 - 9));
    return v < 1 ? 1 : (v > 191 ? 191 : v);
}

int level(int y, int units) {
    const int v = static_cast<int>((B - y) / ((B - T) / units));
    return v < 0 ? 0 : (v > units ? units : v);
}

void expectAt(PointF got, Expected want, const char* what) {
    EXPECT_NEAR(got.X, want.x, 1e-3) << what;
    EXPECT_NEAR(got.Y, want.y, 1e-3) << what;
}

bool allowedRatio(int code) {
    return (code >= 1 && code <= 11) || code == 191 || (code > 11 && code % 10 == 6);
}

// ---- the tests ----

TEST(DynamicsPlotMath, FrameInsideTheControl) {
    const DynPlotFrame agc = DynPlotFrameOf(kClient, kAgcPlotUnits);
    EXPECT_EQ(agc.plot, CRect(20, 10, 240, 235));
    EXPECT_DOUBLE_EQ(agc.xs, 0.22);
    EXPECT_DOUBLE_EQ(agc.ys, 0.225);
    const DynPlotFrame comp = DynPlotFrameOf(kClient, kCompPlotUnits);
    EXPECT_EQ(comp.plot, agc.plot);
    EXPECT_DOUBLE_EQ(comp.xs, 220.0 / 600);
    EXPECT_DOUBLE_EQ(comp.ys, 0.375);
}

TEST(DynamicsPlotMath, AgcPoints) {
    const DynPlotFrame f = DynPlotFrameOf(kClient, kAgcPlotUnits);
    const struct {
        int thr, tgt, ratio;
    } cases[] = {{600, 700, 10}, {0, 1000, 191}, {250, 900, 16}, {500, 500, 40}, {999, 1000, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thr << "/" << c.tgt << "/" << c.ratio);
        const AgcCurvePoints p = AgcCurveOf(f, c.thr, c.tgt, c.ratio);
        expectAt(p.start, {L, B - 2}, "start");
        expectAt(p.threshold, onUnity(c.thr, agcXs(), agcYs()), "threshold");
        expectAt(p.target, onUnity(c.tgt, agcXs(), agcYs()), "target");
        expectAt(p.ratio, agcRatioPoint(c.thr, c.tgt, c.ratio), "ratio");
    }
    // The factory setting by hand: -20 dBu, -10 dBu, 1:1.9.
    const AgcCurvePoints p = AgcCurveOf(f, 600, 700, 10);
    expectAt(p.threshold, {152, 99}, "threshold by hand");
    expectAt(p.target, {174, 76.5}, "target by hand");
    EXPECT_NEAR(p.ratio.Y, 99 - (100 - 100 / 1.9) * 0.225, 1e-3);
}

TEST(DynamicsPlotMath, RatioOneRunsAlongTheUnityLine) {
    const DynPlotFrame agc = DynPlotFrameOf(kClient, kAgcPlotUnits);
    const AgcCurvePoints p = AgcCurveOf(agc, 300, 800, 1);
    EXPECT_EQ(p.ratio.X, p.threshold.X);
    EXPECT_EQ(p.ratio.Y, p.threshold.Y);
    // The compressor's curve ends at the top right corner, one pixel above the plot.
    const DynPlotFrame comp = DynPlotFrameOf(kClient, kCompPlotUnits);
    for (int thr : {400, 700, 1000}) {
        const CompCurvePoints c = CompCurveOf(comp, thr, 1);
        expectAt(c.end, {R, T - 1}, "end");
    }
}

TEST(DynamicsPlotMath, CompPoints) {
    const DynPlotFrame f = DynPlotFrameOf(kClient, kCompPlotUnits);
    const struct { int thr, ratio; } cases[] = {{800, 16}, {400, 191}, {1000, 10}, {550, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thr << "/" << c.ratio);
        const CompCurvePoints p = CompCurveOf(f, c.thr, c.ratio);
        expectAt(p.threshold, onUnity(c.thr - 400, compXs(), compYs()), "threshold");
        expectAt(p.end, compEndPoint(c.thr, c.ratio), "end");
    }
    // 0 dBu at 1:2.5 by hand: +8 dBu at the top input, 120 code steps below the top.
    expectAt(CompCurveOf(f, 800, 16).end, {240, 10 + 120 * 0.375 - 1}, "end by hand");
}

TEST(DynamicsPlotMath, HandleRectanglesAndTheirHits) {
    const CRect r = DynHandleRect({152.0f, 99.5f});
    EXPECT_EQ(r, CRect(149, 96, 155, 102));
    // Left and top cut toward zero, also left of the origin.
    EXPECT_EQ(DynHandleRect({1.5f, 2.9f}), CRect(-1, 0, 5, 6));
    const struct {
        CPoint p;
        bool hit;
    } cases[] = {{{149, 96}, true},   {{154, 101}, true}, {{155, 96}, false},
                 {{149, 102}, false}, {{148, 99}, false}, {{152, 95}, false}};
    for (const auto& c : cases) EXPECT_EQ(DynHandleHit(r, c.p), c.hit) << c.p.x << "," << c.p.y;
    EXPECT_FALSE(DynHandleHit(CRect(), CPoint(0, 0)));  // a handle not drawn
}

TEST(DynamicsPlotMath, HitOrders) {
    const auto order = [](std::span<const DynHandle> s) {
        return std::vector<DynHandle>(s.begin(), s.end());
    };
    using H = DynHandle;
    EXPECT_EQ(order(AgcHitOrder(1000)), (std::vector<H>{H::Threshold, H::Target, H::Ratio}));
    for (int thr : {0, 600, 999})
        EXPECT_EQ(order(AgcHitOrder(thr)), (std::vector<H>{H::Target, H::Ratio, H::Threshold}));
    EXPECT_EQ(order(CompHitOrder()), (std::vector<H>{H::Threshold, H::Ratio}));
}

TEST(DynamicsPlotMath, LevelsFromTheMouseHeight) {
    const DynPlotFrame agc = DynPlotFrameOf(kClient, kAgcPlotUnits);
    const DynPlotFrame comp = DynPlotFrameOf(kClient, kCompPlotUnits);
    for (int y = -20; y <= 270; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(DynLevelFromY(agc, y), level(y, 1000));
        EXPECT_EQ(DynLevelFromY(comp, y), level(y, 600));
    }
    // Below the plot 0, above it the top.
    EXPECT_EQ(DynLevelFromY(agc, 236), 0);
    EXPECT_EQ(DynLevelFromY(agc, 9), 1000);
    EXPECT_EQ(DynLevelFromY(agc, 100), level(100, 1000));
    // A plot without height gives nothing.
    EXPECT_EQ(DynLevelFromY(DynPlotFrameOf(CRect(0, 0, 40, 25), kAgcPlotUnits), 5), std::nullopt);
}

TEST(DynamicsPlotMath, RatioFromADrag) {
    const struct {
        float num, den;
        int code;
    } cases[] = {
        {20, 0, 191},   // at the height of the other point: 1 px
        {20, -5, 191},  // beyond it: 1 px
        {20, 20, 1},   {20, 10, 11}, {20, 8, 16},   {20, 7, 16},
        {0, 5, 1},     {30, 1, 191}, {150, 40, 26}, {100, 12.5f, 76},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DynRatioFromDrag(c.num, c.den), c.code) << c.num << "/" << c.den;
        EXPECT_EQ(DynRatioFromDrag(c.num, c.den), ratioCode(c.num, c.den));
    }
}

TEST(DynamicsPlotMath, AgcDragsKeepTheOrderAndGiveOnlyPlotRatios) {
    const DynPlotFrame f = DynPlotFrameOf(kClient, kAgcPlotUnits);
    const AgcCodes codes{400, 750, 10};
    const AgcCurvePoints drawn = AgcCurveOf(f, codes.threshold, codes.target, codes.ratio);
    std::set<int> ratios;
    for (int y = -10; y <= 260; ++y) {
        SCOPED_TRACE(y);
        const std::optional<int> thr = AgcDragCode(f, codes, drawn, DynHandle::Threshold, y);
        const std::optional<int> tgt = AgcDragCode(f, codes, drawn, DynHandle::Target, y);
        const std::optional<int> ratio = AgcDragCode(f, codes, drawn, DynHandle::Ratio, y);
        // The threshold stops at the target, the target at the threshold.
        const int wantThr = std::min(level(y, 1000), codes.target);
        const int wantTgt = std::max(level(y, 1000), codes.threshold);
        EXPECT_EQ(thr.value_or(codes.threshold), wantThr);
        EXPECT_EQ(tgt.value_or(codes.target), wantTgt);
        // Unchanged values store nothing.
        EXPECT_EQ(thr.has_value(), wantThr != codes.threshold);
        EXPECT_EQ(tgt.has_value(), wantTgt != codes.target);
        const int wantRatio = ratioCode(drawn.threshold.Y - drawn.target.Y, y - drawn.target.Y);
        EXPECT_EQ(ratio.value_or(codes.ratio), wantRatio);
        EXPECT_EQ(ratio.has_value(), wantRatio != codes.ratio);
        ratios.insert(ratio.value_or(codes.ratio));
    }
    for (int r : ratios) EXPECT_TRUE(allowedRatio(r)) << r;
    // The sweep reaches both ends: at and above the target's height counts as 1 px.
    EXPECT_TRUE(ratios.count(1));
    EXPECT_TRUE(ratios.count(191));
    EXPECT_EQ(AgcDragCode(f, codes, drawn, DynHandle::None, 100), std::nullopt);
}

TEST(DynamicsPlotMath, CompDrags) {
    const DynPlotFrame f = DynPlotFrameOf(kClient, kCompPlotUnits);
    const CompCodes codes{700, 16};
    const CompCurvePoints drawn = CompCurveOf(f, codes.threshold, codes.ratio);
    std::set<int> ratios;
    for (int y = -10; y <= 260; ++y) {
        SCOPED_TRACE(y);
        const int wantThr = level(y, 600) + 400;
        EXPECT_EQ(CompDragCode(f, codes, drawn, DynHandle::Threshold, y).value_or(codes.threshold),
                  wantThr);
        const int wantRatio = ratioCode(drawn.threshold.Y - T, drawn.threshold.Y - y);
        const std::optional<int> ratio = CompDragCode(f, codes, drawn, DynHandle::Ratio, y);
        EXPECT_EQ(ratio.value_or(codes.ratio), wantRatio);
        EXPECT_EQ(ratio.has_value(), wantRatio != codes.ratio);
        ratios.insert(ratio.value_or(codes.ratio));
    }
    for (int r : ratios) EXPECT_TRUE(allowedRatio(r)) << r;
    EXPECT_TRUE(ratios.count(191));  // at or below the threshold's height
    // Below the plot the lowest threshold, above it the highest.
    EXPECT_EQ(CompDragCode(f, codes, drawn, DynHandle::Threshold, 240), 400);
    EXPECT_EQ(CompDragCode(f, codes, drawn, DynHandle::Threshold, 0), 1000);
    EXPECT_EQ(CompDragCode(f, codes, drawn, DynHandle::Target, 100), std::nullopt);
}

TEST(DynamicsPlotMath, ScaleLabels) {
    const DynPlotFrame agc = DynPlotFrameOf(kClient, kAgcPlotUnits);
    const std::vector<DynPlotLabel> a = DynPlotLabels(agc);
    ASSERT_EQ(a.size(), 21u);
    EXPECT_STREQ(a[0].text, "+20");
    EXPECT_EQ(a[0].x, 2);
    EXPECT_EQ(a[0].y, 10 - 5);
    EXPECT_STREQ(a[10].text, "-80");
    EXPECT_EQ(a[10].y, 10 + static_cast<int>(0.225 * 1000) - 5);
    // Under the plot: "-70" at the first grid line, "0" 5 px right of its place.
    EXPECT_STREQ(a[11].text, "-70");
    EXPECT_EQ(a[11].x, 20 + static_cast<int>(0.22 * 100) - 6);
    EXPECT_EQ(a[11].y, 235);
    EXPECT_TRUE(a[11].small);
    EXPECT_STREQ(a[18].text, "0");
    EXPECT_EQ(a[18].x, 20 + static_cast<int>(0.22 * 800) - 6 + 5);
    const std::vector<DynPlotLabel> c = DynPlotLabels(DynPlotFrameOf(kClient, kCompPlotUnits));
    ASSERT_EQ(c.size(), 13u);
    EXPECT_STREQ(c[6].text, "-40");
    EXPECT_STREQ(c[12].text, "+20");
    EXPECT_EQ(c[12].x, 20 + static_cast<int>(220.0 / 600 * 100 * 6) - 6);
}

}  // namespace
