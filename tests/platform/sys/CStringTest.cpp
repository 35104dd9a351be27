/*
 * Checks slicing, searching, formatting and comparing of CString, whose positions and lengths
 * count UTF-8 bytes.
 */
#include <gtest/gtest.h>

#include "platform/sys/CString.h"

TEST(CString, SlicesClampOutOfRange) {
    const CString s("abcdef");
    EXPECT_EQ(s.Left(2), "ab");
    EXPECT_EQ(s.Left(99), "abcdef");
    EXPECT_EQ(s.Right(2), "ef");
    EXPECT_EQ(s.Mid(2), "cdef");
    EXPECT_EQ(s.Mid(2, 2), "cd");
    EXPECT_EQ(s.Mid(5, 9), "f");
    // A negative start moves to 0 while the count stays 2.
    EXPECT_EQ(s.Mid(-3, 2), "ab");
    EXPECT_EQ(s.Mid(9), "");
    EXPECT_EQ(s.Find('c'), 2);
    EXPECT_EQ(s.Find("de"), 3);
    EXPECT_EQ(s.Find('z'), -1);
    // The search starts at index 1, past the sole 'a'.
    EXPECT_EQ(s.Find('a', 1), -1);
}

TEST(CString, FormatTrimAndCompare) {
    CString s;
    s.Format("%04d/%02d [%03d]", 2026, 7, 5);
    EXPECT_EQ(s, "2026/07 [005]");
    CString t("  \t 会议 \r\n");
    t.Trim();
    EXPECT_EQ(t, "会议");
    EXPECT_EQ(t.GetLength(), 6);  // UTF-8 bytes
    EXPECT_EQ(CString("abc").CompareNoCase("ABC"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
}
