// The DCs of a window: they draw through the window's paint step, or ask for one.
#include "platform/gdi/CClientDC.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/gdi/private/DcPrivate.h"
#include "platform/win/CWnd.h"
#include "platform/win/private/WndPeer.h"

namespace {
// True when the DC could join the window's paint step.
bool joinPaint(CDC& dc, CWnd* wnd, QRect bounds) {
    WndPeer* p = wnd ? wnd->peer() : nullptr;
    if (!p || !p->paintSlot) {
        // "Draw now" outside the paint step: the window repaints its new state instead.
        if (wnd) wnd->Invalidate(FALSE);
        return false;
    }
    auto slot = p->paintSlot;
    gdi::attachPainter(
        dc, [slot] { return slot->get(); }, bounds.isNull() ? p->widget->rect() : bounds);
    return true;
}
}  // namespace

CPaintDC::CPaintDC(CWnd* wnd) : m_pWnd(wnd) {
    WndPeer* p = wnd ? wnd->peer() : nullptr;
    const QRect r = p ? (p->paintSlot ? p->paintRect : p->widget->rect()) : QRect();
    joinPaint(*this, wnd, r);
    m_ps.hdc = m_hDC;
    m_ps.rcPaint = CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height());
}

CPaintDC::~CPaintDC() {
    gdi::detachPainter(*this);
}

CClientDC::CClientDC(CWnd* wnd) : m_pWnd(wnd) {
    WndPeer* p = wnd ? wnd->peer() : nullptr;
    joinPaint(*this, wnd, p ? p->widget->rect() : QRect());
}

CClientDC::~CClientDC() {
    gdi::detachPainter(*this);
}
