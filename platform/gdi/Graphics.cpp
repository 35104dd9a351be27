/*
 * Draws shapes, paths, text and images through the QPainter of a CDC, and loads picture files into
 * bitmaps. Drawing calls pass through Graphics::Impl::prep(), which fetches the DC's painter and
 * applies the stored smoothing and clip; when it gives null, nothing is drawn. Smoothing and clip
 * therefore take effect at the next drawing call, not when they are set. A GraphicsPath gathers
 * its outline without a DC and meets the painter only in DrawPath or FillPath.
 */
#include "platform/gdi/Graphics.h"

#include <QPainterPath>
#include <cstring>
#include <optional>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/private/DcPrivate.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/win/private/QtPaths.h"

namespace {

QColor toQ(Color c) {
    return QColor(c.GetR(), c.GetG(), c.GetB(), c.GetA());
}

// Qt measures dash patterns in pen widths, so a wider pen also gets longer dashes and gaps. A
// width of 0 gives Qt's cosmetic pen, one pixel wide under any transform.
QPen toQPen(const GPen& pen) {
    QPen p(toQ(pen.colour()));
    p.setWidthF(pen.width());
    switch (pen.dash()) {
        case DashStyle::Dash:
            p.setStyle(Qt::DashLine);
            break;
        case DashStyle::Dot:
            p.setStyle(Qt::DotLine);
            break;
        case DashStyle::DashDot:
            p.setStyle(Qt::DashDotLine);
            break;
        default:
            p.setStyle(Qt::SolidLine);
            break;
    }
    p.setJoinStyle(pen.join() == LineJoin::Round   ? Qt::RoundJoin
                   : pen.join() == LineJoin::Bevel ? Qt::BevelJoin
                                                   : Qt::MiterJoin);
    // Qt's default square cap would lengthen both ends by half the width, 2 units each for a
    // 4-unit pen, and eat into the gaps between dashes.
    p.setCapStyle(Qt::FlatCap);
    return p;
}

QPolygonF toPolygon(const PointF* points, int count) {
    QPolygonF poly;
    // Null or empty input gives an empty polygon, so callers need no check of their own.
    if (!points || count <= 0) return poly;
    poly.resize(count);  // one allocation: a curve has hundreds of points
    QPointF* out = poly.data();
    for (int i = 0; i < count; ++i) out[i] = QPointF(points[i].X, points[i].Y);
    return poly;
}

QRectF toQRectF(const RectF& r) {
    return QRectF(r.X, r.Y, r.Width, r.Height);
}

QFont makeFont(const char* family, FontStyle style, float emSize) {
    LOGFONT lf;
    // Copies at most 31 bytes; lf starts zeroed, so the last byte stays the terminator. A null
    // family leaves the name empty.
    if (family) std::strncpy(lf.lfFaceName, family, LF_FACESIZE - 1);
    // The style is tested bit by bit, so a value combining Bold and Italic (3) sets both.
    lf.lfWeight =
        (static_cast<int>(style) & static_cast<int>(FontStyle::Bold)) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (static_cast<int>(style) & static_cast<int>(FontStyle::Italic)) ? 1 : 0;
    // Negative asks for the em height: 12.5 becomes -13. Sizes up to 1 become -1, because 0 would
    // mean the default size.
    lf.lfHeight = -(emSize > 1 ? static_cast<LONG>(emSize + 0.5f) : 1);
    return gdi::makeQFont(lf);
}

}  // namespace

// ---- path ----

struct GraphicsPath::Impl {
    QPainterPath path;
};

GraphicsPath::GraphicsPath() : m_impl(std::make_unique<Impl>()) {}
GraphicsPath::~GraphicsPath() = default;

void GraphicsPath::AddLine(PointF a, PointF b) {
    QPainterPath& p = m_impl->path;
    // A line starting exactly where the last one ended continues that figure, so the pen joins
    // them at the corner; otherwise a new figure begins.
    if (p.elementCount() == 0 || p.currentPosition() != QPointF(a.X, a.Y)) p.moveTo(a.X, a.Y);
    p.lineTo(b.X, b.Y);
}

