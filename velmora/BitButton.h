// The connect button: an owner-drawn push button with two states whose three looks each
// (normal, hover, pressed) have their own bitmap, font and text, all texts white; hover is
// tracked and the hand cursor shown. Subclass it onto a push button of a dialog template.
#pragma once

#include "platform/win/CButton.h"

class CFont;

class CBitButton : public CButton {
public:
    CBitButton();
    ~CBitButton() override;

    // State 0 normal, hover, pressed; then state 1. A state 1 id of 0 takes the state 0 id of
    // the same look; the same for fonts (null). The fonts stay the caller's and must outlive
    // the button's drawing.
    void SetBitmaps(UINT a, UINT b, UINT c, UINT d, UINT e, UINT f);
    void SetFonts(CFont* a, CFont* b, CFont* c, CFont* d, CFont* e, CFont* f);
    void SetTexts(const CString& a, const CString& b, const CString& c, const CString& d,
                  const CString& e, const CString& f);
    // 0 or 1; repaints.
    void SetState(int state);
    int GetButtonState() const { return m_state; }
    // 0 when the button draws itself; 2 (check boxes, group boxes, buttons already
    // owner-drawn) hands drawing to the default; 4 (automatic radio buttons) draws nothing.
    int DrawKind() const { return m_drawKind; }
    BOOL IsHovered() const { return m_hover; }
    BOOL IsPressed() const { return m_pressed; }

    void PreSubclassWindow() override;
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseHover(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;

private:
    enum Look { Normal, Hover, Pressed };
    Look CurrentLook() const;

    int m_drawKind = 0;
    UINT m_bitmaps[2][3] = {};
    CFont* m_fonts[2][3] = {};
    int m_state = 0;
    CString m_texts[2][3];
    BOOL m_hover = FALSE;
    BOOL m_pressed = FALSE;
    HCURSOR m_hand = nullptr;
    BOOL m_useHand = TRUE;
};
