// What the two dynamics transfer plots share (CAGCPlot in the AGC editor, CCompPlot in the
// compressor editor): an owner-painted static of the editor's template showing a channel's
// static transfer curve (output level over input level) on a black, gridded plot with level
// scales, and handles the mouse drags. The plot reads the channel from the DSP model at every
// draw; a drag writes one parameter through the channel's setter, moves the editor's spin of
// that parameter and tells the drag listener (the editor, which copies the value to the linked
// channels). It never sends anything itself.
//
// The arithmetic lives in DynamicsPlotMath; a derived plot supplies the curve, the handles'
// hit order and what a drag stores. User-interface thread only.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>

#include "dsp/DynamicsPlotMath.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/Graphics.h"
#include "platform/win/CStatic.h"

class CDC;
class CDSPAudioData;

class CDynamicsPlot : public CStatic {
public:
    // Told after a drag stored a new code for a handle.
    using DragListener = std::function<void(DynHandle, int)>;

    ~CDynamicsPlot() override;

    // Once the window exists and before the first paint: the plot rectangle and scale from
    // the client size (fixed from then on).
    void Init();
    // Reads the channel again, takes its points and handles for hit testing and repaints the
    // whole control at once.
    void Redraw();
    void SetDragListener(DragListener listener) { m_dragListener = std::move(listener); }
    // Binds the model (not owned) and fetches the current channel again.
    void SetModel(CDSPAudioData* model);
    // Channel 0..7 of the plot's direction (another index shows no curve), then redraws.
    void SetChannel(int channel);
    int GetChannel() const { return m_channel; }

    const DynPlotFrame& GetFrame() const { return m_frame; }
    // The handle rectangle of the last draw; empty when the handle is not drawn.
    CRect GetHandleRect(DynHandle handle) const;
    DynHandle GetHovered() const { return m_hovered; }
    BOOL IsHovering() const { return m_hovering; }
    BOOL IsDragging() const { return m_dragging; }
    // Redraw calls so far (a drag that stores nothing does not redraw).
    int GetRedrawCount() const { return m_redraws; }
    // The cursor the plot shows now (what OnSetCursor sets).
    HCURSOR CurrentCursor() const;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;

protected:
    struct Handle {
        DynHandle which = DynHandle::None;
        PointF at;
        Color colour;
    };
    // What one draw shows besides the grid: the curve's points in order and the handles in
    // drawing order.
    struct Scene {
        std::array<PointF, 4> curve{};
        int curveCount = 0;
        Color curveColour;
        std::array<Handle, 3> handles{};
        int handleCount = 0;
    };

    // Fonts and cursors; no window yet.
    explicit CDynamicsPlot(int units);

    // Takes the channel object of m_channel from the model's input or output list.
    virtual void FetchChannel() = 0;
    // The channel's curve and handles from the model; false while no channel is bound.
    virtual bool BuildScene(Scene& scene) = 0;
    virtual std::span<const DynHandle> HitOrder() const = 0;
    // The code a drag of handle to mouse height y gives, or nullopt when it stores nothing.
    virtual std::optional<int> DragCode(DynHandle handle, int y) const = 0;
    // Stores the code through the channel's setter and shows it in the handle's spin.
    virtual void ApplyDrag(DynHandle handle, int code) = 0;

    DynPlotFrame m_frame;
    CDSPAudioData* m_model = nullptr;
    int m_channel = 0;

private:
    void takeScene();
    void hitTest(CPoint p);
    void drag(int y);
    void paintBackground(CDC& dc);
    void paintCurve(CDC& dc);

    int m_units;
    Scene m_scene;
    bool m_sceneDrawn = false;
    std::array<CRect, 4> m_handleRects{};  // by DynHandle
    DynHandle m_hovered = DynHandle::None;
    BOOL m_hovering = FALSE;
    BOOL m_dragging = FALSE;
    int m_redraws = 0;
    DragListener m_dragListener;
    CBitmap m_back;     // the frame, scale and grid, kept from one paint to the next
    CFont m_scaleFont;  // 11 px, the left margin (its 20 pixels hold "+20" whole)
    CFont m_smallFont;  // 12 px, under the plot
    HCURSOR m_moveCursor = nullptr;
    HCURSOR m_verticalCursor = nullptr;
    HCURSOR m_diagonalCursor = nullptr;
};
