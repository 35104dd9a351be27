/*
 * Checks the conversions between UTF-8, GBK and UTF-16LE text and the cutting of GBK text to a
 * byte limit. Most tests walk a table, and SCOPED_TRACE puts the current case into a failure
 * message. Bad input is expected to lose as little as possible: a question mark or a dropped tail,
 * with the text around it kept.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sys/Gbk.h"

TEST(Gbk, RoundTrips) {
    // A hex escape takes as many hex digits as follow it, so a literal is split before a letter A
    // to F that is meant as text.
    const struct {
        const char* utf8;
        std::string gbk;
    } cases[] = {
        {"中文A",
         "\xD6\xD0\xCE\xC4"
         "A"},
        {"会议", "\xBB\xE1\xD2\xE9"},
        {"KVR-SV1 签到", "KVR-SV1 \xC7\xA9\xB5\xBD"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        bool ok = false;
        EXPECT_EQ(Utf8ToGbk(c.utf8, &ok), c.gbk);
        EXPECT_TRUE(ok);
        EXPECT_EQ(GbkToUtf8(c.gbk), c.utf8);
    }
}

TEST(Gbk, CharacterWithoutGbkFormBecomesQuestionMark) {
    // Starts true, so the test proves that the call clears it.
    bool ok = true;
    EXPECT_EQ(Utf8ToGbk("a😀中", &ok), "a?\xD6\xD0");
    EXPECT_FALSE(ok);
}

TEST(Gbk, MalformedBytesNeverStopTheConversion) {
    EXPECT_EQ(GbkToUtf8(std::string("A\xD6", 2)), "A");  // lead byte cut off at the end
    EXPECT_EQ(GbkToUtf8(std::string("\xFF"
                                    "B",
                                    2)),
              "?B");  // 0xFF leads nothing
    // A lead byte before a byte that cannot trail it costs only itself.
    EXPECT_EQ(GbkToUtf8(std::string("\xD6 AB", 4)), "? AB");
    const unsigned char bytes[] = {0xD6, 0xD0, 0x00, 0x41};
    EXPECT_EQ(GbkToUtf8(bytes, 2), "中");
    EXPECT_EQ(GbkToUtf8(bytes, -1), "");
}

TEST(Gbk, FitLengthNeverCutsADoubleByteCharacter) {
    const std::string gbk =
        "\xD6\xD0"
        "A"
        "\xCE\xC4";  // 中 A 文
    // A limit of 4 gives 3: 中 and A take three bytes, and the fourth would be the first half of 文.
    const struct {
        size_t max;
        size_t fit;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 3}, {5, 5}, {9, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.max);
        EXPECT_EQ(GbkFitLength(gbk, c.max), c.fit);
    }
}

TEST(Utf16Le, ConvertsLowByteFirstUnits) {
    // Units are put together low byte first: 3D D8 00 DE reads as D83D DE00, the pair for U+1F600.
    const struct {
        const char* name;
        std::string bytes;
        const char* utf8;
    } cases[] = {
        {"ascii", std::string("A\0b\0", 4), "Ab"},
        {"chinese", std::string("\x1A\x4F\xAE\x8B", 4), "会议"},  // U+4F1A U+8BAE
        {"pair", std::string("\x3D\xD8\x00\xDE", 4), "😀"},        // U+1F600
        {"odd byte at the end", std::string("A\0B", 3), "A"},
        {"lone surrogate",
         std::string("\x00\xD8"
                     "C\0",
                     4),
         "?C"},
        {"empty", std::string(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf16LeToUtf8(c.bytes), c.utf8);
    }
    const unsigned char bytes[] = {0x31, 0x00, 0x32, 0x00};
    EXPECT_EQ(Utf16LeToUtf8(bytes, 4), "12");
    EXPECT_EQ(Utf16LeToUtf8(bytes, -2), "");
}
