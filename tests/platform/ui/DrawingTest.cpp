// Drawing: GDI pixel rules on memory DCs (right and bottom edges outside, LineTo without its end
// point), text measuring and clipping, blits, antialiased drawing, and window DCs that draw
// only in the paint step.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QImage>
#include <QScreen>
#include <algorithm>

#include "UiTestSupport.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CClientDC.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/private/DcPrivate.h"
#include "platform/gdi/private/GdiData.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/win/private/RenderWindow.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempFolder.h"

namespace {

// Also the colour of an untouched Canvas pixel, so "nothing was drawn here" is tested as equal to
// kWhite.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A memory DC with a bitmap of the wanted size selected into it. The destructor selects the
// earlier bitmap back, because members go in reverse order and `bmp` would otherwise be destroyed
// while the DC still has it.
struct Canvas {
    CDC dc;
    CBitmap bmp;
    CBitmap* old = nullptr;
    Canvas(int w, int h) {
        dc.CreateCompatibleDC(nullptr);
        bmp.CreateBitmap(w, h);
        old = dc.SelectObject(&bmp);
    }
    ~Canvas() { dc.SelectObject(old); }
};

TEST(Drawing, RectangleOutlinesInsideItsRightAndBottomEdges) {
    Canvas c(12, 12);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    CBrush brush(RGB(0, 0, 255));
    c.dc.SelectObject(&pen);
    c.dc.SelectObject(&brush);
    // Right and bottom are exclusive, so the figure covers x 2 to 7 and y 2 to 6, with its outline
    // inside that area.
    c.dc.Rectangle(2, 2, 8, 7);
    EXPECT_EQ(c.dc.GetPixel(2, 2), RGB(255, 0, 0));  // top-left corner: outline
    EXPECT_EQ(c.dc.GetPixel(7, 6), RGB(255, 0, 0));  // last pixel inside: outline
    EXPECT_EQ(c.dc.GetPixel(8, 6), kWhite);          // the right edge itself is outside
    EXPECT_EQ(c.dc.GetPixel(7, 7), kWhite);
    EXPECT_EQ(c.dc.GetPixel(3, 3), RGB(0, 0, 255));  // interior: brush
}

TEST(Drawing, LineToLeavesOutItsEndPoint) {
    Canvas c(12, 4);
    c.dc.MoveTo(1, 1);
    c.dc.LineTo(6, 1);
    for (int x = 1; x < 6; ++x) EXPECT_EQ(c.dc.GetPixel(x, 1), kBlack) << x;
    EXPECT_EQ(c.dc.GetPixel(6, 1), kWhite);
    EXPECT_EQ(c.dc.GetPixel(0, 1), kWhite);
}

// SelectObject returns null when what it replaces is the DC's own pen or brush. Callers hand that
// null back as they would a real object, and the DC must then return to its own one and not keep a
// pen that is about to be destroyed.
TEST(Drawing, SelectingBackTheNullOfTheDcsOwnPenRestoresIt) {
    Canvas c(12, 8);
    CPen* first = nullptr;
    {
        // A pen per line, each given back before it goes: the DC must not keep the old one.
        for (int y = 1; y <= 3; ++y) {
            CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
            CPen* old = c.dc.SelectObject(&pen);
            if (y == 1) first = old;
            EXPECT_EQ(old, nullptr) << y;
            c.dc.MoveTo(1, y);
            c.dc.LineTo(6, y);
            // This comes before `pen` leaves its scope at the end of the pass. The next pass then
            // gets null again, which shows that the DC really let go of this one.
            c.dc.SelectObject(old);
        }
    }
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(c.dc.GetPixel(2, 3), RGB(255, 0, 0));
    // The DC's own black pen again.
    c.dc.MoveTo(1, 5);
    c.dc.LineTo(6, 5);
    EXPECT_EQ(c.dc.GetPixel(2, 5), kBlack);
    CBrush brush(RGB(0, 0, 255));
    CBrush* oldBrush = c.dc.SelectObject(&brush);
    c.dc.SelectObject(oldBrush);
    CPen none(PS_NULL, 1, kBlack);
    c.dc.SelectObject(&none);
    // The null pen draws no outline, so the inside tells which brush is selected. It would be blue
    // if handing back the null had left the test's brush in place.
    c.dc.Rectangle(8, 1, 11, 4);
    EXPECT_EQ(c.dc.GetPixel(9, 2), kWhite);  // the DC's own white brush
}

TEST(Drawing, WindowOriginMovesTheDrawing) {
    Canvas c(10, 10);
    // Logical (100, 200) now falls on device (0, 0), so the square at (101, 201) fills device
    // pixels 1 and 2 both ways. Moving the origin back later changes how points are named, not the
    // pixels.
    c.dc.SetWindowOrg(100, 200);
    c.dc.FillSolidRect(101, 201, 2, 2, RGB(0, 255, 0));
    EXPECT_EQ(c.dc.GetPixel(101, 201), RGB(0, 255, 0));  // logical
    c.dc.SetWindowOrg(0, 0);
    EXPECT_EQ(c.dc.GetPixel(1, 1), RGB(0, 255, 0));  // device
    EXPECT_EQ(c.dc.GetPixel(3, 3), kWhite);
}

TEST(Drawing, BitBltAndStretchBltCopyPixels) {
    Canvas src(4, 4);
    src.dc.FillSolidRect(0, 0, 2, 2, RGB(10, 20, 30));
    Canvas dst(8, 8);
    dst.dc.BitBlt(4, 4, 2, 2, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.dc.GetPixel(4, 4), RGB(10, 20, 30));
    EXPECT_EQ(dst.dc.GetPixel(3, 3), kWhite);
    // Doubles the 2 x 2 source into x and y 0 to 3, so the pixel at (4, 4) from the first blit is
    // left for the later check.
    dst.dc.StretchBlt(0, 0, 4, 4, &src.dc, 0, 0, 2, 2, SRCCOPY);
    EXPECT_EQ(dst.dc.GetPixel(3, 3), RGB(10, 20, 30));
    // The copy is taken at the blit: later drawing on the source leaves it alone.
    src.dc.FillSolidRect(0, 0, 4, 4, RGB(200, 0, 0));
    EXPECT_EQ(dst.dc.GetPixel(4, 4), RGB(10, 20, 30));
    dst.dc.BitBlt(0, 0, 1, 1, &src.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(dst.dc.GetPixel(0, 0), RGB(200, 0, 0));
}

// Before a bitmap is selected, a memory DC draws on a single pixel. Drawing on one DC must not
// show in another, whether that one was made before the drawing or after it.
TEST(Drawing, EachMemoryDcStartsOnABlackPixelOfItsOwn) {
    CDC a, b;
    a.CreateCompatibleDC(nullptr);
    b.CreateCompatibleDC(nullptr);
    EXPECT_EQ(a.GetPixel(0, 0), kBlack);
    a.SetPixel(0, 0, RGB(200, 0, 0));
    EXPECT_EQ(a.GetPixel(0, 0), RGB(200, 0, 0));
    EXPECT_EQ(b.GetPixel(0, 0), kBlack);
    CDC c;
    c.CreateCompatibleDC(nullptr);
    EXPECT_EQ(c.GetPixel(0, 0), kBlack);
}

TEST(Drawing, ABitmapIsSelectedIntoOneDcAtATime) {
    Canvas a(4, 4);
    CDC b;
    b.CreateCompatibleDC(nullptr);
    // Here null means that the selection was refused, unlike the null for a DC's own pen. `b`
    // keeps its own bitmap, so the fill that follows does not reach the bitmap of `a`.
    EXPECT_EQ(b.SelectObject(&a.bmp), nullptr);  // a still has it
    b.FillSolidRect(0, 0, 4, 4, RGB(1, 2, 3));   // on b's own 1 x 1 bitmap
    EXPECT_EQ(a.dc.GetPixel(0, 0), kWhite);
    a.dc.SelectObject(a.old);
    CBitmap* own = b.SelectObject(&a.bmp);  // free again
    EXPECT_NE(own, nullptr);
    b.FillSolidRect(0, 0, 4, 4, RGB(1, 2, 3));
    EXPECT_EQ(b.GetPixel(3, 3), RGB(1, 2, 3));
    b.SelectObject(own);
    // The bitmap was given back by hand, so `old` is stored afresh; the Canvas destructor selects
    // it at the end.
    a.old = a.dc.SelectObject(&a.bmp);
    EXPECT_EQ(a.dc.GetPixel(3, 3), RGB(1, 2, 3));
}

// Three bitmaps of one size follow one another, each filled before it goes. Each new one must
// start black, even if its memory served the one before, and a picture copied out earlier must
// keep its pixels.
TEST(Drawing, AnOffScreenBitmapStartsBlackAfterAnotherOfItsSizeIsGone) {
    QImage kept;
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 30, 20));
        CBitmap* old = dc.SelectObject(&bmp);
        dc.FillSolidRect(0, 0, 30, 20, RGB(200, 0, 0));
        // Copying a QImage shares the pixels until one side changes them. Clearing such a shared
        // buffer in place for the next bitmap would also wipe `kept`, which the last check looks
        // for.
        kept = *gdi::imageOf(dc);  // a picture still read elsewhere is left alone
        dc.SelectObject(old);
    }
    // The first pass follows the red bitmap and the second follows the blue one that the first
    // pass left.
    for (int i = 0; i < 2; ++i) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bmp;
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 30, 20));
        CBitmap* old = dc.SelectObject(&bmp);
        EXPECT_EQ(dc.GetPixel(0, 0), kBlack);
        EXPECT_EQ(dc.GetPixel(29, 19), kBlack);
        dc.FillSolidRect(0, 0, 30, 20, RGB(0, 0, 200));
        dc.SelectObject(old);
    }
    EXPECT_EQ(qtconv::fromQColor(kept.pixelColor(29, 19)), RGB(200, 0, 0));
}

