/*
 * Maps a channel's level and ratio codes to pixels for drawing, and mouse heights back to codes
 * for dragging. DynPlotFrameOf fixes the plot rectangle and the pixels per code step, and the
 * curve, drag and label functions take their scale from that frame. The drag functions also need
 * the points of the last draw, because a ratio is measured between drawn heights. They compare the
 * result with the stored code, so a drag that changes nothing yields nullopt. Nothing is kept
 * between calls.
 */
#include "dsp/DynamicsPlotMath.h"

#include <algorithm>

#include "model/GlobalDef.h"
#include "platform/sys/Saturate.h"

namespace {

constexpr DynHandle kAgcTopOrder[] = {DynHandle::Threshold, DynHandle::Target, DynHandle::Ratio};
constexpr DynHandle kAgcOrder[] = {DynHandle::Target, DynHandle::Ratio, DynHandle::Threshold};
constexpr DynHandle kCompOrder[] = {DynHandle::Threshold, DynHandle::Ratio};

// Level labels down the left margin, top to bottom, and those under the vertical grid lines
// 1, 2, ..., left to right; the AGC's "0", "+10" and "+20" are nudged to sit centred.
constexpr const char* kAgcLeft[] = {"+20", "+10", " 0",  "-10", "-20", "-30",
                                    "-40", "-50", "-60", "-70", "-80"};
constexpr const char* kAgcBottom[] = {"-70", "-60", "-50", "-40", "-30",
                                      "-20", "-10", "0",   "+10", "+20"};
// Indexed in step with kAgcBottom, so a label added there needs an entry here.
constexpr int kAgcBottomNudge[] = {0, 0, 0, 0, 0, 0, 0, 5, -2, -1};
constexpr const char* kCompLeft[] = {"+20", "+10", " 0", "-10", "-20", "-30", "-40"};
constexpr const char* kCompBottom[] = {"-30", "-20", "-10", "0", "+10", "+20"};

}  // namespace

// A client of 330 x 225 leaves a plot of 300 x 200; with 1000 units that is 0.3 pixels per code
// across and 0.2 up. A unit count of 0 or less falls back to the AGC's, which keeps the divisions
// valid.
DynPlotFrame DynPlotFrameOf(const CRect& client, int units) {
    DynPlotFrame f;
    f.client = client;
    f.plot = CRect(client.left + 20, client.top + 10, client.right - 10, client.bottom - 15);
    f.units = units > 0 ? units : kAgcPlotUnits;
    f.xs = static_cast<double>(f.plot.Width()) / f.units;
    f.ys = static_cast<double>(f.plot.Height()) / f.units;
    return f;
}

// Code 1 gives 1.0, code 11 gives 2.0 and code 191 gives 20.0. Codes of -9 and below give 1.0, so
// callers can divide by the result.
float RatioSlope(int ratioCode) {
    const float k = static_cast<float>(ratioCode + 9) / 10.0f;
    return k > 0.0f ? k : 1.0f;
}

AgcCurvePoints AgcCurveOf(const DynPlotFrame& f, int threshold, int target, int ratio) {
    const double L = f.plot.left;
    const double B = f.plot.bottom;
    const float k = RatioSlope(ratio);
    const int span = target - threshold;
    AgcCurvePoints p;
    p.start = {static_cast<float>(L), static_cast<float>(B - 2)};
    p.threshold = {static_cast<float>(L + threshold * f.xs),
                   static_cast<float>(B - threshold * f.ys - 1)};
    p.target = {static_cast<float>(L + target * f.xs), static_cast<float>(B - target * f.ys - 1)};
    // The height is that of level target - span / k. With threshold 400, target 800 and ratio code
    // 11 (k = 2), the span of 400 shrinks to 200 and the point lies at level 600, straight above
    // the threshold point.
    p.ratio = {p.threshold.X,
               static_cast<float>(B - threshold * f.ys - (span - span / k) * f.ys - 1)};
    return p;
}

CompCurvePoints CompCurveOf(const DynPlotFrame& f, int thresholdCode, int ratio) {
    const double L = f.plot.left;
    const double B = f.plot.bottom;
    const float k = RatioSlope(ratio);
    const int t = thresholdCode - kCompThresholdBase;
    const int span = kCompPlotUnits - t;
    CompCurvePoints p;
    p.threshold = {static_cast<float>(L + t * f.xs), static_cast<float>(B - t * f.ys - 1)};
    // Measured down from the top edge: threshold code 700 gives t = 300 and span 300, so k = 2
    // puts the end 150 steps below the top, at level 450.
    p.end = {static_cast<float>(f.plot.right),
             static_cast<float>(f.plot.top + (span - span / k) * f.ys - 1)};
    return p;
}

CRect DynHandleRect(PointF at) {
    const int left = SaturatingTrunc(at.X - 3.0);
    const int top = SaturatingTrunc(at.Y - 3.0);
    return CRect(left, top, left + kDynHandleSize, top + kDynHandleSize);
}

