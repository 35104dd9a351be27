/*
 * Builds reference pictures with plain Qt in two stages: a take step gathers what a picture needs,
 * and paint steps then repeat it from that stored state. For the response display the state is a
 * size and a curve scene, painted from back to front. For the whole window it is a list of
 * closures, filled by rendering the window onto a recording device and replayed in the same order,
 * with the display's picture painted on top afterwards. Take has to come before paint, and again
 * after a change that the picture should show. A pixel count tells how far two pictures differ.
 */
#include "EditorFloor.h"

#include <QFontMetrics>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QPolygonF>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "dsp/CurveLayout.h"
#include "dsp/DrawCurve.h"
#include "dsp/DspEditorGlobals.h"
#include "model/DSPAudioData.h"
#include "platform/gdi/private/GdiData.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/win/CWnd.h"
#include "platform/win/private/WndPeer.h"

namespace {

// A COLORREF holds red in its lowest byte, a QRgb holds blue there, so the channels are unpacked
// one by one. RGB(68, 86, 98) is 0x00625644; read as a QRgb it would swap red and blue.
QColor colourOf(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The right and bottom of a RECT are exclusive, while QRect's right() and bottom() are inclusive,
// hence the constructor with a width and height: left 0, right 442 gives width 442 and right()
// 441.
QRect rectOf(const RECT& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// A one-pixel pen as the display draws its frame, grid and area with.
QPen thinPen(COLORREF c) {
    QPen pen(colourOf(c));
    pen.setWidth(1);
    return pen;
}

QFont systemFont() {
    return gdi::systemFont().font();
}

// The display's handle numbers and value: Arial 18 pixels, bold.
QFont labelFont() {
    LOGFONT lf;
    lf.lfHeight = 18;
    lf.lfWeight = FW_BOLD;
    lf.lfCharSet = ANSI_CHARSET;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    std::strcpy(lf.lfFaceName, "Arial");
    return gdi::makeQFont(lf);
}

// One line of text in rect, aligned by flags and not clipped: a rectangle smaller than the
// text grows around its alignment point.
void drawUnclipped(QPainter& p, const QFontMetrics& fm, QRect rect, int flags, const QString& s) {
    // Measured in a huge rectangle, so that the given one cannot influence the size the text
    // needs.
    const QSize need = fm.boundingRect(QRect(0, 0, 100000, 100000), Qt::TextSingleLine, s).size();
    if (rect.width() < need.width()) {
        const int extra = need.width() - rect.width();
        // The odd pixel goes to the right: a centred rectangle of width 10 for a text of 15 has
        // extra 5 and moves by -2 on the left and +3 on the right, which gives exactly 15.
        // Right-aligned text keeps its right edge, left-aligned text its left edge.
        if (flags & Qt::AlignHCenter)
            rect.adjust(-extra / 2, 0, extra - extra / 2, 0);
        else if (flags & Qt::AlignRight)
            rect.adjust(-extra, 0, 0, 0);
        else
            rect.adjust(0, 0, extra, 0);
    }
    if (rect.height() < need.height()) {
        const int extra = need.height() - rect.height();
        // The height grows around the middle whatever the flags say, because the text is drawn
        // with AlignVCenter below.
        rect.adjust(0, -extra / 2, 0, extra - extra / 2);
    }
    p.drawText(rect, flags | Qt::TextSingleLine | Qt::AlignVCenter | Qt::TextDontClip, s);
}

// A device whose painter records every operation, to be played back on another painter.
class Recorder : public QPaintDevice {
public:
    using Ops = std::vector<std::function<void(QPainter&)>>;
    // The engine keeps a reference to ops, so the list must outlive the recorder. The operations
    // stay usable after the recorder is gone, since they hold copies of their arguments.
    Recorder(QSize size, Ops& ops) : m_size(size), m_engine(ops) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    // Describes an unscaled 96 dpi surface. Qt derives layout from these values, such as the pixel
    // size of a font given in points (9 points become 12 pixels), so they have to agree with one
    // another.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return m_size.width();
            case PdmHeight:
                return m_size.height();
            case PdmWidthMM:
                // Pixels times 25.4 over 96, in whole numbers: 960 pixels are 254 mm, and 442
                // pixels are 116 mm after truncation.
                return m_size.width() * 254 / 960;
            case PdmHeightMM:
                return m_size.height() * 254 / 960;
            case PdmNumColors:
                return 0;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Qt expects this ratio in fixed point, multiplied by devicePixelRatioFScale();
                // for a ratio of 1 that is the scale itself.
                return static_cast<int>(devicePixelRatioFScale());
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            default:
                return QPaintDevice::metric(m);
        }
    }

private:
    // Turns each call QPainter makes on it into a closure. Arrays are copied into the closure
    // because the pointers are good only during the call, and the integer and floating-point
    // overloads stay apart so that the replay calls the same kind of QPainter function.
    class Engine : public QPaintEngine {
    public:
        // AllFeatures keeps QPainter from emulating transforms, gradients and the like before they
        // reach the engine, so the operations arrive in their original form.
        explicit Engine(Ops& ops) : QPaintEngine(AllFeatures), m_ops(ops) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }

        // QPainter calls this with flags for the state that changed since the last update, so only
        // changes are recorded. Each one relies on the operations before it, which is why a replay
        // must run the list from the start and in order.
        void updateState(const QPaintEngineState& st) override {
            const DirtyFlags f = st.state();
            // The transform goes first: the clip region and clip path that follow are in logical
            // coordinates and would land elsewhere under the previous transform.
            if (f & DirtyTransform) add([t = st.transform()](QPainter& p) { p.setWorldTransform(t); });
            if (f & DirtyClipRegion)
                add([r = st.clipRegion(), op = st.clipOperation()](QPainter& p) {
                    p.setClipRegion(r, op);
                });
            if (f & DirtyClipPath)
                add([c = st.clipPath(), op = st.clipOperation()](QPainter& p) {
                    p.setClipPath(c, op);
                });
            if (f & DirtyClipEnabled)
                add([on = st.isClipEnabled()](QPainter& p) { p.setClipping(on); });
            if (f & DirtyPen) add([pen = st.pen()](QPainter& p) { p.setPen(pen); });
            if (f & DirtyBrush) add([b = st.brush()](QPainter& p) { p.setBrush(b); });
            if (f & DirtyBrushOrigin)
                add([o = st.brushOrigin()](QPainter& p) { p.setBrushOrigin(o); });
            if (f & DirtyBackground)
                add([b = st.backgroundBrush()](QPainter& p) { p.setBackground(b); });
            if (f & DirtyBackgroundMode)
                add([m = st.backgroundMode()](QPainter& p) { p.setBackgroundMode(m); });
            if (f & DirtyFont) add([font = st.font()](QPainter& p) { p.setFont(font); });
            if (f & DirtyHints)
                add([h = st.renderHints()](QPainter& p) {
                    // setRenderHints with true only adds hints. Without clearing them all first,
                    // antialiasing switched off during the recording would stay on in the replay.
                    p.setRenderHints(QPainter::RenderHints::fromInt(~0), false);
                    p.setRenderHints(h, true);
                });
            if (f & DirtyCompositionMode)
                add([m = st.compositionMode()](QPainter& p) { p.setCompositionMode(m); });
            if (f & DirtyOpacity) add([o = st.opacity()](QPainter& p) { p.setOpacity(o); });
        }

        void drawRects(const QRect* r, int n) override {
            add([v = std::vector<QRect>(r, r + n)](QPainter& p) {
                p.drawRects(v.data(), static_cast<int>(v.size()));
            });
        }
        void drawRects(const QRectF* r, int n) override {
            add([v = std::vector<QRectF>(r, r + n)](QPainter& p) {
                p.drawRects(v.data(), static_cast<int>(v.size()));
            });
        }
        void drawLines(const QLine* l, int n) override {
            add([v = std::vector<QLine>(l, l + n)](QPainter& p) {
                p.drawLines(v.data(), static_cast<int>(v.size()));
            });
        }
        void drawLines(const QLineF* l, int n) override {
            add([v = std::vector<QLineF>(l, l + n)](QPainter& p) {
                p.drawLines(v.data(), static_cast<int>(v.size()));
            });
        }
        void drawEllipse(const QRectF& r) override {
            add([r](QPainter& p) { p.drawEllipse(r); });
        }
        void drawEllipse(const QRect& r) override {
            add([r](QPainter& p) { p.drawEllipse(r); });
        }
        void drawPath(const QPainterPath& path) override {
            add([path](QPainter& p) { p.drawPath(path); });
        }
        void drawPoints(const QPointF* pts, int n) override {
            add([v = std::vector<QPointF>(pts, pts + n)](QPainter& p) {
                p.drawPoints(v.data(), static_cast<int>(v.size()));
            });
        }
        void drawPoints(const QPoint* pts, int n) override {
            add([v = std::vector<QPoint>(pts, pts + n)](QPainter& p) {
                p.drawPoints(v.data(), static_cast<int>(v.size()));
            });
        }
        void drawPolygon(const QPointF* pts, int n, PolygonDrawMode mode) override {
            add([v = QPolygonF(QList<QPointF>(pts, pts + n)), mode](QPainter& p) {
                polygon(p, v, mode);
            });
        }
        void drawPolygon(const QPoint* pts, int n, PolygonDrawMode mode) override {
            add([v = QPolygon(QList<QPoint>(pts, pts + n)), mode](QPainter& p) {
                polygon(p, v, mode);
            });
        }
        void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
            add([r, pm, sr](QPainter& p) { p.drawPixmap(r, pm, sr); });
        }
        void drawImage(const QRectF& r, const QImage& img, const QRectF& sr,
                       Qt::ImageConversionFlags flags) override {
            add([r, img, sr, flags](QPainter& p) { p.drawImage(r, img, sr, flags); });
        }
        void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& s) override {
            add([r, pm, s](QPainter& p) { p.drawTiledPixmap(r, pm, s); });
        }
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            // The item's own font travels with the text, since it can differ from the painter's
            // font, for instance when Qt substitutes one for missing glyphs. The position is the
            // baseline origin, as drawText with a point expects.
            add([at, text = item.text(), font = item.font()](QPainter& p) {
                p.setFont(font);
                p.drawText(at, text);
            });
        }

    private:
        template <class Poly>
        static void polygon(QPainter& p, const Poly& v, PolygonDrawMode mode) {
            // The mode decides both closing and filling: a polyline stays open and unfilled, the
            // other modes close the shape and fill it. Winding and odd-even differ where an
            // outline crosses itself, so the rule is passed on explicitly.
            switch (mode) {
                case PolylineMode:
                    p.drawPolyline(v);
                    break;
                case ConvexMode:
                    p.drawConvexPolygon(v);
                    break;
                case WindingMode:
                    p.drawPolygon(v, Qt::WindingFill);
                    break;
                default:
                    p.drawPolygon(v, Qt::OddEvenFill);
                    break;
            }
        }
        void add(std::function<void(QPainter&)> op) { m_ops.push_back(std::move(op)); }
        Ops& m_ops;
    };

    QSize m_size;
    mutable Engine m_engine;
};