void GraphicsPath::AddLines(const PointF* points, int count) {
    if (!points || count < 1) return;
    // Unlike AddLine, this starts a new figure even when the first point is the current position.
    m_impl->path.moveTo(points[0].X, points[0].Y);
    for (int i = 1; i < count; ++i) m_impl->path.lineTo(points[i].X, points[i].Y);
}

void GraphicsPath::AddPolygon(const PointF* points, int count) {
    m_impl->path.addPolygon(toPolygon(points, count));
    // addPolygon leaves the outline open; closing adds the edge from the last point to the first,
    // with a proper join there.
    m_impl->path.closeSubpath();
}

void GraphicsPath::AddRectangle(const RectF& r) {
    m_impl->path.addRect(toQRectF(r));
}
void GraphicsPath::AddEllipse(const RectF& r) {
    m_impl->path.addEllipse(toQRectF(r));
}
void GraphicsPath::CloseFigure() {
    m_impl->path.closeSubpath();
}

void GraphicsPath::AddString(const CString& text, const char* family, FontStyle style, float emSize,
                             PointF origin, StringAlignment align) {
    const QFont f = makeFont(family, style, emSize);
    const QString s = qtconv::toQ(text);
    QFontMetricsF fm(f);
    double x = origin.X;
    const double w = fm.horizontalAdvance(s);
    // With a text 80 wide and an origin at 100, Center starts at 60 and Far at 20.
    if (align == StringAlignment::Center) x -= w / 2;
    if (align == StringAlignment::Far) x -= w;
    // addText places the baseline, so the ascent is added to make origin.Y the top of the text.
    m_impl->path.addText(QPointF(x, origin.Y + fm.ascent()), f, s);
}

// ---- graphics ----

struct Graphics::Impl {
    // Borrowed: the DC must outlive this object's drawing calls.
    CDC* dc = nullptr;
    bool smooth = false;
    std::optional<QRectF> clip;  // logical

    QPainter* prep() {
        QPainter* p = dc ? dc->impl()->prep() : nullptr;
        if (!p) return nullptr;
        p->setRenderHint(QPainter::Antialiasing, smooth);
        p->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        // Intersecting keeps the DC's own clip in force. This runs after the DC's prep() has set
        // the transform, so the rectangle is taken in logical coordinates.
        if (clip) p->setClipRect(*clip, Qt::IntersectClip);
        return p;
    }
};

Graphics::Graphics(CDC* dc) : m_impl(std::make_unique<Impl>()) {
    m_impl->dc = dc;
}
Graphics::~Graphics() = default;

void Graphics::SetSmoothingMode(SmoothingMode mode) {
    m_impl->smooth = mode == SmoothingMode::AntiAlias;
}
void Graphics::SetClip(const RectF& r) {
    m_impl->clip = toQRectF(r);
}
void Graphics::SetClip(const RECT& r) {
    m_impl->clip = QRectF(qtconv::toQRect(r));
}
void Graphics::ResetClip() {
    m_impl->clip.reset();
}

