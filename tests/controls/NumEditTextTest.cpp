// Text of every numeric display type, and typed text read back, by hand-worked cases.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controls/NumEditText.h"
#include "model/GlobalDef.h"

namespace {

// The parameter sets the dialogs use.
NumEditParams params(int type, int min, int max, double step = 0.0, double offset = 0.0,
                     const char* unit = "") {
    NumEditParams p;
    p.type = type;
    p.min = min;
    p.max = max;
    p.step = step;
    p.offset = offset;
    p.unit = unit;
    // Only the table type takes its values from this pointer. Every other set keeps the struct's
    // default here, the Q set included, although its texts are looked up too.
    if (type == NUM_EDIT_TABLE) p.table = FrequencyGrid.data();
    return p;
}

// Text is index x step - offset: 768 x 0.1 - 80 = -3.2, so 0..1000 spans -80.0 to 20.0 dB.
const NumEditParams kThreshold = params(101, 0, 1000, 0.1, 80.0, "dB");
const NumEditParams kFrequency = params(103, 0, 240);
const NumEditParams kSpeakTime = params(105, 1, 20, 30.0);
// Twelve members to a unit, with the unit as the hundreds digit: index 13 is (13 - 1) / 12 = 1
// full unit and member 1 of the next, shown as 201. The last index, 96, gives 812.
const NumEditParams kMicId = params(106, 1, 96, 1.0);
const NumEditParams kMatrixGain = params(107, 0, 920, 0.1, 72.0);
// The offset stays 0 because the formatter itself starts this type at 0.05: index 10 is 0.05 + 10
// x 0.01 = 0.15, and 295 ends at 3.00.
const NumEditParams kBandwidth = params(108, 0, 295, 0.01);
const NumEditParams kQ = params(109, 0, 295);
// Ten indexes make one whole ratio. Up to 10 each shows its own tenth (5 is 1:1.4); from 11 on the
// value is cut down to a half, so 12, which would be 2.1, shows 1:2.0, and 16 to 20 show 1:2.5.
const NumEditParams kRatio = params(110, 1, 191);
// Two scales in one range: 0..6 are the tenths 0.3 to 0.9, and from 7 on the text is index - 6, so
// 26 shows 20 and 1006 shows 1000.
const NumEditParams kAttack = params(111, 0, 1006);
// The text is the index itself, yet the step must not be 0: reading this type back with a zero
// step leaves the index unchanged.
const NumEditParams kRelease = params(112, 50, 5000, 1.0);
const NumEditParams kDelayMs = params(113, 0, 32);
// One index is 1.086 here and 0.331 in the metres set below, both fixed by the type and not passed
// as a step: 32 x 1.086 = 34.752.
const NumEditParams kDelayFeet = params(114, 0, 32);
const NumEditParams kDelayMetres = params(115, 0, 32);
const NumEditParams kMicCount = params(116, 0, 50, 1.0, 0.0, "人");

struct FormatCase {
    const char* name;
    const NumEditParams* p;
    int index;
    const char* text;
    // The index that comes back with the text. It differs from the input only where the type
    // clamps (105 turns 25 into 20). The two lookup types, 103 and 109, return an index past their
    // table unchanged, with an empty text.
    int shownIndex;
};

const FormatCase kFormatCases[] = {
    {"101 typical", &kThreshold, 768, "-3.2dB", 768},
    {"101 bottom", &kThreshold, 0, "-80.0dB", 0},
    {"101 top", &kThreshold, 1000, "20.0dB", 1000},
    {"103 1 kHz", &kFrequency, 136, "1000.0", 136},
    {"103 bottom", &kFrequency, 0, "19.7", 0},
    {"103 top", &kFrequency, 240, "20000.0", 240},
    {"103 past the table", &kFrequency, 400, "", 400},
    {"105 steps", &kSpeakTime, 3, "90", 3},
    {"105 clamps high", &kSpeakTime, 25, "600", 20},
    {"105 clamps low", &kSpeakTime, 0, "30", 1},
    {"106 first", &kMicId, 1, "101", 1},
    {"106 twelfth", &kMicId, 12, "112", 12},
    {"106 next unit", &kMicId, 13, "201", 13},
    {"106 last", &kMicId, 96, "812", 96},
    {"106 clamps", &kMicId, 0, "101", 1},
    {"107 zero", &kMatrixGain, 720, "0.0", 720},
    {"107 bottom", &kMatrixGain, 0, "-72.0", 0},
    {"107 clamps", &kMatrixGain, 1000, "20.0", 920},
    {"108 bottom", &kBandwidth, 0, "0.05", 0},
    {"108 ten steps", &kBandwidth, 10, "0.15", 10},
    {"108 top", &kBandwidth, 295, "3.00", 295},
    {"109 first", &kQ, 0, "28.852", 0},
    {"109 one octave", &kQ, 95, "1.414", 95},
    {"109 last", &kQ, 295, "0.404", 295},
    {"109 past the table", &kQ, 296, "", 296},
    {"110 one", &kRatio, 1, "1:1.0", 1},
    {"110 tenths", &kRatio, 5, "1:1.4", 5},
    {"110 ten", &kRatio, 10, "1:1.9", 10},
    {"110 eleven", &kRatio, 11, "1:2.0", 11},
    {"110 twelve", &kRatio, 12, "1:2.0", 12},
    {"110 fifteen", &kRatio, 15, "1:2.0", 15},
    {"110 sixteen", &kRatio, 16, "1:2.5", 16},
    {"110 twenty", &kRatio, 20, "1:2.5", 20},
    {"110 twenty-one", &kRatio, 21, "1:3.0", 21},
    {"110 top", &kRatio, 191, "1:20.0", 191},
    {"110 clamps", &kRatio, 0, "1:1.0", 1},
    {"111 bottom", &kAttack, 0, "0.3", 0},
    {"111 tenths", &kAttack, 3, "0.6", 3},
    {"111 last tenth", &kAttack, 6, "0.9", 6},
    {"111 first whole", &kAttack, 7, "1", 7},
    {"111 twenty", &kAttack, 26, "20", 26},
    {"111 top", &kAttack, 1006, "1000", 1006},
    {"112", &kRelease, 50, "50", 50},
    {"113", &kDelayMs, 5, "5.000", 5},
    {"113 top", &kDelayMs, 32, "32.000", 32},
    {"114", &kDelayFeet, 1, "1.0860", 1},
    {"114 top", &kDelayFeet, 32, "34.7520", 32},
    {"115", &kDelayMetres, 3, "0.9930", 3},
    {"115 top", &kDelayMetres, 32, "10.5920", 32},
    {"116", &kMicCount, 5, "5人", 5},
};

TEST(NumEditText, FormatEveryType) {
    for (const FormatCase& c : kFormatCases) {
        SCOPED_TRACE(c.name);
        const NumEditShown s = NumEditFormat(*c.p, c.index);
        EXPECT_STREQ(s.text, c.text);
        EXPECT_EQ(s.index, c.shownIndex);
    }
}

TEST(NumEditText, FormatEdgeCases) {
    NumEditParams p = params(116, 0, 50, 2.7, 0.0, "x");
    EXPECT_STREQ(NumEditFormat(p, 5).text, "10x");  // the step is cut to 2
    // The minimum is 0 here, unlike in kMicId, so that index 0 gets past the clamp and reaches the
    // formatter as it is.
    p = params(106, 0, 96, 1.0);
    EXPECT_STREQ(NumEditFormat(p, 0).text, "");  // no microphone number for 0
    // Numbers around and between the known types. An unknown type must give an empty text, not
    // fall through to a neighbour's format.
    for (int type : {0, 102, 104, 117, -1}) {
        SCOPED_TRACE(type);
        EXPECT_STREQ(NumEditFormat(params(type, 0, 10), 3).text, "");
    }
    NumEditParams noTable = params(103, 0, 240);
    // params() fills in the table for this type, so it has to be cleared afterwards.
    noTable.table = nullptr;
    EXPECT_STREQ(NumEditFormat(noTable, 3).text, "");
}

// The one-decimal switch of type 101 off: the gate threshold, code - 120 dB in whole dB.
TEST(NumEditText, WholeNumbersWithTheSwitchOff) {
    // With step 1 and offset 120 the text is index - 120, so index 60 is -60 and the top index,
    // 120, is 0.
    NumEditParams gate = params(101, 0, 120, 1.0, 120.0);
    EXPECT_STREQ(NumEditFormat(gate, 0).text, "-120.0");  // on by default
    gate.oneDecimal = false;
    const struct {
        int index;
        const char* text;
    } shown[] = {{0, "-120"}, {60, "-60"}, {119, "-1"}, {120, "0"}};
    for (const auto& c : shown) EXPECT_STREQ(NumEditFormat(gate, c.index).text, c.text) << c.index;
    // The range ends are those of the whole-number texts.
    const struct {
        // The offset is added and the sum rounded to the nearest index: -59.6 + 120 = 60.4 gives
        // 60, -59.4 gives 60.6 and so 61. A typed 3 would be 123 and is held at 120.
        const char* typed;
        int index;
    } typed[] = {{"-60", 60},  {"-59.6", 60}, {"-59.4", 61}, {"0", 120},
                 {"0.4", 120}, {"3", 120},    {"-120", 0},   {"-200", 0}};
    // The old index 7 is not the answer to any row, so a reading that merely kept it would fail.
    for (const auto& c : typed)
        EXPECT_EQ(NumEditParse(gate, c.typed, 7, true, NumEditParseMode::KillFocus).index, c.index)
            << c.typed;
    // Other types keep their decimals.
    NumEditParams gain = params(107, 0, 920, 0.1, 80.0);
    gain.oneDecimal = false;
    EXPECT_STREQ(NumEditFormat(gain, 700).text, "-10.0");
}

struct ParseCase {
    const char* name;
    const NumEditParams* p;
    const char* text;
    // The index before reading, which is also the result when the text is not used. Rows that
    // expect the text to count start from a different index than they end on, otherwise they would
    // prove nothing.
    int before;
    // Whether the user edited the field. Types 103, 108, 109, 111 and 112 keep the old index when
    // this is false; 101 reads its text regardless.
    bool modified;
    int after;
};

// Rounding differs by type. 101 rounds: -3.25 is 767.5 steps and becomes 768. 105, 108, 111 and
// 113 cut: 95 / 30 = 3.17 gives 3, and 0.155 gives 10.5 steps, so 10. 114 and 115 round: 1.7 /
// 1.086 = 1.57 gives 2. Text without a number counts as 0, which for 101 is index 800. A
// microphone number splits into unit and member, the member held at 12: 203 is 12 + 3 = 15, and
// 115 becomes 12.
const ParseCase kKillFocusCases[] = {
    {"101 typed", &kThreshold, "-3.2", 0, true, 768},
    {"101 half rounds up", &kThreshold, "-3.25", 0, true, 768},
    {"101 with unit", &kThreshold, "3.2dB", 0, true, 832},
    {"101 above top", &kThreshold, "25", 0, true, 1000},
    {"101 just above top", &kThreshold, "20.04", 0, true, 1000},
    {"101 below bottom", &kThreshold, "-80.04", 500, true, 0},
    {"101 letters", &kThreshold, "abc", 0, true, 800},
    {"101 not modified still reads", &kThreshold, "-3.2", 0, false, 768},
    {"103 exact", &kFrequency, "1000", 0, true, 136},
    {"103 tie goes up", &kFrequency, "20", 0, true, 1},
    {"103 nearer below", &kFrequency, "1014", 0, true, 136},
    {"103 tie between 1000 and 1030", &kFrequency, "1015", 0, true, 137},
    {"103 below the table", &kFrequency, "5", 9, true, 0},
    {"103 above the table", &kFrequency, "30000", 9, true, 240},
    {"103 not modified", &kFrequency, "1000", 50, false, 50},
    {"105 steps down", &kSpeakTime, "95", 0, true, 3},
    {"105 fraction cut", &kSpeakTime, "95.9", 0, true, 3},
    {"105 above", &kSpeakTime, "900", 5, true, 20},
    {"105 below", &kSpeakTime, "10", 5, true, 1},
    {"105 negative", &kSpeakTime, "-5", 5, true, 1},
    {"106 unit 2", &kMicId, "203", 0, true, 15},
    {"106 member limited", &kMicId, "115", 0, true, 12},
    {"106 no unit", &kMicId, "13", 0, true, 12},
    {"106 last", &kMicId, "812", 0, true, 96},
    {"106 beyond", &kMicId, "999", 0, true, 96},
    {"106 zero", &kMicId, "0", 5, true, 1},
    {"106 small", &kMicId, "5", 0, true, 5},
    {"107 typed", &kMatrixGain, "-3.2", 0, true, 688},
    {"107 zero", &kMatrixGain, "0", 0, true, 720},
    {"107 above", &kMatrixGain, "25", 0, true, 920},
    {"107 below", &kMatrixGain, "-72.01", 9, true, 0},
    {"108 ten steps", &kBandwidth, "0.15", 0, true, 10},
    {"108 above", &kBandwidth, "5", 0, true, 295},
    {"108 below", &kBandwidth, "0.01", 7, true, 0},
    {"108 between steps", &kBandwidth, "0.155", 0, true, 10},
    {"108 last but five", &kBandwidth, "2.95", 0, true, 290},
    {"108 not modified", &kBandwidth, "0.15", 7, false, 7},
    {"109 one octave", &kQ, "1.414", 0, true, 95},
    {"109 between", &kQ, "1.41", 0, true, 96},
    {"109 above", &kQ, "100", 9, true, 0},
    {"109 below", &kQ, "0.1", 9, true, 295},
    {"109 not modified", &kQ, "1.414", 9, false, 9},
    {"110 ignores text", &kRatio, "7", 30, true, 30},
    {"111 tenths", &kAttack, "0.6", 0, true, 3},
    {"111 between ranges", &kAttack, "0.95", 40, true, 40},
    {"111 whole", &kAttack, "20", 0, true, 26},
    {"111 low", &kAttack, "0.1", 9, true, 0},
    {"111 high", &kAttack, "5000", 0, true, 1006},
    {"111 last tenth", &kAttack, "0.9", 0, true, 6},
    {"111 first whole", &kAttack, "1", 0, true, 7},
    {"111 between tenths", &kAttack, "0.35", 9, true, 0},
    {"111 not modified", &kAttack, "20", 9, false, 9},
    {"112 typed", &kRelease, "100", 0, true, 100},
    {"112 below", &kRelease, "10", 70, true, 50},
    {"112 above", &kRelease, "99999", 70, true, 5000},
    {"112 not modified", &kRelease, "100", 70, false, 70},
    {"113 cut", &kDelayMs, "5.9", 0, true, 5},
    {"113 negative", &kDelayMs, "-1", 3, true, 0},
    {"113 above", &kDelayMs, "40", 3, true, 32},
    {"114 one foot step", &kDelayFeet, "1.086", 0, true, 1},
    {"114 rounds down", &kDelayFeet, "1.6", 0, true, 1},
    {"114 rounds up", &kDelayFeet, "1.7", 0, true, 2},
    {"114 top", &kDelayFeet, "34.752", 0, true, 32},
    {"114 above", &kDelayFeet, "100", 0, true, 32},
    {"115 one step", &kDelayMetres, "0.331", 0, true, 1},
    {"115 rounds", &kDelayMetres, "0.5", 0, true, 2},
    {"115 top", &kDelayMetres, "10.592", 0, true, 32},
    {"115 negative", &kDelayMetres, "-5", 4, true, 0},
    {"116 with unit", &kMicCount, "7人", 0, true, 7},
    {"116 above", &kMicCount, "99", 0, true, 50},
    {"116 negative", &kMicCount, "-3", 9, true, 0},
    {"116 letters", &kMicCount, "abc", 9, true, 0},
};

TEST(NumEditText, KillFocusParse) {
    for (const ParseCase& c : kKillFocusCases) {
        SCOPED_TRACE(c.name);
        const NumEditParsed r =
            NumEditParse(*c.p, c.text, c.before, c.modified, NumEditParseMode::KillFocus);
        EXPECT_EQ(r.index, c.after);
        // The ratio type is never read from text: it reports itself as not handled and returns the
        // old index.
        EXPECT_EQ(r.handled, c.p->type != NUM_EDIT_RATIO);
        // A frequency outside the table is brought to the nearer end, so it does not count as a
        // failed lookup.
        EXPECT_FALSE(r.lookupFailed);
    }
}

// The quiet mode leaves the index alone where losing the focus would clamp, for types 101, 103,
// 105, 107 to 109, 111 and 112. Types 113 to 116 still clamp. Type 106 does neither: 999 gives 8 x
// 12 + 12 = 108, past its maximum of 96, so a caller has to check the range itself. Type 113
// rounds here (5.6 gives 6), while on losing the focus it cuts.
const ParseCase kQuietCases[] = {
    {"101 inside", &kThreshold, "-3.2", 0, true, 768},
    {"101 above stays", &kThreshold, "25", 9, true, 9},
    {"101 below stays", &kThreshold, "-90", 9, true, 9},
    {"103 inside", &kFrequency, "1000", 0, true, 136},
    {"103 above stays", &kFrequency, "30000", 9, true, 9},
    {"103 below stays", &kFrequency, "5", 9, true, 9},
    {"105 inside", &kSpeakTime, "95", 0, true, 3},
    {"105 above stays", &kSpeakTime, "900", 9, true, 9},
    {"105 below stays", &kSpeakTime, "10", 9, true, 9},
    {"106 no clamping", &kMicId, "999", 0, true, 108},
    {"106 unit 2", &kMicId, "203", 0, true, 15},
    {"107 inside", &kMatrixGain, "-3.2", 0, true, 688},
    {"107 above stays", &kMatrixGain, "25", 9, true, 9},
    {"108 inside", &kBandwidth, "0.15", 0, true, 10},
    {"108 above stays", &kBandwidth, "5", 9, true, 9},
    {"108 below stays", &kBandwidth, "0.01", 9, true, 9},
    {"109 inside", &kQ, "1.414", 0, true, 95},
    {"109 above stays", &kQ, "100", 9, true, 9},
    {"110 stays", &kRatio, "7", 30, true, 30},
    {"111 tenths", &kAttack, "0.6", 0, true, 3},
    {"111 whole", &kAttack, "20", 0, true, 26},
    {"111 between stays", &kAttack, "0.95", 9, true, 9},
    {"111 above stays", &kAttack, "5000", 9, true, 9},
    {"112 inside", &kRelease, "100", 0, true, 100},
    {"112 below stays", &kRelease, "10", 70, true, 70},
    {"113 rounds", &kDelayMs, "5.6", 0, true, 6},
    {"113 negative", &kDelayMs, "-1", 9, true, 0},
    {"113 above", &kDelayMs, "40", 9, true, 32},
    {"114 rounds", &kDelayFeet, "1.7", 0, true, 2},
    {"114 above", &kDelayFeet, "100", 0, true, 32},
    {"114 negative", &kDelayFeet, "-1", 9, true, 0},
    {"115 above", &kDelayMetres, "100", 0, true, 32},
    {"115 negative", &kDelayMetres, "-1", 9, true, 0},
    {"116 clamps", &kMicCount, "99", 0, true, 50},
};

TEST(NumEditText, QuietParse) {
    for (const ParseCase& c : kQuietCases) {
        SCOPED_TRACE(c.name);
        // The flag is passed as true directly; the rows' own modified column is not used here.
        const NumEditParsed r = NumEditParse(*c.p, c.text, c.before, true, NumEditParseMode::Quiet);
        EXPECT_EQ(r.index, c.after);
    }
}

// Every value the field shows, typed back, gives its own index. Binary arithmetic would lose
// one step on many of these (0.15 - 0.05 is 9.999... steps of 0.01).
TEST(NumEditText, ShownTextReadsBackToItsIndex) {
    // Q and ratio are left out because several of their indexes can share one text. Q has its own
    // test below, and the ratio does not read text.
    const NumEditParams* all[] = {&kThreshold,  &kFrequency, &kSpeakTime,   &kMicId,
                                  &kMatrixGain, &kBandwidth, &kAttack,      &kRelease,
                                  &kDelayMs,    &kDelayFeet, &kDelayMetres, &kMicCount};
    for (const NumEditParams* p : all) {
        SCOPED_TRACE(p->type);
        for (int i = p->min; i <= p->max; ++i) {
            const CString text = NumEditFormat(*p, i).text;
            SCOPED_TRACE(text.GetString());
            // The old index -1 lies below every range in the list, so a reading that leaves the
            // index unchanged can never match i.
            EXPECT_EQ(NumEditParse(*p, text, -1, true, NumEditParseMode::KillFocus).index, i);
            EXPECT_EQ(NumEditParse(*p, text, -1, true, NumEditParseMode::Quiet).index, i);
        }
    }
}

// Equal Q values share a text; the text reads back as the first index that shows it.
TEST(NumEditText, QTextReadsBackToFirstIndexOfThatQ) {
    for (int i = 0; i <= kMaxBandwidthCode; ++i) {
        const CString text = NumEditFormat(kQ, i).text;
        // The search ends at i at the latest, where the difference is 0. The tolerance treats Q
        // values as equal when they differ only by rounding noise.
        int first = 0;
        while (std::fabs(QTable[first] - QTable[i]) > 1e-9) ++first;
        EXPECT_EQ(NumEditParse(kQ, text, -1, true, NumEditParseMode::KillFocus).index, first) << i;
    }
}

TEST(NumEditText, NearestTableIndex) {
    std::vector<double> ramp(kNumEditTableSize);
    // Each entry equals its own index, so the expected results below can be read straight from the
    // value searched for.
    for (int i = 0; i < kNumEditTableSize; ++i) ramp[i] = i;
    EXPECT_EQ(NumEditNearestTableIndex(ramp.data(), 399, 380.0), 360);  // the walk stops at 360
    // Running out of range inside the table gives -1, whereas running out of the table itself, as
    // in the line above, gives the last entry.
    EXPECT_EQ(NumEditNearestTableIndex(ramp.data(), 10, 20.0), -1);     // nothing up to max
    // A value halfway between two entries goes to the upper one, the same rule that sends 1015 to
    // 1030 in the frequency cases.
    EXPECT_EQ(NumEditNearestTableIndex(ramp.data(), 10, 4.5), 5);
    EXPECT_EQ(NumEditNearestTableIndex(ramp.data(), 10, 4.4), 4);
    EXPECT_EQ(NumEditNearestTableIndex(ramp.data(), 10, -3.0), 0);
    EXPECT_EQ(NumEditNearestTableIndex(nullptr, 10, 1.0), -1);
    // A range beyond the table is walked no further than the table.
    EXPECT_EQ(NumEditNearestTableIndex(ramp.data(), 100000, 1e9), 360);
}

// Whatever reaches the reader ends in an index without overflow.
TEST(NumEditText, HostileText) {
    const char* texts[] = {"1e400",  "-1e400", "nan", "inf",   "-inf", "99999999999999999999",
                           "   +12", "\t-7x",  "",    "1e-400"};
    // The ratio set is missing because its text is ignored.
    const NumEditParams* all[] = {&kThreshold, &kFrequency,   &kSpeakTime, &kMicId,   &kMatrixGain,
                                  &kBandwidth, &kQ,           &kAttack,    &kRelease, &kDelayMs,
                                  &kDelayFeet, &kDelayMetres, &kMicCount};
    for (const NumEditParams* p : all) {
        for (const char* t : texts) {
            SCOPED_TRACE(::testing::Message() << p->type << " '" << t << "'");
            // The old index is the minimum, so a reading that keeps it also passes the range
            // check.
            const int a = NumEditParse(*p, t, p->min, true, NumEditParseMode::KillFocus).index;
            EXPECT_GE(a, p->min);
            EXPECT_LE(a, p->max);
            const int b = NumEditParse(*p, t, p->min, true, NumEditParseMode::Quiet).index;
            if (p->type != NUM_EDIT_MIC_ID) {  // its quiet reading does not clamp
                EXPECT_GE(b, p->min);
                EXPECT_LE(b, p->max);
            }
        }
    }
    // NaN compares false with both range ends and would slip through a clamp, so the reader turns
    // it into 0.
    EXPECT_EQ(NumEditReadNumber("nan"), 0.0);
    EXPECT_EQ(NumEditReadNumber("   +12"), 12.0);
    EXPECT_EQ(NumEditReadNumber("-3.2dB"), -3.2);
    EXPECT_EQ(NumEditReadNumber("1e-400"), 0.0);
    // Overflow stays infinite in the number reader, so the callers must clamp before converting to
    // an index. The integer reader below stops at the ends of int instead.
    EXPECT_TRUE(std::isinf(NumEditReadNumber("1e400")));
    EXPECT_EQ(NumEditReadInteger("99999999999999999999"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
    // written directly as one.
    EXPECT_EQ(NumEditReadInteger("-99999999999999999999"), -2147483647 - 1);
    EXPECT_EQ(NumEditReadInteger("\t-7x"), -7);
    EXPECT_EQ(NumEditReadInteger("12.9"), 12);
}

// A step of 0 (the field's default) would divide by zero; the index stays instead.
TEST(NumEditText, ZeroStepLeavesIndex) {
    // The types whose reading depends on the step. The frequency, Q, attack and delay sets above
    // also carry a step of 0 and still read normally.
    for (int type : {101, 105, 107, 108, 112}) {
        SCOPED_TRACE(type);
        NumEditParams p = params(type, 0, 10, 0.0, 0.0);
        // 4 is neither end of 0..10, so a result clamped to an end would show up as a failure.
        EXPECT_EQ(NumEditParse(p, "0", 4, true, NumEditParseMode::KillFocus).index, 4);
        EXPECT_EQ(NumEditParse(p, "0", 4, true, NumEditParseMode::Quiet).index, 4);
    }
}

}  // namespace
