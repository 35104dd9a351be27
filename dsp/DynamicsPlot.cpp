/*
 * Paints a dynamics curve with draggable handles and turns vertical mouse movement into parameter
 * codes. takeScene stores what BuildScene supplies, and both painting and hit testing work from
 * that stored scene. A drag runs through DragCode, ApplyDrag and Redraw, then reaches the
 * listener. Init has to run once the window has its size, because the frame and the kept
 * background picture depend on it.
 */
#include "dsp/DynamicsPlot.h"

#include <algorithm>

#include "controls/CMyMemDC.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/gdi/CPen.h"
#include "platform/res/Resources.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kBorder = RGB(255, 255, 255);
constexpr COLORREF kScaleText = RGB(150, 150, 150);
constexpr COLORREF kPlotFrame = RGB(0, 180, 0);
constexpr COLORREF kGrid = RGB(21, 100, 21);
constexpr Color kUnityLine{255, 195, 195, 195};
constexpr float kLineWidth = 2.0f;

std::size_t slot(DynHandle h) {
    return static_cast<std::size_t>(h);
}

// A positive height asks GDI for the cell height, so 11 and 12 include the internal leading.
void createArial(CFont& font, int height) {
    font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_SWISS, "Arial");
}

}  // namespace

CDynamicsPlot::CDynamicsPlot(int units) : m_units(units) {
    createArial(m_scaleFont, 11);
    createArial(m_smallFont, 12);
    m_moveCursor = LoadCursor(IDC_SIZEALL);
    m_verticalCursor = LoadCursor(IDC_SIZENS);
    m_diagonalCursor = LoadCursor(IDC_SIZENESW);
}

CDynamicsPlot::~CDynamicsPlot() = default;

void CDynamicsPlot::Init() {
    CRect client;
    GetClientRect(&client);
    m_frame = DynPlotFrameOf(client, m_units);
    // OnPaint takes a null bitmap handle as the sign to draw the background again, so a new size
    // takes effect at the next paint.
    m_back.DeleteObject();
}

// Fetches the channel without redrawing, unlike SetChannel.
void CDynamicsPlot::SetModel(CDSPAudioData* model) {
    m_model = model;
    FetchChannel();
}

void CDynamicsPlot::SetChannel(int channel) {
    m_channel = channel;
    FetchChannel();
    Redraw();
}

void CDynamicsPlot::Redraw() {
    ++m_redraws;
    // Taken even without a window, so the handle rectangles follow the channel. With a window,
    // UpdateWindow paints before this returns, which keeps the plot in step with a drag.
    takeScene();
    if (!GetSafeHwnd()) return;
    Invalidate(FALSE);
    UpdateWindow();
}

void CDynamicsPlot::takeScene() {
    m_scene = Scene();
    m_sceneDrawn = BuildScene(m_scene);
    // Handles missing from the new scene must not keep the rectangle of an earlier one.
    m_handleRects.fill(CRect());
    if (!m_sceneDrawn) return;
    for (int k = 0; k < m_scene.handleCount; ++k) {
        const Handle& h = m_scene.handles[static_cast<std::size_t>(k)];
        m_handleRects[slot(h.which)] = DynHandleRect(h.at);
    }
}

CRect CDynamicsPlot::GetHandleRect(DynHandle handle) const {
    return m_handleRects[slot(handle)];
}

// ---- painting ----

