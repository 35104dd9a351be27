/*
 * Converts between a numeric field's index and the text shown for it, by a rule chosen from the
 * field's type. NumEditFormat turns an index into text; NumEditParse goes back through one of two
 * parsers. The kill-focus parser mostly pulls a number outside the range to the nearest limit,
 * while the quiet one mostly keeps the current index. Both read text through the same two number
 * readers, so a change to a format usually needs a matching change in both parsers.
 */
#include "controls/NumEditText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

#include "model/GlobalDef.h"
#include "platform/sys/Saturate.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int roundHalfUp(double v) {
    // Adding a half before cutting the fraction turns 2.5 into 3 and leaves 2.49 at 2.
    return SaturatingTrunc(v + 0.5);
}

CString fixed(double v, int decimals) {
    // The largest double has 309 digits before the point, so sign, point and the few decimals used
    // here still fit. The point doesn't depend on the locale, which NumEditReadNumber relies on.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return CString();
    return CString(buf, static_cast<int>(r.ptr - buf));
}

CString integer(long long v) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return CString(buf, static_cast<int>(r.ptr - buf));
}

// Whole steps from `from` to x, counted on the decimal digits that were typed rather than on
// their binary approximations, so that 0.15 - 0.05 is exactly ten steps of 0.01.
int wholeDecimalSteps(double from, double x, double step) {
    constexpr double kScale = 1e9;  // typed text has at most a few decimals
    const long long f = std::llround(from * kScale);
    const long long v = std::llround(x * kScale);
    const long long s = std::llround(step * kScale);
    // A step that is negative or rounds to zero at this scale yields no steps and avoids a
    // division by zero.
    if (s <= 0) return 0;
    // Part of a step is dropped: from 0.05 to 0.157 by 0.01 is 107000000 / 10000000, so 10.
    return static_cast<int>((v - f) / s);
}

// Decimals of the scaled text: type 101 follows the field's switch, 107 always has one.
int scaledDecimals(const NumEditParams& p) {
    return p.type == NUM_EDIT_SCALED_UNIT && !p.oneDecimal ? 0 : 1;
}

// The number that the scaled text of index i reads back as (types 101 and 107).
double shown(const NumEditParams& p, int i) {
    // Limits are compared in this rounded form because the typed text is rounded too. With step
    // 0.25 and offset 0, index 3 is 0.75 but shows as 0.8; tested against 0.75, the field's own
    // top text would be out of range.
    return NumEditReadNumber(fixed(i * p.step - p.offset, scaledDecimals(p)));
}

bool tableIndexOk(int i) {
    return i >= 0 && i < kNumEditTableSize;
}

// The last table entry the field may read: SetTable fills no more than the table holds.
int tableTop(const NumEditParams& p) {
    // A negative max passes through, so callers check the result before they use it as an index.
    return p.max < kNumEditTableSize ? p.max : kNumEditTableSize - 1;
}

CString ratioText(int index) {
    double r;
    // Index 1 gives 1.0 and index 10 gives 1.9 in tenths. Past 11 the integer division holds each
    // value for five indexes: 11 to 15 show 2.0, and 16 shows 2.5.
    if (index <= 10)
        r = 1.0 + (index - 1) * 0.1;
    else if (index == 11)
        r = 2.0;
    else
        r = 2.0 + ((index - 11) / 5) * 0.5;
    return CString("1:") + fixed(r, 1);
}

int clampIndex(const NumEditParams& p, int index) {
    // The lower limit is applied last and so wins if the two are ever reversed.
    if (index > p.max) index = p.max;
    if (index < p.min) index = p.min;
    return index;
}

}  // namespace