// The right and bottom edges are outside, so a rectangle of zero size is never hit.
bool DynHandleHit(const CRect& handle, CPoint p) {
    return p.x >= handle.left && p.x < handle.left + handle.Width() && p.y >= handle.top &&
           p.y < handle.top + handle.Height();
}

// The span views a constant array, so it stays valid after the call.
std::span<const DynHandle> AgcHitOrder(int thresholdCode) {
    if (thresholdCode == kAgcPlotUnits) return kAgcTopOrder;
    return kAgcOrder;
}

std::span<const DynHandle> CompHitOrder() {
    return kCompOrder;
}

std::optional<int> DynLevelFromY(const DynPlotFrame& f, int y) {
    if (f.ys <= 0.0) return std::nullopt;
    // With the bottom at 210 and ys = 0.2, a mouse at 110 gives code 500. The clamp holds the
    // level at an end while the mouse is dragged beyond the plot.
    return std::clamp(SaturatingTrunc((f.plot.bottom - y) / f.ys), 0, f.units);
}

// The inverse of RatioSlope: num / den is k, and the code is 10k - 9, so 80 over 40 gives 11.
// Clamping after the snap keeps the result in range whatever the snap returns.
int DynRatioFromDrag(float num, float den) {
    if (den <= 0.0f) den = 1.0f;
    const int v = SaturatingTrunc(static_cast<double>(num) / den * 10.0 - 9.0);
    return std::clamp(SnapRatioCode(v), kMinRatioCode, kMaxRatioCode);
}

namespace {

// The drag's code, or nothing when it is the stored one (or the drag gives none).
std::optional<int> changed(std::optional<int> v, int stored) {
    if (!v || *v == stored) return std::nullopt;
    return v;
}

}  // namespace

std::optional<int> AgcDragCode(const DynPlotFrame& f, const AgcCodes& codes,
                               const AgcCurvePoints& drawn, DynHandle handle, int y) {
    const std::optional<int> level = DynLevelFromY(f, y);
    switch (handle) {
        case DynHandle::Threshold:
            if (!level) return std::nullopt;
            // The threshold stops at the target, so a drag to 700 with the target at 600 stores
            // 600. The Target case mirrors this, and together they keep threshold <= target.
            return changed(std::min(*level, codes.target), codes.threshold);
        case DynHandle::Target:
            if (!level) return std::nullopt;
            return changed(std::max(*level, codes.threshold), codes.target);
        case DynHandle::Ratio:
            // The numerator is the drawn span from threshold to target, the denominator the
            // mouse's distance below the target, which is span / k in pixels. With a span of 80
            // pixels, a mouse 40 below the target gives k = 2. At or above the target the
            // denominator counts as one pixel.
            return changed(DynRatioFromDrag(drawn.threshold.Y - drawn.target.Y,
                                            static_cast<float>(y) - drawn.target.Y),
                           codes.ratio);
        case DynHandle::None:
            break;
    }
    return std::nullopt;
}

std::optional<int> CompDragCode(const DynPlotFrame& f, const CompCodes& codes,
                                const CompCurvePoints& drawn, DynHandle handle, int y) {
    switch (handle) {
        case DynHandle::Threshold: {
            const std::optional<int> level = DynLevelFromY(f, y);
            if (!level) return std::nullopt;
            return changed(*level + kCompThresholdBase, codes.threshold);
        }
        case DynHandle::Ratio:
            // Compares the full rise from threshold to plot top with the rise to the mouse: 150
            // pixels over 75 gives k = 2, code 11. A mouse at or below the threshold point has no
            // positive rise, which counts as one pixel.
            return changed(DynRatioFromDrag(drawn.threshold.Y - static_cast<float>(f.plot.top),
                                            drawn.threshold.Y - static_cast<float>(y)),
                           codes.ratio);
        case DynHandle::Target:
        case DynHandle::None:
            break;
    }
    return std::nullopt;
}

std::vector<DynPlotLabel> DynPlotLabels(const DynPlotFrame& f) {
    const bool agc = f.units == kAgcPlotUnits;
    const std::span<const char* const> left =
        agc ? std::span<const char* const>(kAgcLeft) : std::span<const char* const>(kCompLeft);
    const std::span<const char* const> bottom =
        agc ? std::span<const char* const>(kAgcBottom) : std::span<const char* const>(kCompBottom);
    std::vector<DynPlotLabel> labels;
    labels.reserve(left.size() + bottom.size());
    // One label per 100 codes, starting at the top edge; the 5 pixels raise the text so that it
    // straddles its grid line.
    for (std::size_t k = 0; k < left.size(); ++k)
        labels.push_back({left[k], 2, f.plot.top + SaturatingTrunc(f.ys * 100.0 * k) - 5, false});
    const int under = f.plot.top + SaturatingTrunc(f.ys * f.units);
    for (std::size_t k = 0; k < bottom.size(); ++k) {
        const int nudge = agc ? kAgcBottomNudge[k] : 0;
        // k + 1 skips the plot's left edge, which has no label below it.
        labels.push_back({bottom[k],
                          f.plot.left + SaturatingTrunc(f.xs * 100.0 * (k + 1)) - 6 + nudge, under,
                          true});
    }
    return labels;
}
