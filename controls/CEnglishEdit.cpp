/*
 * Filters typed characters, supplies brush and colours on request, and turns colour and text
 * changes into a repaint of the parent beneath. The parent has to take part because a hollow brush
 * erases nothing, and old glyphs would stay under the new ones.
 */
#include "controls/CEnglishEdit.h"

#include "controls/EnglishEditFilter.h"
#include "platform/gdi/CDC.h"

CEnglishEdit::CEnglishEdit() = default;
CEnglishEdit::~CEnglishEdit() = default;

void CEnglishEdit::SetBackgroundColor(COLORREF colour) {
    m_backColour = colour;
    RedrawParentArea();
}

void CEnglishEdit::SetTextColor(COLORREF colour) {
    m_textColour = colour;
    RedrawParentArea();
}

void CEnglishEdit::RedrawParentArea() {
    CWnd* parent = GetParent();
    if (!parent || !GetSafeHwnd()) return;
    CRect r;
    GetWindowRect(&r);
    parent->ScreenToClient(&r);
    r.DeflateRect(2, 2);
    parent->InvalidateRect(&r, FALSE);
}

void CEnglishEdit::OnChar(UINT ch, UINT repeat, UINT flags) {
    if (EnglishEditAccepts(ch)) CEdit::OnChar(ch, repeat, flags);
}

BOOL CEnglishEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_COMMAND && (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_UPDATE)) {
        RedrawParentArea();
        if (result) *result = 0;
        // Reported as handled, so these two notifications do not go on to the parent.
        return TRUE;
    }
    return CEdit::OnChildNotify(msg, wParam, lParam, result);
}

HBRUSH CEnglishEdit::CtlColor(CDC* dc, UINT) {
    // The brush is made anew per request; the returned handle belongs to the member and lasts
    // until the next call.
    m_brush.DeleteObject();
    if (m_backColour == CLR_NONE_SET) {
        m_brush.CreateStockObject(HOLLOW_BRUSH);
    } else {
        m_brush.CreateSolidBrush(m_backColour);
        if (dc) dc->SetBkColor(m_backColour);
    }
    if (dc) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(m_textColour);
    }
    return m_brush;
}
