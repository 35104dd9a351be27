// Frequency and Q tables, lookups and plot mappings.
#include <gtest/gtest.h>

#include <cmath>

#include "model/GlobalDef.h"

// Entries are compared with exact equality, so the grid has to hold these literal values and not
// computed ones. The size check is an ASSERT because the loops below index up to 240 and must not
// run on a shorter table.
TEST(GlobalDefTables, FrequencyGridShape) {
    ASSERT_EQ(FrequencyGrid.size(), 241u);
    EXPECT_EQ(FrequencyGrid[0], 19.7);
    EXPECT_EQ(FrequencyGrid[3], 21.5);
    EXPECT_EQ(FrequencyGrid[76], 179.0);  // the progression would give 177
    EXPECT_EQ(FrequencyGrid[99], 344.0);
    EXPECT_EQ(FrequencyGrid[120], 630.0);
    EXPECT_EQ(FrequencyGrid[135], 972.0);
    EXPECT_EQ(FrequencyGrid[240], 20000.0);
    for (int i = 1; i < 241; ++i) EXPECT_LT(FrequencyGrid[i - 1], FrequencyGrid[i]) << i;
    // Octaves of 1000 Hz from index 136 on, 24 steps apart.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(FrequencyGrid[136 + 24 * k], 1000.0 * (1 << k)) << k;
    // Every step is roughly 1/24 octave; a typo of a digit would break this.
    for (int i = 1; i < 241; ++i) {
        // The ratio of two neighbours, expressed in 1/24 octaves. From 19.7 to 20.3 this gives
        // about 1.04, well inside the limits that leave room for rounded frequencies.
        const double steps = 24.0 * std::log2(FrequencyGrid[i] / FrequencyGrid[i - 1]);
        EXPECT_GT(steps, 0.55) << i;
        EXPECT_LT(steps, 1.6) << i;
    }
    // Checks drift against the start of the grid, which the neighbour check cannot see. Index 76
    // has an ideal of about 176.9 Hz, so the stored 179 is 1.2 percent off and still within 1.3.
    for (int i = 0; i <= 135; ++i) {
        const double ideal = 19.7 * std::pow(2.0, i / 24.0);
        EXPECT_NEAR(FrequencyGrid[i] / ideal, 1.0, 0.013) << i;
    }
}

TEST(GlobalDefTables, QTableFollowsBandwidth) {
    ASSERT_EQ(QTable.size(), 296u);
    for (int code = 0; code < 296; ++code) {
        // Codes count hundredths of an octave from 0.05. Code 95 is 1.00 octave, for which the
        // formula gives 1.4142, stored as 1.414.
        const double bw = code * 0.01 + 0.05;
        const double q = 1.0 / (2.0 * std::sinh(std::log(2.0) / 2.0 * bw));
        EXPECT_NEAR(QTable[code], std::round(q * 1000.0) / 1000.0, 1e-9) << code;
    }
    EXPECT_EQ(QTable[0], 28.852);
    EXPECT_EQ(QTable[10], 9.614);
    EXPECT_EQ(QTable[95], 1.414);
    EXPECT_EQ(QTable[294], 0.406);
    EXPECT_EQ(QTable[295], 0.404);
}

TEST(GlobalDefLookups, NearestFrequencyIndex) {
    struct Case {
        double hz;
        int index;
    };
    const Case cases[] = {
        {1000, 136},  {20, 1},  // equal distance to 19.7 and 20.3: the upper index
        {25000, 240}, {0, 0},       {-5, 0},      {19.7, 0},   {21.7, 3},
        {1390, 147},  {20000, 240}, {19999, 240}, {43.4, 27},  {86.7, 51},
        {173, 75},    {347, 99},    {694, 123},   {9900, 215}, {NAN, 240},
    };
    // Values outside the grid end on its first or last index, and NAN gives 240, so the result can
    // index the table in these cases too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hz);
        EXPECT_EQ(NearestFrequencyIndex(c.hz), c.index);
    }
    // Every grid value maps to its own index.
    for (int i = 0; i < 241; ++i) EXPECT_EQ(NearestFrequencyIndex(FrequencyGrid[i]), i);
}

