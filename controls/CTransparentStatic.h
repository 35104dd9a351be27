// A large label that draws its own text, word-wrapped and left-aligned in its own font inside an
// edit's inner margin, on a black field (progress and state texts of the status and player pages).
#pragma once

#include "platform/gdi/CFont.h"
#include "platform/win/CStatic.h"

class CTransparentStatic : public CStatic {
public:
    CTransparentStatic();
    ~CTransparentStatic() override;

    void DrawText();               // draws now (a repaint outside the paint step)
    void SetFontSize(int height);  // Arial of that pixel height; no redraw
    void SetTextColor(COLORREF colour);
    // Sets and draws the text only when it differs (case-sensitive) from the current one.
    void SetTextIfChanged(const CString& text);

    void OnPaint() override;

private:
    void createFont(int height);

    COLORREF m_textColour = 0xFFFFFF;
    CFont m_font;
};
