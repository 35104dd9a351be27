// Code-to-value conversions of the parameter table.
#include <gtest/gtest.h>

#include "model/ParamCodes.h"

// Each row pins one point of a parameter's line, so two rows fix its zero and step. ChannelGain
// moves 0.1 per code from 800: (920 - 800) / 10 = 12. CrosspointGain moves 0.5 from 120: (61 -
// 120) / 2 = -29.5. Bandwidth starts at 0.05 and adds 0.01: 0.05 + 2.95 = 3.0 at code 295.
TEST(ParamCodes, LinearValues) {
    struct Case {
        ParamCode param;
        int code;
        double value;
    };
    const Case cases[] = {
        {ParamCode::ChannelGain, 800, 0.0},
        {ParamCode::ChannelGain, 920, 12.0},
        {ParamCode::ChannelGain, 0, -80.0},
        {ParamCode::GateThreshold, 100, -20.0},
        {ParamCode::CompThreshold, 600, -20.0},
        {ParamCode::CompThreshold, 400, -40.0},
        {ParamCode::AgcThreshold, 1000, 20.0},
        {ParamCode::AgcTarget, 0, -80.0},
        {ParamCode::CrosspointGain, 120, 0.0},
        {ParamCode::CrosspointGain, 0, -60.0},
        {ParamCode::CrosspointGain, 61, -29.5},
        {ParamCode::BandGain, 200, 0.0},
        {ParamCode::BandGain, 400, 20.0},
        {ParamCode::Bandwidth, 0, 0.05},
        {ParamCode::Bandwidth, 295, 3.0},
        {ParamCode::Bandwidth, 95, 1.0},
        {ParamCode::Delay, 10, 10.0},
        {ParamCode::AgcRelease, 5000, 5000.0},
        {ParamCode::CrossoverSlope, 0, 12.0},
        {ParamCode::CrossoverSlope, 6, 48.0},
        {ParamCode::MeetingLevel, 800, 0.0},
        {ParamCode::SpeakingTime, 90, 90.0},
        {ParamCode::FrequencyIndex, 136, 1000.0},
        {ParamCode::LowPassIndex, 240, 20000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << GetParamCodeInfo(c.param).name << " " << c.code);
        // A tolerance is needed because steps such as 0.01 have no exact binary form.
        EXPECT_NEAR(CodeToValue(c.param, c.code), c.value, 1e-9);
    }
}

// The ratio rises by 0.1 per code up to 2.0 at code 11, then by 0.5 for every five codes: 186
// gives 2.0 + 0.5 * 35 = 19.5. Attack rises by 0.1 from 0.3 up to 1.0 at code 7, then by one per
// code, so 56 gives 50.
TEST(ParamCodes, RatioAndAttackAreNotLinear) {
    const struct {
        int code;
        double ratio;
    } ratios[] = {{1, 1.0},  {10, 1.9}, {11, 2.0}, {12, 2.0},   {15, 2.0},
                  {16, 2.5}, {20, 2.5}, {21, 3.0}, {186, 19.5}, {191, 20.0}};
    for (const auto& c : ratios) {
        SCOPED_TRACE(c.code);
        EXPECT_NEAR(RatioFromCode(c.code), c.ratio, 1e-9);
        // The direct function and the parameter table must agree on the curve.
        EXPECT_NEAR(CodeToValue(ParamCode::CompRatio, c.code), c.ratio, 1e-9);
    }
    const struct {
        int code;
        double ms;
    } attacks[] = {{0, 0.3}, {3, 0.6}, {6, 0.9}, {7, 1.0}, {56, 50.0}, {1006, 1000.0}};
    for (const auto& c : attacks) {
        SCOPED_TRACE(c.code);
        EXPECT_NEAR(AttackMsFromCode(c.code), c.ms, 1e-9);
        EXPECT_NEAR(CodeToValue(ParamCode::AgcAttack, c.code), c.ms, 1e-9);
    }
}

TEST(ParamCodes, DelayInThreeUnits) {
    EXPECT_NEAR(DelayMetresFromCode(10), 3.31, 1e-12);
    EXPECT_NEAR(DelayFeetFromCode(10), 10.86, 1e-12);
    EXPECT_NEAR(CodeToValue(ParamCode::Delay, 32), 32.0, 1e-12);
}

// The end values equal those of the nearest valid code: CompThreshold 0 reads as code 400 does,
// -40, and AgcRatio 5000 as 191 does, 20.
TEST(ParamCodes, CodesOutsideTheirRangeAreMovedToTheEnd) {
    EXPECT_NEAR(CodeToValue(ParamCode::AgcRatio, 0), 1.0, 1e-12);
    EXPECT_NEAR(CodeToValue(ParamCode::AgcRatio, 5000), 20.0, 1e-12);
    EXPECT_NEAR(CodeToValue(ParamCode::CompThreshold, 0), -40.0, 1e-12);
    EXPECT_EQ(CodeToValue(ParamCode::FrequencyIndex, 65535), 20000.0);
    EXPECT_EQ(CodeToValue(ParamCode::FrequencyIndex, -3), 19.7);
    EXPECT_NEAR(AttackMsFromCode(-1), 0.3, 1e-12);
}
