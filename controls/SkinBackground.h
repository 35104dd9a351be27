// The windows and their pages paint their skin 1:1 at the client origin, through an
// off-screen DC so the controls on it never flicker.
#pragma once

class CBitmap;
class CWnd;

// Call from OnPaint. Paints nothing but the window's background colour when the bitmap is
// empty.
void PaintSkinBackground(CWnd& wnd, CBitmap& bitmap);