TEST(Drawing, BitBltWithinOneBitmapReadsThePictureBeforeTheCopy) {
    // Columns 0..5 coloured 10, 20, ..., 60; shifted right by one over themselves.
    Canvas c(6, 1);
    for (int x = 0; x < 6; ++x) c.dc.SetPixel(x, 0, RGB(10 * (x + 1), 0, 0));
    // Source and target overlap. Column x must receive the old value of x - 1, so the row becomes
    // 10, 10, 20, 30, 40, 50. Copying in place from left to right would carry the first 10 through
    // the whole row.
    c.dc.BitBlt(1, 0, 5, 1, &c.dc, 0, 0, SRCCOPY);
    EXPECT_EQ(c.dc.GetPixel(0, 0), RGB(10, 0, 0));
    for (int x = 1; x < 6; ++x) EXPECT_EQ(c.dc.GetPixel(x, 0), RGB(10 * x, 0, 0)) << x;
}

TEST(Drawing, TextIsMeasuredAndClippedToItsRectangle) {
    Canvas c(200, 40);
    CFont font;
    font.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    c.dc.SelectObject(&font);
    const CSize ext = c.dc.GetTextExtent("Version:KVR");
    CRect calc(0, 0, 0, 0);
    // DT_CALCRECT measures and writes the size into `calc` without drawing. It has to agree with
    // GetTextExtent for the same font, so the font is selected before either call.
    c.dc.DrawText("Version:KVR", &calc, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(calc.Width(), ext.cx);
    EXPECT_EQ(calc.Height(), ext.cy);
    EXPECT_EQ(ext.cy, 15);  // a positive height is the cell height
    // Too long for its box: cut with an ellipsis, nothing drawn outside the box.
    c.dc.SetBkMode(TRANSPARENT);
    CRect box(10, 5, 60, 25);
    c.dc.DrawText("签到中，稍后！签到中，稍后！", &box,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    int inside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool ink = c.dc.GetPixel(x, y) != kWhite;
            // PtInRect leaves out the right and bottom edges, so ink is allowed at x 10 to 59 and
            // y 5 to 24. FAIL ends the test at the first pixel outside.
            if (ink && !box.PtInRect(CPoint(x, y))) FAIL() << "ink outside at " << x << "," << y;
            inside += ink;
        }
    EXPECT_GT(inside, 20);
}

TEST(Drawing, UnclippedTextDrawsFromAnEmptyRectangle) {
    Canvas c(200, 40);
    CFont font;
    font.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial");
    c.dc.SelectObject(&font);
    c.dc.SetBkMode(TRANSPARENT);
    const auto inkBounds = [&c] {
        // The bounds start inside out, so the first ink pixel sets all four sides, and right stays
        // -1 if there is none. Right and bottom are stored one past the last ink pixel.
        CRect b(1000, 1000, -1, -1);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 200; ++x)
                if (c.dc.GetPixel(x, y) != kWhite) {
                    b.left = std::min<int>(b.left, x);
                    b.top = std::min<int>(b.top, y);
                    b.right = std::max<int>(b.right, x + 1);
                    b.bottom = std::max<int>(b.bottom, y + 1);
                }
        return b;
    };
    // The rectangle is 100 wide but has no height. Clipped text has nowhere to go, while DT_NOCLIP
    // still uses the left and top edges as the place to start from.
    CRect flat(20, 10, 120, 10);
    c.dc.DrawText("HHHH", &flat, DT_SINGLELINE | DT_LEFT);
    EXPECT_EQ(inkBounds().right, -1);  // clipped away
    c.dc.DrawText("HHHH", &flat, DT_SINGLELINE | DT_LEFT | DT_NOCLIP);
    const CRect ink = inkBounds();
    // Makes sure there is ink at all; without any, the comparisons below would test the starting
    // values of the bounds.
    ASSERT_GT(ink.right, 0);
    EXPECT_GE(ink.left, 20);
    EXPECT_LT(ink.left, 24);
    EXPECT_GE(ink.top, 10);  // hangs below the rectangle's top
    EXPECT_LT(ink.top, 16);
    // No width either: still drawn from the left edge.
    Canvas d(200, 40);
    d.dc.SelectObject(&font);
    d.dc.SetBkMode(TRANSPARENT);
    CRect point(50, 5, 50, 5);
    d.dc.DrawText("HH", &point, DT_SINGLELINE | DT_LEFT | DT_NOCLIP);
    int inkCount = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            if (d.dc.GetPixel(x, y) == kWhite) continue;
            ++inkCount;
            EXPECT_GE(x, 50);
            EXPECT_GE(y, 5);
        }
    EXPECT_GT(inkCount, 10);
}

