// Skins: every id of a table draws at its size; a PNG named by the id replaces the drawing;
// unknown ids load nothing; the programs' tables are consistent.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/private/GdiData.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/res/Resources.h"
#include "platform/res/SkinTable.h"
#include "platform/res/private/ResourcePrivate.h"
#include "res/velmora/Skins.h"
#include "res/zq4760/Skins.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempFolder.h"

namespace {

class Skins : public ::testing::Test {
protected:
    void TearDown() override {
        ClearSkinTables();
        SetResourceFolder("./res");
    }
};

TEST_F(Skins, EveryEntryDrawsAtItsSize) {
    const SkinSpec table[] = {
        {70001, 120, 40, SkinKind::Button, "连接", RGB(46, 84, 140), RGB(255, 255, 255)},
        {70002, 20, 200, SkinKind::SliderChannel, "", RGB(60, 60, 60), 0},
        {70003, 30, 12, SkinKind::SliderThumb, "", RGB(200, 200, 200), 0},
        {70004, 300, 200, SkinKind::Background, "会议", RGB(32, 52, 82), RGB(255, 255, 255)},
    };
    RegisterSkinTable(table);
    for (const SkinSpec& s : table) {
        SCOPED_TRACE(s.id);
        CBitmap b;
        ASSERT_TRUE(b.LoadBitmap(s.id));
        EXPECT_EQ(b.GetSize(), CSize(s.width, s.height));
    }
    CBitmap none;
    EXPECT_FALSE(none.LoadBitmap(70999));
}

TEST_F(Skins, ButtonStatesLookDifferent) {
    const SkinSpec table[] = {
        {70011, 60, 30, SkinKind::Button, "A", RGB(46, 84, 140), RGB(255, 255, 255)},
        {70012, 60, 30, SkinKind::ButtonHover, "A", RGB(46, 84, 140), RGB(255, 255, 255)},
        {70013, 60, 30, SkinKind::ButtonPressed, "A", RGB(46, 84, 140), RGB(255, 255, 255)},
    };
    RegisterSkinTable(table);
    CBitmap normal, hover, pressed;
    normal.LoadBitmap(70011);
    hover.LoadBitmap(70012);
    pressed.LoadBitmap(70013);
    CDC a, b, c;
    a.CreateCompatibleDC(nullptr);
    b.CreateCompatibleDC(nullptr);
    c.CreateCompatibleDC(nullptr);
    a.SelectObject(&normal);
    b.SelectObject(&hover);
    c.SelectObject(&pressed);
    EXPECT_NE(a.GetPixel(5, 8), b.GetPixel(5, 8));
    EXPECT_NE(a.GetPixel(5, 8), c.GetPixel(5, 8));
}

TEST_F(Skins, LabelsRegisteredAgainAreDrawnOnce) {
    // Antialiased text drawn twice over itself grows darker edges: the picture would change.
    const SkinSpec table[] = {{70021, 80, 24, SkinKind::Panel, "", RGB(52, 60, 74), 0}};
    const SkinLabel labels[] = {{70021, 4, 2, 72, 20, "类型 Hz", RGB(230, 230, 230), 13, 0x24}};
    RegisterSkinTable(table);
    RegisterSkinLabels(labels);
    auto pixels = [] {
        CBitmap b;
        b.LoadBitmap(70021);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        dc.SelectObject(&b);
        std::vector<COLORREF> p;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 80; ++x) p.push_back(dc.GetPixel(x, y));
        return p;
    };
    const std::vector<COLORREF> once = pixels();
    for (int k = 0; k < 5; ++k) RegisterSkinLabels(labels);
    EXPECT_EQ(pixels(), once);
    // A different label for the same picture still joins it.
    const SkinLabel more[] = {{70021, 4, 2, 72, 20, "Q", RGB(230, 230, 230), 13, 0x26}};
    RegisterSkinLabels(more);
    EXPECT_NE(pixels(), once);
}

