// Local wall-clock time with milliseconds, and a seam that lets tests fix it.
#pragma once

#include <functional>

#include "platform/sys/Types.h"

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;      // 1..12
    WORD wDayOfWeek = 0;  // 0 = Sunday
    WORD wDay = 0;        // 1..31
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

// Any thread. Fills *st with the current local time (the source's time when one is set).
void GetLocalTime(SYSTEMTIME* st);

// Replaces the clock GetLocalTime reads (tests); an empty source restores the system clock.
// Returns the previous source. Any thread; the source is called without a lock held.
using LocalTimeSource = std::function<SYSTEMTIME()>;
LocalTimeSource SetLocalTimeSource(LocalTimeSource source);