// The rectangle covers the whole canvas, but the background belongs to the text. It is filled at
// (1, 1) behind the digits and not at (95, 1), far to their right.
TEST(Drawing, OpaqueTextFillsItsBackground) {
    Canvas c(100, 30);
    c.dc.SetBkColor(RGB(250, 205, 182));
    c.dc.SetBkMode(OPAQUE);
    CRect r(0, 0, 100, 30);
    c.dc.DrawText("88", &r, DT_LEFT | DT_TOP | DT_SINGLELINE);
    EXPECT_EQ(c.dc.GetPixel(1, 1), RGB(250, 205, 182));
    EXPECT_EQ(c.dc.GetPixel(95, 1), kWhite);  // only behind the text
}

TEST(Drawing, FontsMapToTheInstalledFaces) {
    struct FaceCase {
        const char* face;
        const char* family;
    } cases[] = {{"Arial", "Liberation Sans"},
                 {"宋体", "WenQuanYi Micro Hei"},
                 {"微软雅黑", "WenQuanYi Micro Hei"},
                 {"MS Shell Dlg", "Liberation Sans"},
                 {"Courier New", "Liberation Mono"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.face);
        LOGFONT lf;
        // A negative height asks for the size of the letters without the extra space in the cell.
        // It is the same in each row, so the face name is the one thing that changes.
        lf.lfHeight = -12;
        std::strcpy(lf.lfFaceName, c.face);
        // QFontInfo reports the font that is really used, while the QFont would just repeat the
        // requested name. The test therefore needs the listed families to be installed.
        EXPECT_EQ(QFontInfo(gdi::makeQFont(lf)).family(), QString::fromLatin1(c.family));
    }
}

