// The skinned push and toggle button: every face is a bitmap resource, one per checked state
// and mouse state plus a disabled pair, with optional text over it. The checked state belongs
// to the parent: the button never changes it, a click only sends the usual BN_CLICKED.
// Subclass it onto a template button that has the owner-draw style.
#pragma once

#include "controls/ButtonFace.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CButton.h"

class CXPButton : public CButton {
public:
    CXPButton();
    ~CXPButton() override;

    // Ids of the six faces (0: none); draws at once.
    void SetBitmaps(UINT normal, UINT hover, UINT pressed, UINT checkedNormal, UINT checkedHover,
                    UINT checkedPressed);
    void SetDisabledBitmaps(UINT uncheckedDisabled, UINT checkedDisabled);  // no draw
    void SetCheck(int state);  // draws at once; any non-zero value is checked
    int GetCheck() const { return m_checked; }
    void SetTextColor(COLORREF colour);       // draws
    COLORREF GetTextColor() const { return m_textColour; }
    void SetHoverTextColor(COLORREF colour);  // draws
    void SetFontSize(int height);             // Arial of that pixel height; no draw
    void SetTextLayout(int mode) { m_textLayout = mode; }
    void SetLabelMode(int mode) { m_labelMode = mode; }
    void SetTextOffsetX(int x) { m_textOffsetX = x; }  // kept; no layout reads it
    void SetTextOffsetY(int y) { m_textOffsetY = y; }
    void SetTextAlign(UINT flags) { m_textAlign = flags; }
    void SetButtonText(const CString& text);  // no draw
    void SetLabel1(const CString& text);      // no draw
    void SetLabel2(const CString& text);      // draws
    const CString& GetLabel1() const { return m_label1; }
    const CString& GetLabel2() const { return m_label2; }
    // Draws the face now (a repaint when called outside the paint step). A state whose id is
    // 0 or names no bitmap leaves the face and the size as they are.
    void Render();
    void LoadHandCursor();

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;
    void PreSubclassWindow() override;
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
    void OnMouseLeave() override;
    void OnMouseHover(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    // State for tests and owners that ask.
    BOOL IsHovered() const { return m_hovered; }
    BOOL IsPressed() const { return m_pressed; }

private:
    void createFont();

    COLORREF m_textColour = 0xFFFFFF;
    COLORREF m_hoverTextColour = 0xFFFFFF;
    ButtonBitmaps m_ids;
    int m_checked = 0;
    CFont m_font;
    HCURSOR m_hand = nullptr;
    CString m_buttonText;
    CString m_label1;
    CString m_label2;
    BOOL m_ownText = FALSE;
    BOOL m_hovered = FALSE;
    BOOL m_pressed = FALSE;
    int m_fontHeight = 15;
    int m_textOffsetX = 0;
    int m_textOffsetY = 0;
    UINT m_textAlign = DT_CENTER;
    int m_textLayout = 0;
    int m_labelMode = 0;
};
