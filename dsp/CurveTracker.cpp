/*
 * Turns mouse moves and presses into hovering, selecting and dragging of filter handles. The state
 * is split: the current filter, selection and hover are kept here, the hover and drag flags on the
 * filter itself. TrackMouse looks for a filter or moves the current one, BeginPress turns a hover
 * flag into a drag flag, and EndPress clears both. A drag step that changes something leaves one
 * pending notice for TakePending. The private helpers take no lock and rely on the one TrackMouse
 * holds.
 */
#include "dsp/CurveTracker.h"

#include "frame/LinkGlobals.h"
#include "model/EQ.h"
#include "model/Filter.h"

namespace {

bool IsCrossover(const CFilter* f) {
    return f->GetType() == CFilter::HighPass || f->GetType() == CFilter::LowPass;
}

// Only a peaking band shows bandwidth boxes; a shelf's boxes exist as geometry but are drawn
// nowhere, so they must not take the mouse from a handle under them.
bool HasBoxes(const CFilter* f) {
    return f->GetType() == CFilter::Peak;
}

void ClearFlags(CFilter* f) {
    f->PointHover = f->PointDrag = 0;
    f->LeftHandleHover = f->LeftHandleDrag = 0;
    f->RightHandleHover = f->RightHandleDrag = 0;
}

}  // namespace

bool CurveTracker::TrackMouse(CEQ& bank, int kind, CPoint p) {
    LinkLockGuard lock;
    // The helpers set this flag but do not clear it, so it starts false on each move.
    m_redraw = false;
    CFilter* f = m_current;
    if (!f) {
        scan(bank, p);
        return m_redraw;
    }
    if (IsCrossover(f)) {
        TrackCrossoverHandle(bank, kind, p);
        return m_redraw;
    }
    const bool inPoint = f->GetCentreHandle().PtInRect(p);
    if (!inPoint && f->PointDrag) {
        // The handle lags behind the mouse where the drag is clamped (plot edge, +-20 dB).
        dragStep(f->DragCentre(p), kind);
        // Redrawn even when the clamped step changed nothing. PointHover stays set although
        // m_hovered goes false, and EndPress needs it to end a drag released off the handle.
        m_redraw = true;
        m_hovered = false;
        return m_redraw;
    }
    // The point is tested before the boxes, so it wins where they overlap.
    if (inPoint) {
        f->PointHover = 1;
        f->LeftHandleHover = f->RightHandleHover = 0;
        if (f->PointDrag) dragStep(f->DragCentre(p), kind);
        m_hovered = true;
        return m_redraw;
    }
    // The left box first: hovering it, or dragging it (also off it), ends the matter; then the
    // same for the right box.
    for (const bool left : {true, false}) {
        const CRect& box = left ? f->GetLeftHandle() : f->GetRightHandle();
        int& hover = left ? f->LeftHandleHover : f->RightHandleHover;
        int& drag = left ? f->LeftHandleDrag : f->RightHandleDrag;
        const bool inside = HasBoxes(f) && box.PtInRect(p);
        if (!inside && !drag) continue;
        // Entering one box takes hover and drag away from the other, so the two are not active
        // together.
        if (inside) {
            f->PointHover = 0;
            hover = 1;
            (left ? f->RightHandleHover : f->LeftHandleHover) = 0;
            (left ? f->RightHandleDrag : f->LeftHandleDrag) = 0;
        }
        if (drag) dragStep(f->DragBandwidth(p.x, p.y), kind);
        m_hovered = inside;
        return m_redraw;
    }
    // If nothing is hit the old filter stays current and only the hover is lost.
    scan(bank, p);
    return m_redraw;
}

