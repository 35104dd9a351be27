/*
 * Answers the colour request with a hollow brush and transparent text, so the parent's painting
 * shows through; a colour change is therefore repainted through the parent.
 */
#include "controls/CCustomerDrawStatic.h"

#include "platform/gdi/CDC.h"

CCustomerDrawStatic::CCustomerDrawStatic() : CCustomerDrawStatic(0x000000) {}

CCustomerDrawStatic::CCustomerDrawStatic(COLORREF textColour) : m_textColour(textColour) {
    m_hollow.CreateStockObject(HOLLOW_BRUSH);
}
CCustomerDrawStatic::~CCustomerDrawStatic() = default;

void CCustomerDrawStatic::SetTextColor(COLORREF colour) {
    m_textColour = colour;
    RedrawParentArea();
}

void CCustomerDrawStatic::RedrawParentArea() {
    CWnd* parent = GetParent();
    if (!parent) return;
    CRect r;
    GetWindowRect(&r);
    // GetWindowRect gives screen coordinates, but the parent's InvalidateRect takes its client
    // coordinates.
    parent->ScreenToClient(&r);
    r.InflateRect(1, 1);
    parent->InvalidateRect(&r, FALSE);
}

HBRUSH CCustomerDrawStatic::CtlColor(CDC* dc, UINT) {
    if (dc) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(m_textColour);
    }
    return m_hollow;
}
