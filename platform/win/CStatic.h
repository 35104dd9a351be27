// A static control: text (SS_LEFT, SS_CENTER, SS_RIGHT, SS_CENTERIMAGE for one vertically
// centred line, SS_LEFTNOWORDWRAP, SS_NOPREFIX, SS_ENDELLIPSIS), a picture (SS_BITMAP,
// SS_ICON) or a frame. It paints with the colours its parent returns for WM_CTLCOLORSTATIC: a
// hollow brush leaves the parent's picture visible under the text. Without SS_NOTIFY (and
// while no program class has taken it over) it lets the mouse through to its parent; with
// SS_NOTIFY it reports STN_CLICKED and STN_DBLCLK.
#pragma once

#include "platform/win/CWnd.h"

class CStatic : public CWnd {
public:
    BOOL Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id = 0xFFFF);
    HBITMAP SetBitmap(HBITMAP bitmap);  // shares the bitmap; returns the previous one
    HBITMAP GetBitmap() const;
    HICON SetIcon(HICON icon);
};
