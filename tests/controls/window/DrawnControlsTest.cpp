// The controls that paint themselves: labels, the level meter, the progress bar (also fed
// from a worker thread), the colour combo box, the group box and the letters-and-digits edit.
#include <gtest/gtest.h>

#include <thread>

#include "ControlsTestSupport.h"
#include "controls/CColorComboBox.h"
#include "controls/CCustomerDrawStatic.h"
#include "controls/CEnglishEdit.h"
#include "controls/CGradientProgressCtrl.h"
#include "controls/CSignalLamp.h"
#include "controls/CStaticTrans.h"
#include "controls/CSxGroupBox.h"
#include "controls/CTransparentStatic.h"

namespace {

using namespace ctltest;

// Creates one dialog from a template registered in memory, binds a control object to each child
// window, and judges the controls mostly by the pixels they leave in a picture of the whole
// dialog. A test sets properties on a control, calls shot(), which pumps waiting messages before
// it renders, and then reads or counts colours at fixed places. Those places are dialog
// coordinates, the control's template position plus an offset inside it. The dialog and the
// control objects are built anew for each test.
constexpr UINT IDD_DRAWN = 62400;
constexpr UINT IDC_TRANS = 1600, IDC_CUSTOMER = 1601, IDC_BIG = 1602, IDC_LAMP = 1603,
               IDC_LAMP6 = 1604, IDC_PROGRESS = 1605, IDC_COMBO = 1606, IDC_GROUP = 1607,
               IDC_LETTERS = 1608;

// Each entry gives x, y, width and height in pixels, and the tests repeat these numbers: the lamp
// at x 230 is sampled at x 236. Moving or resizing an entry means changing the coordinates in its
// test as well.
void registerTemplate() {
    // The lamp heights divide evenly by their segment counts, 96 / 8 = 12 and 100 / 25 = 4 pixels,
    // which LevelMeter needs to hit the middle of a segment.
    RegisterDialogTemplate(
        {.id = IDD_DRAWN,
         .caption = "drawn",
         .style = WS_POPUP | WS_CAPTION,
         .cx = 480,
         .cy = 320,
         .units = DialogUnits::Pixels,
         .controls = {
             {IDC_TRANS, CtlClass::Static, "", 10, 10, 200, 20, WS_VISIBLE},
             {IDC_CUSTOMER, CtlClass::Static, "连接中", 10, 40, 200, 20, WS_VISIBLE},
             {IDC_BIG, CtlClass::Static, "", 10, 70, 200, 50, WS_VISIBLE | SS_CENTER},
             {IDC_LAMP, CtlClass::Static, "", 230, 10, 12, 96, WS_VISIBLE},
             {IDC_LAMP6, CtlClass::Static, "", 250, 10, 12, 100, WS_VISIBLE},
             {IDC_PROGRESS, CtlClass::Progress, "", 10, 130, 200, 18, WS_VISIBLE},
             {IDC_COMBO, CtlClass::ComboBox, "", 10, 160, 120, 120,
              WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST},
             {IDC_GROUP, CtlClass::Button, "分组", 280, 10, 180, 100,
              WS_VISIBLE | BS_GROUPBOX | BS_CENTER},
             {IDC_LETTERS, CtlClass::Edit, "", 280, 130, 120, 22,
              WS_VISIBLE | WS_TABSTOP | WS_BORDER},
         }});
}

// The control objects are declared after dlg, so they are destroyed before the dialog whose
// children they are bound to.
class DrawnControlsTest : public ::testing::Test {
protected:
    // The children must exist before SubclassDlgItem can find them, and the binding comes before
    // the dialog is shown so that the first paint already goes through the control classes. A
    // failed assertion here keeps the test body from running.
    void SetUp() override {
        registerTemplate();
        ASSERT_TRUE(dlg.Create(IDD_DRAWN));
        ASSERT_TRUE(trans.SubclassDlgItem(IDC_TRANS, &dlg));
        ASSERT_TRUE(customer.SubclassDlgItem(IDC_CUSTOMER, &dlg));
        ASSERT_TRUE(big.SubclassDlgItem(IDC_BIG, &dlg));
        ASSERT_TRUE(lamp.SubclassDlgItem(IDC_LAMP, &dlg));
        ASSERT_TRUE(lamp6.SubclassDlgItem(IDC_LAMP6, &dlg));
        ASSERT_TRUE(progress.SubclassDlgItem(IDC_PROGRESS, &dlg));
        ASSERT_TRUE(combo.SubclassDlgItem(IDC_COMBO, &dlg));
        ASSERT_TRUE(group.SubclassDlgItem(IDC_GROUP, &dlg));
        ASSERT_TRUE(letters.SubclassDlgItem(IDC_LETTERS, &dlg));
        showAndActivate(&dlg);
        pump();
    }
    QImage shot() {
        pump();
        return renderWindowImage(&dlg);
    }
    // Pixels in a rectangle of the dialog that satisfy pred.
    static int countIn(const QImage& img, const CRect& r, const std::function<bool(QColor)>& pred) {
        // Right and bottom are exclusive, so CRect(10, 10, 40, 30) covers 30 by 20 pixels. The
        // rectangle must lie inside the image: outside it pixelColor gives an invalid colour whose
        // parts read as 0, which would count as dark.
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += pred(img.pixelColor(x, y));
        return n;
    }
    // The gap between dark (below 100) and light (above 200) leaves the half-tones of smoothed
    // glyph edges out of both counts.
    static bool dark(QColor c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; }
    static bool light(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }

