// The skinned button: its face follows the checked, mouse and enabled state; a click tells
// the parent BN_CLICKED and leaves the checked state to the parent.
#include <gtest/gtest.h>

#include "ControlsTestSupport.h"
#include "controls/CXPButton.h"

namespace {

using namespace ctltest;

constexpr UINT IDD_BUTTONS = 62000;
constexpr UINT IDC_MODE = 1100, IDC_PLAIN = 1101;

void registerTemplate() {
    registerSkins();
    RegisterDialogTemplate(
        {.id = IDD_BUTTONS,
         .caption = "buttons",
         .style = WS_POPUP | WS_CAPTION,
         .cx = 300,
         .cy = 120,
         .units = DialogUnits::Pixels,
         .controls = {
             // Larger than its bitmap: the first draw shrinks it.
             {IDC_MODE, CtlClass::Button, "首页", 10, 10, 120, 50,
              WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW},
             {IDC_PLAIN, CtlClass::Button, "other", 150, 10, 80, 30, WS_VISIBLE | WS_TABSTOP},
         }});
}

class XPButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTemplate();
        ASSERT_TRUE(dlg.Create(IDD_BUTTONS));
        ASSERT_TRUE(button.SubclassDlgItem(IDC_MODE, &dlg));
        button.SetBitmaps(IDB_NORMAL, IDB_HOVER, IDB_PRESSED, IDB_CHK_NORMAL, IDB_CHK_HOVER,
                          IDB_CHK_PRESSED);
        button.SetDisabledBitmaps(IDB_DISABLED, IDB_CHK_DISABLED);
        showAndActivate(&dlg);
        pump();
    }
    // The face colour at a corner of the button, where no caption is painted.
    COLORREF face() {
        pump();
        const QImage shot = renderWindowImage(&dlg);
        return pixel(shot, 10 + 3, 10 + kFaceH / 2);
    }
    COLORREF faceOf(UINT id) { return bitmapPixel(id, 3, kFaceH / 2); }

    HostDlg dlg{IDD_BUTTONS};
    CXPButton button;
};

TEST_F(XPButtonTest, TakesTheBitmapSize) {
    CRect r;
    button.GetClientRect(&r);
    EXPECT_EQ(r.Width(), kFaceW);
    EXPECT_EQ(r.Height(), kFaceH);
    EXPECT_EQ(face(), faceOf(IDB_NORMAL));
    // The probe point tells every face apart.
    const UINT ids[] = {IDB_NORMAL,    IDB_HOVER,       IDB_PRESSED,  IDB_CHK_NORMAL,
                        IDB_CHK_HOVER, IDB_CHK_PRESSED, IDB_DISABLED, IDB_CHK_DISABLED};
    for (UINT a : ids) {
        for (UINT b : ids) {
            if (a != b) {
                EXPECT_NE(faceOf(a), faceOf(b)) << a << " " << b;
            }
        }
    }
}

