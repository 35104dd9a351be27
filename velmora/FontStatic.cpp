/*
 * Paints a static's text transparently over whatever its parent has drawn. Since the control
 * erases nothing itself, a change of text or height goes through InvalidateInParent, which has the
 * parent redraw the area under it.
 */
#include "velmora/FontStatic.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPaintDC.h"

CPanelFontStatic::CPanelFontStatic() {
    m_hollow.CreateStockObject(HOLLOW_BRUSH);
}

CPanelFontStatic::~CPanelFontStatic() = default;

void CPanelFontStatic::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    // Without SS_NOTIFY a static does not report clicks to its parent.
    ModifyStyle(0, SS_NOTIFY);
}

void CPanelFontStatic::InvalidateInParent() {
    CWnd* parent = GetParent();
    if (!parent) return Invalidate(TRUE);
    // The rectangle goes from screen to parent coordinates, because InvalidateRect on the parent
    // expects the latter.
    CRect r;
    GetWindowRect(&r);
    parent->ScreenToClient(&r);
    parent->InvalidateRect(&r, TRUE);
}

void CPanelFontStatic::SetText(const CString& text) {
    SetWindowText(text);
    InvalidateInParent();
}

void CPanelFontStatic::SetTextHeight(int height) {
    m_height = height;
    InvalidateInParent();
}

void CPanelFontStatic::OnPaint() {
    CPaintDC dc(this);
    dc.SetTextColor(m_colour);
    dc.SetBkMode(TRANSPARENT);
    CFont font;
    font.CreateFont(m_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, "Arial");
    CFont* old = dc.SelectObject(&font);
    CRect client;
    GetClientRect(&client);
    dc.DrawText(GetWindowText(), &client, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    // The font is local and is destroyed before dc, so it must be deselected first.
    dc.SelectObject(old);
}

HBRUSH CPanelFontStatic::CtlColor(CDC* dc, UINT) {
    if (dc) dc->SetBkMode(TRANSPARENT);
    return m_hollow;
}

LRESULT CPanelFontStatic::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    const LRESULT r = CStatic::WindowProc(msg, wParam, lParam);
    if (msg == WM_SETTEXT) {
        // Carries out the parent's pending paint now rather than when the message loop gets to it.
        if (CWnd* parent = GetParent()) parent->UpdateWindow();
    }
    return r;
}