TEST(Drawing, AntialiasingSmoothsEdgesOnlyWhenAsked) {
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        Canvas c(20, 20);
        Graphics g(&c.dc);
        if (smooth) g.SetSmoothingMode(SmoothingMode::AntiAlias);
        // Opaque black on fractional bounds, so the edge cuts through pixels. With smoothing those
        // pixels turn grey; without it each one must be plainly black or white.
        g.FillEllipse(Color(255, 0, 0, 0), RectF{2.3f, 2.3f, 15.0f, 15.0f});
        int partial = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const COLORREF p = c.dc.GetPixel(x, y);
                partial += p != kWhite && p != kBlack;
            }
        if (smooth)
            EXPECT_GT(partial, 0);
        else
            EXPECT_EQ(partial, 0);
    }
}

// The picture has one opaque pixel, one half-transparent pixel and is otherwise clear. Together
// they show the placing, the blending and the size, and the second half gives the loader files
// that it must refuse.
TEST(Drawing, APictureFileIsDrawnInItsOwnSizeWithItsTransparency) {
    TempFolder folder;
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 0, 0));
    picture.setPixelColor(0, 0, QColor(200, 40, 10));
    picture.setPixelColor(3, 2, QColor(0, 0, 255, 128));
    const std::string png = folder / "disc.png";
    ASSERT_TRUE(picture.save(QString::fromStdString(png)));

    CBitmap image;
    ASSERT_TRUE(LoadImageFile(png.c_str(), image));
    EXPECT_EQ(image.GetSize(), CSize(4, 3));
    EXPECT_FALSE(image.IsOpaque());
    Canvas c(12, 12);
    Graphics g(&c.dc);
    g.SetSmoothingMode(SmoothingMode::AntiAlias);
    ASSERT_TRUE(g.DrawImage(image, 5, 6));
    EXPECT_EQ(c.dc.GetPixel(5, 6), RGB(200, 40, 10));
    EXPECT_EQ(c.dc.GetPixel(6, 6), kWhite);  // transparent: the canvas shows through
    // Picture pixel (3, 2) lands on (5 + 3, 6 + 2) = (8, 8). Blue with alpha 128 over white leaves
    // 255 * 127 / 255 = 127 of the red and the full 255 of the blue, within rounding.
    const COLORREF blended = c.dc.GetPixel(8, 8);
    EXPECT_NEAR(GetRValue(blended), 127, 2);
    EXPECT_NEAR(GetBValue(blended), 255, 1);
    EXPECT_EQ(c.dc.GetPixel(9, 8), kWhite);  // nothing beyond its own size
    EXPECT_EQ(c.dc.GetPixel(5, 9), kWhite);

    // A missing or unreadable file loads nothing, and nothing is drawn; a FIFO is not even
    // opened (that would wait for a writer).
    const std::string text = folder / "not-a-picture.png";
    // The name ends in .png but the content is two letters, so the loader has to judge by what is
    // in the file.
    TempFolder::WriteAll(text, {'n', 'o'});
    FifoWatch fifo(folder / "fifo.png");
    for (const std::string& path : {folder / "missing.png", text, fifo.path()}) {
        SCOPED_TRACE(path);
        CBitmap none;
        EXPECT_FALSE(LoadImageFile(path.c_str(), none));
        EXPECT_FALSE(g.DrawImage(none, 0, 0));
    }
    EXPECT_FALSE(fifo.Opened());
}

