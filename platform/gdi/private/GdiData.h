// The data behind the drawing handles. A handle (HBRUSH, HPEN, HFONT, HBITMAP) is a pointer
// to one of these; the owning CGdiObject keeps it alive through a shared pointer, and a DC
// that has it selected shares that ownership.
#pragma once

#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPen>
#include <memory>
#include <optional>

#include "platform/gdi/GdiTypes.h"

struct BrushData {
    bool hollow = false;
    QColor colour;  // valid unless hollow
};

struct PenData {
    int style = PS_SOLID;  // PS_* style part
    int width = 1;         // 0 and 1 both draw one pixel
    QColor colour;
    bool geometric = false;
    int endCap = PS_ENDCAP_ROUND;
    int join = PS_JOIN_ROUND;
};

struct FontData {
    FontData() = default;
    explicit FontData(const QFont& f) : m_font(f) {}  // a widget's font, as it is
    LOGFONT lf;
    const QFont& font() const;  // built on first use (needs the application object)
private:
    mutable std::optional<QFont> m_font;
};

struct BitmapData : std::enable_shared_from_this<BitmapData> {
    BitmapData() = default;
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;
    ~BitmapData();
    QImage image;                      // RGB32 for drawn bitmaps; ARGB32 where a PNG brings alpha
    const void* selectedIn = nullptr;  // the memory DC that has it selected (one at a time)
    bool offScreen = false;            // made to draw into: its pixels are kept for the next one
    // A skin picture loaded but not drawn yet: image stays null until its pixels are wanted
    // (most pictures of windows not shown yet are never painted).
    UINT deferredSkin = 0;
    QSize deferredSize;
    QImage& pixels();  // image, drawn first when deferred
    QSize size() const { return deferredSkin ? deferredSize : image.size(); }
};

struct IconData {
    QImage image;
};

struct CursorData {
    QCursor cursor;
};

namespace gdi {

inline BrushData* brushOf(HBRUSH h) {
    return reinterpret_cast<BrushData*>(h);
}
inline HBRUSH toHandle(BrushData* d) {
    return reinterpret_cast<HBRUSH>(d);
}
inline BitmapData* bitmapOf(HBITMAP h) {
    return reinterpret_cast<BitmapData*>(h);
}
inline HBITMAP toHandle(BitmapData* d) {
    return reinterpret_cast<HBITMAP>(d);
}
inline IconData* iconOf(HICON h) {
    return reinterpret_cast<IconData*>(h);
}
inline CursorData* cursorOf(HCURSOR h) {
    return reinterpret_cast<CursorData*>(h);
}

// Face mapping: "Arial" and the Windows UI faces to Liberation Sans (same metrics), serif and
// mono faces to their Liberation twins, Chinese faces to WenQuanYi Micro Hei. Chinese text in
// a Latin face falls back to the CJK font.
QString mapFace(const QString& face);
QFont makeQFont(const LOGFONT& lf);
// The face symbols ("℃", arrows) come from when the Latin face lacks them.
QString symbolFace();
// The font a DC starts with (the system font: bold, 16-pixel cell).
const FontData& systemFont();
// The font controls and dialogs use when nothing else is set (Arial, 9 points).
const FontData& defaultGuiFont();

std::shared_ptr<BrushData> stockBrush(int which);
std::shared_ptr<PenData> stockPen(int which);

QPen toQPen(const PenData& pen);

// An RGB32 image of that size, of undefined content: the pixels of an off-screen bitmap that
// is gone (BitmapData::offScreen), or new ones.
QImage takeSparePixels(int width, int height);

}  // namespace gdi
