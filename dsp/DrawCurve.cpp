/*
 * Paints the frequency-response display and feeds the mouse to the tracker. OnPaint copies the
 * margins from a kept picture of the axes; DrawResponse then takes a fresh scene from the model
 * and redraws the kept plot picture only if scene, plot rectangle or background colour differ from
 * last time. Mouse handlers pass points to m_tracker and invalidate the window when it reports a
 * change, so drawing is left to the paint. Drag notices leave through sendPending, from the timer
 * or on release. Init must run again after a change of size, since grid and pictures are made for
 * one size.
 */
#include "dsp/DrawCurve.h"

#include <algorithm>

#include "dsp/DspEditorGlobals.h"
#include "dsp/DspEditorMessages.h"
#include "model/DSPAudioData.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/Graphics.h"
#include "platform/res/Resources.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kAxisText = RGB(200, 200, 200);
constexpr COLORREF kPlotFrame = RGB(0, 180, 0);
constexpr COLORREF kGrid = RGB(21, 180, 21);
constexpr COLORREF kArea = RGB(68, 86, 98);
constexpr COLORREF kHandleText = RGB(255, 255, 255);
// Lines of width 1 moved by 0.5 to either side cover -1 to +1, two pixels in all.
constexpr float kCurveHalfWidth = 0.5f;  // of the 2-pixel curve line

// The kinds are 0 and 2, so this is not a range test: 1 is refused.
bool IsCurveKind(int kind) {
    return kind == CDrawCurve::InputCurves || kind == CDrawCurve::OutputCurves;
}

// One bound serves both SelectInput and SelectOutput.
bool IsChannel(int ch) {
    return ch >= 0 && ch < kDspInputCount;
}

// A memory DC on one of the display's kept pictures, in client coordinates: the picture
// covers `area` and is made for it when missing.
class PictureDC : public CDC {
public:
    // The bitmap is made compatible with the target DC, because a new memory DC holds a monochrome
    // bitmap and would give another one. An existing picture is reused without a look at its size,
    // so whoever changes the area must delete the picture first.
    PictureDC(CDC* like, CBitmap& picture, const CRect& area) {
        CreateCompatibleDC(like);
        if (!picture.GetSafeHandle())
            picture.CreateCompatibleBitmap(like, area.Width(), area.Height());
        m_old = SelectObject(&picture);
        // Moves the origin so that callers can draw in client coordinates: with an area starting
        // at (40, 10), client point (40, 10) lands on bitmap pixel (0, 0).
        SetWindowOrg(area.left, area.top);
    }
    ~PictureDC() override {
        // A bitmap can be selected into one DC at a time, so it must be released here before
        // another PictureDC can use the same picture.
        if (m_old) SelectObject(m_old);
    }
    // False for an empty area: there is no picture.
    bool Ready() const { return m_old != nullptr; }
    // Copies a part of the picture to the same place on dc.
    void CopyTo(CDC* dc, const CRect& part) {
        // Source and target positions are the same numbers because of the shifted origin.
        if (!part.IsRectEmpty())
            dc->BitBlt(part.left, part.top, part.Width(), part.Height(), this, part.left, part.top,
                       SRCCOPY);
    }

private:
    CBitmap* m_old = nullptr;
};

}  // namespace

