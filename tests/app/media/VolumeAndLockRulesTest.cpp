// The volume page's and the lock dialogs' decisions without their windows.
#include <gtest/gtest.h>

#include <vector>

#include "app/LockRules.h"
#include "app/VolumeRows.h"
#include "controls/NumEditText.h"

namespace {

// Tables of inputs and expected results are run through the volume and password rules, with a
// trace to tell which row failed. Typed text is parsed to an index held within the row's limits,
// the index becomes a thumb position, and the position is turned back into the index. The other
// tables tie rows to their bytes, pick the inputs that follow a linked one, work out mute changes
// and judge passwords. The tests share no changing state, so they can run in any order.
TEST(VolumeRows, TypedDecibelsBecomeIndicesAndFaderPositions) {
    // Inputs: -80.0 .. 12.0 dB in tenths (index = (dB + 80) * 10), travel 0..920 top down.
    const struct {
        const char* typed;
        int index;
        int faderFromTop;
    } cases[] = {
        {"-3.2", 768, 152}, {"12", 920, 0}, {"-80", 0, 920}, {"0", 800, 120}, {"40", 920, 0},
    };
    const VolumeRow& in = kVolumeRows[0];
    NumEditParams p;
    p.type = in.type;
    p.min = 0;
    p.max = in.max;
    p.step = in.step;
    p.offset = in.offset;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const NumEditParsed parsed = NumEditParse(p, c.typed, 0, true, NumEditParseMode::KillFocus);
        EXPECT_EQ(parsed.index, c.index);
        EXPECT_EQ(FaderPositionOf(in.max, parsed.index), c.faderFromTop);
        // The way back must be the exact inverse: 920 - 768 = 152 and 920 - 152 = 768. For a typed
        // 40, (40 + 80) * 10 = 1200 is held at 920, which is position 0 and comes back as 920.
        EXPECT_EQ(FaderValueOf(in.max, c.faderFromTop), c.index);
    }
    // A value beyond the range from the device puts the thumb at an end, never outside.
    EXPECT_EQ(FaderPositionOf(920, 1000), 0);
    EXPECT_EQ(FaderPositionOf(30, -4), 30);
}

// A block offset of -1 marks a row whose value is not kept in the block. The lock offset is 114
// plus the row number, but block offsets do not follow row order: row 11 sits at 88 and row 12 at
// 84.
TEST(VolumeRows, EachRowKeepsItsValueWhereTheBlockSaysAndLocksByItsItem) {
    const struct {
        int row;
        int max;
        int blockOffset;
        int lockOffset;
    } rows[] = {
        {0, 920, -1, 114},  {7, 920, -1, 121}, {8, 800, 78, 122},  {9, 800, 80, 123},
        {10, 800, 82, 124}, {11, 30, 88, 125}, {12, 800, 84, 126},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(kVolumeRows[r.row].max, r.max);
        EXPECT_EQ(kVolumeRows[r.row].blockOffset, r.blockOffset);
        EXPECT_EQ(kVolumeRows[r.row].lockOffset, r.lockOffset);
    }
}

TEST(VolumeRows, LinkedInputsFollowUnlessLockedOrInAnotherGroup) {
    // Inputs 0, 3 and 5 share group 0; each other input is alone in its group.
    const int groups[8] = {0, 1, 2, 0, 4, 0, 6, 7};
    const struct {
        const char* name;
        int input;
        BYTE locks[8];
        std::vector<int> following;
    } cases[] = {
        {"0 and 3 and 5 linked", 0, {0, 0, 0, 0, 0, 0, 0, 0}, {3, 5}},
        {"3 locked", 0, {0, 0, 0, 1, 0, 0, 0, 0}, {5}},
        {"from 3: the locked one drives the rest", 3, {0, 0, 0, 1, 0, 0, 0, 0}, {0, 5}},
        {"alone in its group", 1, {0, 0, 0, 0, 0, 0, 0, 0}, {}},
        {"no such input", 8, {0, 0, 0, 0, 0, 0, 0, 0}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The driving input is left out of the result, and its own lock is not looked at.
        // Followers come in ascending order, which the vector comparison depends on.
        EXPECT_EQ(InputsFollowing(c.input, groups, c.locks), c.following);
    }
}

TEST(VolumeRows, MuteSwitchAndPlaybackRow) {
    const struct {
        const char* name;
        int level, muted;
        bool changed;
        int mutedAfter, shows;
    } cases[] = {
        {"level 0 stays muted", 0, 1, false, 1, 0},
        {"level 0 unmuted stays", 0, 0, false, 0, 0},
        {"level 12 mutes", 12, 0, true, 1, 0},
        {"level 12 unmutes", 12, 1, true, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // At level 0 the switch changes nothing, whatever the flag says. Otherwise the flag flips
        // and the row shows 0 or the level; the level is passed in and not altered, which is how
        // 12 can come back after a mute.
        const MuteSwitch m = ToggleMute(c.level, c.muted);
        EXPECT_EQ(m.changed, c.changed);
        EXPECT_EQ(m.muted, c.mutedAfter);
        EXPECT_EQ(m.rowShows, c.shows);
    }
    EXPECT_EQ(MuteForLevel(0), 1);
    EXPECT_EQ(MuteForLevel(1), 0);
    EXPECT_EQ(MuteForLevel(30), 0);
}

TEST(LockRules, TheEntryMustEqualTheStoredPasswordExactly) {
    // Made-up passwords; none is a password of a device.
    const struct {
        const char* entered;
        const char* stored;
        bool opens;
    } cases[] = {
        {"abc123", "abc123", true},
        {"abc12", "abc123", false},
        {"ABC123", "abc123", false},
        {"abc1234", "abc123", false},
        {"", "abc123", false},
        {"", "", true},
        // Compared as the stored bytes: a lead byte cut off at the end is not dropped.
        {"12345", "12345\x81", false},
        {"12345", "12345\xFE", false},
    };
    for (const auto& c : cases) {
        // The table is walked by reference, so the address difference is the case's index; the
        // strings themselves may be empty or hold bytes that do not print.
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(LockPasswordMatches(c.entered, c.stored), c.opens);
    }
}

// The two entries are compared before the length is looked at, and case counts. One result,
// BadLength, covers both a wrong length and a character that is no letter or digit, as in the six
// characters with a space.
TEST(LockRules, ANewPasswordIsConfirmedAndSixLettersOrDigits) {
    const struct {
        const char* n;
        const char* c;
        NewLockPassword want;
    } cases[] = {
        {"Zq4760", "Zq4760", NewLockPassword::Accepted},
        {"Zq4760", "zq4760", NewLockPassword::Mismatch},
        {"Zq476", "", NewLockPassword::Mismatch},  // the mismatch is told first
        {"", "", NewLockPassword::BadLength},
        {"Zq476", "Zq476", NewLockPassword::BadLength},
        {"Zq47601", "Zq47601", NewLockPassword::BadLength},
        {"Zq 760", "Zq 760", NewLockPassword::BadLength},
        {"会议会议", "会议会议", NewLockPassword::BadLength},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_EQ(CheckNewLockPassword(c.n, c.c), c.want);
    }
}

}  // namespace
