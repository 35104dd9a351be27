// The DSP editor's frequency-response display (static control 3214 of the editor window,
// subclassed): the edited channel's response on a 20 Hz..20 kHz, +-40 dB plot with the other
// channels' curves overlaid, and handles to drag the seven EQ bands, their bandwidth and the
// high-pass and low-pass frequencies. A drag changes the filter in the model at once (through
// the filter's drag operations); timer 3 then tells the notify window which point changed
// (WM_DSP_CURVE_POINT, at most one per 300 ms), and a release sends a pending one at once.
//
// User-interface thread only. The decisions live in CurveTracker (mouse), CurveScene (what is
// drawn) and CurveLayout (where); this class paints them and forwards the mouse.
#pragma once

#include <array>

#include "dsp/CurveLayout.h"
#include "dsp/CurveScene.h"
#include "dsp/CurveTracker.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CStatic.h"

class CDC;
class CDSPAudioData;
class CEQ;
class Graphics;

class CDrawCurve : public CStatic {
public:
    static constexpr UINT_PTR kNotifyTimer = 3;
    static constexpr UINT kNotifyPeriodMs = 300;
    enum Kind { InputCurves = 0, OutputCurves = 2 };

    // Creates the label font and loads the cursors.
    CDrawCurve();
    ~CDrawCurve() override;

    // The size-all cursor for moving a band, the west-east one for frequencies and bandwidth.
    void LoadCursors();
    // Binds the model (not owned); the selected channels keep their numbers.
    void SetModel(CDSPAudioData* model);
    // Once the control exists: rectangles and grid from its size, the plot size to the model,
    // timer 3.
    void Init();
    // 0 input curves, 2 output curves; also the lParam of the notification. Any other kind
    // draws only the frame and ignores the mouse.
    void SetKind(int kind);
    int GetKind() const { return m_kind; }
    // The receiver of WM_DSP_CURVE_POINT (sent).
    void SetNotifyWnd(CWnd* wnd);
    // The edited channel (0..7; other values are ignored): no current filter, nothing selected.
    void SelectInput(int ch);
    void SelectOutput(int ch);
    int GetSelectedInput() const { return m_input; }
    int GetSelectedOutput() const { return m_output; }
    // Unless a filter is under the mouse or dragged, selects point (-1 none); then redraws.
    void Refresh(int point);
    // Selects point (-1 none) even while a filter is current; no redraw.
    void SetSelectedPoint(int point) { m_tracker.SetSelectedPoint(point); }
    int GetSelectedPoint() const { return m_tracker.GetSelectedPoint(); }

    // The two steps of a paint, each through an off-screen DC: the axes over the whole client
    // area (drawn once per size, then copied), then the plot.
    void DrawFrame(CDC* dc);
    void DrawResponse(CDC* dc);

    // What the mouse handlers do, in client coordinates.
    void BeginPress(CPoint p);
    void EndPress();
    void TrackMouse(CPoint p);

    const CurveTracker& GetTracker() const { return m_tracker; }
    const CRect& GetPlotRect() const { return m_plot; }
    const std::array<int, kCurveGridCount>& GetGridX() const { return m_gridX; }

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnTimer(UINT_PTR id) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

private:
    // The plot's picture of m_scene, drawn on mem (the plot in client coordinates) for dc.
    void drawPlot(CDC* dc, CDC& mem);
    void DrawOverlays(Graphics& g);
    // channel -1: the edited channel, with "All Bypass" behind it while its EQ is off.
    void DrawInputCurve(Graphics& g, int channel);
    void DrawOutputCurve(Graphics& g, int channel);
    void DrawAllBypass(Graphics& g);
    void drawChannelCurve(Graphics& g, int kind, int channel);
    // The axes' picture onto dc: all of it, or only the margins around the plot.
    void copyFrame(CDC* dc, bool marginsOnly);
    void renderFrame(CDC* dc);
    void renderPlotBack(CDC* dc);
    // The parts of the grid lines within `within` (edges included), with the selected pen.
    void drawGrid(CDC& dc, const CRect& within);
    CEQ* bank() const;
    void sendPending();

    CDSPAudioData* m_model = nullptr;
    HWND m_notifyWnd = nullptr;
    int m_kind = InputCurves;
    int m_input = 0;
    int m_output = 0;
    CurveTracker m_tracker;
    CurveScene m_scene;
    CRect m_client;
    CRect m_plot;
    std::array<int, kCurveGridCount> m_gridX{};
    // The plot's last picture for each kind of curves (input, output, anything else) with
    // what it shows: a paint whose scene is the same copies it instead of drawing the curves
    // again (a repaint of the whole editor, a page switch back).
    struct KeptPlot {
        CBitmap picture;
        bool valid = false;
        CurveScene scene;
        CRect plot;
        COLORREF background = 0;
    };
    static int keptIndex(int kind);
    CBitmap m_frame;     // the axes, for m_client; empty until the first paint after Init
    std::array<KeptPlot, 3> m_kept;
    CBitmap m_plotBack;  // the plot's frame and grid, for m_plot
    CFont m_labelFont;
    HCURSOR m_moveCursor = nullptr;
    HCURSOR m_westEastCursor = nullptr;
};
