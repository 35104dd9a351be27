/*
 * Checks the local time read from the system clock, then from a replacement source. The source is
 * shared by the whole process, so the test that installs one also removes it.
 */
#include <gtest/gtest.h>

#include "platform/sys/Time.h"

namespace {

// Day of the week, 0 = Sunday (Sakamoto's method), independent of the C library.
int DayOfWeek(int y, int m, int d) {
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as months of the previous year, which puts the leap day last. For
    // 2024-03-05: 2024 + 506 - 20 + 5 + 2 + 5 = 2522, and 2522 % 7 = 2, a Tuesday.
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + t[m - 1] + d) % 7;
}

}  // namespace

TEST(LocalTime, SystemClockGivesAConsistentDate) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_GE(st.wYear, 2020);
    EXPECT_GE(st.wMonth, 1);
    EXPECT_LE(st.wMonth, 12);
    EXPECT_GE(st.wDay, 1);
    EXPECT_LE(st.wDay, 31);
    EXPECT_LE(st.wHour, 23);
    EXPECT_LE(st.wMinute, 59);
    EXPECT_LE(st.wSecond, 59);
    EXPECT_LE(st.wMilliseconds, 999);
    EXPECT_EQ(st.wDayOfWeek, DayOfWeek(st.wYear, st.wMonth, st.wDay));
}

TEST(LocalTime, TestsCanFixTheClock) {
    SYSTEMTIME fixed;
    fixed.wYear = 2024;
    fixed.wMonth = 3;
    fixed.wDay = 5;
    fixed.wHour = 7;
    fixed.wMinute = 8;
    fixed.wSecond = 9;
    fixed.wMilliseconds = 10;
    EXPECT_FALSE(SetLocalTimeSource([fixed] { return fixed; }));  // the system clock before

    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wSecond, 9);
    EXPECT_EQ(st.wMilliseconds, 10);

    // An empty source brings the system clock back, and the call hands over the one installed
    // above.
    const LocalTimeSource previous = SetLocalTimeSource(LocalTimeSource());
    ASSERT_TRUE(previous);
    EXPECT_EQ(previous().wDay, 5);
    GetLocalTime(&st);  // the system clock again
    EXPECT_FALSE(st.wYear == 2024 && st.wMonth == 3 && st.wDay == 5 && st.wHour == 7 &&
                 st.wMinute == 8 && st.wSecond == 9 && st.wMilliseconds == 10);
}
