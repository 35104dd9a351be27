// The skinned button: its face follows the checked, mouse and enabled state; a click tells
// the parent BN_CLICKED and leaves the checked state to the parent.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <string>

#include "ControlsTestSupport.h"
#include "controls/CXPButton.h"
#include "platform/res/Resources.h"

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
        // The rounded face's corners show the dialog, not text.
        constexpr int kCorner = 6;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                if ((x < kCorner || x >= kFaceW - kCorner) &&
                    (y < kCorner || y >= kFaceH - kCorner))
                    continue;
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

// A dialog painted in stripes, so that what shows at a pixel tells whether it is the dialog.
class StripedDlg : public HostDlg {
public:
    using HostDlg::HostDlg;
    BOOL OnEraseBkgnd(CDC* dc) override {
        CRect r;
        GetClientRect(&r);
        for (int x = r.left; x < r.right; ++x)
            dc->FillSolidRect(x, r.top, 1, r.Height(),
                              x % 2 ? RGB(200, 60, 40) : RGB(40, 60, 200 - x % 50));
        return TRUE;
    }
};

// A rounded face shows the dialog through the corners its picture marks see-through (the
// drawn skin's corners, a PNG's alpha or its transparent colour); an opaque picture covers
// them in its own colour.
TEST(XPButtonCorners, SeeThroughCornersShowTheDialogUnderTheButton) {
    registerTemplate();
    StripedDlg dlg{IDD_BUTTONS};
    ASSERT_TRUE(dlg.Create(IDD_BUTTONS));
    CXPButton button;
    ASSERT_TRUE(button.SubclassDlgItem(IDC_MODE, &dlg));
    showAndActivate(&dlg);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QRgb body = qRgb(30, 120, 60), key = qRgb(255, 0, 255);
    // An 80 x 32 picture whose 3 x 3 corner squares are `corner`.
    auto corners = [](int x, int y) {
        return (x < 3 || x >= kFaceW - 3) && (y < 3 || y >= kFaceH - 3);
    };
    QImage alpha(kFaceW, kFaceH, QImage::Format_ARGB32);
    QImage opaque(kFaceW, kFaceH, QImage::Format_RGB32);
    QImage keyed(kFaceW, kFaceH, QImage::Format_Indexed8);
    keyed.setColorTable({body, qRgba(255, 0, 255, 0)});
    for (int y = 0; y < kFaceH; ++y)
        for (int x = 0; x < kFaceW; ++x) {
            const bool c = corners(x, y);
            alpha.setPixel(x, y, c ? qRgba(0, 0, 0, 0) : body);
            opaque.setPixel(x, y, c ? key : body);
            keyed.setPixel(x, y, c ? 1 : 0);
        }
    constexpr UINT kAlphaPng = 61090, kOpaquePng = 61091, kKeyedPng = 61092;
    ASSERT_TRUE(alpha.save(QDir(dir.path()).filePath("61090.png")));
    ASSERT_TRUE(opaque.save(QDir(dir.path()).filePath("61091.png")));
    ASSERT_TRUE(keyed.save(QDir(dir.path()).filePath("61092.png")));
    const CString folder = GetResourceFolder();
    SetResourceFolder(CString(dir.path().toUtf8().toStdString()));

    struct Case {
        const char* name;
        UINT id;
        bool seeThrough;
        bool greyed;  // disabled, without a disabled picture
    };
    const Case cases[] = {
        {"drawn skin", IDB_NORMAL, true, false},
        {"drawn skin, greyed", IDB_NORMAL, true, true},
        {"PNG with alpha", kAlphaPng, true, false},
        {"PNG with a transparent colour", kKeyedPng, true, false},
        {"opaque PNG", kOpaquePng, false, false},
    };
    const QPoint probes[] = {{0, 0}, {kFaceW - 1, 0}, {0, kFaceH - 1}, {kFaceW - 1, kFaceH - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button.EnableWindow(!c.greyed);
        button.SetBitmaps(c.id, c.id, c.id, c.id, c.id, c.id);
        button.ShowWindow(SW_SHOW);
        pump();
        const QImage shown = renderWindowImage(&dlg);
        button.ShowWindow(SW_HIDE);
        pump();
        const QImage under = renderWindowImage(&dlg);
        for (const QPoint& at : probes) {
            SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
            const COLORREF corner = pixel(shown, 10 + at.x(), 10 + at.y());
            if (c.seeThrough)
                EXPECT_EQ(corner, pixel(under, 10 + at.x(), 10 + at.y()));
            else
                EXPECT_EQ(corner, RGB(255, 0, 255));
        }
        // The face itself covers the dialog.
        EXPECT_NE(pixel(shown, 10 + kFaceW / 2, 10 + 4), pixel(under, 10 + kFaceW / 2, 10 + 4));
    }
    SetResourceFolder(folder);
    dlg.DestroyWindow();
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
