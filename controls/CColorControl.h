// The colour mix-in of the colour combo box: text and background colours with their brush.
// The second pair is kept for the callers and not used for painting.
#pragma once

#include "platform/gdi/CBrush.h"

class CColorControl {
public:
    CColorControl();
    virtual ~CColorControl();

    // Stores the four colours and makes both brushes anew.
    void SetColors(COLORREF text, COLORREF background, COLORREF text2, COLORREF background2);

protected:
    COLORREF m_textColour = 0x000000;
    COLORREF m_backColour = 0xFFFFFF;
    COLORREF m_textColour2 = 0x000000;
    COLORREF m_backColour2 = 0xFFFFFF;
    CBrush m_backBrush;
    CBrush m_backBrush2;
};
