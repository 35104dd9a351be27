// The skin painter of windows and pages: the skin 1:1 at the client origin, white where it
// does not reach, blended where it is translucent, a picture drawn over it, and a repaint of
// a part of the window that paints that part exactly as a whole repaint does.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "ControlsTestSupport.h"
#include "controls/SkinBackground.h"
#include "platform/gdi/Graphics.h"

namespace {

using namespace ctltest;

constexpr UINT IDD_SKINNED = 62500;
constexpr UINT IDB_SKIN = 62501;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSentinel = RGB(1, 2, 3);

void registerTemplate() {
    RegisterDialogTemplate({.id = IDD_SKINNED,
                            .caption = "skinned",
                            .style = WS_POPUP,
                            .cx = 200,
                            .cy = 120,
                            .units = DialogUnits::Pixels,
                            .controls = {}});
    static const SkinSpec skins[] = {
        {IDB_SKIN, 200, 120, SkinKind::Picture, "皮肤", RGB(30, 60, 90), RGB(250, 250, 0)}};
    RegisterSkinTable(skins);
}

class SkinnedDlg : public CDialog {
public:
    SkinnedDlg() : CDialog(IDD_SKINNED) {}
    void OnPaint() override {
        if (drawOver)
            PaintSkinBackground(*this, skin, drawOver);
        else
            PaintSkinBackground(*this, skin);
    }
    BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
    CBitmap skin;
    std::function<void(CDC&)> drawOver;
};

class SkinBackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTemplate();
        ASSERT_TRUE(dlg.Create(IDD_SKINNED));
        dlg.ShowWindow(SW_SHOW);
        pump();
    }
    void TearDown() override { dlg.DestroyWindow(); }
    // The whole window, or only `part` repainted over a sentinel colour.
    QImage whole() { return renderWindowImage(&dlg); }
    QImage part(const CRect& r) {
        QImage img(200, 120, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(GetRValue(kSentinel), GetGValue(kSentinel), GetBValue(kSentinel)));
        const QRect q(r.left, r.top, r.Width(), r.Height());
        widgetOf(&dlg)->render(&img, q.topLeft(), QRegion(q), QWidget::DrawChildren);
        return img;
    }
    // Every pixel of `r` in `a` equals the one in `b`.
    static int differing(const QImage& a, const QImage& b, const CRect& r) {
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += a.pixel(x, y) != b.pixel(x, y);
        return n;
    }
    // A picture file with alpha: `w` x `h`, half-transparent red.
    void loadTranslucent(int w, int h) {
        QImage art(w, h, QImage::Format_ARGB32);
        art.fill(QColor(255, 0, 0, 128));
        const QString path = QDir(folder.path()).filePath("skin.png");
        ASSERT_TRUE(art.save(path));
        ASSERT_TRUE(LoadImageFile(CString(path.toUtf8().toStdString()), dlg.skin));
    }

    QTemporaryDir folder;
    SkinnedDlg dlg;
};

TEST_F(SkinBackgroundTest, OpaqueSkinIsTheWholePictureAlsoInPart) {
    ASSERT_TRUE(dlg.skin.LoadBitmap(IDB_SKIN));
    EXPECT_TRUE(dlg.skin.IsOpaque());
    const QImage all = whole();
    EXPECT_EQ(pixel(all, 0, 0), bitmapPixel(IDB_SKIN, 0, 0));
    EXPECT_EQ(pixel(all, 199, 119), bitmapPixel(IDB_SKIN, 199, 119));
    EXPECT_EQ(pixel(all, 100, 60), bitmapPixel(IDB_SKIN, 100, 60));  // the caption
    const CRect r(30, 20, 170, 90);
    const QImage some = part(r);
    EXPECT_EQ(differing(all, some, r), 0);
    EXPECT_EQ(pixel(some, 10, 10), kSentinel);  // outside the part: not painted
    EXPECT_EQ(pixel(some, 180, 100), kSentinel);
}

TEST_F(SkinBackgroundTest, WhiteWhereTheSkinDoesNotReach) {
    CBitmap small;
    ASSERT_TRUE(small.CreateBitmap(50, 40));
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&small);
        dc.FillSolidRect(0, 0, 50, 40, RGB(0, 0, 200));
        dc.SelectObject(old);
    }
    dlg.skin.Attach(small);
    const QImage all = whole();
    EXPECT_EQ(pixel(all, 49, 39), RGB(0, 0, 200));
    EXPECT_EQ(pixel(all, 50, 39), kWhite);
    EXPECT_EQ(pixel(all, 150, 100), kWhite);
    const CRect r(40, 30, 120, 80);
    EXPECT_EQ(differing(all, part(r), r), 0);
}

TEST_F(SkinBackgroundTest, TranslucentSkinIsBlendedOverWhite) {
    loadTranslucent(200, 120);
    EXPECT_FALSE(dlg.skin.IsOpaque());
    const QImage all = whole();
    const COLORREF c = pixel(all, 60, 60);
    EXPECT_EQ(GetRValue(c), 255);
    EXPECT_NEAR(GetGValue(c), 127, 2);
    EXPECT_NEAR(GetBValue(c), 127, 2);
    const CRect r(10, 10, 90, 70);
    EXPECT_EQ(differing(all, part(r), r), 0);
}

TEST_F(SkinBackgroundTest, PictureOverTheSkinInClientCoordinates) {
    ASSERT_TRUE(dlg.skin.LoadBitmap(IDB_SKIN));
    dlg.drawOver = [](CDC& dc) {
        dc.FillSolidRect(100, 50, 20, 10, RGB(0, 200, 0));
        Graphics g(&dc);
        g.SetSmoothingMode(SmoothingMode::AntiAlias);
        g.DrawLine(GPen(Color(200, 0, 0), 3.0f), 10.0f, 10.0f, 190.0f, 110.0f);
    };
    const QImage all = whole();
    EXPECT_EQ(pixel(all, 100, 50), RGB(0, 200, 0));
    EXPECT_EQ(pixel(all, 119, 59), RGB(0, 200, 0));
    EXPECT_EQ(pixel(all, 120, 60), bitmapPixel(IDB_SKIN, 120, 60));
    // A part cutting through the rectangle and the smoothed line.
    const CRect r(60, 30, 110, 75);
    EXPECT_EQ(differing(all, part(r), r), 0);
}

}  // namespace
