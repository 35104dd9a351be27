// Where the frequency-response display puts things: the plot inside the control, the grid,
// the axis labels and the alignment of a handle's number. Plain functions of sizes, so that
// tests check the layout without a window.
#pragma once

#include <array>
#include <span>

#include "platform/sys/Types.h"

constexpr int kCurveGridCount = 27;       // 20, 30, ..., 100, 200, ..., 1000, 2000, ..., 10000 Hz
constexpr int kCurveDbLineCount = 8;      // every 10 dB below +40
constexpr int kCurveAxisLabelCount = 19;  // nine decibel and ten frequency labels

// The plot: the client rectangle less 35 pixels on the left, 10 on the top and right and 20 at
// the bottom. A client too small for that gives an empty plot at the margins, never a
// negative size.
CRect CurvePlotRect(const CRect& client);

// Frequency of grid line i = 0..26 in Hz.
int CurveGridFrequency(int i);

// x of every grid line in client coordinates, for a plot plotWidth pixels wide that starts at
// the display's left margin.
std::array<int, kCurveGridCount> CurveGridX(int plotWidth);

// y of the horizontal grid line k = 1..8 (10 dB apart, k = 8 on the plot's bottom edge).
int CurveDbLineY(const CRect& plot, int k);

struct CurveAxisLabel {
    const char* text = "";
    int x = 0;  // top-left of the text
    int y = 0;
};

// "+40" .. "-40" down the left margin, then "20" .. "20K" under the plot.
std::array<CurveAxisLabel, kCurveAxisLabelCount> CurveAxisLabels(
    const CRect& client, const CRect& plot, const std::array<int, kCurveGridCount>& gridX);

// Every pixel a filter's area outline can cover, edges included: the bounding box of its
// points, one pixel wider on every side. Empty outline: an empty rectangle.
CRect CurveAreaBounds(std::span<const POINT> outline);

// Horizontal alignment (DT_LEFT, DT_RIGHT or DT_CENTER) of a filter's number in its point
// handle: left when the handle reaches the plot's right edge, else right at frequency index 0
// and left at 240 and above (so the number stays on the plot), centred otherwise.
UINT CurveHandleLabelAlign(const CRect& handle, const CRect& plot, int freqIndex);