    HostDlg dlg{IDD_DRAWN};
    CStaticTrans trans;
    CCustomerDrawStatic customer;
    CTransparentStatic big;
    CSignalLamp lamp;
    CSignalLamp lamp6;
    CGradientProgressCtrl progress;
    CColorComboBox combo;
    CSxGroupBox group;
    CEnglishEdit letters;
};

TEST_F(DrawnControlsTest, TransparentLabelLeavesNoOldText) {
    trans.SetTextColor(0x000000);
    trans.SetWindowText("WWWWWWWWWWWWWWWW");
    // The long text has to reach the right half of the label first, otherwise finding no ink there
    // later would prove nothing.
    EXPECT_GT(countIn(shot(), CRect(110, 10, 210, 30), dark), 20);
    trans.SetWindowText("W");
    const QImage after = shot();
    // A single W fits into the first 30 pixels, so a dark pixel from x 40 on could only be left
    // over from the sixteen before it.
    EXPECT_EQ(countIn(after, CRect(40, 10, 210, 30), dark), 0);
    EXPECT_GT(countIn(after, CRect(10, 10, 40, 30), dark), 5);
    // The label has no background of its own.
    EXPECT_EQ(pixel(after, 200, 12), GetSysColor(COLOR_BTNFACE));
}

TEST_F(DrawnControlsTest, CustomerLabelInItsColour) {
    customer.SetTextColor(RGB(255, 0, 0));
    const QImage img = shot();
    EXPECT_GT(countIn(img, CRect(10, 40, 210, 60),
                      [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; }),
              10);
    // This point is 5 pixels from the right edge and 2 below the top, away from the text, so it
    // shows what the label does with its background.
    EXPECT_EQ(pixel(img, 205, 42), GetSysColor(COLOR_BTNFACE));
}

TEST_F(DrawnControlsTest, BigLabelDrawsLeftAlignedOnBlack) {
    big.SetFontSize(20);
    big.SetTextIfChanged("12%");
    QImage img = shot();
    EXPECT_EQ(pixel(img, 205, 115), 0x000000u);                  // the black field
    EXPECT_GT(countIn(img, CRect(10, 70, 60, 120), light), 10);  // left, though SS_CENTER
    // The label's middle is x = 110. Text centred there would put its right half into this strip
    // and leave the left one empty.
    EXPECT_EQ(countIn(img, CRect(120, 70, 210, 120), light), 0);
    big.SetTextIfChanged("12%");  // same text: stays
    EXPECT_STREQ(big.GetWindowText(), "12%");
    big.SetTextIfChanged("ab");
    big.SetTextIfChanged("AB");  // differs in case only: changes
    EXPECT_STREQ(big.GetWindowText(), "AB");
}

// The figures keep an edit's inner margin: no ink on the field's first columns or rows.
TEST_F(DrawnControlsTest, BigLabelKeepsAnInnerMarginFromItsCorner) {
    // The limit of 60 is far below the one in light(), so faint edge pixels of a glyph count as
    // ink too.
    auto ink = [](QColor c) { return c.red() > 60 || c.green() > 60 || c.blue() > 60; };
    // Each first character has its own side bearing and height, so a margin that holds for one
    // text may fail for another.
    for (const char* text : {"45", "12%", "0:0", "1:05", "Track"}) {
        big.SetFontSize(20);
        big.SetTextIfChanged(text);
        const QImage img = shot();
        // Without this minimum the two margin checks would also pass on an empty label.
        EXPECT_GT(countIn(img, CRect(10, 70, 210, 120), ink), 10) << text;
        EXPECT_EQ(countIn(img, CRect(10, 70, 12, 120), ink), 0) << text;  // left margin
        EXPECT_EQ(countIn(img, CRect(10, 70, 210, 72), ink), 0) << text;  // top margin
    }
}

TEST_F(DrawnControlsTest, LevelMeter) {
    lamp.SetType(0);  // 8 segments of 12 pixels
    lamp6.SetType(6);
    EXPECT_EQ(lamp.GetSegmentCount(), 8);
    EXPECT_EQ(lamp6.GetSegmentCount(), 25);
    // Levels 9 and 10 lie on either side of a step, from one lit segment to two, and 72 already
    // lights all eight.
    const struct {
        int level;
        int lit;
    } cases[] = {{0, 0}, {9, 1}, {10, 2}, {72, 8}, {255, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        lamp.SetLevel(c.level);
        // The count may run past the eight segments at high levels, so it is cut to 8 before the
        // comparison.
        EXPECT_EQ(lamp.GetLitCount() > 8 ? 8 : lamp.GetLitCount(), c.lit);
    }
    // The loop ended at level 255 with everything lit; level 9 brings the lamp back to one lit
    // segment for the picture.
    lamp.SetLevel(9);
    lamp6.SetLevel(200);
    // A type 6 lamp stays dark whatever SetLevel is given here; its segments are lit through
    // SetLitCount.
    EXPECT_EQ(lamp6.GetLitCount(), 0);
    lamp6.SetLitCount(25);
    const QImage img = shot();
    auto green = [](QColor c) { return c.green() > 150 && c.red() < 60; };
    // Accepts red and green from 81 to 119; blue is not looked at.
    auto grey = [](QColor c) {
        return std::abs(c.red() - 100) < 20 && std::abs(c.green() - 100) < 20;
    };
    // Lamp: segment 0 (bottom) lit, segment 1 not.
    EXPECT_TRUE(green(img.pixelColor(236, 10 + 96 - 6)));
    // The lamp ends at y = 106. Going up 6 pixels meets the middle of segment 0, and 18 = 12 + 6
    // the middle of segment 1.
    EXPECT_TRUE(grey(img.pixelColor(236, 10 + 96 - 18)));
    // Type 6 all lit: the top segments red, the bottom green.
    const QColor top = img.pixelColor(256, 10 + 2);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.green(), 60);
    EXPECT_TRUE(green(img.pixelColor(256, 10 + 100 - 2)));
}

TEST_F(DrawnControlsTest, ProgressBarBandsAndPercent) {
    // With equal start and end colours the gradient is flat, so a filled pixel has one known value
    // wherever it is read.
    progress.SetStartColor(0x00C800);
    progress.SetEndColor(0x00C800);
    progress.ShowPercent(true);
    progress.SetRange(0, 100);
    QImage img = shot();
    EXPECT_EQ(pixel(img, 100, 131), GetSysColor(COLOR_BTNFACE));  // position 0: empty bar
    progress.SetPos(50);
    img = shot();
    // At 50 of 100 the fill covers x 10 to 110, so x 12 is filled and x 205 is not. The unfilled
    // part is black now, unlike the bar at position 0. Row 131 runs just under the top edge, clear
    // of the percent text.
    EXPECT_EQ(pixel(img, 12, 131), 0x00C800u);
    EXPECT_EQ(pixel(img, 205, 131), 0x000000u);
    // " 50 %" in the light colour over the middle.
    EXPECT_GT(countIn(img, CRect(80, 130, 140, 148),
                      [](QColor c) { return c.red() > 200 && c.blue() > 200; }),
              5);
    // One past the upper end of the range blanks the bar just as position 0 does.
    progress.SetPos(101);
    EXPECT_EQ(pixel(shot(), 12, 131), GetSysColor(COLOR_BTNFACE));
    progress.SetRange(0, 10);
    // The position reads 0 after SetRange, so the range has to be set before the position it
    // should hold.
    EXPECT_EQ(progress.GetPos(), 0);
}

// A link thread stores the position; the bar repaints on the user-interface thread.
TEST_F(DrawnControlsTest, ProgressFromAWorkerThread) {
    progress.SetStartColor(0x00C800);
    progress.SetEndColor(0x00C800);
    progress.SetRange(0, 100);
    ISendProgress* sink = &progress;
    std::thread worker([sink] {
        for (int i = 1; i <= 100; ++i) sink->StoreProgress(i);
    });
    // This thread handles no messages while it waits in join, so a StoreProgress that waited for
    // it, as SendMessage to its window would, could never return. The join also makes the last
    // stored value visible to the read below.
    worker.join();
    EXPECT_EQ(progress.GetPos(), 100);
    const QImage img = shot();
    // At 100 the fill reaches x = 210, so the point that is black at half way is now green.
    EXPECT_EQ(pixel(img, 205, 131), 0x00C800u);
}

TEST_F(DrawnControlsTest, ColourComboFace) {
    combo.SetBorderColor(0x9B9B9B);
    combo.SetColors(0, 0xFACDB6, 0, 0xFACDB6);
    combo.SetArrowGeometry(10, 6, 8);
    const CRect face(10, 160, 130, 176);
    auto ink = [](QColor c) { return c.red() < 60 && c.green() < 60 && c.blue() < 60; };
    // Nothing selected: an empty face, only the arrow.
    QImage img = shot();
    // A drop-down combo's template height includes its opened list, so the closed face is measured
    // instead of taken from the 120 above.
    CRect box;
    combo.GetClientRect(&box);
    const int w = box.Width();
    // The rectangle leaves out 2 pixels of border on each side and 20 pixels at the right for the
    // arrow.
    EXPECT_EQ(countIn(img, CRect(12, 162, 10 + w - 20, 160 + box.Height() - 2), ink), 0);
    EXPECT_EQ(pixel(img, 10 + w - 11, 160 + 9), 0x000000u);  // inside the arrow
    EXPECT_EQ(pixel(img, 10, 160), 0x9B9B9Bu);               // the border
    EXPECT_EQ(pixel(img, 10 + 5, 160 + 2), 0xFACDB6u);       // the face
    combo.AddItem("讨论模式");
    combo.AddItem("申请模式");
    combo.SetCurSel(1);
    EXPECT_GT(countIn(shot(), CRect(12, 162, 10 + w - 20, 160 + box.Height() - 2), ink), 10);
    // A selection without a record (strings added around the records) draws empty too.
    combo.ClearItems();
    EXPECT_EQ(countIn(shot(), CRect(12, 162, 10 + w - 20, 160 + box.Height() - 2), ink), 0);
    // Refill: the face shows the new first item.
    combo.ResetContent();
    combo.AddItem("A");
    combo.SetCurSel(0);
    EXPECT_GT(countIn(shot(), CRect(12, 162, 40, 160 + box.Height() - 2), ink), 3);
    (void)face;
}

TEST_F(DrawnControlsTest, GroupBoxFrameAndTitle) {
    // FALSE makes the box use the colour passed in. With TRUE, as at the end of this test, the
    // border takes the system shadow colour and the argument has no effect.
    group.SetBorderColor(0x0A0A0A, FALSE);
    group.SetTextColor(0x0A0A0A, FALSE);
    group.Invalidate();
    QImage img = shot();
    CRect r;
    group.GetClientRect(&r);
    // The title line: dark except over the centred title.
    int titleY = -1;
    // The title line's height is searched for, down a column just inside the left edge, and the
    // later coordinates are built on it; hence the ASSERT after the loop.
    for (int y = 0; y < 20 && titleY < 0; ++y)
        if (pixel(img, 280 + 2, 10 + y) == 0x0A0A0Au) titleY = y;
    ASSERT_GE(titleY, 0);
    EXPECT_EQ(pixel(img, 280 + 4, 10 + titleY), 0x0A0A0Au);
    EXPECT_NE(pixel(img, 280 + r.Width() / 2, 10 + titleY), 0x0A0A0Au);
    int gapLeft = -1, gapRight = -1;
    // Keeps the first and last pixel that are not line. A glyph stroke of the same colour may
    // cross this row, but only between the two, so the ends stay right. In a box 180 wide a
    // centred gap from 70 to 109 adds up to 179, the width less one.
    for (int x = 4; x < r.Width() - 4; ++x) {
        const bool line = pixel(img, 280 + x, 10 + titleY) == 0x0A0A0Au;
        if (!line && gapLeft < 0) gapLeft = x;
        if (!line) gapRight = x;
    }
    // The gap is centred.
    EXPECT_NEAR(gapLeft + gapRight, r.Width() - 1, 3);
    // The left edge is dark all the way down.
    EXPECT_EQ(pixel(img, 280, 10 + r.Height() / 2), 0x0A0A0Au);
    // The title is written in the gap.
    const CRect title(280 + gapLeft, 10, 280 + gapRight, 10 + 2 * titleY + 2);
    auto ink = [](QColor c) { return c.red() < 100; };
    EXPECT_GT(countIn(img, title, ink), 5);
    // Disabled: system colours, no title.
    group.EnableWindow(FALSE);
    group.Invalidate();
    img = shot();
    EXPECT_EQ(pixel(img, 280, 10 + r.Height() / 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(countIn(img, title, ink), 0);
    // Enabled again, the box can owe the shadow colour below only to the TRUE flag.
    group.EnableWindow(TRUE);
    group.SetBorderColor(0, TRUE);
    EXPECT_EQ(pixel(shot(), 280, 10 + r.Height() / 2), GetSysColor(COLOR_BTNSHADOW));
}

TEST_F(DrawnControlsTest, LettersAndDigitsOnly) {
    letters.SetFocus();
    type(&letters, "a1 ,.-B_z9");
    // Tab and Return are sent straight to the edit and must add no character to its text.
    key(&letters, Qt::Key_Tab);
    key(&letters, Qt::Key_Return);
    EXPECT_STREQ(letters.GetWindowText(), "a1Bz9");
    // Backspace arrives as a character too, so the filter has to let it through.
    key(&letters, Qt::Key_Backspace);
    EXPECT_STREQ(letters.GetWindowText(), "a1Bz");
    letters.SetWindowText("x y!");  // text placed by the program is not filtered
    EXPECT_STREQ(letters.GetWindowText(), "x y!");
    letters.SetBackgroundColor(CLR_NONE_SET);
    letters.SetTextColor(RGB(0, 0, 200));
    const QImage img = shot();
    EXPECT_EQ(pixel(img, 280 + 100, 130 + 11), GetSysColor(COLOR_BTNFACE));  // no own background
}

}  // namespace
