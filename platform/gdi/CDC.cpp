/*
 * Draws GDI-style calls through a QPainter. The setters and SelectObject change just the state in
 * m_impl->st; a drawing call then asks prep() for a painter that has been brought in line with
 * that state, and gets null when there is nothing to draw on. A memory DC paints on the bitmap
 * selected into it, while a paint DC borrows a painter through the function given to attachPainter
 * until detachPainter. Coordinates are logical and are shifted by the two origins; the clip is
 * kept in device pixels. StretchBlt reads from memory DCs and tries a plain row copy before it
 * uses the painter.
 */
#include "platform/gdi/CDC.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPaintEngine>
#include <cmath>
#include <cstring>
#include <utility>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/private/DcPrivate.h"
#include "platform/gdi/private/QtConvert.h"

using qtconv::toQColor;
using qtconv::toQRect;

namespace {

// '&' marks a mnemonic and is not drawn; "&&" draws one '&'.
QString stripPrefix(const QString& s) {
    // A lone '&' is dropped even at the end of the text: "A&&B&C&" gives "A&BC".
    QString out;
    out.reserve(s.size());
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == QLatin1Char('&')) {
            if (i + 1 < s.size() && s[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

// An unstretched copy of an opaque picture onto an image, moved by whole pixels, is a copy of
// rows: the raster engine would put it through its blending loop, split across its worker
// threads, for the same pixels. False when the copy is not such a one; the caller draws it.
bool copyRows(QPainter& p, const QImage& source, const QRect& to, const QPoint& from) {
    if (source.format() != QImage::Format_RGB32 || to.isEmpty()) return false;
    // The rows are read without further bounds checks, so the whole source rectangle must lie
    // inside the picture. A copy that reaches outside goes back to the painter.
    if (!QRect(QPoint(), source.size()).contains(QRect(from, to.size()))) return false;
    QPaintEngine* engine = p.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return false;
    // Onto an image with alpha the engine would also set each pixel's alpha.
    auto* target = static_cast<QImage*>(device);
    if (target->format() != QImage::Format_RGB32) return false;
    if (target->devicePixelRatio() != 1.0 || source.devicePixelRatio() != 1.0) return false;
    const QPainter::CompositionMode mode = p.compositionMode();
    if ((mode != QPainter::CompositionMode_SourceOver && mode != QPainter::CompositionMode_Source) ||
        p.opacity() != 1.0)
        return false;
    // A scale or a fractional shift would need resampling, which a copy of rows cannot do.
    const QTransform& t = p.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) ||
        t.dy() != std::floor(t.dy()))
        return false;
    const QPoint shift(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    // Only rectangles clip a DC; the system clip is the part being painted.
    QRegion area(to.translated(shift) & QRect(QPoint(), target->size()));
    // clipRegion() is in logical coordinates and the area in device pixels, hence the shift. The
    // system clip below is in device pixels already, and an empty one means no limit.
    if (p.hasClipping()) area &= p.clipRegion().translated(shift);
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) area &= system;
    // The painter writes into the image's own pixels: reading them const does not detach it.
    uchar* out = const_cast<uchar*>(target->constBits());
    const qsizetype outLine = target->bytesPerLine();
    const uchar* in = source.constBits();
    const qsizetype inLine = source.bytesPerLine();
    // Device position of the pixel that shows `from`. With `to` at (10,5), a shift of (2,0) and
    // `from` (3,4), the origin is (12,5); a clipped piece that starts at x 20 reads from source
    // column 3 + 20 - 12 = 11.
    const QPoint origin = to.topLeft() + shift;
    for (const QRect& r : area) {
        const int sx = from.x() + r.left() - origin.x();
        const int sy = from.y() + r.top() - origin.y();
        // RGB32 takes four bytes a pixel. Lines are stepped by bytesPerLine, which may differ
        // between the two images.
        const size_t bytes = static_cast<size_t>(r.width()) * 4;
        for (int row = 0; row < r.height(); ++row)
            std::memmove(out + (r.top() + row) * outLine + r.left() * 4,
                         in + (sy + row) * inLine + sx * 4, bytes);
    }
    return true;
}

QBrush toQBrush(const std::shared_ptr<BrushData>& b) {
    // A missing, hollow or colourless brush paints nothing, so shapes drawn with it show just
    // their outline.
    if (!b || b->hollow || !b->colour.isValid()) return QBrush(Qt::NoBrush);
    return QBrush(b->colour);
}

}  // namespace

// ---- Impl ----

CDC::Impl::Impl() {
    // The drawing methods dereference st.pen unchecked, so a DC starts with one. The font may stay
    // null: font() then gives the system font.
    st.pen = gdi::stockPen(BLACK_PEN);
    st.brush = gdi::stockBrush(WHITE_BRUSH);
}

QTransform CDC::Impl::transform() const {
    // Device = logical + viewportOrg - windowOrg. With viewport origin (10,0) and window origin
    // (4,0), logical x 6 lands on device x 12. There is no scaling: one unit is one pixel. LPtoDP
    // and DPtoLP must use the same offset.
    const QPoint off = st.viewportOrg - st.windowOrg;
    return QTransform::fromTranslate(off.x(), off.y());
}

QFont CDC::Impl::font() const {
    return st.font ? st.font->font() : gdi::systemFont().font();
}

CDC::Impl::~Impl() {
    // Clears the bitmap's selectedIn, which would otherwise point to a destroyed Impl and keep
    // other DCs from selecting the bitmap.
    releaseBitmap();
}

QPainter* CDC::Impl::prep() {
    // Asked for again at each drawing call instead of trusting the pointer kept from the last one.
    if (paintPainter) painter = paintPainter();
    // A memory DC begins painting on its bitmap only when it draws: a painter on an image
    // costs its begin, and a bitmap still shared with the resource cache would be copied
    // first, which a DC that is only a blit source never needs.
    if (kind == Kind::Memory && ownPainter && !ownPainter->isActive() && bitmap &&
        !bitmap->pixels().isNull()) {
        ownPainter->begin(&bitmap->image);
        painter = ownPainter.get();
    }
    // Callers take null as "nothing to draw on": most still report success, and they keep the
    // state changes made before this call.
    if (!painter || !painter->isActive()) return nullptr;
    // Only what differs is set: each change of a painter's transform or hints costs the
    // raster engine more than most of the operations a DC draws.
    const bool matrixOn = painter->worldMatrixEnabled();
    // st.clip is in device pixels, so it is set while the transform is identity; the DC's own
    // transform follows further down. In the other order the origins would move the clip a second
    // time. setClipRect replaces the old clip, which also drops the narrower one DrawText leaves
    // behind.
    if (st.clip) {
        if (!matrixOn || !painter->worldTransform().isIdentity())
            painter->setWorldTransform(QTransform());
        painter->setClipRect(*st.clip);
    } else if (painter->hasClipping()) {
        painter->setClipping(false);
    }
    const QTransform t = transform();
    // Compared with the painter's present transform, since the clip step above may just have reset
    // it.
    if (!painter->worldMatrixEnabled() || painter->worldTransform() != t)
        painter->setWorldTransform(t);
    if (painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    constexpr QPainter::RenderHints smooth =
        QPainter::Antialiasing | QPainter::SmoothPixmapTransform;
    // StretchBlt may have left smoothing on. Lines and fills here count on hard pixel edges.
    if (painter->renderHints() & smooth) painter->setRenderHints(smooth, false);
    if (painter->opacity() != 1.0) painter->setOpacity(1.0);
    return painter;
}

void CDC::Impl::releaseBitmap() {
    // The painter must end before the bitmap is let go, because a QPainter may not outlive the
    // image it paints on.
    if (ownPainter && ownPainter->isActive()) ownPainter->end();
    // Cleared only when this DC is the holder, so another DC's claim on the bitmap stays.
    if (bitmap && bitmap->selectedIn == this) bitmap->selectedIn = nullptr;
    bitmap.reset();
    bitmapObj = nullptr;
    painter = nullptr;
    bounds = QRect();
}

bool CDC::Impl::selectBitmap(const std::shared_ptr<BitmapData>& data, CBitmap* obj) {
    // Tested before anything is released, so a refused bitmap leaves the present selection as it
    // was. Selecting the same data again into this DC is allowed. Null data is accepted too and
    // leaves the DC without a bitmap.
    if (data && data->selectedIn && data->selectedIn != this) return false;
    releaseBitmap();
    bitmap = data;
    bitmapObj = obj;
    if (!bitmap) return true;
    bitmap->selectedIn = this;
    if (bitmap->deferredSkin) {
        // Drawn when first read or drawn on (RGB32, or ARGB32 with see-through parts).
        if (!ownPainter) ownPainter = std::make_unique<QPainter>();
        // The image has no size to ask for yet, so the bounds come from the size noted with the
        // deferred skin. GetClipBox then works without drawing it.
        bounds = QRect(QPoint(), bitmap->deferredSize);
        return true;
    }
    if (bitmap->image.isNull()) return true;
    if (bitmap->image.format() != QImage::Format_RGB32 &&
        bitmap->image.format() != QImage::Format_ARGB32_Premultiplied) {
        // ARGB32_Premultiplied is the alpha format the raster engine paints on best. The
        // conversion replaces the image inside the shared BitmapData, so other holders of that
        // data see the new format.
        bitmap->image = bitmap->image.convertToFormat(bitmap->image.hasAlphaChannel()
                                                          ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32);
    }
    if (!ownPainter) ownPainter = std::make_unique<QPainter>();
    bounds = bitmap->image.rect();
    return true;
}

namespace gdi {

void attachPainter(CDC& dc, std::function<QPainter*()> painter, const QRect& bounds) {
    CDC::Impl* d = dc.impl();
    d->kind = CDC::Impl::Kind::Paint;
    // Kept as a function so that the painter is fetched at the first drawing call and not here.
    // The null painter pointer means "nothing drawn yet", which detachPainter relies on.
    d->paintPainter = std::move(painter);
    d->painter = nullptr;
    d->bounds = bounds;
}

void detachPainter(CDC& dc) {
    CDC::Impl* d = dc.impl();
    // Only a DC that drew has changed the painter; asking for it otherwise would begin one
    // on the window just to reset it (the erase step of most windows draws nothing).
    QPainter* p = d->painter && d->paintPainter ? d->paintPainter() : nullptr;
    if (p && p->isActive()) {
        // Hands the painter back without this DC's origin and clip, which would otherwise carry
        // over to later drawing with it.
        p->setWorldTransform(QTransform());
        p->setClipping(false);
    }
    d->paintPainter = nullptr;
    d->painter = nullptr;
    d->kind = CDC::Impl::Kind::Null;
}

void selectFont(CDC& dc, std::shared_ptr<FontData> font) {
    dc.impl()->st.font = std::move(font);
    // With no program object noted, this font counts as the DC's own: the next SelectObject
    // returns null, and selecting that null brings this font back.
    dc.impl()->st.fontObj = nullptr;
}

const QImage* imageOf(const CDC& dc) {
    const CDC::Impl* d = dc.impl();
    // Just a memory DC has pixels to read; a paint DC gives null. pixels() is used instead of the
    // image member because a deferred skin is drawn on that first read.
    if (d->kind == CDC::Impl::Kind::Memory && d->bitmap) return &d->bitmap->pixels();
    return nullptr;
}

QImage* mutableImageOf(CDC& dc) {
    CDC::Impl* d = dc.impl();
    if (d->kind == CDC::Impl::Kind::Memory && d->bitmap) return &d->bitmap->pixels();
    return nullptr;
}

}  // namespace gdi

// ---- CDC ----

CDC::CDC() : m_impl(std::make_unique<Impl>()) {
    // The handle is the object's own address, so it is not null and is valid as long as the DC
    // lives.
    m_hDC = reinterpret_cast<HDC>(this);
}

CDC::~CDC() {
    DeleteDC();
}

BOOL CDC::CreateCompatibleDC(CDC*) {
    // Lets one object be created again: the painter is ended and the old bitmap released first.
    // The default bitmap stays and is reused.
    DeleteDC();
    m_impl->kind = Impl::Kind::Memory;
    // Made here, not with every DC: most DCs are a window's, made for one paint.
    if (!m_impl->defaultBitmap.data()) {
        // One black pixel shared by all until a DC draws on its own (most only copy from
        // the bitmap they select next).
        static const QImage black = [] {
            QImage image(1, 1, QImage::Format_RGB32);
            image.fill(Qt::black);
            return image;
        }();
        auto d = std::make_shared<BitmapData>();
        d->image = black;
        m_impl->defaultBitmap.setData(d);
    }
    // Selected like a program bitmap, so the first SelectObject returns it and the caller can put
    // it back at the end in the usual GDI way.
    m_impl->selectBitmap(m_impl->defaultBitmap.data(), &m_impl->defaultBitmap);
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (m_impl->ownPainter && m_impl->ownPainter->isActive()) m_impl->ownPainter->end();
    if (m_impl->kind == Impl::Kind::Memory) {
        m_impl->releaseBitmap();
        m_impl->kind = Impl::Kind::Null;
        return TRUE;
    }
    // Not a memory DC: its kind and painter function stay until detachPainter.
    return FALSE;
}

namespace {

// A program object replaces the DC's current one. SelectObject returns null for an object of
// the DC's own; selecting that null back restores it, so the DC never keeps a pointer to a
// program object that is gone.
template <class Obj, class Data>
Obj* selectInto(Obj* obj, Obj*& current, std::shared_ptr<Data>& data, std::shared_ptr<Data>& own) {
    // Starting with the black stock pen, selecting A returns null and keeps black in `own`;
    // selecting B returns A; selecting null returns B and brings black back.
    Obj* old = current;
    if (obj && obj->data()) {
        // Saved only on the step away from the DC's own object. Saving on each call would
        // overwrite it with a program object.
        if (!current) own = data;
        data = obj->data();
        current = obj;
    } else if (!obj && current) {
        // Null while the DC already has its own object changes nothing, and so does an object
        // without data.
        data = own;
        current = nullptr;
    }
    return old;
}

}  // namespace

CPen* CDC::SelectObject(CPen* pen) {
    DcState& st = m_impl->st;
    return selectInto(pen, st.penObj, st.pen, st.ownPen);
}

CBrush* CDC::SelectObject(CBrush* brush) {
    DcState& st = m_impl->st;
    return selectInto(brush, st.brushObj, st.brush, st.ownBrush);
}

CFont* CDC::SelectObject(CFont* font) {
    DcState& st = m_impl->st;
    return selectInto(font, st.fontObj, st.font, st.ownFont);
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    // Null does not restore anything here, unlike for pens, brushes and fonts: the caller selects
    // the returned old bitmap back instead.
    if (m_impl->kind != Impl::Kind::Memory || !bitmap || !bitmap->data()) return nullptr;
    // Read first, because selectBitmap overwrites bitmapObj.
    CBitmap* old = m_impl->bitmapObj;
    // Already selected into another DC: a bitmap has one DC at a time.
    if (!m_impl->selectBitmap(bitmap->data(), bitmap)) return nullptr;
    return old;
}

CGdiObject* CDC::SelectStockObject(int object) {
    if (object >= WHITE_BRUSH && object <= NULL_BRUSH) {
        CGdiObject* old = m_impl->st.brushObj;
        m_impl->st.brush = gdi::stockBrush(object);
        // A stock object becomes the DC's own, so a later SelectObject(nullptr) comes back to it.
        // The pen and font branches do the same.
        m_impl->st.brushObj = nullptr;
        return old;
    }
    if (object >= WHITE_PEN && object <= NULL_PEN) {
        CGdiObject* old = m_impl->st.penObj;
        m_impl->st.pen = gdi::stockPen(object);
        m_impl->st.penObj = nullptr;
        return old;
    }
    if (object == SYSTEM_FONT || object == DEFAULT_GUI_FONT) {
        CGdiObject* old = m_impl->st.fontObj;
        m_impl->st.font = std::make_shared<FontData>(object == SYSTEM_FONT ? gdi::systemFont()
                                                                           : gdi::defaultGuiFont());
        m_impl->st.fontObj = nullptr;
        return old;
    }
    return nullptr;
}

int CDC::SaveDC() {
    // Copies the drawing state: tools, colours, origins, clip and current position. The selected
    // bitmap is held outside st, so RestoreDC does not bring it back. The number returned counts
    // from 1.
    m_impl->saved.push_back(m_impl->st);
    return static_cast<int>(m_impl->saved.size());
}

BOOL CDC::RestoreDC(int savedDC) {
    auto& s = m_impl->saved;
    if (s.empty()) return FALSE;
    // A negative number counts back from the newest save, a positive one is what SaveDC returned.
    // With three saved, -1 gives index 2 and 2 gives index 1. A number too far below zero, such as
    // -5, wraps to a huge index and is refused by the range test.
    size_t index = savedDC < 0 ? s.size() + savedDC : static_cast<size_t>(savedDC - 1);
    if (savedDC == 0 || index >= s.size()) return FALSE;
    m_impl->st = s[index];
    // Drops the restored level and those saved after it; the copy above must come first because
    // this destroys the entry.
    s.resize(index);
    return TRUE;
}

COLORREF CDC::SetTextColor(COLORREF c) {
    // As in the other setters, the old value is returned so that the caller can put it back. The
    // painter is not touched; the new value counts from the next drawing call.
    return std::exchange(m_impl->st.text, c);
}
COLORREF CDC::GetTextColor() const {
    return m_impl->st.text;
}
COLORREF CDC::SetBkColor(COLORREF c) {
    return std::exchange(m_impl->st.bk, c);
}
COLORREF CDC::GetBkColor() const {
    return m_impl->st.bk;
}
int CDC::SetBkMode(int mode) {
    return std::exchange(m_impl->st.bkMode, mode);
}
int CDC::GetBkMode() const {
    return m_impl->st.bkMode;
}
int CDC::SetROP2(int mode) {
    return std::exchange(m_impl->st.rop2, mode);
}
int CDC::GetROP2() const {
    return m_impl->st.rop2;
}
int CDC::SetStretchBltMode(int mode) {
    return std::exchange(m_impl->st.stretch, mode);
}
int CDC::GetStretchBltMode() const {
    return m_impl->st.stretch;
}
int CDC::SetMapMode(int mode) {
    return std::exchange(m_impl->st.mapMode, mode);
}
int CDC::GetMapMode() const {
    return m_impl->st.mapMode;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    // Moves what is drawn from now on. An existing clip stays where it is, since it is held in
    // device pixels.
    const QPoint old = std::exchange(m_impl->st.windowOrg, QPoint(x, y));
    return CPoint(old.x(), old.y());
}
CPoint CDC::GetWindowOrg() const {
    return qtconv::fromQPoint(m_impl->st.windowOrg);
}
CPoint CDC::SetViewportOrg(int x, int y) {
    const QPoint old = std::exchange(m_impl->st.viewportOrg, QPoint(x, y));
    return CPoint(old.x(), old.y());
}
CPoint CDC::GetViewportOrg() const {
    return qtconv::fromQPoint(m_impl->st.viewportOrg);
}
CSize CDC::SetWindowExt(int cx, int cy) {
    const QSize old = std::exchange(m_impl->st.windowExt, QSize(cx, cy));
    return CSize(old.width(), old.height());
}
CSize CDC::GetWindowExt() const {
    return CSize(m_impl->st.windowExt.width(), m_impl->st.windowExt.height());
}
CSize CDC::SetViewportExt(int cx, int cy) {
    const QSize old = std::exchange(m_impl->st.viewportExt, QSize(cx, cy));
    return CSize(old.width(), old.height());
}
CSize CDC::GetViewportExt() const {
    return CSize(m_impl->st.viewportExt.width(), m_impl->st.viewportExt.height());
}

void CDC::LPtoDP(POINT* p) const {
    if (!p) return;
    const QPoint off = m_impl->st.viewportOrg - m_impl->st.windowOrg;
    p->x += off.x();
    p->y += off.y();
}
void CDC::LPtoDP(LPRECT r) const {
    if (!r) return;
    // All four edges get the same offset, so the rectangle keeps its size.
    const QPoint off = m_impl->st.viewportOrg - m_impl->st.windowOrg;
    r->left += off.x();
    r->right += off.x();
    r->top += off.y();
    r->bottom += off.y();
}
void CDC::DPtoLP(POINT* p) const {
    if (!p) return;
    const QPoint off = m_impl->st.viewportOrg - m_impl->st.windowOrg;
    p->x -= off.x();
    p->y -= off.y();
}
void CDC::DPtoLP(LPRECT r) const {
    if (!r) return;
    // The inverse of LPtoDP: the same offset, subtracted.
    const QPoint off = m_impl->st.viewportOrg - m_impl->st.windowOrg;
    r->left -= off.x();
    r->right -= off.x();
    r->top -= off.y();
    r->bottom -= off.y();
}

int CDC::GetClipBox(LPRECT rect) const {
    if (!rect) return 0;
    QRect dev = m_impl->bounds;
    // A DC without bounds reports its clip alone. Otherwise the two are intersected in device
    // pixels: bounds 0..100 and a clip of 80..120 give 80..100. The result is then turned into
    // logical coordinates for the caller.
    if (m_impl->st.clip) dev = dev.isNull() ? *m_impl->st.clip : dev.intersected(*m_impl->st.clip);
    CRect r = qtconv::fromQRect(dev);
    DPtoLP(&r);
    *rect = r;
    return dev.isEmpty() ? 1 : 2;  // NULLREGION : SIMPLEREGION
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
    CRect r(left, top, right, bottom);
    // Stored in device pixels, so changing an origin later does not move the clip.
    LPtoDP(&r);
    QRect dev = toQRect(r);
    // Each call can only narrow the clip; RestoreDC is the way to widen it again. An empty clip is
    // kept as such and hides all later drawing.
    m_impl->st.clip = m_impl->st.clip ? m_impl->st.clip->intersected(dev) : dev;
    return m_impl->st.clip->isEmpty() ? 1 : 2;
}
int CDC::IntersectClipRect(LPCRECT r) {
    return r ? IntersectClipRect(r->left, r->top, r->right, r->bottom) : 0;
}

CPoint CDC::MoveTo(int x, int y) {
    const QPoint old = std::exchange(m_impl->st.current, QPoint(x, y));
    return CPoint(old.x(), old.y());
}

BOOL CDC::LineTo(int x, int y) {
    const QPoint from = m_impl->st.current;
    // Moved before prep(), so the position is right for the next segment even when this one is not
    // drawn.
    m_impl->st.current = QPoint(x, y);
    QPainter* p = m_impl->prep();
    if (!p) return TRUE;
    p->setPen(gdi::toQPen(*m_impl->st.pen));
    // A flat-capped aliased line leaves out its end point, as LineTo does.
    p->drawLine(from, QPoint(x, y));
    return TRUE;
}

BOOL CDC::Rectangle(int l, int t, int r, int b) {
    QPainter* p = m_impl->prep();
    if (!p) return TRUE;
    const QRect area(l, t, r - l, b - t);
    // Right and bottom are exclusive, and reversed edges count as empty, so neither draws
    // anything.
    if (area.isEmpty()) return TRUE;
    p->fillRect(area, toQBrush(m_impl->st.brush));
    const QPen pen = gdi::toQPen(*m_impl->st.pen);
    if (pen.style() != Qt::NoPen) {
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        // The outline is drawn around its centre line, so it is inset by half the pen to stay
        // inside the rectangle. A pen of width 1 on (0,0,10,6) gives a path from 0.5 to 9.5 and
        // 0.5 to 5.5, which covers columns 0..9 and rows 0..5. The fill is done first, so the
        // border lies on top.
        const double half = pen.widthF() / 2.0;
        p->drawRect(
            QRectF(l + half, t + half, area.width() - pen.widthF(), area.height() - pen.widthF()));
    }
    return TRUE;
}
BOOL CDC::Rectangle(LPCRECT r) {
    return r ? Rectangle(r->left, r->top, r->right, r->bottom) : FALSE;
}

BOOL CDC::RoundRect(LPCRECT r, POINT corner) {
    QPainter* p = m_impl->prep();
    if (!p || !r) return TRUE;
    p->setPen(gdi::toQPen(*m_impl->st.pen));
    p->setBrush(toQBrush(m_impl->st.brush));
    // Runs the outline through pixel centres: edges 0 and 10 become 0.5 and 9.5, so a one-pixel
    // pen stays within columns 0..9.
    const QRectF area(r->left + 0.5, r->top + 0.5, r->right - r->left - 1, r->bottom - r->top - 1);
    // The corner gives the full width and height of the rounding ellipse, while Qt wants radii.
    p->drawRoundedRect(area, corner.x / 2.0, corner.y / 2.0);
    return TRUE;
}

BOOL CDC::Ellipse(int l, int t, int r, int b) {
    QPainter* p = m_impl->prep();
    if (!p) return TRUE;
    p->setPen(gdi::toQPen(*m_impl->st.pen));
    p->setBrush(toQBrush(m_impl->st.brush));
    // Inset by half a pixel for the same reason as in RoundRect.
    p->drawEllipse(QRectF(l + 0.5, t + 0.5, r - l - 1, b - t - 1));
    return TRUE;
}
BOOL CDC::Ellipse(LPCRECT r) {
    return r ? Ellipse(r->left, r->top, r->right, r->bottom) : FALSE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
    QPainter* p = m_impl->prep();
    if (!p || !points || count < 2) return TRUE;
    QPolygon poly;
    for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
    p->setPen(gdi::toQPen(*m_impl->st.pen));
    p->setBrush(toQBrush(m_impl->st.brush));
    // Closes the shape from the last point to the first, so the caller need not repeat the first.
    p->drawPolygon(poly);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
    QPainter* p = m_impl->prep();
    if (!p || !points || count < 2) return TRUE;
    QPolygon poly;
    for (int i = 0; i < count; ++i) poly << QPoint(points[i].x, points[i].y);
    p->setPen(gdi::toQPen(*m_impl->st.pen));
    // Stays open and is not filled, unlike Polygon.
    p->drawPolyline(poly);
    return TRUE;
}

void CDC::FillRect(LPCRECT r, CBrush* brush) {
    QPainter* p = m_impl->prep();
    if (!p || !r || !brush) return;
    p->fillRect(toQRect(*r), toQBrush(brush->data()));
}

void CDC::FillSolidRect(LPCRECT r, COLORREF colour) {
    m_impl->st.bk = colour;  // as GDI: the fill colour becomes the background colour
    QPainter* p = m_impl->prep();
    // CLR_NONE_SET fills nothing, but it has already become the background colour above.
    if (!p || !r || colour == CLR_NONE_SET) return;
    p->fillRect(toQRect(*r), toQColor(colour));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour) {
    CRect r(x, y, x + cx, y + cy);
    FillSolidRect(&r, colour);
}

void CDC::FrameRect(LPCRECT r, CBrush* brush) {
    QPainter* p = m_impl->prep();
    if (!p || !r || !brush) return;
    const QBrush b = toQBrush(brush->data());
    const QRect q = toQRect(*r);
    if (q.isEmpty()) return;
    // Filled strips of one pixel, so the current pen plays no part. QRect's right() and bottom()
    // are the last column and row inside, which keeps the frame within the rectangle.
    p->fillRect(QRect(q.left(), q.top(), q.width(), 1), b);
    p->fillRect(QRect(q.left(), q.bottom(), q.width(), 1), b);
    p->fillRect(QRect(q.left(), q.top(), 1, q.height()), b);
    p->fillRect(QRect(q.right(), q.top(), 1, q.height()), b);
}

void CDC::Draw3dRect(LPCRECT r, COLORREF topLeft, COLORREF bottomRight) {
    QPainter* p = m_impl->prep();
    if (!p || !r) return;
    const QRect q = toQRect(*r);
    if (q.isEmpty()) return;
    // The light edges stop one pixel short, so the top right and bottom left corners take the
    // bottomRight colour. At 10 by 6 the top strip covers columns 0..8 and the left one rows 0..4;
    // column 9 and row 5 are the dark edges.
    p->fillRect(QRect(q.left(), q.top(), q.width() - 1, 1), toQColor(topLeft));
    p->fillRect(QRect(q.left(), q.top(), 1, q.height() - 1), toQColor(topLeft));
    p->fillRect(QRect(q.right(), q.top(), 1, q.height()), toQColor(bottomRight));
    p->fillRect(QRect(q.left(), q.bottom(), q.width(), 1), toQColor(bottomRight));
}

void CDC::FillGradient(LPCRECT r, COLORREF from, COLORREF to, BOOL vertical) {
    QPainter* p = m_impl->prep();
    if (!p || !r) return;
    const QRect q = toQRect(*r);
    // The end point lies on the last row or column inside the rectangle, so the full `to` colour
    // is reached there and not beyond it.
    QLinearGradient g(q.topLeft(), vertical ? q.bottomLeft() : q.topRight());
    g.setColorAt(0, toQColor(from));
    g.setColorAt(1, toQColor(to));
    p->fillRect(q, g);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF colour) {
    QPainter* p = m_impl->prep();
    if (!p) return CLR_NONE_SET;
    // A one-pixel fill ignores the pen and still follows the origins and clip.
    p->fillRect(QRect(x, y, 1, 1), toQColor(colour));
    return colour;
}

COLORREF CDC::GetPixel(int x, int y) const {
    const QImage* img = gdi::imageOf(*this);
    if (!img) return CLR_NONE_SET;
    POINT pt{x, y};
    // The image is addressed in device pixels, so the origins are applied before the bounds test.
    LPtoDP(&pt);
    if (!img->rect().contains(pt.x, pt.y)) return CLR_NONE_SET;
    return qtconv::fromQColor(img->pixelColor(pt.x, pt.y));
}

BOOL CDC::TextOut(int x, int y, const CString& text) {
    const QString s = qtconv::toQ(text);
    const QFont f = m_impl->font();
    QFontMetrics fm(f);
    QPainter* p = m_impl->prep();
    if (!p) return TRUE;
    p->setFont(f);
    // The box is as wide as the text's advance and one line high, and must be filled before the
    // text goes over it.
    if (m_impl->st.bkMode == OPAQUE)
        p->fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()), toQColor(m_impl->st.bk));
    p->setPen(toQColor(m_impl->st.text));
    // (x, y) is the top left of the text, but drawText at a point expects the baseline. With an
    // ascent of 12, y 20 puts the baseline at 32.
    p->drawText(QPoint(x, y + fm.ascent()), s);
    return TRUE;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
    if (!rect) return 0;
    QString s = qtconv::toQ(text);
    if (!(format & DT_NOPREFIX)) s = stripPrefix(s);
    const QFont f = m_impl->font();
    QFontMetrics fm(f);
    const bool single = format & DT_SINGLELINE;
    int flags = (format & DT_CENTER)  ? Qt::AlignHCenter
                : (format & DT_RIGHT) ? Qt::AlignRight
                                      : Qt::AlignLeft;
    // Vertical alignment and the ellipsis count for single-line text alone; several lines start at
    // the top.
    if (single) {
        flags |= Qt::TextSingleLine;
        flags |= (format & DT_VCENTER)  ? Qt::AlignVCenter
                 : (format & DT_BOTTOM) ? Qt::AlignBottom
                                        : Qt::AlignTop;
        if (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS))
            s = fm.elidedText(s, Qt::ElideRight, rect->right - rect->left);
    } else {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    }
    const QRect area = toQRect(*rect);
    if (format & DT_CALCRECT) {
        // 100000 stands for "no limit". The rectangle's own width matters only when lines wrap,
        // since it decides where they break.
        const int width = (format & DT_WORDBREAK) && !single ? area.width() : 100000;
        // The alignment flags are taken out, or the text would be placed somewhere in the huge
        // measuring rectangle.
        const QRect b = fm.boundingRect(
            QRect(area.left(), area.top(), width, 100000),
            flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), s);
        // Empty text still gets the height of one line. Only right and bottom of the caller's
        // rectangle change, and nothing is drawn.
        const int h = s.isEmpty() ? fm.height() : b.height();
        rect->right = rect->left + b.width();
        rect->bottom = rect->top + h;
        return h;
    }
    // Each measure lays the text out again: only those the result or the drawing needs.
    const bool opaque = m_impl->st.bkMode == OPAQUE && !s.isEmpty();
    QPainter* p = m_impl->prep();
    // The height is returned even when nothing can be drawn, so layout that depends on it still
    // works.
    if (!p) return single ? fm.height() : fm.boundingRect(area, flags, s).height();
    p->setFont(f);
    if (!(format & DT_NOCLIP)) {
        // Narrows the painter's clip for this text without touching st.clip; the next prep() sets
        // the painter right again.
        p->setClipRect(area, Qt::IntersectClip);
        const QRect bound = opaque || !single ? fm.boundingRect(area, flags, s) : QRect();
        if (opaque) p->fillRect(bound, toQColor(m_impl->st.bk));
        p->setPen(toQColor(m_impl->st.text));
        p->drawText(area, flags, s);
        return single ? fm.height() : bound.height();
    }
    // Unclipped text may be larger than its rectangle, even one of no height: grow the
    // rectangle around its alignment point, so the text lands where the flags put it.
    QRect grown = area.normalized();
    const QSize need =
        fm.boundingRect(
              QRect(0, 0, 100000, 100000),
              flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom), s)
            .size();
    if (grown.width() < need.width()) {
        // The odd pixel goes to the right when centred: a width of 40 for text of 55 leaves 15, so
        // the left edge moves out by 7 and the right one by 8. Right-aligned text grows leftwards,
        // other text rightwards.
        const int extra = need.width() - grown.width();
        if (flags & Qt::AlignHCenter)
            grown.adjust(-extra / 2, 0, extra - extra / 2, 0);
        else if (flags & Qt::AlignRight)
            grown.adjust(-extra, 0, 0, 0);
        else
            grown.adjust(0, 0, extra, 0);
    }
    if (grown.height() < need.height()) {
        // The same for the height: centred text grows both ways, bottom-aligned text upwards, and
        // the rest downwards.
        const int extra = need.height() - grown.height();
        if (flags & Qt::AlignVCenter)
            grown.adjust(0, -extra / 2, 0, extra - extra / 2);
        else if (flags & Qt::AlignBottom)
            grown.adjust(0, -extra, 0, 0);
        else
            grown.adjust(0, 0, 0, extra);
    }
    const QRect grownBound = opaque || !single ? fm.boundingRect(grown, flags, s) : QRect();
    if (opaque) p->fillRect(grownBound, toQColor(m_impl->st.bk));
    p->setPen(toQColor(m_impl->st.text));
    p->drawText(grown, flags | Qt::TextDontClip, s);
    return single ? fm.height() : grownBound.height();
}

