/*
 * Draws a push button from tables indexed by state and look. PreSubclassWindow decides once
 * whether the button draws itself; the mouse handlers then keep m_hover and m_pressed and
 * invalidate, and DrawItem turns these flags into a look and picks the bitmap, font and text for
 * it. The setters for bitmaps, fonts and texts do not repaint, while SetState does.
 */
#include "velmora/BitButton.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CFont.h"
#include "platform/res/Resources.h"

namespace {
constexpr UINT kHandCursor = 132;
constexpr COLORREF kTextColour = RGB(255, 255, 255);
constexpr UINT kCentred = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
}  // namespace

CBitButton::CBitButton() {
    // Cursors live for the whole run: holding the handle is holding the copy.
    m_hand = LoadCursor(kHandCursor);
}

CBitButton::~CBitButton() = default;

void CBitButton::SetBitmaps(UINT a, UINT b, UINT c, UINT d, UINT e, UINT f) {
    const UINT ids[2][3] = {{a, b, c}, {d, e, f}};
    for (int look = 0; look < 3; ++look) {
        m_bitmaps[0][look] = ids[0][look];
        // With ids 10, 11, 12, 0, 0, 22 state 1 gets 10, 11, 22: the fallback works look by look,
        // not for the whole state.
        m_bitmaps[1][look] = ids[1][look] ? ids[1][look] : ids[0][look];
    }
}

void CBitButton::SetFonts(CFont* a, CFont* b, CFont* c, CFont* d, CFont* e, CFont* f) {
    CFont* fonts[2][3] = {{a, b, c}, {d, e, f}};
    for (int look = 0; look < 3; ++look) {
        m_fonts[0][look] = fonts[0][look];
        m_fonts[1][look] = fonts[1][look] ? fonts[1][look] : fonts[0][look];
    }
}

void CBitButton::SetTexts(const CString& a, const CString& b, const CString& c, const CString& d,
                          const CString& e, const CString& f) {
    const CString* texts[6] = {&a, &b, &c, &d, &e, &f};
    // Index 4 (e) lands in state 1, look 1, which is Hover. Unlike bitmaps and fonts, an empty
    // state 1 text does not fall back to state 0; no text is drawn for it.
    for (int i = 0; i < 6; ++i) m_texts[i / 3][i % 3] = *texts[i];
}

void CBitButton::SetState(int state) {
    // Any non-zero value becomes 1, which keeps m_state a valid index into the tables.
    m_state = state ? 1 : 0;
    Invalidate(FALSE);
}

void CBitButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    const UINT type = GetButtonStyle() & 0xFF;
    // Matches types 3 (automatic check box), 7 (group box) and 11 (owner-drawn). It must come
    // before the next test, because 11 has the bits of 9 too; there it leaves just 9, the
    // automatic radio button.
    if ((type & 0x3) == 0x3) {
        m_drawKind = 2;
    } else if ((type & 0x9) == 0x9) {
        m_drawKind = 4;
    } else {
        m_drawKind = 0;
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    }
}

CBitButton::Look CBitButton::CurrentLook() const {
    // A press counts only under the pointer: with the button held, moving off shows Normal and
    // moving back shows Pressed again, as leaving does not clear m_pressed.
    if (!m_hover) return Normal;
    return m_pressed ? Pressed : Hover;
}

void CBitButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    if (m_drawKind == 2) return CButton::DrawItem(drawItem);
    if (m_drawKind != 0 || !drawItem) return;
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc) return;
    CRect client = drawItem->rcItem;
    dc->SetBkMode(TRANSPARENT);

    // A disabled button ignores the tables and shows its window text twice, the second copy one
    // pixel up and left over the first.
    if (drawItem->itemState & ODS_DISABLED) {
        dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        const CString text = GetWindowText();
        dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHT));
        dc->DrawText(text, &client, kCentred);
        CRect shadow = client;
        shadow.OffsetRect(-1, -1);
        dc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
        dc->DrawText(text, &shadow, kCentred);
        return;
    }

    const Look look = CurrentLook();
    const UINT id = m_bitmaps[m_state][look];
    CBitmap bitmap;
    // An id of 0 or a bitmap that fails to load ends in the plain face colour, and the text is
    // still drawn over it.
    if (id && bitmap.LoadBitmap(id)) {
        const CSize size = bitmap.GetSize();
        CDC source;
        source.CreateCompatibleDC(dc);
        CBitmap* old = source.SelectObject(&bitmap);
        dc->SetStretchBltMode(COLORONCOLOR);
        dc->StretchBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, size.cx, size.cy,
                       SRCCOPY);
        // The bitmap must be out of the memory DC before both are destroyed at the end of this
        // block.
        source.SelectObject(old);
    } else {
        dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    }

    const CString& text = m_texts[m_state][look];
    if (text.IsEmpty()) return;
    CFont* font = m_fonts[m_state][look];
    // Stays null when no usable font is set; the text then uses the font already in the DC, and
    // nothing is restored afterwards.
    CFont* oldFont = font && font->GetSafeHandle() ? dc->SelectObject(font) : nullptr;
    dc->SetTextColor(kTextColour);
    dc->DrawText(text, &client, kCentred);
    if (oldFont) dc->SelectObject(oldFont);
}

void CBitButton::OnLButtonDown(UINT flags, CPoint point) {
    m_pressed = TRUE;
    Invalidate(TRUE);
    CButton::OnLButtonDown(flags, point);
}

void CBitButton::OnLButtonUp(UINT flags, CPoint point) {
    // Cleared before the base handler, which may notify the parent of the click, so a repaint
    // during that click no longer shows Pressed.
    m_pressed = FALSE;
    CButton::OnLButtonUp(flags, point);
}

void CBitButton::OnMouseMove(UINT flags, CPoint point) {
    // Only the first move after entering repaints; later moves just ask for tracking again, on
    // which OnMouseLeave depends.
    if (!m_hover) {
        m_hover = TRUE;
        Invalidate(FALSE);
    }
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE | TME_HOVER;
    track.hwndTrack = m_hWnd;
    track.dwHoverTime = 1;
    TrackMouseEvent(&track);
    CButton::OnMouseMove(flags, point);
}

void CBitButton::OnMouseHover(UINT, CPoint) {}

void CBitButton::OnMouseLeave() {
    m_hover = FALSE;
    Invalidate(FALSE);
}

BOOL CBitButton::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(m_useHand && m_hand ? m_hand : LoadCursor(IDC_ARROW));
    // TRUE ends the cursor handling here, so the default does not replace the cursor just set.
    return TRUE;
}