TEST_F(Skins, APictureIsDrawnWhenFirstWantedAsItWouldBeAtOnce) {
    const SkinSpec skin{70031, 64, 28, SkinKind::Button, "会议", RGB(46, 84, 140),
                        RGB(255, 255, 255)};
    RegisterSkinTable(std::span<const SkinSpec>(&skin, 1));
    CBitmap b;
    ASSERT_TRUE(b.LoadBitmap(skin.id));
    // Its size and format are known before anything is drawn.
    BITMAP before{};
    ASSERT_TRUE(b.GetBitmap(&before));
    EXPECT_FALSE(b.IsOpaque());  // a button's rounded corners are see-through
    EXPECT_EQ(b.data()->deferredSkin, skin.id);
    // A copy of it onto black reads the skin painter's picture over black.
    CDC from, to;
    from.CreateCompatibleDC(nullptr);
    to.CreateCompatibleDC(nullptr);
    from.SelectObject(&b);
    CBitmap copy;
    copy.CreateCompatibleBitmap(&to, skin.width, skin.height);
    to.SelectObject(&copy);
    to.BitBlt(0, 0, skin.width, skin.height, &from, 0, 0, SRCCOPY);
    EXPECT_EQ(b.data()->deferredSkin, 0u);
    EXPECT_FALSE(b.IsOpaque());
    QImage drawn(skin.width, skin.height, QImage::Format_RGB32);
    drawn.fill(Qt::black);
    {
        QPainter over(&drawn);
        over.drawImage(0, 0, res::paintSkin(skin));
    }
    for (int y = 0; y < skin.height; ++y)
        for (int x = 0; x < skin.width; ++x)
            ASSERT_EQ(to.GetPixel(x, y), qtconv::fromQColor(drawn.pixelColor(x, y))) << x << "," << y;
    BITMAP after{};
    ASSERT_TRUE(b.GetBitmap(&after));
    EXPECT_EQ(before.bmWidth, after.bmWidth);
    EXPECT_EQ(before.bmHeight, after.bmHeight);
    EXPECT_EQ(before.bmWidthBytes, after.bmWidthBytes);
    // Drawing into a loaded copy that was not drawn yet leaves the resource as it was.
    CBitmap other;
    ASSERT_TRUE(other.LoadBitmap(skin.id));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&other);
    dc.SetPixel(0, 0, RGB(0, 255, 0));
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 255, 0));
    EXPECT_EQ(from.GetPixel(0, 0), qtconv::fromQColor(drawn.pixelColor(0, 0)));
}

// A drawn button is rounded: its four corners are see-through, the rest of its face is not.
// Every other drawn picture is opaque. Either is known before the picture is drawn.
TEST_F(Skins, ADrawnButtonIsSeeThroughOnlyAtItsCorners) {
    const struct {
        SkinKind kind;
        bool button;
    } cases[] = {
        {SkinKind::Button, true},         {SkinKind::ButtonHover, true},
        {SkinKind::ButtonPressed, true},  {SkinKind::ButtonChecked, true},
        {SkinKind::ButtonDisabled, true}, {SkinKind::Panel, false},
        {SkinKind::Picture, false},       {SkinKind::SliderThumb, false},
    };
    UINT id = 70040;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const SkinSpec skin{++id, 35, 31, c.kind, "ON", RGB(70, 76, 90), RGB(255, 255, 255)};
        RegisterSkinTable(std::span<const SkinSpec>(&skin, 1));
        CBitmap b;
        ASSERT_TRUE(b.LoadBitmap(skin.id));
        EXPECT_EQ(b.IsOpaque() != FALSE, !c.button);  // before it is drawn
        const QImage& img = b.data()->pixels();
        EXPECT_EQ(b.IsOpaque() != FALSE, !c.button);
        const int w = skin.width, h = skin.height;
        for (const QPoint corner :
             {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            EXPECT_EQ(qAlpha(img.pixel(corner)), c.button ? 0 : 255)
                << corner.x() << "," << corner.y();
        for (const QPoint face : {QPoint(w / 2, h / 2), QPoint(0, h / 2), QPoint(w / 2, 0),
                                  QPoint(w - 1, h / 2), QPoint(w / 2, h - 1)})
            EXPECT_EQ(qAlpha(img.pixel(face)), 255) << face.x() << "," << face.y();
    }
}

// A disabled button greys its face as it loads it, often before the picture was ever drawn.
TEST_F(Skins, APictureNotDrawnYetIsGreyedAsADrawnOne) {
    const SkinSpec skin{70032, 40, 20, SkinKind::Button, "", RGB(46, 84, 140), 0};
    RegisterSkinTable(std::span<const SkinSpec>(&skin, 1));
    CBitmap b;
    ASSERT_TRUE(b.LoadBitmap(skin.id));
    ASSERT_TRUE(b.MakeGreyed());
    const QRgb c = b.data()->pixels().pixel(skin.width / 2, skin.height / 2);
    EXPECT_EQ(qRed(c), qGreen(c));
    EXPECT_EQ(qGreen(c), qBlue(c));
    // The resource itself keeps its colours for the next button that loads it.
    const QRgb original = res::bitmapImage(skin.id).pixel(skin.width / 2, skin.height / 2);
    EXPECT_NE(qRed(original), qBlue(original));
}

TEST_F(Skins, APngNamedByTheIdReplacesTheDrawing) {
    const SkinSpec table[] = {{70021, 50, 50, SkinKind::Picture, "x", RGB(1, 2, 3), 0}};
    RegisterSkinTable(table);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage art(2, 1, QImage::Format_RGB32);
    art.setPixelColor(0, 0, QColor(255, 0, 0));
    art.setPixelColor(1, 0, QColor(0, 0, 255));
    ASSERT_TRUE(art.save(QDir(dir.path()).filePath("70021.png")));
    SetResourceFolder(CString(dir.path().toUtf8().toStdString()));
    CBitmap b;
    ASSERT_TRUE(b.LoadBitmap(70021));
    EXPECT_EQ(b.GetSize(), CSize(2, 1));
    EXPECT_TRUE(b.IsOpaque());  // a picture without alpha hides what is under it
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&b);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(1, 0), RGB(0, 0, 255));
    // Drawing into the loaded copy leaves the resource as it was.
    dc.SetPixel(0, 0, RGB(0, 255, 0));
    CBitmap again;
    again.LoadBitmap(70021);
    CDC dc2;
    dc2.CreateCompatibleDC(nullptr);
    dc2.SelectObject(&again);
    EXPECT_EQ(dc2.GetPixel(0, 0), RGB(255, 0, 0));
}