TEST_F(XPButtonTest, ClickNotifiesAndLeavesTheCheckToTheParent) {
    click(&button, QPoint(10, 10));
    pump();
    EXPECT_EQ(dlg.joined(), "C1100:0");
    EXPECT_EQ(button.GetCheck(), 0);
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(XPButtonTest, FaceForEveryMouseAndCheckState) {
    struct Step {
        const char* name;
        std::function<void()> act;
        UINT face;
    };
    const Step steps[] = {
        {"hover", [&] { move(&button, QPoint(20, 10)); }, IDB_HOVER},
        {"pressed", [&] { press(&button, QPoint(20, 10)); }, IDB_PRESSED},
        {"released", [&] { release(&button, QPoint(20, 10)); }, IDB_HOVER},
        {"checked hover", [&] { button.SetCheck(1); }, IDB_CHK_HOVER},
        {"checked pressed", [&] { press(&button, QPoint(20, 10)); }, IDB_CHK_PRESSED},
        {"checked released", [&] { release(&button, QPoint(20, 10)); }, IDB_CHK_HOVER},
        {"checked left", [&] { button.SendMessage(WM_MOUSELEAVE); }, IDB_CHK_NORMAL},
        {"unchecked", [&] { button.SetCheck(0); }, IDB_NORMAL},
        {"disabled",
         [&] {
             button.EnableWindow(FALSE);
             button.Render();
         },
         IDB_DISABLED},
        {"checked disabled", [&] { button.SetCheck(5); }, IDB_CHK_DISABLED},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(face(), faceOf(s.face));
    }
}

// Pressed while the mouse has left shows the normal face.
TEST_F(XPButtonTest, PressWithoutHoverShowsNormal) {
    move(&button, QPoint(20, 10));
    press(&button, QPoint(20, 10));
    button.SendMessage(WM_MOUSELEAVE);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(face(), faceOf(IDB_NORMAL));
    release(&button, QPoint(20, 10));
}

TEST_F(XPButtonTest, TextOverTheFace) {
    // Window text until own text is set; then the button text, even an empty one.
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
        pump();
        const QImage shot = renderWindowImage(&dlg);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const QColor c = shot.pixelColor(10 + x, 10 + y);
                n += c.red() > 230 && c.green() > 230 && c.blue() > 230;
            }
        return n;
    };
    EXPECT_GT(inkIn(0, 0, kFaceW, kFaceH), 5);  // "首页" in white
    button.SetButtonText("");
    button.Render();
    EXPECT_EQ(inkIn(0, 0, kFaceW, kFaceH), 0);
    // Lower-half layout: nothing in the upper half.
    button.SetButtonText("101");
    button.SetTextLayout(1);
    button.SetTextColor(RGB(255, 255, 255));
    EXPECT_EQ(inkIn(0, 0, kFaceW, kFaceH / 2 - 1), 0);
    EXPECT_GT(inkIn(0, kFaceH / 2, kFaceW, kFaceH), 5);
}

// Without a disabled picture a disabled button keeps its face and size, greyed: it must not
// vanish from the page.
TEST_F(XPButtonTest, DisabledWithoutADisabledPictureShowsItsFaceGreyed) {
    button.SetDisabledBitmaps(0, 0);
    for (int checked : {0, 1}) {
        SCOPED_TRACE(checked);
        button.SetCheck(checked);
        const COLORREF enabledFace = face();
        button.EnableWindow(FALSE);
        button.Render();
        const COLORREF greyed = face();
        CRect r;
        button.GetClientRect(&r);
        EXPECT_EQ(r.Size(), CSize(kFaceW, kFaceH));
        // Grey, and not the dialog behind the button.
        EXPECT_EQ(GetRValue(greyed), GetGValue(greyed));
        EXPECT_EQ(GetGValue(greyed), GetBValue(greyed));
        EXPECT_NE(greyed, enabledFace);
        const QImage shot = renderWindowImage(&dlg);
        EXPECT_NE(greyed, pixel(shot, 10 + kFaceW + 5, 10 + kFaceH / 2));
        // Two faces stay told apart in grey.
        button.EnableWindow(TRUE);
        button.Render();
    }
    button.SetCheck(0);
    button.EnableWindow(FALSE);
    button.Render();
    const COLORREF unchecked = face();
    button.SetCheck(1);
    EXPECT_NE(face(), unchecked);
}

TEST_F(XPButtonTest, AMissingBitmapLeavesTheFace) {
    button.SetBitmaps(0, 0, 0, 0, 0, 0);
    CRect r;
    button.GetClientRect(&r);
    EXPECT_EQ(r.Width(), kFaceW);
    button.SetBitmaps(99999, 99999, 99999, 99999, 99999, 99999);
    button.GetClientRect(&r);
    EXPECT_EQ(r.Height(), kFaceH);
}

}  // namespace