// DT_LEFT is zero and cannot be tested as a bit, so left is what remains when neither other bit is
// set. Centre wins if both are. Vertical flags are ignored, as drawUnclipped centres vertically
// itself.
int alignOf(UINT dt) {
    return (dt & DT_CENTER) ? Qt::AlignHCenter : (dt & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
}

}  // namespace

// Collects the display's selection and the curve visibility switches into one request and has the
// scene built for a plot of the widget's present size. The paint uses the same CurvePlotRect on
// the same size, so scene coordinates and frame coincide.
void DisplayFloor::take(CDSPAudioData& model, CDrawCurve& display, CFilter* current) {
    m_size = display.peer()->widget->size();
    CurveSceneRequest request;
    request.kind = display.GetKind();
    request.input = display.GetSelectedInput();
    request.output = display.GetSelectedOutput();
    request.selectedPoint = display.GetSelectedPoint();
    request.current = current;
    request.plot = CurvePlotRect(CRect(0, 0, m_size.width(), m_size.height()));
    request.inputShown = InputCurveShown;
    request.outputShown = OutputCurveShown;
    BuildCurveScene(model, request, m_scene);
}

void DisplayFloor::paint(QPainter& p, QPoint origin) const {
    p.save();
    // From here on coordinates are relative to the display's corner; the save and restore pair
    // keeps this shift and the pens, fonts and clips from the caller.
    p.translate(origin);
    const CRect client(0, 0, m_size.width(), m_size.height());
    const CRect plotRect = CurvePlotRect(client);
    const QRect plot = rectOf(plotRect);
    const auto gridX = CurveGridX(plotRect.Width());

    // The axes around the plot.
    p.setClipRect(QRect(QPoint(), m_size));
    p.fillRect(QRect(QPoint(), m_size), Qt::black);
    const QFont axisFont = systemFont();
    const QFontMetrics axisMetrics(axisFont);
    p.setFont(axisFont);
    p.setPen(QColor(200, 200, 200));
    // The label's y is the top of its text, but drawText with a point wants the baseline, so the
    // ascent is added: y 10 with an ascent of 12 draws at 22.
    for (const CurveAxisLabel& label : CurveAxisLabels(client, plotRect, gridX))
        p.drawText(QPoint(label.x, label.y + axisMetrics.ascent()), QString::fromLatin1(label.text));

    // The plot: its frame, the grid, the selected filter's area with the grid over it.
    p.setClipRect(plot);
    p.fillRect(plot, Qt::black);
    p.setPen(thinPen(RGB(0, 180, 0)));
    // A one-pixel pen is centred on its path, so half a pixel inwards keeps the frame inside the
    // plot: left 10 and width 100 give a path from 10.5 to 109.5, which covers pixels 10 to 109.
    p.drawRect(QRectF(plot.left() + 0.5, plot.top() + 0.5, plot.width() - 1, plot.height() - 1));
    // Draws the grid lines that cross within, cut to its extent. An end may lie one pixel past
    // that extent, which does no harm: it falls outside the clip or on a line the first full pass
    // already drew in this colour.
    const auto grid = [&](const CRect& within) {
        p.setPen(thinPen(RGB(21, 180, 21)));
        const int top = std::max(plotRect.top, within.top);
        const int bottom = std::min(plotRect.bottom, within.bottom + 1);
        for (int i = 1; i < kCurveGridCount && top < bottom; ++i)
            if (gridX[i] >= within.left && gridX[i] <= within.right)
                p.drawLine(QPoint(gridX[i], top), QPoint(gridX[i], bottom));
        const int left = std::max(plotRect.left, within.left);
        const int right = std::min(plotRect.right, within.right + 1);
        for (int k = 1; k <= kCurveDbLineCount && left < right; ++k) {
            const int y = CurveDbLineY(plotRect, k);
            if (y >= within.top && y <= within.bottom) p.drawLine(QPoint(left, y), QPoint(right, y));
        }
    };
    grid(plotRect);
    // Without a drawn scene the picture ends with the axes and the empty grid. The restore is
    // needed here too, to balance the save.
    if (!m_scene.drawn) {
        p.restore();
        return;
    }
    if (m_scene.hasArea) {
        QPolygon outline;
        for (const POINT& pt : m_scene.area) outline << QPoint(pt.x, pt.y);
        p.setPen(thinPen(RGB(68, 86, 98)));
        p.setBrush(colourOf(RGB(68, 86, 98)));
        p.drawPolygon(outline);
        p.setBrush(Qt::NoBrush);
        // The filled area has just covered the grid, so the lines are drawn again, but only within
        // its bounds.
        grid(CurveAreaBounds(m_scene.area));
    }

    // Sixteen curves, two pixels wide, antialiased.
    p.setRenderHint(QPainter::Antialiasing, true);
    // One buffer serves all curves and is refilled on every pass.
    QPolygonF line(kFrequencyGridCount);
    const auto curve = [&](const CurveTrace& t) {
        QPen pen(colourOf(t.colour));
        pen.setWidthF(1.0);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        // Four passes with a one-pixel pen, shifted half a pixel each way, make up the two-pixel
        // width. A level stretch at y 50 is stroked at 49.5 and 50.5, which fills rows 49 and 50.
        for (float dx : {-0.5f, 0.5f}) {
            for (float dy : {-0.5f, 0.5f}) {
                for (int i = 0; i < kFrequencyGridCount; ++i)
                    line[i] = QPointF(t.points[i].X + dx, t.points[i].Y + dy);
                p.drawPolyline(line);
            }
        }
    };
    for (const CurveTrace& t : m_scene.overlays) curve(t);
    // The edited curve comes after the overlays so that it stays on top where they cross.
    curve(m_scene.edited);
    p.setRenderHint(QPainter::Antialiasing, false);

    // The filters' numbers and the selected filter's value.
    const QFont font = labelFont();
    const QFontMetrics metrics(font);
    p.setFont(font);
    p.setPen(Qt::white);
    for (const CurveHandleText& h : m_scene.handles)
        drawUnclipped(p, metrics, rectOf(h.rect), alignOf(h.align), qtconv::toQ(h.text));
    if (m_scene.hasValue)
        drawUnclipped(p, metrics, rectOf(m_scene.valueRect), Qt::AlignHCenter,
                      qtconv::toQ(m_scene.valueText));
    // The boxes come last and cover any curve or text beneath them; each frame is inset by half a
    // pixel like the plot's.
    if (m_scene.hasBoxes) {
        p.setPen(thinPen(m_scene.boxColour));
        for (const CRect& box : {m_scene.leftBox, m_scene.rightBox}) {
            const QRect r = rectOf(box);
            p.fillRect(r, colourOf(RGB(68, 86, 98)));
            p.drawRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1));
        }
    }
    p.restore();
}