// Reads the number at the start of a text and ignores what follows, so a unit after it does no
// harm: "12.5 dB" gives 12.5. Text without a number gives 0.
double NumEditReadNumber(const CString& text) {
    const char* s = text.GetString();
    while (isBlank(*s)) ++s;
    bool negative = false;
    // The sign is taken here because from_chars accepts neither a leading plus nor leading blanks.
    if (*s == '+' || *s == '-') negative = (*s++ == '-');
    const char* end = s;
    while (*end) ++end;
    double v = 0.0;
    const auto r = std::from_chars(s, end, v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument) return 0.0;
    if (r.ec == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as atof has it.
        bool tiny = false;
        // from_chars leaves the value untouched when it is out of range and doesn't say in which
        // direction, so a negative exponent decides: 1e-999 becomes 0 and 1e999 infinity.
        for (const char* c = s; c < r.ptr; ++c)
            if ((*c == 'e' || *c == 'E') && c[1] == '-') tiny = true;
        v = tiny ? 0.0 : HUGE_VAL;
    }
    // The word "nan" parses as a number, but NaN fails every range comparison and would slip past
    // the callers' limits.
    if (std::isnan(v)) return 0.0;
    return negative ? -v : v;
}

int NumEditReadInteger(const CString& text) {
    const char* s = text.GetString();
    while (isBlank(*s)) ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = (*s++ == '-');
    long long v = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + (*s - '0');
        // Stopping one above INT_MAX keeps long digit strings from overflowing, yet still lets
        // -2147483648 be reached once the sign is applied.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Expects the table in ascending order. It returns -1 for a null table or when the walk ends with
// each entry still below x; the parsers report that as lookupFailed.
int NumEditNearestTableIndex(const double* table, int max, double x) {
    if (!table) return -1;
    constexpr int kLastWalked = 360;
    for (int i = 0; i <= max && i < kNumEditTableSize; ++i) {
        if (table[i] >= x) {
            if (i == 0) return 0;
            // The first entry not below x competes with the one before it, and a tie goes to the
            // upper: between 1.0 and 2.0, 1.4 picks the lower and 1.5 the upper.
            return (table[i] - x) > (x - table[i - 1]) ? i - 1 : i;
        }
        // The walk goes no further than entry 360, which also stands for anything larger.
        if (i == kLastWalked) return kLastWalked;
    }
    return -1;
}

NumEditShown NumEditFormat(const NumEditParams& p, int index) {
    NumEditShown out;
    // Types that clamp overwrite this, so the caller should take the index back from the result
    // along with the text.
    out.index = index;
    switch (p.type) {
        case NUM_EDIT_SCALED_UNIT:
            out.text = fixed(index * p.step - p.offset, scaledDecimals(p)) + p.unit;
            break;
        case NUM_EDIT_TABLE:
            // An index outside the table leaves the text empty rather than reading past the end.
            if (p.table && tableIndexOk(index)) out.text = fixed(p.table[index], 1);
            break;
        case NUM_EDIT_STEPS:
            out.index = clampIndex(p, index);
            out.text = integer(SaturatingTrunc(out.index * p.step));
            break;
        case NUM_EDIT_MIC_ID:
            out.index = clampIndex(p, index);
            if (out.index >= 1 && out.index <= 96) {
                // Twelve numbers share each hundred, counted from 1: index 12 shows 112 and index
                // 13 shows 201.
                const int g = (out.index - 1) / 12 + 1;
                const int m = (out.index - 1) % 12 + 1;
                out.text = integer(g * 100 + m);
            }
            break;
        case NUM_EDIT_TENTHS:
            out.index = clampIndex(p, index);
            out.text = fixed(out.index * p.step - p.offset, 1);
            break;
        case NUM_EDIT_BANDWIDTH:
            // Index 0 stands for 0.05, which is why the parsers count their steps from there: with
            // step 0.01, index 10 shows 0.15.
            out.text = fixed(index * p.step + 0.05, 2);
            break;
        case NUM_EDIT_Q:
            if (index >= 0 && index < kQTableCount) out.text = fixed(QTable[index], 3);
            break;
        case NUM_EDIT_RATIO:
            out.index = clampIndex(p, index);
            out.text = ratioText(out.index);
            break;
        case NUM_EDIT_RESPONSE:
            // Indexes 0 to 6 cover 0.3 to 0.9 in tenths, then 7 shows 1 and whole numbers follow.
            if (index <= 6)
                out.text = fixed((index + 3) * 0.1, 1);
            else
                out.text = integer(index - 6);
            break;
        case NUM_EDIT_RELEASE:
            out.text = integer(SaturatingTrunc(index * p.step));
            break;
        case NUM_EDIT_DELAY_MS:
            out.text = fixed(index, 3);
            break;
        case NUM_EDIT_DELAY_FEET:
            out.text = fixed(index * 1.086, 4);
            break;
        case NUM_EDIT_DELAY_METRES:
            out.text = fixed(index * 0.331, 4);
            break;
        case NUM_EDIT_COUNT_UNIT:
            // The step loses its fraction first, and the product is formed in 64 bits so that a
            // large index can't overflow it.
            out.text = integer(static_cast<long long>(index) * SaturatingTrunc(p.step)) + p.unit;
            break;
        default:
            break;
    }
    return out;
}

namespace {

// 101 and 107 share their range rule; only the conversion of the last case differs.
int parseScaled(const NumEditParams& p, double x, int index, bool quiet, double nudge,
                bool rounded) {
    // The limits come from shown, so they carry the same rounding as the field's text.
    const double top = shown(p, p.max);
    const double bottom = shown(p, p.min);
    if (x > top) return quiet ? index : p.max;
    if (x < bottom) return quiet ? index : p.min;
    // Without a step no index can be worked out, so the current one stays.
    if (p.step == 0.0) return index;
    // Undoes i * step - offset. The nudge makes up for a text that was rounded down before the
    // fraction is cut: with step 0.25 and offset 0, index 1 shows as 0.2, and (0.2 + 0.051) / 0.25
    // is just over 1, where 0.2 / 0.25 would give 0.
    const double v = (x + nudge + p.offset) / p.step;
    return rounded ? roundHalfUp(v) : SaturatingTrunc(v);
}

NumEditParsed parseKillFocus(const NumEditParams& p, const CString& text, int index,
                             bool modified) {
    NumEditParsed out;
    // Branches that decide nothing leave this index. Several convert only when the text was
    // modified, so that leaving an untouched field can't shift the index through the rounding of
    // its text.
    out.index = index;
    out.handled = true;
    const double step = p.step;
    switch (p.type) {
        case NUM_EDIT_SCALED_UNIT:
            out.index = parseScaled(p, NumEditReadNumber(text), index, false, 0.0, true);
            break;
        case NUM_EDIT_TABLE: {
            const int top = tableTop(p);
            if (!p.table || top < 0) break;
            double x = NumEditReadNumber(text);
            // Both ends are pulled in before the lookup so that it gets an x within the table's
            // values.
            if (x < p.table[0]) x = p.table[0];
            if (x > p.table[top]) x = p.table[top];
            if (modified) {
                const int i = NumEditNearestTableIndex(p.table, p.max, x);
                if (i < 0)
                    out.lookupFailed = true;
                else
                    out.index = i;
            }
            break;
        }
        case NUM_EDIT_STEPS: {
            const double n = SaturatingTrunc(NumEditReadNumber(text));
            // The limits use the whole part of the step, while the conversion below divides by the
            // full step. With step 5, 12 gives index 2.
            const double unit = SaturatingTrunc(step);
            if (n > p.max * unit)
                out.index = p.max;
            else if (n < p.min * unit)
                out.index = p.min;
            else if (step != 0.0)
                out.index = SaturatingTrunc(n / step);
            break;
        }
        case NUM_EDIT_MIC_ID: {
            const int n = SaturatingTrunc(NumEditReadNumber(text));
            const int h = n / 100;
            int m = n % 100;
            // Endings above 12 count as 12, so 199 reads as 112.
            if (m > 12) m = 12;
            // Reverses the display: 201 gives 24 + 1 - 12 = 13. A number below 100 is taken as the
            // index itself, up to 12.
            const long long i = (h == 0) ? m : static_cast<long long>(h) * 12 + m - 12;
            const double unit = SaturatingTrunc(step);
            if (i > p.max * unit)
                out.index = p.max;
            else if (i < p.min * unit)
                out.index = p.min;
            else
                out.index = static_cast<int>(i);
            break;
        }
        case NUM_EDIT_TENTHS:
            out.index = parseScaled(p, NumEditReadNumber(text), index, false, 0.051, false);
            break;
        case NUM_EDIT_BANDWIDTH: {
            double x = NumEditReadNumber(text);
            if (x < 0.05) x = 0.05;
            if (x > 3.0) x = 3.0;
            if (modified && step != 0.0) out.index = wholeDecimalSteps(0.05, x, step);
            break;
        }
        case NUM_EDIT_Q: {
            double x = NumEditReadNumber(text);
            // Entry 0 holds the upper limit and the last code the lower one, so the table's ends
            // are used in reverse.
            if (x < QTable[kMaxBandwidthCode]) x = QTable[kMaxBandwidthCode];
            if (x > QTable[0]) x = QTable[0];
            if (modified) out.index = QIndexFromValue(x);
            break;
        }
        case NUM_EDIT_RESPONSE: {
            double x = NumEditReadNumber(text);
            if (x < 0.3) x = 0.3;
            // Whole numbers sit 6 below their index, so the largest value allowed is max - 6.
            if (x + 6 > p.max) x = p.max - 6;
            if (modified) {
                // 0.5 is two steps from 0.3 and gives index 2; 20 gives 26. A value between 0.9
                // and 1.0 fits neither branch and keeps the index.
                if (x >= 0.3 && x <= 0.9)
                    out.index = wholeDecimalSteps(0.3, x, 0.1);
                else if (x >= 1.0 && x <= 1000.0)
                    out.index = SaturatingTrunc(x) + 6;
            }
            break;
        }
        case NUM_EDIT_RELEASE: {
            double x = NumEditReadNumber(text);
            if (x < p.min * step) x = p.min * step;
            if (x > p.max * step) x = p.max * step;
            if (modified && step != 0.0) out.index = SaturatingTrunc(x / step);
            break;
        }
        case NUM_EDIT_DELAY_MS: {
            const double x = NumEditReadNumber(text);
            if (x < 0)
                out.index = p.min;
            else if (x > 32.0)
                out.index = p.max;
            else
                out.index = SaturatingTrunc(x);
            break;
        }
        case NUM_EDIT_DELAY_FEET:
        case NUM_EDIT_DELAY_METRES: {
            const double unit = p.type == NUM_EDIT_DELAY_FEET ? 1.086 : 0.331;
            // These tops are 32 units, 32 * 1.086 and 32 * 0.331, so an entry that is too large
            // ends at index 32 whatever max says.
            const double top = p.type == NUM_EDIT_DELAY_FEET ? 34.752 : 10.592;
            double x = NumEditReadNumber(text);
            if (x < 0) x = 0;
            if (x > top) x = top;
            out.index = roundHalfUp(x / unit);
            break;
        }
        case NUM_EDIT_COUNT_UNIT:
            // The integer reader stops at the first non-digit, so the unit need not be stripped
            // first.
            out.index = clampIndex(p, NumEditReadInteger(text));
            break;
        default:  // 110 and unknown types leave the typed text as it stands
            out.handled = false;
            break;
    }
    return out;
}

NumEditParsed parseQuiet(const NumEditParams& p, const CString& text, int index) {
    NumEditParsed out;
    // This stands for most input out of range, so a half-typed number doesn't move the value. The
    // delay and count types are the ones that clamp instead.
    out.index = index;
    out.handled = true;
    const double step = p.step;
    switch (p.type) {
        case NUM_EDIT_SCALED_UNIT:
            out.index = parseScaled(p, NumEditReadNumber(text), index, true, 0.0, true);
            break;
        case NUM_EDIT_TABLE: {
            const int top = tableTop(p);
            // Unlike the kill-focus parser, this one reads the entry at min, so that index needs
            // its own check.
            if (!p.table || top < 0 || !tableIndexOk(p.min)) break;
            const double x = NumEditReadNumber(text);
            if (x >= p.table[p.min] && x <= p.table[top]) {
                const int i = NumEditNearestTableIndex(p.table, p.max, x);
                if (i < 0)
                    out.lookupFailed = true;
                else
                    out.index = i;
            }
            break;
        }
        case NUM_EDIT_STEPS: {
            const int n = NumEditReadInteger(text);
            const double unit = SaturatingTrunc(step);
            if (n >= p.min * unit && n <= p.max * unit && step != 0.0)
                out.index = SaturatingTrunc(n / step);
            break;
        }
        case NUM_EDIT_MIC_ID: {
            const int n = NumEditReadInteger(text);
            const int h = n / 100;
            int m = n % 100;
            if (m > 12) m = 12;
            // The result isn't held to the range here; NumEditFormat clamps it for this type.
            out.index = SaturatingTrunc(h == 0 ? m : static_cast<double>(h) * 12 + m - 12);
            break;
        }
        case NUM_EDIT_TENTHS:
            out.index = parseScaled(p, NumEditReadNumber(text), index, true, 0.051, false);
            break;
        case NUM_EDIT_BANDWIDTH: {
            const double x = NumEditReadNumber(text);
            // Below 0.05 or above 3.0 the index stays, where the kill-focus parser would clamp the
            // number.
            if (x >= 0.05 && x <= 3.0 && step != 0.0) out.index = wholeDecimalSteps(0.05, x, step);
            break;
        }
        case NUM_EDIT_Q: {
            const double x = NumEditReadNumber(text);
            if (x >= QTable[kMaxBandwidthCode] && x <= QTable[0]) out.index = QIndexFromValue(x);
            break;
        }
        case NUM_EDIT_RATIO:
            out.handled = false;
            break;
        case NUM_EDIT_RESPONSE: {
            const double x = NumEditReadNumber(text);
            if (x >= 0.3 && x <= 0.9)
                out.index = wholeDecimalSteps(0.3, x, 0.1);
            else if (x >= 1.0 && x <= 1000.0)
                out.index = SaturatingTrunc(x) + 6;
            break;
        }
        case NUM_EDIT_RELEASE: {
            const double x = NumEditReadNumber(text);
            if (x >= p.min * step && x <= p.max * step && step != 0.0)
                out.index = SaturatingTrunc(x / step);
            break;
        }
        case NUM_EDIT_DELAY_MS: {
            const double x = NumEditReadNumber(text);
            if (x < 0)
                out.index = p.min;
            else if (x > 32.0)
                out.index = p.max;
            else
                out.index = roundHalfUp(x);
            break;
        }
        case NUM_EDIT_DELAY_FEET: {
            const double x = NumEditReadNumber(text);
            if (x > 34.752)
                out.index = p.max;
            else if (x < 0)
                out.index = p.min;
            else
                out.index = roundHalfUp(x / 1.086);
            break;
        }
        case NUM_EDIT_DELAY_METRES: {
            const double x = NumEditReadNumber(text);
            if (x > 10.592)
                out.index = p.max;
            else if (x < 0)
                out.index = 0;
            else
                out.index = roundHalfUp(x / 0.331);
            break;
        }
        case NUM_EDIT_COUNT_UNIT:
            out.index = clampIndex(p, NumEditReadInteger(text));
            break;
        default:
            out.handled = false;
            break;
    }
    return out;
}

}  // namespace

NumEditParsed NumEditParse(const NumEditParams& p, const CString& text, int index, bool modified,
                           NumEditParseMode mode) {
    // Quiet mode doesn't look at modified: a valid number is converted whether or not the text was
    // edited.
    return mode == NumEditParseMode::Quiet ? parseQuiet(p, text, index)
                                           : parseKillFocus(p, text, index, modified);
}
