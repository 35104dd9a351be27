// A text static that draws its own text in Arial of a chosen height, black, left-aligned on
// one vertically centred line, over the parent's picture (nothing is painted behind the text).
// Subclass it onto a static of a dialog template.
#pragma once

#include "platform/gdi/CBrush.h"
#include "platform/win/CStatic.h"

class CPanelFontStatic : public CStatic {
public:
    CPanelFontStatic();
    ~CPanelFontStatic() override;

    // Both repaint the parent's picture below the static, so no old text remains.
    void SetText(const CString& text);
    void SetTextHeight(int height);
    int GetTextHeight() const { return m_height; }

    void PreSubclassWindow() override;
    void OnPaint() override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    void InvalidateInParent();

    int m_height = 14;
    COLORREF m_colour = RGB(0, 0, 0);
    CBrush m_hollow;
};
