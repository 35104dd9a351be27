#include "controls/SkinBackground.h"

#include "controls/CMyMemDC.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/win/CWnd.h"

void DrawSkin(CDC& dc, CBitmap& bitmap) {
    const CSize size = bitmap.GetSize();
    if (size.cx <= 0 || size.cy <= 0) return;
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* old = source.SelectObject(&bitmap);
    dc.BitBlt(0, 0, size.cx, size.cy, &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
}

void PaintSkinBackground(CWnd& wnd, CBitmap& bitmap) {
    PaintSkinBackground(wnd, bitmap, nullptr);
}

void PaintSkinBackground(CWnd& wnd, CBitmap& bitmap, const std::function<void(CDC&)>& drawOver) {
    CPaintDC dc(&wnd);
    CRect client, area;
    wnd.GetClientRect(&client);
    // The skin alone is painted only where the paint step asks (showing or hiding a child
    // repaints its place). A picture over it is always put together whole: its smoothed edges
    // come out the same only from the same origin.
    if (drawOver)
        area = client;
    else
        dc.GetClipBox(&area);
    if (!area.IntersectRect(area, client)) return;
    const CSize size = bitmap.GetSize();
    if (!drawOver && bitmap.IsOpaque() && area.right <= size.cx && area.bottom <= size.cy) {
        // Nothing shows through: the skin goes to the window as it is, since the paint step
        // already draws off screen.
        CDC source;
        source.CreateCompatibleDC(&dc);
        CBitmap* old = source.SelectObject(&bitmap);
        dc.BitBlt(area.left, area.top, area.Width(), area.Height(), &source, area.left, area.top,
                  SRCCOPY);
        source.SelectObject(old);
    } else {
        CMyMemDC mem(&dc, &area);
        DrawSkin(mem, bitmap);
        if (drawOver) drawOver(mem);
    }
}
