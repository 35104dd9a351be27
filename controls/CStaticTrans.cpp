#include "controls/CStaticTrans.h"

#include "platform/gdi/CDC.h"

CStaticTrans::CStaticTrans() {
    m_hollow.CreateStockObject(HOLLOW_BRUSH);
}
CStaticTrans::~CStaticTrans() = default;

void CStaticTrans::SetTextColor(COLORREF colour) {
    m_textColour = colour;
    RedrawParentArea();
}

void CStaticTrans::RedrawParentArea() {
    CWnd* parent = GetParent();
    if (!parent) return;
    CRect r;
    GetWindowRect(&r);
    parent->ScreenToClient(&r);
    r.InflateRect(1, 1);
    parent->InvalidateRect(&r, FALSE);
}

HBRUSH CStaticTrans::CtlColor(CDC* dc, UINT) {
    if (dc) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(m_textColour);
    }
    return m_hollow;
}

LRESULT CStaticTrans::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CStatic::WindowProc(msg, wParam, lParam);
    if (msg == WM_SETTEXT) {
        // The skin under the old text comes back before the new text is drawn over it.
        if (CWnd* parent = GetParent()) {
            CRect r;
            GetWindowRect(&r);
            parent->ScreenToClient(&r);
            parent->InvalidateRect(&r, TRUE);
        }
    }
    return result;
}
