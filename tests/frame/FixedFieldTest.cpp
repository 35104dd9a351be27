/*
 * Checks the conversions between program text and the fixed-width GBK fields of the device, in
 * both directions. Writing pads a short text with blanks or zeros, and refuses a long one with a
 * message box while the field keeps its old bytes. Reading stops at a zero and trims blanks; one
 * form converts to text, the other keeps the raw bytes for comparison. The message box log is
 * shared between tests, so it is emptied before a call whose boxes are counted.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "frame/FixedField.h"
#include "platform/sys/MessageBox.h"

namespace {
std::vector<BYTE> field(int n, BYTE fill) {
    return std::vector<BYTE>(static_cast<size_t>(n), fill);
}
}  // namespace

TEST(FixedField, CopyToFixedField) {
    struct Case {
        const char* name;
        const char* text;
        // Counted in GBK bytes, not characters: the three characters of "chinese exact" fill a
        // width of 6.
        int width;
        bool ok;
        std::vector<BYTE> want;  // GBK bytes worked out by hand
    };
    const Case cases[] = {
        {"exact fit", "480913", 6, true, {'4', '8', '0', '9', '1', '3'}},
        {"short, blank padded", "123", 6, true, {'1', '2', '3', ' ', ' ', ' '}},
        {"too long", "1234567", 6, false, {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {"chinese fits", "会议", 6, true, {0xBB, 0xE1, 0xD2, 0xE9, ' ', ' '}},
        {"chinese exact", "会议室", 6, true, {0xBB, 0xE1, 0xD2, 0xE9, 0xCA, 0xD2}},
        // Four GBK bytes plus one would cut nothing but still exceeds width 4.
        {"chinese too long", "会议A", 4, false, {0xEE, 0xEE, 0xEE, 0xEE}},
        {"empty", "", 3, true, {' ', ' ', ' '}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageBoxLog::Take();
        // The 0xEE fill is neither blank nor zero, so an untouched field can be told from a padded
        // one.
        std::vector<BYTE> f = field(c.width, 0xEE);
        EXPECT_EQ(CopyToFixedField(f.data(), c.width, c.text), c.ok ? TRUE : FALSE);
        EXPECT_EQ(f, c.want);
        const auto boxes = MessageBoxLog::Take();
        if (c.ok) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, "char Len error");
        }
    }
}

TEST(FixedField, ZeroPaddedNeverWritesPastTheField) {
    std::vector<BYTE> buf = field(14, 0xEE);  // a 12-byte field with a guard byte each side
    EXPECT_TRUE(CopyToZeroPaddedField(buf.data() + 1, 12, "Meeting1"));
    const std::vector<BYTE> want = {0xEE, 'M', 'e', 'e', 't', 'i', 'n', 'g', '1', 0, 0, 0, 0, 0xEE};
    EXPECT_EQ(buf, want);
    MessageBoxLog::Take();
    EXPECT_FALSE(CopyToZeroPaddedField(buf.data() + 1, 12, "ThirteenChars"));
    // The text has 13 characters for 12 bytes, so the call fails and the field still holds
    // "Meeting1" from the first copy.
    EXPECT_EQ(buf, want);
    EXPECT_EQ(MessageBoxLog::Take().size(), 1u);
}

TEST(FixedField, ReadingFields) {
    const BYTE ab[8] = {' ', ' ', 'A', 'B', 0, 0, 0, 0};
    // The leading blanks are trimmed and the first zero ends the text.
    EXPECT_EQ(StringFromBytes(ab, 8), "AB");
    const BYTE name[12] = {'P', 'r', 'o', 'g', ' ', 'X', 'Y', 'Z', 'W', 'V', 'U', 'T'};
    EXPECT_EQ(StringFromField(name, 13), "Prog XYZWVUT");  // width - 1 = all 12
    EXPECT_EQ(StringFromField(name, 6), "Prog");           // first 5, trimmed
    const BYTE chinese[6] = {0xBB, 0xE1, 0xD2, 0xE9, ' ', ' '};
    EXPECT_EQ(StringFromBytes(chinese, 6), "会议");
    // A field cut inside a double-byte character drops the dangling half.
    EXPECT_EQ(StringFromBytes(chinese, 3), "会");
    // A null source gives an empty string whatever the length says.
    EXPECT_EQ(StringFromBytes(nullptr, 4), "");
}

TEST(FixedField, ComparedFieldsKeepTheirBytes) {
    // Cut at the first zero and trimmed as the text is, but never converted.
    const struct {
        const char* name;
        std::vector<BYTE> field;
        std::string bytes;
    } cases[] = {
        {"blank padded", {'a', 'b', '1', '2', ' ', ' '}, "ab12"},
        {"leading blanks, zeros", {' ', ' ', 'A', 'B', 0, 0}, "AB"},
        {"zero inside", {'1', '2', 0, '3', '4', '5'}, "12"},
        {"cut lead byte kept", {'1', '2', '3', '4', '5', 0x81}, "12345\x81"},
        {"two-byte characters", {0xBB, 0xE1, 0xD2, 0xE9, ' ', ' '}, "\xBB\xE1\xD2\xE9"},
        {"all blank", {' ', ' ', ' '}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlike StringFromBytes, this keeps a lead byte cut off at the end of the field, here
        // 0x81.
        EXPECT_EQ(FieldBytes(c.field.data(), static_cast<int>(c.field.size())), c.bytes);
    }
    EXPECT_EQ(FieldBytes(nullptr, 4), "");

    EXPECT_TRUE(TextMatchesBytes("12345", "12345"));
    // The dangling byte counts as a difference, although converting the field to text would drop
    // it.
    EXPECT_FALSE(TextMatchesBytes("12345", "12345\x81"));
    EXPECT_TRUE(TextMatchesBytes("会议", "\xBB\xE1\xD2\xE9"));
    // A matching start is not enough; the text must yield all the bytes.
    EXPECT_FALSE(TextMatchesBytes("会", "\xBB\xE1\xD2\xE9"));
    // No GBK form: stored as '?', yet it is not what the device holds.
    EXPECT_FALSE(TextMatchesBytes("\xE2\x82\xAC", "?"));
}

TEST(FixedField, Hex) {
    EXPECT_EQ(ByteToHex(10), "0A");
    EXPECT_EQ(ByteToHex(255), "FF");
    EXPECT_EQ(ByteToHex(0), "00");
    const BYTE bytes[] = {0x6A, 0x0B, 0xCC};
    // The blanks stand between bytes, with none after the last, and a count of 0 gives an empty
    // string.
    EXPECT_EQ(BytesToHex(bytes, 3), "6A 0B CC");
    EXPECT_EQ(BytesToHex(bytes, 0), "");
}
