// What the sign-in and vote pages show and allow, as plain decisions: the figures of a device
// status, the attendance and pass rates, and which of the start and stop buttons work.
#pragma once

#include <array>

#include "platform/sys/CString.h"

// Attendance rate of a sign-in: present x 100 / expected, truncated and not limited (9 of 8
// read "112%"). With no one expected there is no rate: the text shown stays.
CString SignInRateText(int expected, int present, const CString& shown);

// Pass rate of a vote: agree x 100 / (present - abstain), truncated and limited to 0..100;
// delegates who have not voted count as not agreeing. When every present delegate abstained
// there is no rate: the text shown stays.
CString PassRateText(int agree, int abstain, int present, const CString& shown);

// The texts of a running page or result window, field by field: a sign-in shows expected,
// present, rate; a vote agree, abstain, oppose, rate (the unused fourth entry of a sign-in is
// empty). rateShown is the rate field's text now.
using SessionTexts = std::array<CString, 4>;
SessionTexts SignInTexts(int expected, int present, const CString& rateShown);
SessionTexts VoteTexts(int agree, int oppose, int abstain, int present, const CString& rateShown);

// A start/stop page: while the other phase runs both buttons are off; otherwise start works
// exactly when this phase is idle and stop exactly when it runs.
struct StartStopButtons {
    bool start = false;
    bool stop = false;
    bool operator==(const StartStopButtons&) const = default;
};
StartStopButtons StartStopButtonsFor(bool running, bool otherRunning);
