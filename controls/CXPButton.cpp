/*
 * Draws the button by loading the bitmap that ChooseButtonFace picks for the checked, hover,
 * pressed and enabled state and laying its texts over it. Painting meets in Render, which fetches
 * its own DC, so DrawItem and the drawing setters can share it. Entering and leaving with the
 * mouse flip a flag and invalidate, and the new face appears with the next paint. Setters that
 * don't draw store their value for a later Render, so a batch of settings is best ended with one
 * that does.
 */
#include "controls/CXPButton.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/res/Resources.h"

namespace {

constexpr UINT kHandCursorId = 130;  // the program's own hand cursor

}  // namespace

CXPButton::CXPButton() {
    createFont();
    LoadHandCursor();
}

CXPButton::~CXPButton() = default;

void CXPButton::createFont() {
    // The old font has to go before the same CFont can take a new one. Render selects the DC's
    // former font back before it returns, so no DC of its own still holds this one.
    m_font.DeleteObject();
    m_font.CreateFont(m_fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                      OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                      DEFAULT_PITCH | FF_SWISS, "Arial");
}

void CXPButton::LoadHandCursor() {
    // The constructor has loaded the cursor by now, so a later call does work only if both loads
    // failed then.
    if (m_hand) return;
    // Cursors live for the whole run, so holding the handle is holding a copy.
    m_hand = LoadCursor(kHandCursorId);
    if (!m_hand) m_hand = LoadCursor(IDC_HAND);
}

void CXPButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
}

void CXPButton::SetBitmaps(UINT normal, UINT hover, UINT pressed, UINT checkedNormal,
                           UINT checkedHover, UINT checkedPressed) {
    m_ids.normal = normal;
    m_ids.hover = hover;
    m_ids.pressed = pressed;
    m_ids.checkedNormal = checkedNormal;
    m_ids.checkedHover = checkedHover;
    m_ids.checkedPressed = checkedPressed;
    Render();
}

// As nothing is drawn here, set these before SetBitmaps if the button is already disabled; its
// draw then picks them up.
void CXPButton::SetDisabledBitmaps(UINT uncheckedDisabled, UINT checkedDisabled) {
    m_ids.uncheckedDisabled = uncheckedDisabled;
    m_ids.checkedDisabled = checkedDisabled;
}

void CXPButton::SetCheck(int state) {
    m_checked = state;
    Render();
}

void CXPButton::SetTextColor(COLORREF colour) {
    m_textColour = colour;
    Render();
}

void CXPButton::SetHoverTextColor(COLORREF colour) {
    m_hoverTextColour = colour;
    Render();
}

void CXPButton::SetFontSize(int height) {
    m_fontHeight = height;
    createFont();
}

void CXPButton::SetButtonText(const CString& text) {
    m_buttonText = text;
    // Nothing here sets this back, so after the first text or label Render no longer reads the
    // window text, even if the new text is empty.
    m_ownText = TRUE;
}

// Set this label before SetLabel2, whose draw then shows both together.
void CXPButton::SetLabel1(const CString& text) {
    m_label1 = text;
    m_ownText = TRUE;
}

void CXPButton::SetLabel2(const CString& text) {
    m_label2 = text;
    m_ownText = TRUE;
    Render();
}