TEST(GlobalDefLookups, BandDefaultsGiveOneBandPerOctave) {
    const int expected[7] = {3, 27, 51, 75, 99, 123, 147};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(NearestFrequencyIndex(BandDefaults[i]), expected[i]);
}

TEST(GlobalDefLookups, QIndexFromValue) {
    struct Case {
        double q;
        int code;
    };
    // Q falls as the code rises, and the lookup gives the first code whose Q is not above the
    // value. So 28.0 becomes code 1 although 28.852 is nearer, and 1.413 becomes 96. A value below
    // the last entry, such as 0.3, stays at 295.
    const Case cases[] = {{1.414, 95},  {30, 0},      {28.852, 0}, {28.0, 1},    {0.3, 295},
                          {0.406, 294}, {0.405, 295}, {9.614, 10}, {1.4141, 95}, {1.413, 96}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.q);
        EXPECT_EQ(QIndexFromValue(c.q), c.code);
    }
}

TEST(GlobalDefLookups, SnapRatioCode) {
    // Between 12 and 189 the tens are kept and the last digit becomes 6, so 12 goes up to 16 and
    // 19 goes down to it. From 190 on the result is 191.
    const int cases[][2] = {{1, 1},     {11, 11},   {12, 16},   {16, 16},   {19, 16},   {20, 26},
                            {21, 26},   {29, 26},   {30, 36},   {180, 186}, {186, 186}, {189, 186},
                            {190, 191}, {191, 191}, {195, 191}, {250, 191}, {0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_EQ(SnapRatioCode(c[0]), c[1]);
    }
}

// The axis spans 80 dB with +40 at the top: 20 dB at height 400 lies (40 - 20) x 400 / 80 = 100
// pixels down.
TEST(GlobalDefMappings, LevelAxis) {
    EXPECT_EQ(DbToY(0, 400), 200.0f);
    EXPECT_EQ(DbToY(20, 400), 100.0f);
    EXPECT_EQ(DbToY(40, 400), 0.0f);
    EXPECT_EQ(DbToY(-40, 400), 400.0f);
    EXPECT_EQ(YToDb(100, 400), 20.0);
    EXPECT_EQ(YToDb(200, 400), 0.0);
    EXPECT_EQ(YToDb(400, 400), -40.0);
    // Real division: a height not divisible by 80 is not rounded.
    EXPECT_FLOAT_EQ(DbToY(0, 390), 195.0f);
    EXPECT_DOUBLE_EQ(YToDb(1, 390), 40.0 - 80.0 / 390.0);
}

// Three decades share the width, so at 600 pixels each takes 200 and 200 Hz lands on 200.
// Positions left or right of the plot are held at 20 and 20000 Hz.
TEST(GlobalDefMappings, FrequencyAxis) {
    EXPECT_EQ(FrequencyToX(20, 600), 0.0f);
    EXPECT_FLOAT_EQ(FrequencyToX(200, 600), 200.0f);
    EXPECT_FLOAT_EQ(FrequencyToX(20000, 600), 600.0f);
    // width / 3 is an integer division: 601 maps like 600.
    EXPECT_FLOAT_EQ(FrequencyToX(20000, 601), 600.0f);
    EXPECT_EQ(XToFrequency(0, 600), 20);
    EXPECT_EQ(XToFrequency(600, 600), 20000);
    EXPECT_EQ(XToFrequency(200, 600), 200);
    EXPECT_EQ(XToFrequency(-50, 600), 20);
    EXPECT_EQ(XToFrequency(900, 600), 20000);
    // 20 x 10^(100/200) = 63.245...: truncated to whole hertz.
    EXPECT_EQ(XToFrequency(100, 600), 63);
}

// With width 2 the integer width / 3 is 0 and cannot serve as a divisor, so fixed results are
// expected in place of a mapping.
TEST(GlobalDefMappings, PlotTooSmallToMap) {
    EXPECT_EQ(XToFrequency(10, 0), 20);
    EXPECT_EQ(XToFrequency(10, 2), 20);
    EXPECT_EQ(XToFrequency(-10, 2), 20);
    EXPECT_EQ(YToDb(10, 0), 0.0);
    EXPECT_EQ(DbToY(10, 0), 0.0f);
    EXPECT_EQ(FrequencyToX(1000, 2), 0.0f);
}