TEST(Drawing, TextAsAPathCanBeStrokedAndFilled) {
    Canvas c(200, 60);
    Graphics g(&c.dc);
    g.SetSmoothingMode(SmoothingMode::AntiAlias);
    GraphicsPath path;
    path.AddString("All Bypass", "Arial", FontStyle::Regular, 40, PointF{100, 5},
                   StringAlignment::Center);
    GPen pen(Color(32, 94, 104, 116), 3);
    pen.SetLineJoin(LineJoin::Round);
    // The wide translucent outline comes first and the fill goes over its inner half. The inside
    // of the letters is then exactly (155, 155, 155), which the count below relies on; the other
    // order would tint the letters' edges.
    g.DrawPath(pen, path);
    g.FillPath(Color(255, 155, 155, 155), path);
    int filled = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) filled += c.dc.GetPixel(x, y) == RGB(155, 155, 155);
    EXPECT_GT(filled, 50);
    EXPECT_EQ(c.dc.GetPixel(2, 30), kWhite);  // centred: the left end stays clear
}

// Copies a picture in its paint step, moved and within a clip, over black.
class BlitWnd : public CWnd {
public:
    BlitWnd() {
        picture.CreateBitmap(60, 40);
        Colour(0);
    }
    // Redraws the member picture through a DC of its own and selects the old bitmap back. A bitmap
    // can be in one DC at a time, so leaving it selected would keep OnPaint from getting it.
    void Colour(int blue) {
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        CBitmap* old = mem.SelectObject(&picture);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) mem.SetPixel(x, y, Expected(x, y, blue));
        mem.SelectObject(old);
    }
    // The colour holds the pixel's own position, so a copy that is shifted by even one pixel is
    // noticed. The largest values are 59 * 4 = 236 and 39 * 6 = 234, which fit into a byte.
    static COLORREF Expected(int x, int y, int blue) { return RGB(x * 4, y * 6, blue); }
    void OnPaint() override {
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 60, 40, kBlack);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap* old = mem.SelectObject(&picture);
        dc.IntersectClipRect(10, 8, 50, 30);
        // The target covers x 4 to 53 and y 3 to 37, but the clip lets through just x 10 to 49 and
        // y 8 to 29. Within it, child pixel (x, y) shows picture pixel (x - 2, y - 2).
        dc.BitBlt(4, 3, 50, 35, &mem, 2, 1, SRCCOPY);
        mem.SelectObject(old);
        ++paints;
    }
    CBitmap picture;
    int paints = 0;
};

