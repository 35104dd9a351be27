#include "controls/CStaticTrans.h"

#include "platform/gdi/CDC.h"

CStaticTrans::CStaticTrans() : CCustomerDrawStatic(0xFFFFFF) {}
CStaticTrans::~CStaticTrans() = default;

LRESULT CStaticTrans::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CCustomerDrawStatic::WindowProc(msg, wParam, lParam);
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
