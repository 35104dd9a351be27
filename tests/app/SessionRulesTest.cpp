// The decisions of the meeting pages without a window: attendance and pass rates, the
// start/stop buttons of the two phases, the mode settings' mappings and the microphone-ID
// password rules. Expected values are worked out by hand.
#include <gtest/gtest.h>

#include <string>

#include "app/MicIdPassword.h"
#include "app/ModeSettings.h"
#include "app/SessionFigures.h"

namespace {

TEST(SessionRules, SignInRate) {
    const struct {
        int expected, present;
        const char* shown;
        const char* want;
    } cases[] = {
        {8, 7, "", "87%"},       // 700 / 8 = 87.5, truncated
        {8, 9, "", "112%"},      // not limited to 100
        {8, 8, "", "100%"},      //
        {3, 0, "50%", "0%"},     //
        {96, 95, "", "98%"},     // 9500 / 96 = 98.9
        {1, 255, "", "25500%"},  // the largest a status can carry
        {0, 5, "40%", "40%"},    // nobody expected: the text stays
        {0, 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.present) + " of " + std::to_string(c.expected));
        EXPECT_EQ(SignInRateText(c.expected, c.present, c.shown), c.want);
    }
}

TEST(SessionRules, PassRate) {
    const struct {
        int agree, abstain, present;
        const char* shown;
        const char* want;
    } cases[] = {
        {20, 5, 30, "", "80%"},     // 2000 / 25
        {0, 30, 30, "55%", "55%"},  // everyone abstained: the text stays
        {0, 0, 0, "x", "x"},        // nobody present
        {40, 5, 30, "", "100%"},    // more agree votes than voters: limited
        {1, 0, 3, "", "33%"},       // truncated
        {5, 30, 20, "", "0%"},      // more abstentions than present: never negative
        {0, 0, 12, "90%", "0%"},    // not voted counts as not agreeing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.agree) + " agree, " + std::to_string(c.abstain) +
                     " abstain, " + std::to_string(c.present) + " present");
        EXPECT_EQ(PassRateText(c.agree, c.abstain, c.present, c.shown), c.want);
    }
}

TEST(SessionRules, FieldsInTheirWindowOrder) {
    const SessionTexts signIn = SignInTexts(8, 7, "");
    EXPECT_EQ(signIn[0], "8");
    EXPECT_EQ(signIn[1], "7");
    EXPECT_EQ(signIn[2], "87%");
    // A vote shows agree, abstain, oppose, rate (top to bottom).
    const SessionTexts vote = VoteTexts(20, 3, 5, 30, "");
    EXPECT_EQ(vote[0], "20");
    EXPECT_EQ(vote[1], "5");
    EXPECT_EQ(vote[2], "3");
    EXPECT_EQ(vote[3], "80%");
}

TEST(SessionRules, EachPhaseLocksTheOtherOut) {
    const struct {
        bool running, other;
        StartStopButtons want;
    } cases[] = {
        {false, false, {true, false}},
        {true, false, {false, true}},
        {false, true, {false, false}},
        {true, true, {false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.running) + std::to_string(c.other));
        EXPECT_EQ(StartStopButtonsFor(c.running, c.other), c.want);
    }
}

TEST(ModeSettingsRules, DuckingSelection) {
    // The combos list "-9", "-6", "-3", "0".
    const struct {
        int stored, selection;
    } cases[] = {
        {9, 0},   {6, 1},   {3, 2},    {0, 3},  // the four values the page writes
        {5, 2},                                 // 3 - 5 / 3 = 2: "-3"
        {10, 0},  {11, 0},                      // "-9"
        {12, -1}, {15, -1}, {255, -1},          // beyond the list: no selection
        {1, 3},   {2, 3},                       //
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(DuckingSelection(c.stored), c.selection);
    }
    const BYTE written[4] = {9, 6, 3, 0};
    for (int sel = 0; sel < 4; ++sel) EXPECT_EQ(DuckingFromSelection(sel), written[sel]);
}