TEST_F(Skins, AFifoNamedByTheIdIsNotOpenedAndTheDrawingStays) {
    const SkinSpec table[] = {{70022, 30, 20, SkinKind::Picture, "x", RGB(1, 2, 3), 0}};
    RegisterSkinTable(table);
    TempFolder dir;
    FifoWatch fifo(dir / "70022.png");
    SetResourceFolder(dir.path().c_str());
    CBitmap b;
    ASSERT_TRUE(b.LoadBitmap(70022));
    EXPECT_EQ(b.GetSize(), CSize(30, 20));
    EXPECT_FALSE(fifo.Opened());
}

TEST_F(Skins, ProgramTablesAreConsistent) {
    for (const auto& table : {Zq4760SkinTable(), VelmoraSkinTable()}) {
        std::set<UINT> ids;
        for (const SkinSpec& s : table) {
            SCOPED_TRACE(s.id);
            EXPECT_TRUE(ids.insert(s.id).second) << "duplicate id";
            EXPECT_GT(s.width, 0);
            EXPECT_GT(s.height, 0);
        }
    }
    RegisterVelmoraSkins();
    // Sizes the design fixes.
    struct Fixed {
        UINT id;
        int w, h;
    } fixed[] = {{129, 1279, 706}, {2310, 79, 45}, {2312, 79, 45}, {2313, 79, 45}};
    for (const Fixed& f : fixed) {
        CBitmap b;
        ASSERT_TRUE(b.LoadBitmap(f.id));
        EXPECT_EQ(b.GetSize(), CSize(f.w, f.h)) << f.id;
    }
    EXPECT_NE(LoadCursor(132), nullptr);  // the hand cursor resource
    EXPECT_NE(LoadIcon(128), nullptr);
    RegisterZq4760Skins();
    EXPECT_NE(LoadCursor(130), nullptr);  // the skinned button's hand cursor
    CBitmap dsp;
    ASSERT_TRUE(dsp.LoadBitmap(14300));
    EXPECT_EQ(dsp.GetSize(), CSize(1366, 768));
}

TEST_F(Skins, StringsById) {
    const StringResource strings[] = {{101, "关于 ZQ4760(&A)..."}, {2451, "KVR604-Velmora_1.03"}};
    RegisterStringTable(strings);
    EXPECT_EQ(LoadResString(2451), "KVR604-Velmora_1.03");
    CString s;
    EXPECT_FALSE(LoadResString(9999, s));
    EXPECT_TRUE(s.IsEmpty());
}

// A button face's caption stays inside the face: clear of its border and of the glow a
// latched-on face draws two pixels in, on every state, and a long caption is made smaller
// rather than run over them. (The player's record button reads "录音中" while it records.)
TEST_F(Skins, ButtonCaptionsStayInsideTheirFace) {
    const SkinKind kinds[] = {SkinKind::Button, SkinKind::ButtonHover, SkinKind::ButtonPressed,
                              SkinKind::ButtonChecked, SkinKind::ButtonDisabled};
    const struct {
        int w, h;
        const char* caption;
    } faces[] = {{56, 56, "录音中"}, {56, 56, "上一曲"}, {56, 19, "开启"}, {113, 30, "结果显示中"}};
    for (const auto& f : faces) {
        for (SkinKind kind : kinds) {
            SCOPED_TRACE(std::string(f.caption) + " kind " +
                         std::to_string(static_cast<int>(kind)));
            const SkinSpec with{
                70031, f.w, f.h, kind, f.caption, RGB(203, 96, 27), RGB(255, 255, 255)};
            SkinSpec without = with;
            without.caption = "";
            const QImage a = res::paintSkin(with), b = res::paintSkin(without);
            // The caption's ink: where the two pictures differ.
            int left = f.w, right = -1;
            for (int y = 0; y < f.h; ++y)
                for (int x = 0; x < f.w; ++x)
                    if (a.pixel(x, y) != b.pixel(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
            ASSERT_GE(right, 0);  // a caption is drawn
            EXPECT_GE(left, 4);   // border (0), glow (1..3)
            EXPECT_LE(right, f.w - 5);
        }
    }
}

}  // namespace