void CDynamicsPlot::OnPaint() {
    CPaintDC dc(this);
    // The channel may have changed since the last draw (a reload, a linked edit).
    takeScene();
    // The frame is empty until Init. CPaintDC is constructed before this return because it
    // validates the update region; without that, WM_PAINT would keep arriving.
    if (m_frame.client.IsRectEmpty()) return;
    CMyMemDC mem(&dc, &m_frame.client);
    // The background depends on the frame alone; its text costs more than the rest of a paint.
    const CRect& client = m_frame.client;
    CDC back;
    back.CreateCompatibleDC(&mem);
    const bool made = m_back.GetSafeHandle() != nullptr;
    // Made from mem, not back: a fresh memory DC holds a one-pixel monochrome bitmap, and a bitmap
    // compatible with it would be monochrome too.
    if (!made) m_back.CreateCompatibleBitmap(&mem, client.Width(), client.Height());
    CBitmap* old = back.SelectObject(&m_back);
    // Lets the drawing and the copy below both use client coordinates, wherever the client
    // rectangle starts.
    back.SetWindowOrg(client.left, client.top);
    if (!made) paintBackground(back);
    mem.BitBlt(client.left, client.top, client.Width(), client.Height(), &back, client.left,
               client.top, SRCCOPY);
    // GDI can't delete a bitmap that is selected into a DC, so Init's DeleteObject depends on
    // this.
    back.SelectObject(old);
    paintCurve(mem);
}

BOOL CDynamicsPlot::OnEraseBkgnd(CDC*) {
    return TRUE;  // the paint covers every pixel
}

