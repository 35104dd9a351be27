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
    CRect client;
    wnd.GetClientRect(&client);
    CMyMemDC mem(&dc, &client);
    DrawSkin(mem, bitmap);
    if (drawOver) drawOver(mem);
}