TEST(ModeSettingsRules, WhatEachModeOffers) {
    const struct {
        int mode;
        bool delegateCount, timeLimitMode, delegateTime;
    } cases[] = {
        {0, false, false, false}, {1, true, true, true}, {2, false, true, true},
        {3, false, true, true},   {4, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_TRUE(IsMeetingMode(c.mode));
        EXPECT_EQ(DelegateCountEnabled(c.mode), c.delegateCount);
        EXPECT_EQ(TimeLimitModeShown(c.mode), c.timeLimitMode);
        EXPECT_EQ(DelegateTimeEnabled(c.mode), c.delegateTime);
    }
    EXPECT_FALSE(IsMeetingMode(-1));
    EXPECT_FALSE(IsMeetingMode(5));
    EXPECT_FALSE(IsMeetingMode(255));
}

TEST(ModeSettingsRules, SpeakingTimeAndTimeLimitMode) {
    EXPECT_EQ(SpeakingTimeSeconds(1), 30);
    EXPECT_EQ(SpeakingTimeSeconds(3), 90);
    EXPECT_EQ(SpeakingTimeSeconds(30), 900);
    EXPECT_EQ(SpeakingTimePosition(900), 30);
    EXPECT_EQ(SpeakingTimePosition(899), 29);  // a device value between steps rounds down
    EXPECT_EQ(SpeakingTimePosition(0), 0);
    EXPECT_EQ(TimeLimitSelection(0), 0);
    EXPECT_EQ(TimeLimitSelection(2), 2);
    EXPECT_EQ(TimeLimitSelection(3), -1);
    EXPECT_EQ(TimeLimitSelection(-1), -1);
}

// The entries are test words, not passwords of anything; the traces name the cases only.
TEST(MicIdRules, OkInEachState) {
    const std::string stored = "480913";
    const struct {
        const char* name;
        int state;
        const char* first;
        const char* second;
        int wantState;
        const char* message;
        int settingMode;
        bool store;
        bool clear;
    } cases[] = {
        {"enter: right", kMicIdEnter, "480913", "", kMicIdSettingOn, nullptr, 1, false, true},
        {"enter: wrong", kMicIdEnter, "480914", "", kMicIdEnter, "输入密码错误！", -1, false, true},
        {"enter: empty", kMicIdEnter, "", "", kMicIdEnter, "输入密码错误！", -1, false, true},
        {"enter: longer", kMicIdEnter, "4809131", "", kMicIdEnter, "输入密码错误！", -1, false,
         true},
        {"change: equal", kMicIdChange, "ab12", "ab12", kMicIdSettingOn, nullptr, -1, true, false},
        {"change: both empty", kMicIdChange, "", "", kMicIdChange, "密码输入错误！", -1, false,
         false},
        {"change: first only", kMicIdChange, "ab12", "", kMicIdChange, "密码错误！", -1, false,
         false},
        {"change: second only", kMicIdChange, "", "ab12", kMicIdChange, "密码错误！", -1, false,
         false},
        {"change: different", kMicIdChange, "ab12", "ab13", kMicIdChange, "密码错误！", -1, false,
         false},
        {"setting on: nothing", kMicIdSettingOn, "480913", "", kMicIdSettingOn, nullptr, -1, false,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const MicIdOkResult r = MicIdOk(c.state, c.first, c.second, stored);
        EXPECT_EQ(r.state, c.wantState);
        EXPECT_EQ(std::string(r.message ? r.message : ""), std::string(c.message ? c.message : ""));
        EXPECT_EQ(r.settingMode, c.settingMode);
        EXPECT_EQ(r.storePassword, c.store);
        EXPECT_EQ(r.clearEntry, c.clear);
    }
    // A short password matches as typed: the stored text is read back trimmed.
    EXPECT_EQ(MicIdOk(kMicIdEnter, "ab12", "", "ab12").state, kMicIdSettingOn);
    EXPECT_TRUE(IsMicIdPageState(1) && IsMicIdPageState(2) && IsMicIdPageState(5));
    EXPECT_FALSE(IsMicIdPageState(0) || IsMicIdPageState(3) || IsMicIdPageState(4));
}

}  // namespace
