/*
 * Turns a progress position into a finished picture of fill bands, background start and percentage
 * text, without drawing anything. ProgressLayout first turns away positions outside the range,
 * then cuts the width into as many bands as ProgressBandCount reports and collects them until one
 * passes the fill. No state is kept between calls.
 */
#include "controls/ProgressBands.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

constexpr COLORREF kLightText = 0xF0F0F0;

int channelDelta(int end, int start) {
    return end - start;
}

}  // namespace

int ProgressBandCount(COLORREF start, COLORREF end) {
    int dr = channelDelta(GetRValue(end), GetRValue(start));
    int dg = channelDelta(GetGValue(end), GetGValue(start));
    int db = channelDelta(GetBValue(end), GetBValue(start));
    const bool equal = dr == 0 && dg == 0 && db == 0;
    // Equal colours have no difference to count, so the colour is measured from black instead:
    // green 200 twice gives 200 bands, black twice gives 255.
    if (equal) {
        if (start == 0) return 255;
        dr = GetRValue(start);
        dg = GetGValue(start);
        db = GetBValue(start);
    }
    int n = std::abs(dr);
    if (std::abs(dg) > n) n = std::abs(dg);
    if (std::abs(db) > n) n = std::abs(db);
    return n < 1 ? 1 : n;
}

ProgressPicture ProgressLayout(const ProgressInput& in) {
    ProgressPicture out;
    if (in.position <= in.lower || in.position > in.upper) {
        out.empty = true;
        return out;
    }
    // The fill is measured against the upper bound alone; an upper bound of 0 (only with a
    // negative lower bound) would divide by zero, so that bar is measured over its range.
    const double fraction =
        in.upper != 0 ? static_cast<double>(in.position) / in.upper
                      : static_cast<double>(in.position - in.lower) / (in.upper - in.lower);
    const int extent = static_cast<int>(fraction * in.width);

    const int n = ProgressBandCount(in.startColour, in.endColour);
    const float w = static_cast<float>(in.width) / n;
    // The band that crosses the extent is kept whole: width 100, 200 bands and extent 50 give w =
    // 0.5 and stop at right = 51. Bands under a pixel wide can be empty (left equals right). On a
    // full bar no band passes the extent, so backgroundLeft stays -1.
    for (int i = 0; i < n; ++i) {
        const int left = static_cast<int>(i * w);
        const int right = static_cast<int>((i + 1) * w);
        out.bands.push_back({left, right});
        if (right > extent) {
            out.backgroundLeft = right;
            break;
        }
    }

    if (in.showPercent) {
        const double percent =
            100.0 * (in.position - in.lower) / (static_cast<double>(in.upper) - in.lower);
        // "%3.0f %%": at least three characters, right-aligned.
        char buf[32];
        // to_chars writes no terminating zero, so the length is taken from r.ptr.
        auto r = std::to_chars(buf, buf + sizeof buf, percent, std::chars_format::fixed, 0);
        CString number(buf, static_cast<int>(r.ptr - buf));
        while (number.GetLength() < 3) number = CString(" ") + number;
        out.percentText = number + " %";
        out.percentColour = in.position > in.upper / 2 ? in.textColour : kLightText;
    }
    return out;
}
