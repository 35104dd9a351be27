#include "controls/CTransparentStatic.h"

#include "platform/gdi/CDC.h"
#include "platform/gdi/CPaintDC.h"

namespace {
constexpr int kMarginX = 3;  // an edit's border and inner margin, left and right
constexpr int kMarginY = 2;
}  // namespace

CTransparentStatic::CTransparentStatic() {
    createFont(16);
}
CTransparentStatic::~CTransparentStatic() = default;

void CTransparentStatic::createFont(int height) {
    m_font.DeleteObject();
    m_font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_SWISS, "Arial");
}

void CTransparentStatic::SetFontSize(int height) {
    createFont(height);
}

void CTransparentStatic::SetTextColor(COLORREF colour) {
    m_textColour = colour;
    Invalidate(TRUE);
}

void CTransparentStatic::SetTextIfChanged(const CString& text) {
    if (GetWindowText() == text) return;
    SetWindowText(text);
    DrawText();
}

void CTransparentStatic::DrawText() {
    CDC* dc = GetDC();
    if (!dc) return;
    CRect client;
    GetClientRect(&client);
    const CString text = GetWindowText();
    CFont* old = dc->SelectObject(&m_font);
    dc->FillSolidRect(&client, 0x000000);
    dc->SetTextColor(m_textColour);
    // Left-aligned whatever the static's own alignment style says, with an edit's inner margin
    // so that the figures do not touch the field's corner.
    CRect inner = client;
    inner.DeflateRect(kMarginX, kMarginY);
    dc->DrawText(text, &inner, DT_NOPREFIX | DT_WORDBREAK);
    dc->SelectObject(old);
    ReleaseDC(dc);
}

void CTransparentStatic::OnPaint() {
    {
        CPaintDC dc(this);  // validates the update region
    }
    DrawText();
}
