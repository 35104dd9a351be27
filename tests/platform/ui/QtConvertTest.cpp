// COLORREF is 0x00BBGGRR; the one conversion to Qt must keep red in the low byte, and -1 means
// "not set".
#include <gtest/gtest.h>

#include "platform/gdi/private/QtConvert.h"

namespace {

struct ColourCase {
    const char* name;
    COLORREF value;
    int r, g, b;
};

const ColourCase kColours[] = {
    {"red in the low byte", 0x000000FF, 255, 0, 0},
    {"green in the middle", 0x0000FF00, 0, 255, 0},
    {"blue in the high byte", 0x00FF0000, 0, 0, 255},
    {"parameter background", 0x00FACDB6, 0xB6, 0xCD, 0xFA},
    {"selected caption", RGB(203, 96, 27), 203, 96, 27},
    {"black", 0x00000000, 0, 0, 0},
};

TEST(QtConvert, ColourRefToQColourAndBack) {
    for (const ColourCase& c : kColours) {
        SCOPED_TRACE(c.name);
        const QColor q = qtconv::toQColor(c.value);
        ASSERT_TRUE(q.isValid());
        EXPECT_EQ(q.red(), c.r);
        EXPECT_EQ(q.green(), c.g);
        EXPECT_EQ(q.blue(), c.b);
        EXPECT_EQ(q.alpha(), 255);
        EXPECT_EQ(qtconv::fromQColor(q), c.value);
    }
}

TEST(QtConvert, MinusOneIsNotSet) {
    EXPECT_FALSE(qtconv::toQColor(CLR_NONE_SET).isValid());
    EXPECT_EQ(qtconv::fromQColor(QColor()), CLR_NONE_SET);
    // Alpha is not part of a COLORREF.
    EXPECT_EQ(qtconv::fromQColor(QColor(1, 2, 3, 10)), RGB(1, 2, 3));
}

TEST(QtConvert, RectanglesExcludeRightAndBottom) {
    const CRect r(10, 20, 110, 70);
    const QRect q = qtconv::toQRect(r);
    EXPECT_EQ(q, QRect(10, 20, 100, 50));
    EXPECT_EQ(q.right(), 109);  // the last pixel inside
    EXPECT_EQ(qtconv::fromQRect(q), r);
}
}  // namespace