void Graphics::DrawLine(const GPen& pen, float x1, float y1, float x2, float y2) {
    if (QPainter* p = m_impl->prep()) {
        p->setPen(toQPen(pen));
        p->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
}

void Graphics::DrawLines(const GPen& pen, const PointF* points, int count) {
    if (QPainter* p = m_impl->prep()) {
        p->setPen(toQPen(pen));
        p->drawPolyline(toPolygon(points, count));
    }
}

void Graphics::DrawPolygon(const GPen& pen, const PointF* points, int count) {
    if (QPainter* p = m_impl->prep()) {
        p->setPen(toQPen(pen));
        // The painter may still hold a brush from earlier drawing, which would fill the inside.
        p->setBrush(Qt::NoBrush);
        p->drawPolygon(toPolygon(points, count));
    }
}

void Graphics::FillPolygon(Color colour, const PointF* points, int count) {
    if (QPainter* p = m_impl->prep()) {
        // Without this, a pen left in the painter would outline the fill.
        p->setPen(Qt::NoPen);
        p->setBrush(toQ(colour));
        // Qt's default odd-even rule applies: areas that a self-crossing outline covers twice stay
        // unfilled.
        p->drawPolygon(toPolygon(points, count));
    }
}

void Graphics::DrawRectangle(const GPen& pen, const RectF& r) {
    if (QPainter* p = m_impl->prep()) {
        p->setPen(toQPen(pen));
        p->setBrush(Qt::NoBrush);
        p->drawRect(toQRectF(r));
    }
}

void Graphics::FillRectangle(Color colour, const RectF& r) {
    if (QPainter* p = m_impl->prep()) p->fillRect(toQRectF(r), toQ(colour));
}

void Graphics::DrawEllipse(const GPen& pen, const RectF& r) {
    if (QPainter* p = m_impl->prep()) {
        p->setPen(toQPen(pen));
        p->setBrush(Qt::NoBrush);
        p->drawEllipse(toQRectF(r));
    }
}

void Graphics::FillEllipse(Color colour, const RectF& r) {
    if (QPainter* p = m_impl->prep()) {
        p->setPen(Qt::NoPen);
        p->setBrush(toQ(colour));
        p->drawEllipse(toQRectF(r));
    }
}

void Graphics::DrawPath(const GPen& pen, const GraphicsPath& path) {
    if (QPainter* p = m_impl->prep()) p->strokePath(path.impl()->path, toQPen(pen));
}

void Graphics::FillPath(Color colour, const GraphicsPath& path) {
    // Overlapping figures follow the path's odd-even rule, so a small ellipse inside a larger one
    // leaves a hole.
    if (QPainter* p = m_impl->prep()) p->fillPath(path.impl()->path, toQ(colour));
}

void Graphics::DrawString(const CString& text, const char* family, float emSize, FontStyle style,
                          const RectF& layout, Color colour, StringAlignment align,
                          StringAlignment lineAlign) {
    if (QPainter* p = m_impl->prep()) {
        p->setFont(makeFont(family, style, emSize));
        // Qt draws text in the pen's colour; the brush plays no part.
        p->setPen(toQ(colour));
        int flags = align == StringAlignment::Center ? Qt::AlignHCenter
                    : align == StringAlignment::Far  ? Qt::AlignRight
                                                     : Qt::AlignLeft;
        flags |= lineAlign == StringAlignment::Center ? Qt::AlignVCenter
                 : lineAlign == StringAlignment::Far  ? Qt::AlignBottom
                                                      : Qt::AlignTop;
        p->drawText(toQRectF(layout), flags | Qt::TextWordWrap, qtconv::toQ(text));
    }
}

BOOL Graphics::DrawImage(const CBitmap& bitmap, float x, float y) {
    if (!bitmap.data()) return FALSE;
    // pixels() draws a deferred picture first. The result reports only whether the bitmap has
    // data, so it is TRUE even when there is no painter.
    if (QPainter* p = m_impl->prep()) p->drawImage(QPointF(x, y), bitmap.data()->pixels());
    return TRUE;
}

BOOL LoadImageFile(const CString& path, CBitmap& bitmap) {
    // Read by the path's bytes: Qt cannot name a folder whose name is not UTF-8.
    QImage img = qtpaths::readImage(path.str());
    // On failure the caller's bitmap keeps what it held.
    if (img.isNull()) return FALSE;
    auto d = std::make_shared<BitmapData>();
    // Alpha is kept in premultiplied form, which QPainter blends without converting; opaque
    // pictures become RGB32 like drawn bitmaps.
    d->image = img.convertToFormat(img.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
    bitmap.setData(d);
    return TRUE;
}
