// Where the response display draws its grid and how it aligns the handle numbers, checked
// against positions worked out here from the plot mapping: three decades of width / 3 pixels
// (whole pixels per decade) from 20 Hz, starting 35 pixels into the control.
#include <gtest/gtest.h>

#include <cmath>

#include "dsp/CurveLayout.h"
#include "platform/gdi/GdiTypes.h"

namespace {

// The grid's frequencies as the axis reads: 20..100 in tens, 200..1000 in hundreds,
// 2000..10000 in thousands.
std::vector<int> GridFrequencies() {
    std::vector<int> f;
    for (int hz = 20; hz <= 100; hz += 10) f.push_back(hz);
    for (int hz = 200; hz <= 1000; hz += 100) f.push_back(hz);
    for (int hz = 2000; hz <= 10000; hz += 1000) f.push_back(hz);
    return f;
}

int ExpectedGridX(int hz, int plotWidth) {
    const int decade = plotWidth / 3;
    return static_cast<int>(decade * std::log10(hz / 20.0) + 35.0);
}

TEST(CurveLayout, PlotLeavesTheMarginsAndNeverTurnsNegative) {
    EXPECT_EQ(CurvePlotRect(CRect(0, 0, 836, 304)), CRect(35, 10, 826, 284));
    EXPECT_EQ(CurvePlotRect(CRect(0, 0, 30, 20)), CRect(35, 10, 35, 10));
}

TEST(CurveLayout, GridLinesAtTheirFrequencies) {
    const std::vector<int> hz = GridFrequencies();
    ASSERT_EQ(hz.size(), static_cast<size_t>(kCurveGridCount));
    for (int width : {791, 600, 301, 2}) {
        SCOPED_TRACE(width);
        const auto x = CurveGridX(width);
        for (int i = 0; i < kCurveGridCount; ++i) {
            EXPECT_EQ(CurveGridFrequency(i), hz[i]) << i;
            EXPECT_EQ(x[i], ExpectedGridX(hz[i], width)) << hz[i] << " Hz";
        }
    }
    // The editor's plot, 263 pixels a decade: 100 Hz at 35 + 263 log10(5), 1 kHz at
    // 35 + 263 log10(50), 10 kHz at 35 + 263 log10(500).
    const auto x = CurveGridX(791);
    EXPECT_EQ(x[0], 35);
    EXPECT_EQ(x[8], 218);
    EXPECT_EQ(x[17], 481);
    EXPECT_EQ(x[26], 744);
}

TEST(CurveLayout, DecibelLinesEveryTenDecibels) {
    const CRect plot(35, 10, 826, 284);  // 274 high: 34.25 pixels per 10 dB
    const int expected[] = {44, 78, 112, 147, 181, 215, 249, 284};
    for (int k = 1; k <= kCurveDbLineCount; ++k) EXPECT_EQ(CurveDbLineY(plot, k), expected[k - 1]);
}

TEST(CurveLayout, AxisLabelsBesideTheirLines) {
    const CRect client(0, 0, 836, 304);
    const CRect plot = CurvePlotRect(client);
    const auto x = CurveGridX(plot.Width());
    const auto labels = CurveAxisLabels(client, plot, x);
    struct Want {
        const char* text;
        int x, y;
    };
    // 274 / 8 = 34 whole pixels per label step; the frequency row one pixel under the plot.
    const Want want[] = {
        {"+40", 6, 5},   {"+30", 6, 37},    {"0dB", 6, 139},  {"-30", 6, 241},   {"-40", 6, 274},
        {"20", 30, 285}, {"100", 210, 285}, {"1K", 476, 285}, {"10K", 736, 285}, {"20K", 810, 285},
    };
    for (const Want& w : want) {
        SCOPED_TRACE(w.text);
        bool found = false;
        for (const CurveAxisLabel& l : labels) {
            if (std::string(l.text) != w.text) continue;
            found = true;
            EXPECT_EQ(l.x, w.x);
            EXPECT_EQ(l.y, w.y);
        }
        EXPECT_TRUE(found);
    }
}

TEST(CurveLayout, HandleNumberAlignment) {
    const CRect plot(35, 10, 826, 284);
    struct Case {
        const char* name;
        CRect handle;
        int index;
        UINT align;
    };
    const Case cases[] = {
        {"middle of the plot", CRect(300, 139, 316, 155), 120, DT_CENTER},
        {"index 0 at the left edge", CRect(27, 139, 43, 155), 0, DT_RIGHT},
        {"index 240", CRect(816, 139, 832, 155), 240, DT_LEFT},
        {"handle reaching the right edge", CRect(812, 139, 828, 155), 238, DT_LEFT},
        {"handle ending on the right edge", CRect(810, 139, 826, 155), 237, DT_LEFT},
        {"just inside the right edge", CRect(809, 139, 825, 155), 236, DT_CENTER},
        {"index 1 near the left edge", CRect(28, 139, 44, 155), 1, DT_CENTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CurveHandleLabelAlign(c.handle, plot, c.index), c.align);
    }
}

TEST(CurveLayout, AreaBoundsReachOnePixelPastTheOutline) {
    const POINT outline[] = {{100, 147}, {120, 90}, {140, 147}, {130, 150}};
    EXPECT_EQ(CurveAreaBounds(outline), CRect(99, 89, 141, 151));
    const POINT one[] = {{5, 7}};
    EXPECT_EQ(CurveAreaBounds(one), CRect(4, 6, 6, 8));
    EXPECT_TRUE(CurveAreaBounds({}).IsRectEmpty());
}

}  // namespace
