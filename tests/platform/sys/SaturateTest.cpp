/*
 * Checks a conversion from double to int that drops the fraction toward zero, holds values beyond
 * the int range at INT_MAX or INT_MIN, and turns NaN into 0.
 */
#include "platform/sys/Saturate.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Saturate, TruncatesTowardZeroAndSaturates) {
    const struct {
        double v;
        int want;
    } cases[] = {
        {0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {2147483646.7, 2147483646},
        {3e9, INT_MAX},
        {-3e9, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SaturatingTrunc(c.v), c.want) << c.v;
}
