// A label in a chosen colour on a transparent background (no repaint on a text change).
#pragma once

#include "platform/gdi/CBrush.h"
#include "platform/win/CStatic.h"

class CCustomerDrawStatic : public CStatic {
public:
    CCustomerDrawStatic();
    ~CCustomerDrawStatic() override;

    void SetTextColor(COLORREF colour);  // then RedrawParentArea
    // The parent invalidates, without erasing, the control's rectangle grown by one pixel.
    void RedrawParentArea();

    HBRUSH CtlColor(CDC* dc, UINT ctlColor) override;

protected:
    explicit CCustomerDrawStatic(COLORREF textColour);

private:
    COLORREF m_textColour = 0x000000;
    CBrush m_hollow;
};
