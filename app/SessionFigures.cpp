/*
 * Counts become display texts and button states here, with no window or shared state involved.
 * Where a rate would divide by zero, the text passed in as already shown is returned, so callers
 * must supply the rate field's current text.
 */
#include "app/SessionFigures.h"

#include <algorithm>

namespace {

CString number(int n) {
    CString s;
    s.Format("%d", n);
    return s;
}

CString percent(int n) {
    CString s;
    s.Format("%d%%", n);
    return s;
}

}  // namespace

CString SignInRateText(int expected, int present, const CString& shown) {
    if (expected == 0) return shown;
    return percent(present * 100 / expected);
}

CString PassRateText(int agree, int abstain, int present, const CString& shown) {
    const int voting = present - abstain;
    // With 10 present, 2 abstaining and 5 agreeing, 500 / 8 gives 62%. Opposing votes do not enter
    // the sum.
    if (voting == 0) return shown;
    // More abstentions than delegates present (a miscount) gives a negative base: 0 %.
    return percent(std::clamp(agree * 100 / voting, 0, 100));
}

SessionTexts SignInTexts(int expected, int present, const CString& rateShown) {
    return {number(expected), number(present), SignInRateText(expected, present, rateShown),
            CString()};
}

SessionTexts VoteTexts(int agree, int oppose, int abstain, int present, const CString& rateShown) {
    // The parameters put oppose before abstain, but the fields show abstain before oppose.
    return {number(agree), number(abstain), number(oppose),
            PassRateText(agree, abstain, present, rateShown)};
}

StartStopButtons StartStopButtonsFor(bool running, bool otherRunning) {
    // This test comes first, so both buttons stay off even if both flags are set.
    if (otherRunning) return {};
    return {!running, running};
}