CDrawCurve::CDrawCurve() {
    m_labelFont.CreateFont(18, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    LoadCursors();
}

CDrawCurve::~CDrawCurve() = default;

// These are shared system cursors, so they are never destroyed here.
void CDrawCurve::LoadCursors() {
    m_moveCursor = LoadCursor(IDC_SIZEALL);
    m_westEastCursor = LoadCursor(IDC_SIZEWE);
}

void CDrawCurve::SetModel(CDSPAudioData* model) {
    // Must come before the switch: the tracker's filter belongs to the old model and its flags are
    // written here, so the old model must still exist at this point.
    m_tracker.ClearCurrent();
    m_model = model;
}

void CDrawCurve::Init() {
    SetPaintsWholeClient();
    GetClientRect(&m_client);
    m_plot = CurvePlotRect(m_client);
    m_gridX = CurveGridX(m_plot.Width());
    // A deleted picture has no handle, which makes the next paint create it again at the new size.
    // The kept plots also lose their valid flag, since a fresh bitmap has no usable content even
    // if the scene is the same.
    m_frame.DeleteObject();
    for (KeptPlot& kept : m_kept) {
        kept.picture.DeleteObject();
        kept.valid = false;
    }
    m_plotBack.DeleteObject();
    // Only a model that is already set receives the plot rectangle here.
    if (m_model) m_model->SetPlotRect(m_plot);
    // Setting a timer with the same id replaces the old one, so repeated calls do not add timers.
    SetTimer(kNotifyTimer, kNotifyPeriodMs);
}

void CDrawCurve::SetKind(int kind) {
    // The current filter belongs to the other kind's bank: it must not be dragged on this one.
    if (kind != m_kind) m_tracker.ClearCurrent();
    // Nothing is invalidated here; the new kind shows at the next paint.
    m_kind = kind;
}

void CDrawCurve::SetNotifyWnd(CWnd* wnd) {
    // The handle is kept, not the CWnd pointer. Null stops the sending, and a pending notice then
    // waits.
    m_notifyWnd = wnd ? wnd->GetSafeHwnd() : nullptr;
}

void CDrawCurve::SelectInput(int ch) {
    if (!IsChannel(ch)) return;
    m_input = ch;
    // Must come before Refresh(-1), because the tracker ignores a new selection while a filter is
    // current. It also ends a drag on the channel being left.
    m_tracker.ClearCurrent();
    Refresh(-1);
}

void CDrawCurve::SelectOutput(int ch) {
    if (!IsChannel(ch)) return;
    m_output = ch;
    m_tracker.ClearCurrent();
    Refresh(-1);
}

// A point of -1 clears the selection. While a filter is current the point is ignored and the call
// just repaints.
void CDrawCurve::Refresh(int point) {
    m_tracker.SelectPoint(point);
    // Drawing happens in the paint step, which draws the selected channel of the current kind.
    if (GetSafeHwnd()) Invalidate(FALSE);
}

// Looked up anew for each mouse event, so a change of channel or kind takes effect at once. Null
// means no model, another kind or no such channel, and the mouse calls then do nothing.
CEQ* CDrawCurve::bank() const {
    if (!m_model) return nullptr;
    if (m_kind == InputCurves) {
        CDSPAudioInData* in = m_model->GetIn(m_input);
        return in ? &in->GetEQ() : nullptr;
    }
    if (m_kind == OutputCurves) {
        CDSPAudioOutData* out = m_model->GetOut(m_output);
        return out ? &out->GetEQ() : nullptr;
    }
    return nullptr;
}

// ---- painting ----

void CDrawCurve::OnPaint() {
    // Margins and plot are copied to separate areas, so no pixel is painted twice and nothing
    // flickers.
    CPaintDC dc(this);
    copyFrame(&dc, true);  // the plot covers the rest
    DrawResponse(&dc);
}

BOOL CDrawCurve::OnEraseBkgnd(CDC*) {
    return TRUE;  // the paint covers every pixel
}

void CDrawCurve::DrawFrame(CDC* dc) {
    copyFrame(dc, false);
}

void CDrawCurve::copyFrame(CDC* dc, bool marginsOnly) {
    // The axes depend on the size alone; their text costs more than the rest of a paint.
    if (!m_frame.GetSafeHandle()) renderFrame(dc);
    // Made only after renderFrame has returned, since that function's own DC has the same bitmap
    // selected.
    PictureDC frame(dc, m_frame, m_client);
    if (!frame.Ready()) return;  // no client area
    if (marginsOnly) {
        // Four strips that do not overlap. With a client of 400 x 200 and a plot from (40, 10) to
        // (390, 180), they are 400 x 10 on top, 400 x 20 below, 40 x 170 on the left and 10 x 170
        // on the right.
        frame.CopyTo(dc, CRect(m_client.left, m_client.top, m_client.right, m_plot.top));
        frame.CopyTo(dc, CRect(m_client.left, m_plot.bottom, m_client.right, m_client.bottom));
        frame.CopyTo(dc, CRect(m_client.left, m_plot.top, m_plot.left, m_plot.bottom));
        frame.CopyTo(dc, CRect(m_plot.right, m_plot.top, m_client.right, m_plot.bottom));
    } else {
        frame.CopyTo(dc, m_client);
    }
}

void CDrawCurve::renderFrame(CDC* dc) {
    PictureDC mem(dc, m_frame, m_client);
    if (!mem.Ready()) return;
    mem.FillSolidRect(&m_client, kBlack);
    mem.SetTextColor(kAxisText);
    mem.SetBkColor(kBlack);
    for (const CurveAxisLabel& label : CurveAxisLabels(m_client, m_plot, m_gridX))
        mem.TextOut(label.x, label.y, label.text);
}

void CDrawCurve::DrawResponse(CDC* dc) {
    // Without a model the scene is not rebuilt, so this reset is what leaves an empty plot instead
    // of the last curves.
    m_scene.drawn = false;
    if (m_model) {
        CurveSceneRequest request;
        request.kind = m_kind;
        request.input = m_input;
        request.output = m_output;
        // Selection and current filter are both passed: the scene prefers the selected point and
        // falls back on the filter under the mouse.
        request.selectedPoint = m_tracker.GetSelectedPoint();
        request.current = m_tracker.GetCurrent();
        request.plot = m_plot;
        request.inputShown = InputCurveShown;
        request.outputShown = OutputCurveShown;
        BuildCurveScene(*m_model, request, m_scene);
    }

    // The plot's frame fills it first, so one picture per kind serves every paint: no new
    // off-screen bitmap to make and clear on each mouse step.
    KeptPlot& kept = m_kept[keptIndex(m_kind)];
    PictureDC mem(dc, kept.picture, m_plot);
    if (!mem.Ready()) return;  // no plot
    const COLORREF background = dc->GetBkColor();
    if (!kept.valid || kept.plot != m_plot || kept.background != background ||
        !SameCurveScene(kept.scene, m_scene)) {
        drawPlot(dc, mem);
        // A full copy, because m_scene is filled again at the next paint and must then be compared
        // with what was drawn here.
        kept.scene = m_scene;
        kept.plot = m_plot;
        kept.background = background;
        kept.valid = true;
    }
    // Copied even when nothing was redrawn, since the window itself may have been uncovered.
    mem.CopyTo(dc, m_plot);
}

// Kind 0 uses slot 0, kind 2 slot 1 and any other value slot 2, so m_kept needs three entries.
int CDrawCurve::keptIndex(int kind) {
    if (kind == InputCurves) return 0;
    return kind == OutputCurves ? 1 : 2;
}

void CDrawCurve::drawPlot(CDC* dc, CDC& mem) {
    mem.SetBkColor(dc->GetBkColor());
    CPen framePen(PS_SOLID, 1, kPlotFrame);
    CBrush blackBrush(kBlack);
    // The DC outlives this function's pens and brushes, so the old objects are remembered and
    // selected again at the end, before the local ones are destroyed.
    CPen* oldPen = mem.SelectObject(&framePen);
    CBrush* oldBrush = mem.SelectObject(&blackBrush);
    CFont* oldFont = mem.SelectObject(&m_labelFont);

    // Declared outside the branch because they can stay selected until the old objects return at
    // the end of the function.
    CPen areaPen(PS_SOLID, 1, kArea);
    CBrush areaBrush(kArea);
    CPen gridPen(PS_SOLID, 1, kGrid);
    if (m_scene.drawn) {
        // The frame with the grid over it is the same on every paint: a copy of it, then the
        // area, then again the grid lines that cross the area (the grid lies over the area).
        if (!m_plotBack.GetSafeHandle()) renderPlotBack(dc);
        // The temporary DC ends with this statement and so frees the kept background for its next
        // use.
        PictureDC(dc, m_plotBack, m_plot).CopyTo(&mem, m_plot);
        if (m_scene.hasArea) {
            // The outline pen has the colour of the fill, so the area shows no border.
            mem.SelectObject(&areaPen);
            mem.SelectObject(&areaBrush);
            mem.Polygon(m_scene.area.data(), static_cast<int>(m_scene.area.size()));
            mem.SelectObject(&gridPen);
            drawGrid(mem, CurveAreaBounds(m_scene.area));
        }

        {
            // The block ends the Graphics object before plain GDI calls on the same DC go on.
            Graphics g(&mem);
            g.SetSmoothingMode(SmoothingMode::AntiAlias);
            g.SetClip(static_cast<const RECT&>(m_plot));
            DrawOverlays(g);
            // The edited channel, asked for with -1, comes after the overlays and so lies on top
            // of them.
            if (m_kind == InputCurves)
                DrawInputCurve(g, -1);
            else
                DrawOutputCurve(g, -1);
        }

        // Keeps the text from painting a filled background over the curves.
        mem.SetBkMode(TRANSPARENT);
        mem.SetTextColor(kHandleText);
        for (CurveHandleText& h : m_scene.handles)
            mem.DrawText(h.text, &h.rect, h.align | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
        if (m_scene.hasValue)
            mem.DrawText(m_scene.valueText, &m_scene.valueRect,
                         DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);

        if (m_scene.hasBoxes) {
            CPen boxPen(PS_SOLID, 1, m_scene.boxColour);
            mem.SelectObject(&boxPen);
            mem.SelectObject(&areaBrush);
            mem.Rectangle(&m_scene.leftBox);
            mem.Rectangle(&m_scene.rightBox);
            // boxPen is destroyed at the end of this block, so another pen must be selected first.
            mem.SelectObject(&gridPen);
        }
    } else {
        // Uses the frame pen and black brush selected at the start, giving an empty framed plot.
        mem.Rectangle(&m_plot);
    }
    mem.SelectObject(oldFont);
    mem.SelectObject(oldBrush);
    mem.SelectObject(oldPen);
}

// Depends on the plot rectangle alone, so one picture serves every kind. The rectangle fills its
// inside and must therefore come before the grid.
void CDrawCurve::renderPlotBack(CDC* dc) {
    PictureDC mem(dc, m_plotBack, m_plot);
    if (!mem.Ready()) return;
    CPen framePen(PS_SOLID, 1, kPlotFrame);
    CBrush blackBrush(kBlack);
    CPen gridPen(PS_SOLID, 1, kGrid);
    CPen* oldPen = mem.SelectObject(&framePen);
    CBrush* oldBrush = mem.SelectObject(&blackBrush);
    mem.Rectangle(&m_plot);
    mem.SelectObject(&gridPen);
    drawGrid(mem, m_plot);
    mem.SelectObject(oldBrush);
    mem.SelectObject(oldPen);
}

void CDrawCurve::drawGrid(CDC& dc, const CRect& within) {
    // Lines are cut to `within`: the parts outside are there already, in the same colour.
    const int top = std::max(m_plot.top, within.top);
    // LineTo leaves out its end point, so one is added: for an area from 50 to 120 the line goes
    // to 121 and covers row 120. The plot's own edge still limits it.
    const int bottom = std::min(m_plot.bottom, within.bottom + 1);
    if (top < bottom) {
        for (int i = 1; i < kCurveGridCount; ++i) {
            // Vertical lines beside the area are skipped, as the background copy already shows
            // them.
            if (m_gridX[i] < within.left || m_gridX[i] > within.right) continue;
            dc.MoveTo(m_gridX[i], top);
            dc.LineTo(m_gridX[i], bottom);
        }
    }
    const int left = std::max(m_plot.left, within.left);
    const int right = std::min(m_plot.right, within.right + 1);
    if (left >= right) return;
    for (int k = 1; k <= kCurveDbLineCount; ++k) {
        const int y = CurveDbLineY(m_plot, k);
        if (y < within.top || y > within.bottom) continue;
        dc.MoveTo(left, y);
        dc.LineTo(right, y);
    }
}

// Each overlay goes through the function for its kind, which finds the trace again by kind and
// channel.
void CDrawCurve::DrawOverlays(Graphics& g) {
    for (const CurveTrace& t : m_scene.overlays) {
        if (t.kind == InputCurves)
            DrawInputCurve(g, t.channel);
        else
            DrawOutputCurve(g, t.channel);
    }
}

void CDrawCurve::DrawInputCurve(Graphics& g, int channel) {
    drawChannelCurve(g, InputCurves, channel);
}

void CDrawCurve::DrawOutputCurve(Graphics& g, int channel) {
    drawChannelCurve(g, OutputCurves, channel);
}

// A negative channel means the edited one; the bypass text is then drawn first, so the curve runs
// over it. Any other channel is looked up among the overlays, and nothing is drawn if it has none.
void CDrawCurve::drawChannelCurve(Graphics& g, int kind, int channel) {
    const CurveTrace* trace = nullptr;
    if (channel < 0) {
        if (m_scene.allBypass) DrawAllBypass(g);
        trace = &m_scene.edited;
    } else {
        for (const CurveTrace& t : m_scene.overlays)
            if (t.kind == kind && t.channel == channel) trace = &t;
    }
    if (!trace) return;
    // The 2-pixel line as four 1-pixel lines half a pixel apart: the same picture, but the
    // antialiased stroke of a wider pen costs ten times as much, too much for sixteen curves
    // on every mouse step.
    const GPen pen(Color::FromCOLORREF(trace->colour), 1.0f);
    std::array<PointF, kFrequencyGridCount> shifted;
    // A point at (100, 50) is drawn at x 99.5 and 100.5, each with y 49.5 and 50.5.
    for (float dx : {-kCurveHalfWidth, kCurveHalfWidth}) {
        for (float dy : {-kCurveHalfWidth, kCurveHalfWidth}) {
            for (size_t i = 0; i < shifted.size(); ++i)
                shifted[i] = PointF{trace->points[i].X + dx, trace->points[i].Y + dy};
            g.DrawLines(pen, shifted.data(), static_cast<int>(shifted.size()));
        }
    }
}

void CDrawCurve::DrawAllBypass(Graphics& g) {
    // Centred in the plot, a third of the way down.
    GraphicsPath path;
    // For a plot from (40, 10) to (390, 180), x is 40 + 350 / 2 = 215 and y is 10 + 170 / 3 = 66,
    // in whole-number division.
    const PointF origin{static_cast<float>(m_plot.left + m_plot.Width() / 2),
                        static_cast<float>(m_plot.top + m_plot.Height() / 3)};
    path.AddString("All Bypass", "Arial", FontStyle::Regular, 48.0f, origin,
                   StringAlignment::Center);
    // Seven faint strokes of growing width lie over each other: near the outline all seven add up,
    // at the outer edge only the widest remains, which gives a soft halo. The fill comes last and
    // covers the inner half of the strokes.
    for (int width = 1; width <= 7; ++width) {
        GPen pen(Color(32, 94, 104, 116), static_cast<float>(width));
        pen.SetLineJoin(LineJoin::Round);
        g.DrawPath(pen, path);
    }
    g.FillPath(Color(155, 155, 155), path);
}

// ---- mouse and timer ----

void CDrawCurve::TrackMouse(CPoint p) {
    CEQ* b = bank();
    if (!b) return;
    // Invalidating lets several quick moves share one paint.
    if (m_tracker.TrackMouse(*b, m_kind, p)) Invalidate(FALSE);
}

void CDrawCurve::BeginPress(CPoint p) {
    if (!bank()) return;
    m_tracker.BeginPress(p);
}

// There is no test for a bank here: a drag has to end even if the channel has gone.
void CDrawCurve::EndPress() {
    if (m_tracker.EndPress()) sendPending();
}

void CDrawCurve::sendPending() {
    // Tested before TakePending, so that without a window the notice is kept and not lost.
    if (!m_notifyWnd) return;
    // The notice is taken before the call. SendMessage waits for the receiver, and a timer tick
    // during that wait then finds nothing to send twice.
    if (auto notice = m_tracker.TakePending())
        ::SendMessage(m_notifyWnd, WM_DSP_CURVE_POINT, static_cast<WPARAM>(notice->point),
                      static_cast<LPARAM>(notice->kind));
}

void CDrawCurve::OnTimer(UINT_PTR id) {
    if (id == kNotifyTimer) {
        // Limits a fast drag to one message per period, carrying the latest change.
        sendPending();
        return;
    }
    CStatic::OnTimer(id);
}

void CDrawCurve::OnMouseMove(UINT flags, CPoint point) {
    TrackMouse(point);
    CStatic::OnMouseMove(flags, point);
}

void CDrawCurve::OnLButtonDown(UINT flags, CPoint point) {
    if (IsCurveKind(m_kind)) {
        // With the capture, moves and the release still arrive when the mouse leaves the window
        // during a drag.
        SetCapture();
        BeginPress(point);
    }
    CStatic::OnLButtonDown(flags, point);
}

void CDrawCurve::OnLButtonUp(UINT flags, CPoint point) {
    // Another window's capture is left alone, but the press is ended in either case.
    if (GetCapture() == this) ReleaseCapture();
    EndPress();
    CStatic::OnLButtonUp(flags, point);
}

BOOL CDrawCurve::OnSetCursor(CWnd*, UINT, UINT) {
    // Null stands for the arrow. If either cursor failed to load, the arrow is used everywhere.
    HCURSOR cursor = nullptr;
    if (m_moveCursor && m_westEastCursor) {
        switch (m_tracker.Cursor()) {
            case CurveCursor::Move:
                cursor = m_moveCursor;
                break;
            case CurveCursor::WestEast:
                cursor = m_westEastCursor;
                break;
            case CurveCursor::Arrow:
                break;
        }
    }
    ::SetCursor(cursor ? cursor : LoadCursor(IDC_ARROW));
    // TRUE stops further handling, which could replace the cursor just set.
    return TRUE;
}