// Unlike a band, a crossover filter stops being current as soon as the mouse leaves its handle
// without a drag. The selected point is kept.
void CurveTracker::TrackCrossoverHandle(CEQ& bank, int kind, CPoint p) {
    CFilter* f = m_current;
    const bool inside = f->GetCentreHandle().PtInRect(p);
    if (!f->PointDrag) {
        if (inside) {
            // Hovered again after a release: a press on the same spot starts the next drag.
            f->PointHover = 1;
            m_hovered = true;
        } else {
            m_current = nullptr;
            m_hovered = false;
        }
        return;
    }
    // The high-pass never passes the low-pass, nor the low-pass the high-pass.
    CFilter* hp = bank.GetHighPass();
    CFilter* lp = bank.GetLowPass();
    // Stays 0 when the bank lacks the opposite crossover filter: no step is made and no notice is
    // left.
    int changed = 0;
    if (f->GetType() == CFilter::LowPass && hp)
        changed = f->DragCrossover(p, hp->GetXoverFreqIndex());
    else if (f->GetType() == CFilter::HighPass && lp)
        changed = f->DragCrossover(p, lp->GetXoverFreqIndex());
    dragStep(changed, kind);
    m_redraw = true;
    m_hovered = true;
}

// The lowest index wins: if the handles of points 2 and 5 both lie under the mouse, point 2
// becomes current.
void CurveTracker::scan(CEQ& bank, CPoint p) {
    for (int i = 0; i < bank.GetSize(); ++i) {
        CFilter* f = bank.GetAt(i);
        if (f->GetCentreHandle().PtInRect(p)) {
            m_current = f;
            f->PointHover = 1;
            m_selectedPoint = i;
            m_hovered = true;
            m_redraw = true;
            return;
        }
    }
    m_hovered = false;
}

// A later change overwrites the pending notice, so ten changed steps between two timer ticks give
// one message. A step without change leaves an earlier notice waiting.
void CurveTracker::dragStep(int changed, int kind) {
    m_lastDragChanged = changed;
    if (!changed) return;
    m_notifyPending = true;
    m_pending = CurveNotice{m_selectedPoint, kind};
    m_redraw = true;
}

void CurveTracker::BeginPress(CPoint p) {
    LinkLockGuard lock;
    CFilter* f = m_current;
    // Hover flags can outlast the mouse leaving a handle, so m_hovered must be tested as well.
    if (!m_hovered || !f) return;
    if (f->PointHover) {
        f->PointDrag = 1;
        f->BeginDrag(p);
        return;
    }
    if (!HasBoxes(f)) return;
    if (f->LeftHandleHover)
        f->LeftHandleDrag = 1;
    else if (f->RightHandleHover)
        f->RightHandleDrag = 1;
    f->BeginBandwidthDrag(p.x);
}

// Hover is cleared along with the drag, so a new press needs a mouse move first to find the handle
// again.
bool CurveTracker::EndPress() {
    LinkLockGuard lock;
    if (CFilter* f = m_current) {
        if (f->PointHover) {
            ClearFlags(f);
            m_hovered = false;
        }
        if (HasBoxes(f)) {
            if (f->LeftHandleHover) {
                f->LeftHandleHover = f->LeftHandleDrag = 0;
                m_hovered = false;
            }
            if (f->RightHandleHover) {
                f->RightHandleHover = f->RightHandleDrag = 0;
                m_hovered = false;
            }
        }
    }
    return m_notifyPending;
}

std::optional<CurveNotice> CurveTracker::TakePending() {
    if (!m_notifyPending) return std::nullopt;
    // The flag alone tells whether m_pending counts; its old value stays behind.
    m_notifyPending = false;
    return m_pending;
}

void CurveTracker::SelectPoint(int point) {
    // A caller passing -1 therefore cannot drop the selection in the middle of a drag.
    if (!m_current) m_selectedPoint = point;
}

void CurveTracker::ClearCurrent() {
    if (m_current) {
        LinkLockGuard lock;
        ClearFlags(m_current);
    }
    m_current = nullptr;
    m_hovered = false;
}

CurveCursor CurveTracker::Cursor() const {
    // A band dragged beyond its clamp shows the arrow, as m_hovered is false there; a dragged
    // crossover keeps its cursor.
    if (!m_hovered || !m_current) return CurveCursor::Arrow;
    if (IsCrossover(m_current) || m_current->LeftHandleHover || m_current->RightHandleHover)
        return CurveCursor::WestEast;
    return CurveCursor::Move;
}
