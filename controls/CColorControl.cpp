/*
 * Keeps two text and background colour pairs with a solid brush for each background; SetColors
 * replaces both brushes along with the colours, so a brush matches its stored background.
 */
#include "controls/CColorControl.h"

CColorControl::CColorControl() {
    m_backBrush.CreateSolidBrush(0xFFFFFF);
    m_backBrush2.CreateSolidBrush(0xFFFFFF);
}

CColorControl::~CColorControl() = default;

void CColorControl::SetColors(COLORREF text, COLORREF background, COLORREF text2,
                              COLORREF background2) {
    m_textColour = text;
    m_backColour = background;
    m_textColour2 = text2;
    m_backColour2 = background2;
    m_backBrush.DeleteObject();
    m_backBrush2.DeleteObject();
    m_backBrush.CreateSolidBrush(background);
    m_backBrush2.CreateSolidBrush(background2);
}
