// What the mouse does on the frequency-response display: which filter handle is hovered and
// selected, which drag a press starts, the drag steps through the filter's own drag operations,
// and the notification that tells the editor window which point changed. No window code, so
// tests drive it with points alone.
//
// The filters' display flags (PointHover, PointDrag, Left/RightHandleHover/Drag) are set and
// cleared here. Every call that touches a filter holds LinkLock, because the link threads pack
// the same filters into the device image.
#pragma once

#include <optional>

#include "platform/sys/Types.h"

class CEQ;
class CFilter;

// Which point (0..6 band, 7 high-pass, 8 low-pass) of which curve kind (0 inputs, 2 outputs)
// a drag changed: the WM_DSP_CURVE_POINT the editor window is sent.
struct CurveNotice {
    int point = -1;
    int kind = 0;
    bool operator==(const CurveNotice&) const = default;
};

enum class CurveCursor { Arrow, Move, WestEast };

class CurveTracker {
public:
    // A mouse move over the bank of the edited channel of curve kind `kind`. Returns true when
    // the display shows something new (selection, a dragged filter).
    bool TrackMouse(CEQ& bank, int kind, CPoint p);
    // Button down: starts a drag of the hovered point or bandwidth box; nothing when no handle
    // is hovered.
    void BeginPress(CPoint p);
    // Button up: ends the drag; the current filter stays current and the selection stays.
    // True when a notification from the drag is still pending: the display sends it at once,
    // so that a channel switch or a hover right after the release cannot lose it.
    bool EndPress();
    // The timer's share: the pending notification, once.
    std::optional<CurveNotice> TakePending();

    // Unless a filter is current, the selected point becomes point (-1: none).
    void SelectPoint(int point);
    // The selected point becomes point whatever is current: an editor that changed a band
    // shows that band's area and value.
    void SetSelectedPoint(int point) { m_selectedPoint = point; }
    // Another channel or kind is shown: no current filter, and its hover and drag flags are
    // cleared so that no drag survives into a later hover. A pending notification stays.
    void ClearCurrent();

    // The cursor for the hovered handle: west-east over a high-pass or low-pass handle or a
    // bandwidth box, the move cursor over a band's point, the arrow elsewhere.
    CurveCursor Cursor() const;

    CFilter* GetCurrent() const { return m_current; }
    int GetSelectedPoint() const { return m_selectedPoint; }
    bool IsHovered() const { return m_hovered; }
    bool IsNotifyPending() const { return m_notifyPending; }
    // Result of the last drag step (1 changed, 0 not).
    int GetLastDragChanged() const { return m_lastDragChanged; }

private:
    void TrackCrossoverHandle(CEQ& bank, int kind, CPoint p);
    void scan(CEQ& bank, CPoint p);
    void dragStep(int changed, int kind);

    CFilter* m_current = nullptr;
    int m_selectedPoint = -1;
    bool m_hovered = false;
    int m_lastDragChanged = 0;
    bool m_notifyPending = false;
    CurveNotice m_pending;
    bool m_redraw = false;
};
