// The inside of a CDC, shared by the drawing code and the window layer that hands a window's
// paint-step painter to its DCs.
#pragma once

#include <QPainter>
#include <functional>
#include <optional>
#include <vector>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/private/GdiData.h"

struct DcState {
    std::shared_ptr<PenData> pen;
    CPen* penObj = nullptr;
    std::shared_ptr<BrushData> brush;
    CBrush* brushObj = nullptr;
    std::shared_ptr<FontData> font;
    CFont* fontObj = nullptr;
    // What the DC drew with before a program object replaced its own: selecting back the null
    // SelectObject returned for it restores these.
    std::shared_ptr<PenData> ownPen;
    std::shared_ptr<BrushData> ownBrush;
    std::shared_ptr<FontData> ownFont;
    COLORREF text = 0;
    COLORREF bk = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    int rop2 = R2_COPYPEN;
    int stretch = BLACKONWHITE;
    int mapMode = MM_TEXT;
    QPoint windowOrg;
    QPoint viewportOrg;
    QSize windowExt{1, 1};
    QSize viewportExt{1, 1};
    QPoint current;
    std::optional<QRect> clip;  // device coordinates
};

struct CDC::Impl {
    enum class Kind { Null, Paint, Memory };
    Kind kind = Kind::Null;
    QPainter* painter = nullptr;              // ownPainter (memory), begun on the first drawing
    std::function<QPainter*()> paintPainter;  // the window's paint-step painter, when borrowed
    std::unique_ptr<QPainter> ownPainter;
    QRect bounds;  // device rectangle that can be drawn on
    std::shared_ptr<BitmapData> bitmap;
    CBitmap* bitmapObj = nullptr;
    CBitmap defaultBitmap;  // what a memory DC has selected at first
    DcState st;
    std::vector<DcState> saved;

    Impl();
    ~Impl();
    // The painter ready for an operation (transform, clip and modes set), or null.
    QPainter* prep();
    QTransform transform() const;
    QFont font() const;
    // False when another DC has the bitmap selected.
    bool selectBitmap(const std::shared_ptr<BitmapData>& data, CBitmap* obj);
    void releaseBitmap();
};

namespace gdi {
// Makes dc draw with a window's paint-step painter inside bounds (device units). The function
// gives the painter, or null once the paint step is over.
void attachPainter(CDC& dc, std::function<QPainter*()> painter, const QRect& bounds);
// Leaves the borrowed painter without the DC's transform and clip.
void detachPainter(CDC& dc);
void selectFont(CDC& dc, std::shared_ptr<FontData> font);
// The image a DC draws on, when it can be read (memory DCs).
const QImage* imageOf(const CDC& dc);
QImage* mutableImageOf(CDC& dc);
}  // namespace gdi
