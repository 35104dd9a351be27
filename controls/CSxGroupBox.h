// A group box that draws its own etched frame (in colours its owner chooses) with a gap for
// the title, and the title in its own font and colour.
#pragma once

#include <memory>

#include "platform/gdi/CFont.h"
#include "platform/win/CButton.h"

class CSxGroupBox : public CButton {
public:
    CSxGroupBox();
    ~CSxGroupBox() override;

    // 0 brings back the system colours.
    void SetBorderColor(COLORREF colour, BOOL redraw = TRUE);
    void SetTextColor(COLORREF colour, BOOL redraw = TRUE);

    void PreSubclassWindow() override;
    void OnPaint() override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor) override;

private:
    COLORREF m_dark;
    COLORREF m_light;
    COLORREF m_systemDark;
    COLORREF m_systemLight;
    bool m_noTitle = false;
    int m_lineWidth = 1;
    COLORREF m_titleColour = 0;
    std::unique_ptr<CFont> m_titleFont;
    CString m_title;
    int m_alignment = 0x100;
    int m_margin = 8;
    CRect m_frame;
};