TEST(Drawing, ABlitReachesTheScreenOnlyWhereTheClipAndThePaintStepAllow) {
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_POPUP, CRect(0, 0, 100, 80), nullptr, 0));
    BlitWnd child;
    ASSERT_TRUE(child.Create(nullptr, "c", WS_CHILD | WS_VISIBLE, CRect(15, 12, 75, 52), &parent, 1));
    parent.ShowWindow(SW_SHOW);
    ASSERT_TRUE(uitest::pumpUntil([&] { return child.paints > 0; }));
    QWidget* top = uitest::widgetOf(&parent);
    // Child pixel (x, y) as the blit leaves it: the picture's (x - 4 + 2, y - 3 + 1) inside the
    // clip, black elsewhere; `fresh` is where the last paint step drew.
    const auto check = [&](const QImage& shot, QPoint at, int blue, int oldBlue, QRect fresh) {
        int wrong = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool copied = QRect(10, 8, 40, 22).contains(x, y);
                const int b = fresh.contains(x, y) ? blue : oldBlue;
                const COLORREF want = copied ? BlitWnd::Expected(x - 2, y - 2, b) : kBlack;
                wrong += qtconv::fromQColor(shot.pixelColor(at.x() + x, at.y() + y)) != want;
            }
        return wrong;
    };
    // Reads what the screen really shows, while renderWindowImage draws the window anew. Just the
    // former can show that a part was left unpainted.
    const auto screen = [&] { return top->screen()->grabWindow(top->winId()).toImage(); };
    EXPECT_EQ(check(screen(), QPoint(15, 12), 0, 0, QRect(0, 0, 60, 40)), 0);
    EXPECT_EQ(check(renderWindowImage(&child), QPoint(), 0, 0, QRect(0, 0, 60, 40)), 0);

    // A part invalidated alone is the only part that changes on the screen.
    const int paints = child.paints;
    // Changes the whole picture, although only a 10 x 10 part is invalidated next. OnPaint still
    // blits everything, so a blit that went past the invalid part would show blue 200 where 0 is
    // expected.
    child.Colour(200);
    CRect part(20, 10, 30, 20);
    child.InvalidateRect(&part, FALSE);
    ASSERT_TRUE(uitest::pumpUntil([&] { return child.paints > paints; }));
    EXPECT_EQ(check(screen(), QPoint(15, 12), 200, 0, QRect(20, 10, 10, 10)), 0);
}