void CDynamicsPlot::paintBackground(CDC& dc) {
    const CRect& plot = m_frame.plot;
    CPen border(PS_SOLID, 1, kBorder);
    CBrush black(kBlack);
    CPen* oldPen = dc.SelectObject(&border);
    CBrush* oldBrush = dc.SelectObject(&black);
    CFont* oldFont = dc.SelectObject(&m_scaleFont);
    dc.Rectangle(&m_frame.client);

    dc.SetBkColor(kBlack);
    dc.SetTextColor(kScaleText);
    for (const DynPlotLabel& label : DynPlotLabels(m_frame)) {
        dc.SelectObject(label.small ? &m_smallFont : &m_scaleFont);
        // Measured after the font is selected, since the width decides x. With client.left 0 and
        // plot.left 30, a scale label 20 wide starts at 8; one 40 wide would start at -12 and is
        // held at 1.
        const int width = dc.GetTextExtent(label.text).cx;
        int x = label.x;
        if (!label.small) {
            // The margin left of the plot is narrow: the labels there end a pixel short of
            // the frame, right-aligned like a scale, and never reach into the border.
            x = std::max(m_frame.client.left + 1, plot.left - 2 - width);
        } else {
            // The last label under the plot stays inside the border (the face may be wider
            // than the one the places were made for).
            x = std::min(x, m_frame.client.right - 1 - width);
        }
        dc.TextOut(x, label.y, label.text);
    }

    CPen framePen(PS_SOLID, 1, kPlotFrame);
    dc.SelectObject(&framePen);
    // The black brush is still selected, so this also fills the plot; the grid has to come
    // afterwards.
    dc.Rectangle(&plot);

    CPen gridPen(PS_SOLID, 1, kGrid);
    dc.SelectObject(&gridPen);
    // One line per whole 100 units: 250 units would give two in each direction.
    for (int i = 1; i <= m_frame.units / 100; ++i) {
        // Truncating the full product keeps rounding errors from adding up: at ys 0.375 the third
        // line is at 112, where steps of 37 would reach 111.
        const int y = plot.top + static_cast<int>(m_frame.ys * 100 * i);
        dc.MoveTo(plot.left, y);
        dc.LineTo(plot.right, y);
        const int x = plot.left + static_cast<int>(m_frame.xs * 100 * i);
        dc.MoveTo(x, plot.bottom);
        dc.LineTo(x, plot.top);
    }
    // The pens and the brush are locals destroyed on return, so the DC has to let go of them
    // first.
    dc.SelectObject(oldFont);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void CDynamicsPlot::paintCurve(CDC& dc) {
    if (!m_sceneDrawn) return;
    const CRect& plot = m_frame.plot;
    const int oldRop = dc.SetROP2(R2_COPYPEN);
    {
        // Scoped so that it is gone before the DC is used directly again to restore the drawing
        // mode.
        Graphics g(&dc);
        g.SetSmoothingMode(SmoothingMode::AntiAlias);
        g.SetClip(static_cast<const RECT&>(m_frame.client));

        // Drawn first, so that the curve and then the handles lie on top of it.
        GPen unity(kUnityLine, kLineWidth);
        unity.SetDashStyle(DashStyle::Dash);
        g.DrawLine(unity, static_cast<float>(plot.left), static_cast<float>(plot.bottom),
                   static_cast<float>(plot.right), static_cast<float>(plot.top));

        const GPen curve(m_scene.curveColour, kLineWidth);
        g.DrawLines(curve, m_scene.curve.data(), m_scene.curveCount);

        for (int k = 0; k < m_scene.handleCount; ++k) {
            const Handle& h = m_scene.handles[static_cast<std::size_t>(k)];
            // The same rectangle takeScene stores for hit testing, so a handle is grabbed where it
            // is seen.
            const CRect r = DynHandleRect(h.at);
            const RectF box{static_cast<float>(r.left), static_cast<float>(r.top),
                            static_cast<float>(kDynHandleSize), static_cast<float>(kDynHandleSize)};
            g.FillEllipse(h.colour, box);
            // The outline is centred on the box edge, so a handle looks about one pixel larger
            // than its box on each side.
            g.DrawEllipse(GPen(h.colour, kLineWidth), box);
        }
    }
    dc.SetROP2(oldRop);
}

// ---- mouse ----

void CDynamicsPlot::hitTest(CPoint p) {
    // Where handles overlap, the first one in HitOrder wins.
    for (DynHandle h : HitOrder()) {
        if (DynHandleHit(m_handleRects[slot(h)], p)) {
            m_hovered = h;
            m_hovering = TRUE;
            return;
        }
    }
    m_hovered = DynHandle::None;
    m_hovering = FALSE;
}

void CDynamicsPlot::drag(int y) {
    // No code means this position changes nothing, and the listener isn't called.
    const std::optional<int> code = DragCode(m_hovered, y);
    if (!code) return;
    // Applied before Redraw, which rebuilds the scene, so the new value can show. The listener
    // comes last, after the plot has been updated.
    ApplyDrag(m_hovered, *code);
    Redraw();
    if (m_dragListener) m_dragListener(m_hovered, *code);
}

HCURSOR CDynamicsPlot::CurrentCursor() const {
    HCURSOR cursor = nullptr;
    if (m_hovered == DynHandle::Threshold || m_hovered == DynHandle::Target)
        cursor = m_diagonalCursor;
    else if (m_hovered == DynHandle::Ratio)
        cursor = m_verticalCursor;
    // Covers a hovered handle that has no cursor of its own above.
    if (!cursor && m_hovering) cursor = m_moveCursor;
    return cursor ? cursor : LoadCursor(IDC_ARROW);
}

BOOL CDynamicsPlot::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(CurrentCursor());
    // TRUE ends the message here; default handling could put another cursor back.
    return TRUE;
}

void CDynamicsPlot::OnMouseMove(UINT flags, CPoint point) {
    // Hit testing stops during a drag, so m_hovered stays on the grabbed handle even when the
    // pointer leaves it.
    if (m_dragging)
        drag(point.y);
    else
        hitTest(point);
    CStatic::OnMouseMove(flags, point);
}

void CDynamicsPlot::OnLButtonDown(UINT flags, CPoint point) {
    SetFocus();
    // Capture keeps the moves and the release coming when the pointer leaves the control.
    SetCapture();
    // Relies on the handle found by the last mouse move; the press itself does no hit test.
    if (m_hovered != DynHandle::None) m_dragging = TRUE;
    CStatic::OnLButtonDown(flags, point);
}

void CDynamicsPlot::OnLButtonUp(UINT flags, CPoint point) {
    if (GetCapture() == this) ReleaseCapture();
    // drag() leaves m_hovered alone, so the handle that started the drag still satisfies this
    // test.
    if (m_hovered != DynHandle::None) m_dragging = FALSE;
    CStatic::OnLButtonUp(flags, point);
}