CSize CDC::GetTextExtent(const CString& text) const {
    QFontMetrics fm(m_impl->font());
    // Needs no painter, so it can be called outside a paint step. Empty text has width 0 but still
    // the height of a line.
    return CSize(fm.horizontalAdvance(qtconv::toQ(text)), fm.height());
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const {
    if (!tm) return FALSE;
    const QFont f = m_impl->font();
    QFontMetrics fm(f);
    tm->tmAscent = fm.ascent();
    tm->tmDescent = fm.descent();
    tm->tmHeight = fm.ascent() + fm.descent();
    // What the line height adds to the font's pixel size: a height of 19 for a 16-pixel font gives
    // 3.
    tm->tmInternalLeading = tm->tmHeight - f.pixelSize();
    tm->tmExternalLeading = fm.leading();
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    tm->tmWeight = f.weight();
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop) {
    // Equal source and target sizes make StretchBlt try the row copy.
    return StretchBlt(x, y, width, height, src, xSrc, ySrc, width, height, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc,
                     int srcWidth, int srcHeight, DWORD) {
    if (!src) return FALSE;
    const CDC::Impl* from = src->impl();
    if (from->kind != CDC::Impl::Kind::Memory || !from->bitmap)
        return FALSE;  // a window cannot be read back
    POINT s{xSrc, ySrc};
    // The source position follows the source DC's own origins; the size needs no change because
    // origins only shift.
    src->LPtoDP(&s);
    QPainter* p = m_impl->prep();
    if (!p) return TRUE;  // a skin picture not drawn yet stays so
    const QImage* img = gdi::imageOf(*src);
    // Copying from the DC's own bitmap needs a snapshot first. Any other source is read in
    // place: a QImage copy of a bitmap with a painter on it is a deep copy.
    QImage snapshot;
    // Compares the bitmap data and not the DCs, since it is the shared pixels that would be
    // overwritten while being read.
    if (src->impl()->bitmap == m_impl->bitmap) snapshot = img->copy();
    const QImage& source = snapshot.isNull() ? *img : snapshot;
    // copyRows returns false without having drawn anything, so the painter can still do the whole
    // copy below.
    if (width == srcWidth && height == srcHeight &&
        copyRows(*p, source, QRect(x, y, width, height), QPoint(s.x, s.y)))
        return TRUE;
    // Smoothing is set for this copy; other stretch modes keep the hard pixels that prep() set up.
    if (m_impl->st.stretch == HALFTONE) p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    p->drawImage(QRect(x, y, width, height), source, QRect(s.x, s.y, srcWidth, srcHeight));
    return TRUE;
}
