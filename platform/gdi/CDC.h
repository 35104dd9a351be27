// A device context: drawing state (pen, brush, font, text and background colours, background
// mode, window and viewport origins) over a drawing target.
//
// Targets: a window during its paint step (CPaintDC, CClientDC), a memory DC with a selected
// CBitmap (CreateCompatibleDC), or nothing. A DC on nothing keeps its state and measures text,
// but draws nothing: that is what a window DC taken outside the paint step is, because all
// visible drawing happens in the paint step (see CClientDC).
//
// Coordinates are logical: device = logical - window origin + viewport origin. Rectangles
// exclude their right and bottom edges, as GDI's do; LineTo leaves out the end point.
#pragma once

#include <memory>

#include "platform/gdi/GdiTypes.h"
#include "platform/sys/CString.h"

class CPen;
class CBrush;
class CFont;
class CBitmap;
class CGdiObject;

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    static CDC* FromHandle(HDC dc) { return reinterpret_cast<CDC*>(dc); }

    // A memory DC (its target is the bitmap selected into it, 1 x 1 until then).
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL DeleteDC();
    BOOL IsPrinting() const { return FALSE; }

    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);  // memory DCs only; NULL elsewhere
    CGdiObject* SelectStockObject(int object);
    int SaveDC();
    BOOL RestoreDC(int savedDC);  // -1: the last saved state

    COLORREF SetTextColor(COLORREF colour);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF colour);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);  // OPAQUE fills the text background with the background colour
    int GetBkMode() const;
    int SetROP2(int mode);  // kept; drawing always copies the pen (R2_COPYPEN)
    int GetROP2() const;
    int SetStretchBltMode(int mode);  // HALFTONE smooths, the others pick pixels
    int GetStretchBltMode() const;
    int SetMapMode(int mode);  // MM_TEXT only
    int GetMapMode() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint GetWindowOrg() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const;
    CSize SetWindowExt(int cx, int cy);  // kept; MM_TEXT ignores extents
    CSize GetWindowExt() const;
    CSize SetViewportExt(int cx, int cy);
    CSize GetViewportExt() const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(POINT* point) const;
    void DPtoLP(LPRECT rect) const;
    void DPtoLP(POINT* point) const;
    // The drawable area in logical units: the paint rectangle, the bitmap, or the clip.
    int GetClipBox(LPRECT rect) const;
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect);

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect);
    BOOL RoundRect(LPCRECT rect, POINT corner);
    BOOL Ellipse(int left, int top, int right, int bottom);
    BOOL Ellipse(LPCRECT rect);
    BOOL Polygon(const POINT* points, int count);
    BOOL Polyline(const POINT* points, int count);
    void FillRect(LPCRECT rect, CBrush* brush);
    void FillSolidRect(LPCRECT rect, COLORREF colour);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    // A linear gradient over the rectangle, left to right or (vertical) top to bottom.
    void FillGradient(LPCRECT rect, COLORREF from, COLORREF to, BOOL vertical);
    COLORREF SetPixel(int x, int y, COLORREF colour);
    COLORREF GetPixel(int x, int y) const;  // CLR_NONE_SET where nothing can be read

    BOOL TextOut(int x, int y, const CString& text);
    // Flags: DT_LEFT/CENTER/RIGHT, DT_TOP/VCENTER/BOTTOM (with DT_SINGLELINE), DT_WORDBREAK,
    // DT_END_ELLIPSIS/DT_WORD_ELLIPSIS, DT_NOPREFIX ('&' otherwise hides and '&&' shows one),
    // DT_NOCLIP, DT_CALCRECT (measures into rect and draws nothing). Returns the text height.
    int DrawText(const CString& text, LPRECT rect, UINT format);
    CSize GetTextExtent(const CString& text) const;
    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;

    // Copies (SRCCOPY semantics for every rop) from another DC's target; an image with alpha
    // (a PNG skin) is blended over the target.
    BOOL BitBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* src, int xSrc, int ySrc, int srcWidth,
                    int srcHeight, DWORD rop);

    HDC m_hDC = nullptr;

    struct Impl;                                 // layer internal
    Impl* impl() const { return m_impl.get(); }  // layer internal

protected:
    std::unique_ptr<Impl> m_impl;
};