QImage DisplayFloor::paintImage() const {
    // The new image's pixels are uninitialised; paint fills the full size with black first, so no
    // separate fill is needed.
    QImage image(m_size, QImage::Format_RGB32);
    QPainter p(&image);
    paint(p);
    return image;
}

void EditorFloor::take(CDSPAudioData& model, CWnd& window, CDrawCurve& display) {
    QWidget* w = window.peer()->widget;
    QWidget* d = display.peer()->widget;
    m_size = w->size();
    m_displayAt = d->mapTo(w, QPoint());
    // Size, position and scene are read while the display is still shown. No filter is passed as
    // current, so this is the display without a drag.
    m_display.take(model, display, nullptr);
    // Hiding the display keeps it out of the render below, which draws visible children. It is
    // shown again once the recording is closed.
    d->hide();
    m_rest.clear();
    Recorder device(m_size, m_rest);
    QPainter p(&device);
    w->render(&p, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    p.end();
    d->show();
}

void EditorFloor::paint(QImage& image) const {
    image.fill(Qt::white);
    QPainter p(&image);
    for (const auto& op : m_rest) op(p);
    // The last recorded operation leaves its state on the painter. The display's translate builds
    // on the current transform, so a leftover one would misplace it, and leftover hints, opacity
    // or composition mode would alter its pixels.
    p.resetTransform();
    p.setClipping(false);
    p.setRenderHints(QPainter::RenderHints::fromInt(~0), false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(1.0);
    m_display.paint(p, m_displayAt);
}

QImage EditorFloor::paintImage() const {
    QImage image(m_size, QImage::Format_RGB32);
    paint(image);
    return image;
}

// Counts a pixel once however large its difference. When the sizes differ the result is a's own
// pixel count: 100 by 50 gives 5000, whatever b measures.
long long DifferingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return static_cast<long long>(a.width()) * a.height();
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    long long n = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        // The mask drops the top byte, which carries no colour in RGB32: 0xff102030 and 0x00102030
        // are equal, 0xff102031 adds one.
        for (int col = 0; col < x.width(); ++col) n += (p[col] & 0xffffff) != (q[col] & 0xffffff);
    }
    return n;
}
