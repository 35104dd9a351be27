// Button bitmaps and texts, meter segments, progress bands, combo face, group box and list
// rules: the decisions the owner-drawn controls paint from.
#include <gtest/gtest.h>

#include "controls/ButtonFace.h"
#include "controls/ComboFace.h"
#include "controls/EnglishEditFilter.h"
#include "controls/GroupBoxLayout.h"
#include "controls/LampLayout.h"
#include "controls/ListEditRules.h"
#include "controls/ProgressBands.h"
#include "platform/gdi/GdiTypes.h"

namespace {

// Checks the decisions behind the owner-drawn controls as plain functions: state, sizes and
// colours go in, and a bitmap id, rectangles, bands or scroll amounts come out. No window or
// device context is needed, so expected values are literal numbers worked out from the inputs.
// Many cases sit in tables, with SCOPED_TRACE naming the failing row. Some tests change one input
// structure step by step, so a later block there depends on the values set before it.
const ButtonBitmaps kIds{1, 2, 3, 4, 5, 6, 7, 8};

TEST(ButtonFace, BitmapForEveryState) {
    struct Case {
        bool checked, hovered, pressed, enabled;
        UINT id;
    };
    // With kIds numbered 1 to 8 the id names the picture: 1 to 3 are unchecked normal, hovered and
    // pressed, 4 to 6 the same when checked, 7 and 8 disabled unchecked and checked. Pressed
    // counts only while the mouse is over the button.
    const Case cases[] = {
        // unchecked
        {false, false, false, true, 1},
        {false, true, false, true, 2},
        {false, true, true, true, 3},
        {false, false, true, true, 1},  // pressed after the mouse left: normal
        // checked
        {true, false, false, true, 4},
        {true, true, false, true, 5},
        {true, true, true, true, 6},
        {true, false, true, true, 4},
        // disabled, whatever the mouse does
        {false, false, false, false, 7},
        {false, true, true, false, 7},
        {true, false, false, false, 8},
        {true, true, true, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.checked << c.hovered << c.pressed << c.enabled);
        EXPECT_EQ(ChooseButtonBitmap(kIds, {c.checked, c.hovered, c.pressed, c.enabled}), c.id);
    }
}

TEST(ButtonFace, DisabledWithoutADisabledPictureGreysTheNormalOne) {
    ButtonBitmaps ids = kIds;
    // An id of 0 stands for no picture, which sends a disabled button back to its normal one,
    // drawn grey.
    ids.uncheckedDisabled = ids.checkedDisabled = 0;
    struct Case {
        bool checked, hovered, enabled;
        UINT id;
        bool greyed;
    };
    const Case cases[] = {
        {false, false, false, 1, true},
        {false, true, false, 1, true},  // the mouse does not count
        {true, false, false, 4, true},
        {true, true, true, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.checked << c.hovered << c.enabled);
        // Pressed stays false throughout, so the table covers the other three inputs.
        const ButtonFaceChoice f = ChooseButtonFace(ids, {c.checked, c.hovered, false, c.enabled});
        EXPECT_EQ(f.id, c.id);
        EXPECT_EQ(f.greyed, c.greyed);
    }
    // With disabled pictures they are used as they are.
    const ButtonFaceChoice f = ChooseButtonFace(kIds, {true, false, false, false});
    EXPECT_EQ(f.id, 8u);
    EXPECT_FALSE(f.greyed);
}

TEST(ButtonFace, TextLayouts) {
    ButtonTextSource s;
    s.windowText = "首页";
    auto t = LayoutButtonText(s, 120, 40);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_STREQ(t[0].text, "首页");
    EXPECT_EQ(t[0].rect, CRect(0, 0, 120, 40));
    // By default the window text fills the whole button on one line and ends in an ellipsis when
    // it is too long.
    EXPECT_EQ(t[0].format, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);

    // Own text set: an empty button text draws nothing, even though the window has text.
    s.ownText = true;
    EXPECT_TRUE(LayoutButtonText(s, 120, 40).empty());

    // Lower half: (1, H/2 + offset y), (W - 2) x H/2, H/2 rounded toward zero.
    s.buttonText = "101";
    s.textLayout = 1;
    s.offsetY = 2;
    t = LayoutButtonText(s, 60, 51);
    ASSERT_EQ(t.size(), 1u);
    // With H = 51, H/2 is 25: the top is 25 + 2 = 27, the bottom 27 + 25 = 52, and the right edge
    // 1 + 58 = 59.
    EXPECT_EQ(t[0].rect, CRect(1, 27, 59, 52));
    EXPECT_EQ(t[0].format, DT_CENTER | DT_VCENTER);

    // Two labels at fixed places; both must be set.
    s.labelMode = 1;
    s.offsetY = 8;
    s.label1 = "8";
    // The button text "101" is still set, yet with labels switched on it is not used as a fallback
    // while one label is missing.
    EXPECT_TRUE(LayoutButtonText(s, 130, 130).empty());
    s.label2 = "300";
    t = LayoutButtonText(s, 130, 130);
    ASSERT_EQ(t.size(), 2u);
    // Both boxes are 88 by 34, the second starting at 84 where the first ends.
    EXPECT_EQ(t[0].rect, CRect(22, 50, 110, 84));
    EXPECT_EQ(t[1].rect, CRect(22, 84, 110, 118));
    EXPECT_STREQ(t[1].text, "300");
}

TEST(LampLayout, SegmentsAndLitCounts) {
    struct Case {
        int type, level, lit;
    };
    // The rows fit the level divided by a step and rounded up: 9 for types 0 and 1, 2 for types 2
    // and 3, 4 for types 4 and 5. So type 0 at level 10 lights 2, and type 2 at 73 lights 37.
    // Types 6 and 9 light none, nor does a negative level.
    const Case cases[] = {
        {0, 0, 0},   {0, 1, 1}, {0, 9, 1}, {0, 10, 2}, {0, 72, 8},  {1, 255, 29}, {2, 1, 1},
        {2, 73, 37}, {3, 2, 1}, {4, 4, 1}, {5, 5, 2},  {6, 255, 0}, {9, 100, 0},  {0, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.type << " " << c.level);
        EXPECT_EQ(LampLitFromLevel(c.type, c.level), c.lit);
    }
    // The second argument is the count to fall back on; a known type replaces the 3 with its own
    // number.
    EXPECT_EQ(LampSegmentCount(0, 3), 8);
    EXPECT_EQ(LampSegmentCount(3, 3), 37);
    EXPECT_EQ(LampSegmentCount(4, 3), 16);
    EXPECT_EQ(LampSegmentCount(6, 3), 25);
    EXPECT_EQ(LampSegmentCount(7, 16), 16);  // unknown type keeps the count
}

TEST(LampLayout, SegmentsStackFromTheBottom) {
    const auto s = LampLayoutSegments(10, 100, 100, 8);  // 12.5 pixels each
    ASSERT_EQ(s.size(), 8u);
    // Segment 0 is the lowest: 100 - 12.5 = 87.5. Segment 7 reaches the top at 0.
    EXPECT_FLOAT_EQ(s[0].Y, 87.5f);
    EXPECT_FLOAT_EQ(s[7].Y, 0.0f);
    EXPECT_FLOAT_EQ(s[3].Height, 12.5f);
    EXPECT_FLOAT_EQ(s[3].Width, 10.0f);
    // A lit segment shrinks by one pixel at top and bottom, 87.5 to 88.5 and 12.5 to 10.5. An
    // unlit one grows by as much, so unlit neighbours overlap by two pixels.
    const RectF lit = LampSegmentFill(s[0], true);
    EXPECT_FLOAT_EQ(lit.Y, 88.5f);
    EXPECT_FLOAT_EQ(lit.Height, 10.5f);
    const RectF unlit = LampSegmentFill(s[0], false);
    EXPECT_FLOAT_EQ(unlit.Y, 86.5f);
    EXPECT_FLOAT_EQ(unlit.Height, 14.5f);
    // The count is capped at 40, and 0 gives no segments at all.
    EXPECT_EQ(LampLayoutSegments(10, 100, 100, 99).size(), 40u);
    EXPECT_TRUE(LampLayoutSegments(10, 100, 100, 0).empty());
}

TEST(ProgressBands, BandCount) {
    EXPECT_EQ(ProgressBandCount(0x0000FF, 0xFF0000), 255);  // defaults: red to blue
    EXPECT_EQ(ProgressBandCount(0x00C800, 0x00C800), 200);  // equal: the colour's own channels
    EXPECT_EQ(ProgressBandCount(0xFFFFFF, 0xFFFFFF), 255);
    // Black has no channel value to count by, so equal blacks give 255 bands and not 0.
    EXPECT_EQ(ProgressBandCount(0, 0), 255);
    // Different colours count by how far their channels are apart: 0x13 - 0x10 = 3.
    EXPECT_EQ(ProgressBandCount(0x000010, 0x000013), 3);
    EXPECT_EQ(ProgressBandCount(0x010101, 0x010101), 1);
}

TEST(ProgressBands, Picture) {
    ProgressInput in;
    in.width = 200;
    in.startColour = in.endColour = 0x00C800;  // 200 bands of one pixel
    in.position = 0;
    EXPECT_TRUE(ProgressLayout(in).empty);
    // One past the upper bound of 100: a position out of range empties the bar and is not cut back
    // to full.
    in.position = 101;
    EXPECT_TRUE(ProgressLayout(in).empty);

    in.position = 50;
    in.showPercent = true;
    ProgressPicture p = ProgressLayout(in);
    EXPECT_FALSE(p.empty);
    // Extent 100: bands run until the first one whose right edge passes it.
    ASSERT_EQ(p.bands.size(), 101u);
    EXPECT_EQ(p.bands.back().left, 100);
    EXPECT_EQ(p.bands.back().right, 101);
    EXPECT_EQ(p.backgroundLeft, 101);
    // The number is padded to three characters, so the text keeps its length from 1 to 100 %.
    EXPECT_STREQ(p.percentText, " 50 %");
    EXPECT_EQ(p.percentColour, 0xF0F0F0u);

    in.position = 51;
    p = ProgressLayout(in);
    // The text colour switches from light to dark between 50 and 51.
    EXPECT_EQ(p.percentColour, 0x373737u);

    in.position = 100;
    p = ProgressLayout(in);
    EXPECT_EQ(p.bands.size(), 200u);
    // Here -1 means that no background is left to paint, as the bands cover the full width.
    EXPECT_EQ(p.backgroundLeft, -1);
    EXPECT_STREQ(p.percentText, "100 %");

    // Three bands over 100 pixels: edges 0, 33, 66, 100.
    in.startColour = 0x000010;
    in.endColour = 0x000013;
    in.width = 100;
    in.position = 40;
    in.showPercent = false;
    p = ProgressLayout(in);
    // The extent is 40: band 0 ends at 33, short of it, and band 1 at 66 is the first to pass it.
    // The background therefore starts at 66 and not at 40.
    ASSERT_EQ(p.bands.size(), 2u);
    EXPECT_EQ(p.bands[1].left, 33);
    EXPECT_EQ(p.bands[1].right, 66);
    EXPECT_EQ(p.backgroundLeft, 66);
    EXPECT_TRUE(p.percentText.IsEmpty());
}

TEST(ProgressBands, ZeroUpperBoundDoesNotDivideByZero) {
    ProgressInput in;
    in.lower = -10;
    in.upper = 0;
    // The position equals the upper bound, so the bar must come out full, although dividing by
    // that bound would be 0 / 0.
    in.position = 0;
    in.width = 50;
    in.showPercent = true;
    const ProgressPicture p = ProgressLayout(in);
    EXPECT_FALSE(p.empty);
    EXPECT_EQ(p.backgroundLeft, -1);
    EXPECT_STREQ(p.percentText, "100 %");
}

TEST(ComboFace, ItemAndArrow) {
    EXPECT_EQ(ComboFaceItem(0, 3), 0);
    EXPECT_EQ(ComboFaceItem(2, 3), 2);
    EXPECT_EQ(ComboFaceItem(-1, 3), -1);
    EXPECT_EQ(ComboFaceItem(3, 3), -1);  // a string without a record
    // With no records even index 0 is out of range.
    EXPECT_EQ(ComboFaceItem(0, 0), -1);
    const auto a = ComboArrow(100, 10, 6, 8);  // W - 16, W - 6, W - 11
    EXPECT_EQ(a[0].x, 84);
    EXPECT_EQ(a[0].y, 8);
    EXPECT_EQ(a[1].x, 94);
    EXPECT_EQ(a[1].y, 8);
    EXPECT_EQ(a[2].x, 89);
    EXPECT_EQ(a[2].y, 14);
    // The tip's x is the first argument less the second less 1: 100 - 10 - 1 = 89 above, 50 - 7 -
    // 1 = 42 here. Its y is the fourth plus the third, 5 + 4 = 9.
    const auto b = ComboArrow(50, 7, 4, 5);
    EXPECT_EQ(b[2].x, 42);
    EXPECT_EQ(b[2].y, 9);
}

TEST(EnglishEditFilter, OnlyLettersDigitsAndBackspace) {
    // Trying each code below 0x3000 also covers the direct neighbours of the accepted ranges, such
    // as '/', ':', '@' and '['. Code 8 must pass because backspace arrives as a character too.
    for (UINT ch = 0; ch < 0x3000; ++ch) {
        const bool want = ch == 8 || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') ||
                          (ch >= 'a' && ch <= 'z');
        EXPECT_EQ(EnglishEditAccepts(ch), want) << ch;
    }
    EXPECT_FALSE(EnglishEditAccepts(0x4E2D));  // 中
}

TEST(GroupBoxLayout, TitleGapAndFrame) {
    const RECT f{0, 0, 200, 100};
    // Centred: x1 = (200 - 60) / 2.
    GroupBoxPicture p = GroupBoxLayout(f, 1, kGroupTitleCentre, 8, 16, 60);
    EXPECT_EQ(p.titleY, 7);
    EXPECT_EQ(p.titleLeft, 70);
    EXPECT_EQ(p.titleRight, 130);
    // The dark frame starts and ends at the gap's edges.
    ASSERT_EQ(p.dark.size(), 1u);
    EXPECT_EQ(p.dark[0].points.front().x, 70);
    EXPECT_EQ(p.dark[0].points.back().x, 130);
    // In a frame 100 high the bottom line lies on row 99, the last one inside.
    EXPECT_EQ(p.dark[0].points[2].y, 99);
    ASSERT_EQ(p.light.size(), 3u);
    EXPECT_EQ(p.light[0].points.front().x, 70);
    EXPECT_EQ(p.light[2].points.back().x, 130);

    p = GroupBoxLayout(f, 1, kGroupTitleLeft, 8, 16, 60);
    EXPECT_EQ(p.titleLeft, 8);
    EXPECT_EQ(p.titleRight, 68);
    p = GroupBoxLayout(f, 2, kGroupTitleRight, 8, 16, 60);
    // Right alignment keeps the same 8 pixels from the far edge: the title ends at 200 - 8 = 192
    // and starts at 192 - 60 = 132.
    EXPECT_EQ(p.titleLeft, 132);
    EXPECT_EQ(p.titleRight, 192);
    EXPECT_EQ(p.light[0].points.back().y, 96);
}

TEST(ListEditRules, CellColours) {
    const ListCellColours defaults{0xFFFFFF, 0x000000};
    const ListCellColours column{0x00FF00, 0x0000FF};
    const ListCellColours textOnly{CLR_NONE_SET, 0x123456};
    const ListCellColours unset{};
    const ListCellColours noDefaults{};

    ListColourResult r = ResolveListCellColours(nullptr, nullptr, defaults);
    EXPECT_EQ(r.background, 0xFFFFFFu);
    // The flag is set even when only the defaults supply the colours.
    EXPECT_TRUE(r.changed);
    r = ResolveListCellColours(nullptr, &column, defaults);
    EXPECT_EQ(r.background, 0x00FF00u);
    EXPECT_EQ(r.text, 0x0000FFu);
    // A cell with only a text colour hides the column's background.
    r = ResolveListCellColours(&textOnly, &column, defaults);
    // The cell's record is taken as a whole: its missing background comes from the defaults,
    // 0xFFFFFF, and not from the column's 0x00FF00.
    EXPECT_EQ(r.background, 0xFFFFFFu);
    EXPECT_EQ(r.text, 0x123456u);
    // A cell record with nothing set lets the column speak.
    r = ResolveListCellColours(&unset, &column, defaults);
    EXPECT_EQ(r.background, 0x00FF00u);
    r = ResolveListCellColours(&unset, nullptr, noDefaults);
    // Stays false when neither cell, column nor defaults hold a colour.
    EXPECT_FALSE(r.changed);
}

TEST(ListEditRules, TabSteps) {
    struct Case {
        const char* name;
        ListCell from;
        bool backward;
        ListCell to;
        bool inside;
    };
    // The grid is 3 rows by 4 columns, so the last cell is {2, 3}; {-1, -1} means no cell yet.
    // Stepping off either end still returns a position, {3, 0} or {-1, 3}, with inside false, so a
    // caller must check the flag before using the cell. A row that no longer exists restarts at
    // {0, 0}.
    const Case cases[] = {
        {"start forward", {-1, -1}, false, {0, 0}, true},
        {"start backward", {-1, -1}, true, {2, 3}, true},
        {"next column", {0, 1}, false, {0, 2}, true},
        {"next row", {0, 3}, false, {1, 0}, true},
        {"past the end", {2, 3}, false, {3, 0}, false},
        {"previous row", {1, 0}, true, {0, 3}, true},
        {"before the start", {0, 0}, true, {-1, 3}, false},
        {"stale position", {7, 1}, false, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ListTabStep s = NextListTabCell(c.from, 3, 4, c.backward);
        EXPECT_EQ(s.cell.item, c.to.item);
        EXPECT_EQ(s.cell.subItem, c.to.subItem);
        EXPECT_EQ(s.inside, c.inside);
    }
}

TEST(ListEditRules, ScrollToShow) {
    ListScroll s = ListScrollToShow(10, 90, 100);
    EXPECT_EQ(s.first, 0);
    EXPECT_EQ(s.second, 0);
    // The right edge sticks out by 150 - 100 = 50, and after that scroll the cell spans 30 to 100.
    s = ListScrollToShow(80, 150, 100);  // fits: bring the right edge in
    EXPECT_EQ(s.first, 50);
    EXPECT_EQ(s.second, 0);
    // Bringing in the right edge would take 200 and push the left edge to -120, so the scroll
    // stops at 80.
    s = ListScrollToShow(80, 300, 100);  // wider than the client: its left edge to 0
    EXPECT_EQ(s.first, 80);
    EXPECT_EQ(s.second, 0);
    // The right edge is already visible, so the first scroll is 0 and the second, -30, brings the
    // left edge back to 0.
    s = ListScrollToShow(-30, 40, 100);  // scrolled off to the left
    EXPECT_EQ(s.first, 0);
    EXPECT_EQ(s.second, -30);
}

}  // namespace