void CXPButton::Render() {
    // Before a window is attached, the setters store their values and this draw does nothing.
    if (!GetSafeHwnd()) return;
    CDC* dc = GetDC();
    if (!dc) return;
    CRect client;
    GetClientRect(&client);

    ButtonState state;
    state.checked = m_checked != 0;
    state.hovered = m_hovered != 0;
    state.pressed = m_pressed != 0;
    state.enabled = IsWindowEnabled() != 0;
    const ButtonFaceChoice face = ChooseButtonFace(m_ids, state);

    CBitmap bitmap;
    // This test comes before the resize so that a missing face changes nothing on screen. The DC
    // must be released on this and every later way out.
    if (face.id == 0 || !bitmap.LoadBitmap(face.id)) {
        ReleaseDC(dc);
        return;
    }
    // The bitmap is loaded anew for each draw, so greying has to be repeated each time.
    if (face.greyed) bitmap.MakeGreyed();
    const CSize size = bitmap.GetSize();
    if (size.cx != client.Width() || size.cy != client.Height())
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    // Outside a paint step the DC draws nowhere (the button repaints itself instead): laying
    // out its texts there would only load and measure them for nothing.
    CRect visible;
    // The resize above comes before this exit, so the window takes the size of its bitmap even
    // when nothing can be drawn yet.
    dc->GetClipBox(&visible);
    if (visible.IsRectEmpty()) {
        ReleaseDC(dc);
        return;
    }

    // The face is stretched to the client size measured before the resize.
    CDC source;
    // If the client was 80x20 and the bitmap is 90x30, this pass squeezes the face into 80x20, and
    // a later pass at the new size copies it unscaled.
    source.CreateCompatibleDC(dc);
    CBitmap* old = source.SelectObject(&bitmap);
    dc->SetStretchBltMode(COLORONCOLOR);
    dc->StretchBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, size.cx, size.cy, SRCCOPY);
    // A bitmap can't be deleted while a DC holds it, so the old one goes back before both locals
    // are destroyed.
    source.SelectObject(old);

    ButtonTextSource src;
    src.ownText = m_ownText != 0;
    src.textLayout = m_textLayout;
    src.labelMode = m_labelMode;
    src.offsetY = m_textOffsetY;
    src.align = m_textAlign;
    if (!m_ownText) src.windowText = GetWindowText();
    src.buttonText = m_buttonText;
    src.label1 = m_label1;
    src.label2 = m_label2;
    const auto texts = LayoutButtonText(src, client.Width(), client.Height());
    if (!texts.empty()) {
        CFont* oldFont = dc->SelectObject(&m_font);
        // Grey wins over hover, so a greyed button under the mouse doesn't light up its text.
        const COLORREF colour = face.greyed ? GetSysColor(COLOR_GRAYTEXT)
                                : m_hovered ? m_hoverTextColour
                                            : m_textColour;
        const COLORREF oldColour = dc->SetTextColor(colour);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        for (const ButtonTextItem& t : texts) {
            CRect r = t.rect;
            dc->DrawText(t.text, &r, t.format);
        }
        // The font must leave the DC, since a later SetFontSize deletes it.
        dc->SetBkMode(oldMode);
        dc->SetTextColor(oldColour);
        dc->SelectObject(oldFont);
    }
    ReleaseDC(dc);
}

void CXPButton::DrawItem(LPDRAWITEMSTRUCT) {
    Render();
}

BOOL CXPButton::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(m_hand ? m_hand : LoadCursor(IDC_ARROW));
    // TRUE ends the message here; otherwise default handling could replace the cursor again.
    return TRUE;
}

void CXPButton::OnMouseMove(UINT flags, CPoint point) {
    // Moves inside the button arrive in a stream; the flag lets just the first one after a leave
    // invalidate.
    if (!m_hovered) {
        m_hovered = TRUE;
        Invalidate(FALSE);
        TRACKMOUSEEVENT track;
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = m_hWnd;
        TrackMouseEvent(&track);
    }
    CButton::OnMouseMove(flags, point);
}

void CXPButton::OnMouseLeave() {
    m_hovered = FALSE;
    Invalidate(FALSE);
    CButton::OnMouseLeave();
}

void CXPButton::OnMouseHover(UINT, CPoint) {}

void CXPButton::OnLButtonDown(UINT flags, CPoint point) {
    // Set before the base call, so that a redraw it causes already shows the pressed face.
    m_pressed = TRUE;
    CButton::OnLButtonDown(flags, point);
}

void CXPButton::OnLButtonUp(UINT flags, CPoint point) {
    // Cleared before the base call, because the click is sent while the release is handled, and a
    // SetCheck from the parent's handler would otherwise draw the pressed face.
    m_pressed = FALSE;
    CButton::OnLButtonUp(flags, point);
}
