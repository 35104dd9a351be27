// The fader: a slider drawn wholly from bitmaps (a channel and a thumb) on a static control.
// It posts WM_SLIDER_MOVING to its parent while the thumb moves under the mouse (at most once
// per timer tick) and WM_SLIDER_MOVED when a drag ends, on navigation keys and on wheel
// notches; wParam is its control id, lParam its position.
#pragma once

#include "controls/SliderGeometry.h"
#include "platform/gdi/CBitmap.h"
#include "platform/win/CStatic.h"

constexpr UINT WM_SLIDER_MOVING = WM_USER + 9425;
constexpr UINT WM_SLIDER_MOVED = WM_USER + 9426;

class CBitmapSlider : public CStatic {
public:
    static constexpr UINT_PTR kMoveTimer = 5;

    CBitmapSlider();
    ~CBitmapSlider() override;

    // id 0 drops the images. The transparent mode is not built: every caller draws opaque.
    BOOL SetBitmapChannel(UINT id, UINT idActive = 0, BOOL transparent = FALSE,
                          COLORREF transparentColour = 0xFF000000, int x = 0, int y = 0);
    BOOL SetBitmapThumb(UINT id, UINT idActive = 0, BOOL transparent = FALSE,
                        COLORREF transparentColour = 0xFF000000, int x = 0, int y = 0);
    void SetMargin(int left, int top, int right, int bottom);
    void SetVertical(BOOL vertical) { m_vertical = vertical; }
    void SetRange(int min, int max, BOOL redraw = FALSE);
    void SetRangeMin(int min, BOOL redraw = FALSE);
    void SetRangeMax(int max, BOOL redraw = FALSE);
    void SetPos(int pos);  // clamped; no message
    int GetPos() const { return m_pos; }
    void SetPosInverted(int value);  // max - value, not clamped
    int GetPosInverted() const { return m_max - m_pos; }
    void SetPageSize(int page) { m_page = page; }
    void SetDrawFocusRect(BOOL draw, BOOL redraw = FALSE);
    void SetMoveTimerPeriod(UINT ms) { m_movePeriod = ms; }

    int PosToPixel(int pos) const { return geometry().posToPixel(pos); }
    int PixelToPos(int pixel) const { return geometry().pixelToPos(pixel); }

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    UINT OnGetDlgCode() override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;

    BOOL IsDragging() const { return m_dragging; }

private:
    SliderGeometry geometry() const;
    int along(CPoint point) const { return m_vertical ? point.y : point.x; }
    void stepTowardPoint(CPoint point);
    void post(UINT msg);
    BOOL loadPair(UINT id, UINT idActive, CBitmap& image, CBitmap& active, BOOL& activePresent);

    int m_max = 100;
    int m_min = 0;
    int m_pos = 0;
    int m_page = 20;
    CRect m_client;
    int m_width = 0;
    int m_height = 0;
    int m_thumbWidth = 0;
    int m_thumbHeight = 0;
    int m_marginLeft = 0;
    int m_marginRight = 0;
    int m_marginTop = 0;
    int m_marginBottom = 0;
    int m_dragOffset = 0;
    BOOL m_moved = FALSE;
    BOOL m_vertical = TRUE;
    BOOL m_channelActive = FALSE;
    BOOL m_thumbActive = FALSE;
    BOOL m_thumbLoaded = FALSE;
    BOOL m_channelLoaded = FALSE;
    BOOL m_dragging = FALSE;
    BOOL m_focused = FALSE;
    BOOL m_drawFocusRect = TRUE;
    CBitmap m_channel;
    CBitmap m_channelActiveImage;
    CBitmap m_thumb;
    CBitmap m_thumbActiveImage;
    short m_wheel = 0;
    UINT m_movePeriod = 50;
};
