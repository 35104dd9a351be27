// The windows and their pages paint their skin 1:1 at the client origin; a skin with
// transparency, or a picture drawn over the skin, is put together off screen first.
#pragma once

#include <functional>

class CBitmap;
class CDC;
class CWnd;

// The bitmap 1:1 at the DC's origin; nothing for an empty bitmap. For a panel that paints
// straight onto its paint DC.
void DrawSkin(CDC& dc, CBitmap& bitmap);
// Call from OnPaint. Paints nothing but the window's background colour when the bitmap is
// empty.
void PaintSkinBackground(CWnd& wnd, CBitmap& bitmap);
// The same, then drawOver paints on the off-screen DC before it is copied (a picture over the
// skin).
void PaintSkinBackground(CWnd& wnd, CBitmap& bitmap, const std::function<void(CDC&)>& drawOver);
