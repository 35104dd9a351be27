// The arithmetic of the two dynamics transfer plots (the AGC plot of an input, the compressor
// plot of an output): where the plot lies in the control, where the curve points and their
// handles are for a channel's codes, which handle the mouse is over, and which code a drag to
// a mouse height gives. Plain functions of sizes and codes, so tests check them without a
// window.
//
// Both axes of a plot span `units` code steps: 1000 for the AGC (code c is c x 0.1 - 80 dBu),
// 600 for the compressor (threshold code c in 400..1000 is drawn as c - 400). A ratio code r
// gives the slope factor k = (r + 9) / 10.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/Graphics.h"
#include "platform/sys/Types.h"

constexpr int kAgcPlotUnits = 1000;
constexpr int kCompPlotUnits = 600;
constexpr int kCompThresholdBase = 400;  // the compressor's lowest threshold code
constexpr int kMinRatioCode = 1;
constexpr int kMaxRatioCode = 191;
constexpr int kDynHandleSize = 6;

// The handles a plot can have. The compressor's ratio handle sits at its curve's end point.
enum class DynHandle { None, Threshold, Target, Ratio };

struct DynPlotFrame {
    CRect client;
    CRect plot;  // client less 20 px left, 10 top, 10 right, 15 bottom
    int units = kAgcPlotUnits;
    double xs = 0.0;  // pixels per code step across
    double ys = 0.0;  // and up
};

DynPlotFrame DynPlotFrameOf(const CRect& client, int units);

// k = (code + 9) / 10 as a float; a code that would give no slope (k <= 0) counts as 1:1.
float RatioSlope(int ratioCode);

// The points of the last draw, in client coordinates.
struct AgcCurvePoints {
    PointF start;      // (L, B - 2)
    PointF threshold;  // the threshold level on the unity line
    PointF ratio;      // what the AGC gives at the threshold input: tgt - (tgt - thr) / k
    PointF target;     // the target level on the unity line
};
AgcCurvePoints AgcCurveOf(const DynPlotFrame& f, int threshold, int target, int ratio);

struct CompCurvePoints {
    PointF threshold;  // on the unity line
    PointF end;        // at the plot's right edge: t + (600 - t) / k
};
CompCurvePoints CompCurveOf(const DynPlotFrame& f, int thresholdCode, int ratio);

// The 6 x 6 handle drawn around a point: left and top cut toward zero from x - 3, y - 3.
CRect DynHandleRect(PointF at);
// The point is inside: x in [left, left + 6), y in [top, top + 6).
bool DynHandleHit(const CRect& handle, CPoint p);

// The order in which the handles are hit-tested. The AGC tries the threshold first only
// while the threshold code is 1000 (where all three coincide at the top, the threshold is the
// one that can move); otherwise target, ratio, threshold. The compressor: threshold, ratio.
std::span<const DynHandle> AgcHitOrder(int thresholdCode);
std::span<const DynHandle> CompHitOrder();

// The level code of a mouse height: trunc((B - y) / ys) clamped to 0..units. nullopt while
// the plot has no height.
std::optional<int> DynLevelFromY(const DynPlotFrame& f, int y);

// A ratio code from a drag: den <= 0 counts as 1; trunc(num / den x 10 - 9), snapped to the
// codes the plots allow (SnapRatioCode), clamped to 1..191.
int DynRatioFromDrag(float num, float den);

// The code a drag of `handle` to mouse height y gives, from the codes the channel holds and
// the points of the last draw; nullopt when the drag leaves the stored code as it is (or the
// handle is not the plot's).
struct AgcCodes {
    int threshold = 0;
    int target = 0;
    int ratio = 1;
};
std::optional<int> AgcDragCode(const DynPlotFrame& f, const AgcCodes& codes,
                               const AgcCurvePoints& drawn, DynHandle handle, int y);
struct CompCodes {
    int threshold = kCompThresholdBase;
    int ratio = 1;
};
std::optional<int> CompDragCode(const DynPlotFrame& f, const CompCodes& codes,
                                const CompCurvePoints& drawn, DynHandle handle, int y);

// A text of the plot's scales at its top-left corner, in the 14-px (left) or 12-px (bottom)
// font.
struct DynPlotLabel {
    const char* text = "";
    int x = 0;
    int y = 0;
    bool small = false;
};
// The level labels down the left margin ("+20" at the top), then those under the plot.
std::vector<DynPlotLabel> DynPlotLabels(const DynPlotFrame& f);