// Draws in the paint step; "draws now" outside it through a client DC.
class PaintWnd : public CWnd {
public:
    void OnPaint() override {
        CPaintDC dc(this);
        dc.FillSolidRect(0, 0, 10, 10, colour);
        ++paints;
    }
    void DrawNow(COLORREF c) {
        // The colour is stored before the drawing, because the drawing turns into a repaint and it
        // is OnPaint that then reads it.
        colour = c;
        CClientDC dc(this);
        dc.FillSolidRect(0, 0, 10, 10, c);  // outside the paint step: becomes a repaint
    }
    COLORREF colour = RGB(255, 0, 0);
    int paints = 0;
};

TEST(Drawing, DrawNowBecomesARepaint) {
    PaintWnd w;
    ASSERT_TRUE(w.Create(nullptr, "p", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    EXPECT_EQ(renderWindowImage(&w).pixelColor(5, 5), QColor(255, 0, 0));
    w.DrawNow(RGB(0, 0, 255));
    EXPECT_EQ(renderWindowImage(&w).pixelColor(5, 5), QColor(0, 0, 255));
    // Each of the two renders runs one paint step, and DrawNow adds none of its own.
    EXPECT_EQ(w.paints, 2);  // only the two paint steps drew
}

TEST(Drawing, UpdateWindowLeavesThePaintToThePaintStepThatFollows) {
    // Two children of one window: a synchronous repaint of one would paint the other's
    // pending part with it, in the middle of whatever the caller is changing.
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, "p", WS_POPUP, CRect(0, 0, 40, 20), nullptr, 0));
    PaintWnd a, b;
    ASSERT_TRUE(a.Create(nullptr, "a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1));
    ASSERT_TRUE(b.Create(nullptr, "b", WS_CHILD | WS_VISIBLE, CRect(20, 0, 30, 10), &parent, 2));
    parent.ShowWindow(SW_SHOW);
    ASSERT_TRUE(uitest::pumpUntil([&] { return a.paints > 0 && b.paints > 0; }));
    // The counts are taken once both children have painted, so anything above them comes from the
    // changes that follow.
    const int paintsA = a.paints, paintsB = b.paints;
    b.colour = RGB(0, 255, 0);
    b.Invalidate(FALSE);
    a.colour = RGB(0, 0, 255);
    a.RedrawWindow();  // invalidate and update now
    a.UpdateWindow();
    // Checked before events run again: neither RedrawWindow nor UpdateWindow may have painted `a`,
    // nor `b` along with it. The wait that follows then sees both painted with their new colours.
    EXPECT_EQ(a.paints, paintsA);
    EXPECT_EQ(b.paints, paintsB);
    ASSERT_TRUE(uitest::pumpUntil([&] { return a.paints > paintsA && b.paints > paintsB; }));
    EXPECT_EQ(renderWindowImage(&parent).pixelColor(5, 5), QColor(0, 0, 255));
    EXPECT_EQ(renderWindowImage(&parent).pixelColor(25, 5), QColor(0, 255, 0));
}

}  // namespace
