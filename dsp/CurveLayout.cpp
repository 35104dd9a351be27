/*
 * Computes pixel positions for the frequency-response display from sizes alone, with no state
 * between calls. CurvePlotRect comes first: its rectangle feeds the decibel lines, the labels and
 * the handle alignment. CurveGridX turns the grid frequencies into x positions, which
 * CurveAxisLabels reuses so that its texts stay with their lines.
 */
#include "dsp/CurveLayout.h"

#include <algorithm>

#include "model/Filter.h"
#include "model/GlobalDef.h"
#include "platform/gdi/GdiTypes.h"

namespace {

constexpr int kRightMargin = 10;
constexpr int kBottomMargin = 20;

}  // namespace

CRect CurvePlotRect(const CRect& client) {
    const int left = client.left + CFilter::kPlotLeft;
    const int top = client.top + CFilter::kPlotTop;
    // The maximum stops the right and bottom edges from passing the left and top ones. A client
    // from 0 to 30 gives left 35 and right 35, so the width is 0, not -15.
    return CRect(left, top, std::max(left, client.right - kRightMargin),
                 std::max(top, client.bottom - kBottomMargin));
}

int CurveGridFrequency(int i) {
    // Three runs join without a gap: i = 8 gives 100, 9 gives 200, 17 gives 1000, 18 gives 2000
    // and 26 gives 10000.
    if (i < 9) return 20 + 10 * i;
    if (i < 18) return 100 * i - 700;
    return 1000 * i - 16000;
}

std::array<int, kCurveGridCount> CurveGridX(int plotWidth) {
    std::array<int, kCurveGridCount> x{};
    for (int i = 0; i < kCurveGridCount; ++i)
        x[i] = static_cast<int>(FrequencyToX(CurveGridFrequency(i), plotWidth) +
                                static_cast<float>(CFilter::kPlotLeft));
    return x;
}

int CurveDbLineY(const CRect& plot, int k) {
    return plot.top + static_cast<int>(k * plot.Height() / 8.0);
}

std::array<CurveAxisLabel, kCurveAxisLabelCount> CurveAxisLabels(
    const CRect& client, const CRect& plot, const std::array<int, kCurveGridCount>& gridX) {
    static constexpr const char* kDb[kCurveDbLineCount + 1] = {"+40", "+30", "+20", "+10", "0dB",
                                                               "-10", "-20", "-30", "-40"};
    std::array<CurveAxisLabel, kCurveAxisLabelCount> labels{};
    const int h = plot.Height();
    labels[0] = {kDb[0], 6, client.top + 5};
    for (int k = 1; k < kCurveDbLineCount; ++k) labels[k] = {kDb[k], 6, k * (h / 8) + 3};
    labels[8] = {kDb[8], 6, h};

    const int y = plot.bottom + 1;
    struct Tick {
        const char* text;
        int line;  // grid line, or -1 for the plot's right edge
        int shift;
    };
    // The line numbers are indices into CurveGridFrequency, such as 12 for 500 Hz. The grid ends
    // at 10 kHz, so 20K has no line.
    static constexpr Tick kTicks[] = {{"20", 0, 5},   {"50", 3, 5},   {"100", 8, 8}, {"200", 9, 8},
                                      {"500", 12, 8}, {"1K", 17, 5},  {"2K", 18, 5}, {"5K", 21, 5},
                                      {"10K", 26, 8}, {"20K", -1, 16}};
    // Continues after the nine decibel labels, so the ten ticks fill entries 9 to 18.
    int n = kCurveDbLineCount + 1;
    for (const Tick& t : kTicks) {
        const int at = t.line < 0 ? plot.right : gridX[t.line];
        labels[n++] = {t.text, at - t.shift, y};
    }
    return labels;
}

CRect CurveAreaBounds(std::span<const POINT> outline) {
    if (outline.empty()) return CRect();
    // Starts from the first point, because an all-zero start would stretch the box to the origin.
    CRect r(outline[0].x, outline[0].y, outline[0].x, outline[0].y);
    for (const POINT& p : outline) {
        r.left = std::min(r.left, p.x);
        r.top = std::min(r.top, p.y);
        r.right = std::max(r.right, p.x);
        r.bottom = std::max(r.bottom, p.y);
    }
    r.InflateRect(1, 1);
    return r;
}

UINT CurveHandleLabelAlign(const CRect& handle, const CRect& plot, int freqIndex) {
    // The edge test comes first, so a handle touching the right edge gets DT_LEFT even at index 0.
    if (handle.right >= plot.right) return DT_LEFT;
    if (freqIndex == 0) return DT_RIGHT;
    if (freqIndex >= kMaxFrequencyIndex) return DT_LEFT;
    return DT_CENTER;
}
