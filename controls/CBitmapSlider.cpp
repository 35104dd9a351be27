/*
 * Draws a fader from bitmaps and turns mouse, wheel and key input into a position, which is posted
 * to the parent. m_pos is the state that counts: pixels are worked out from it through a
 * SliderGeometry built afresh on each use. A press starts a drag and a timer, moves set m_moved,
 * the timer reports them, and the release sends the final message. SetRange resets the position,
 * so SetPos belongs after it.
 */
#include "controls/CBitmapSlider.h"

#include <cstdlib>

#include "controls/CMyMemDC.h"
#include "platform/gdi/CPaintDC.h"

CBitmapSlider::CBitmapSlider() = default;
CBitmapSlider::~CBitmapSlider() = default;

// Built from the current members on every call, so a change of size, margin or range needs no
// cache update.
SliderGeometry CBitmapSlider::geometry() const {
    SliderGeometry g;
    g.vertical = m_vertical != 0;
    g.width = m_width;
    g.height = m_height;
    g.thumbWidth = m_thumbWidth;
    g.thumbHeight = m_thumbHeight;
    g.marginLeft = m_marginLeft;
    g.marginTop = m_marginTop;
    g.marginRight = m_marginRight;
    g.marginBottom = m_marginBottom;
    g.min = m_min;
    g.max = m_max;
    return g;
}

// The old images are dropped first, so a failure leaves both bitmaps empty rather than a mix of
// old and new. An active image that was asked for but will not load also discards the normal one.
BOOL CBitmapSlider::loadPair(UINT id, UINT idActive, CBitmap& image, CBitmap& active,
                             BOOL& activePresent) {
    image.DeleteObject();
    active.DeleteObject();
    activePresent = FALSE;
    if (!image.LoadBitmap(id)) return FALSE;
    if (idActive != 0) {
        if (!active.LoadBitmap(idActive)) {
            image.DeleteObject();
            return FALSE;
        }
        activePresent = TRUE;
    }
    return TRUE;
}

BOOL CBitmapSlider::SetBitmapChannel(UINT id, UINT idActive, BOOL, COLORREF, int, int) {
    if (id == 0) {
        m_channel.DeleteObject();
        m_channelActiveImage.DeleteObject();
        m_channelActive = FALSE;
        m_channelLoaded = FALSE;
        return TRUE;
    }
    if (!loadPair(id, idActive, m_channel, m_channelActiveImage, m_channelActive)) {
        m_channelLoaded = FALSE;
        return FALSE;
    }
    const CSize size = m_channel.GetSize();
    m_width = size.cx;
    m_height = size.cy;
    // The control takes the size of its channel bitmap and keeps its place and stacking order.
    SetWindowPos(nullptr, 0, 0, m_width, m_height, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(&m_client);
    m_channelLoaded = TRUE;
    // The parent must repaint behind the control too. The window rectangle is in screen
    // coordinates, so it is converted to the parent's client coordinates first.
    if (CWnd* parent = GetParent()) {
        CRect r;
        GetWindowRect(&r);
        parent->ScreenToClient(&r);
        parent->InvalidateRect(&r, TRUE);
    }
    return TRUE;
}

BOOL CBitmapSlider::SetBitmapThumb(UINT id, UINT idActive, BOOL, COLORREF, int, int) {
    if (id == 0) {
        m_thumb.DeleteObject();
        m_thumbActiveImage.DeleteObject();
        m_thumbActive = FALSE;
        m_thumbLoaded = FALSE;
        return TRUE;
    }
    if (!loadPair(id, idActive, m_thumb, m_thumbActiveImage, m_thumbActive)) {
        m_thumbLoaded = FALSE;
        return FALSE;
    }
    const CSize size = m_thumb.GetSize();
    m_thumbWidth = size.cx;
    m_thumbHeight = size.cy;
    // Without a channel the travel is measured on the control's own client area. A channel loaded
    // later replaces this size with its own.
    if (!m_channelLoaded) {
        GetClientRect(&m_client);
        m_width = m_client.Width();
        m_height = m_client.Height();
    }
    m_thumbLoaded = TRUE;
    return TRUE;
}

void CBitmapSlider::SetMargin(int left, int top, int right, int bottom) {
    m_marginLeft = left;
    m_marginTop = top;
    m_marginRight = right;
    m_marginBottom = bottom;
}

void CBitmapSlider::SetRange(int min, int max, BOOL redraw) {
    // The minimum is set without a redraw, so the pair causes one repaint at most.
    SetRangeMin(min, FALSE);
    SetRangeMax(max, redraw);
    m_pos = m_min;
}

void CBitmapSlider::SetRangeMin(int min, BOOL redraw) {
    // The current position is not pulled into the new range here; the next SetPos clamps it.
    m_min = min;
    if (redraw) Invalidate(TRUE);
}

void CBitmapSlider::SetRangeMax(int max, BOOL redraw) {
    m_max = max;
    if (redraw) Invalidate(TRUE);
}

void CBitmapSlider::SetPos(int pos) {
    // With a range of 0 to 100, 120 becomes 100 and -5 becomes 0. The lower limit is tested last,
    // so it wins if max is below min.
    if (pos > m_max) pos = m_max;
    if (pos < m_min) pos = m_min;
    m_pos = pos;
    Invalidate(TRUE);
}

void CBitmapSlider::SetPosInverted(int value) {
    // With max 100, a value of 30 gives position 70, and GetPosInverted then returns 30. The
    // caller must keep the value between 0 and max - min.
    m_pos = m_max - value;
    Invalidate(TRUE);
}

void CBitmapSlider::SetDrawFocusRect(BOOL draw, BOOL redraw) {
    m_drawFocusRect = draw;
    if (redraw) Invalidate(TRUE);
}

void CBitmapSlider::post(UINT msg) {
    // The position is read when the message is posted, so the parent may handle it after the
    // slider has moved on.
    if (CWnd* parent = GetParent()) parent->PostMessage(msg, GetDlgCtrlID(), m_pos);
}

BOOL CBitmapSlider::OnEraseBkgnd(CDC*) {
    // Claims the background as erased, since a separate erase before OnPaint would flicker.
    return TRUE;
}

void CBitmapSlider::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CMyMemDC mem(&dc, &client);
    CDC source;
    source.CreateCompatibleDC(&dc);
    // The pixel of the thumb's centre along the travel, which is also where the active and normal
    // channel images meet.
    const int centre = PosToPixel(m_pos);

    if (m_channelLoaded) {
        CBitmap* old = source.SelectObject(&m_channel);
        if (m_channelActive) {
            // Travelled part from the active image, the rest from the channel image.
            if (m_vertical) {
                // Source and target offsets are equal, so the two images must line up. With height
                // 200 and centre 80, rows 80 to 199 come from the channel image and rows 0 to 79
                // from the active one.
                mem.BitBlt(0, centre, m_width, m_height - centre, &source, 0, centre, SRCCOPY);
                source.SelectObject(&m_channelActiveImage);
                mem.BitBlt(0, 0, m_width, centre, &source, 0, 0, SRCCOPY);
            } else {
                mem.BitBlt(centre, 0, m_width - centre, m_height, &source, centre, 0, SRCCOPY);
                source.SelectObject(&m_channelActiveImage);
                mem.BitBlt(0, 0, centre, m_height, &source, 0, 0, SRCCOPY);
            }
        } else {
            mem.BitBlt(0, 0, m_width, m_height, &source, 0, 0, SRCCOPY);
        }
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // before the DC ends.
        source.SelectObject(old);
    }
    if (m_thumbLoaded) {
        CBitmap* image = (m_dragging && m_thumbActive) ? &m_thumbActiveImage : &m_thumb;
        CBitmap* old = source.SelectObject(image);
        // The thumb is centred along the travel, while across it the left or top margin fixes its
        // place.
        if (m_vertical)
            mem.BitBlt(m_marginLeft, centre - m_thumbHeight / 2, m_thumbWidth, m_thumbHeight,
                       &source, 0, 0, SRCCOPY);
        else
            mem.BitBlt(centre - m_thumbWidth / 2, m_marginTop, m_thumbWidth, m_thumbHeight, &source,
                       0, 0, SRCCOPY);
        source.SelectObject(old);
    }
}

void CBitmapSlider::OnLButtonDown(UINT flags, CPoint point) {
    // Capture keeps moves and the release coming to this control when the pointer leaves it.
    SetCapture();
    SetFocus();
    m_dragging = TRUE;
    const int half = m_vertical ? m_thumbHeight / 2 : m_thumbWidth / 2;
    const int offset = along(point) - PosToPixel(m_pos);
    // A press on the thumb keeps its distance from the centre, so the thumb does not jump. With a
    // thumb 20 high centred at 100, a press at 106 stores 6, while a press at 150 is outside and
    // stores 0.
    m_dragOffset = std::abs(offset) <= half ? offset : 0;
    // Must follow the two assignments above: it uses the offset and clears m_dragging when the
    // press was off the thumb.
    stepTowardPoint(point);
    SetTimer(kMoveTimer, m_movePeriod);
    Invalidate(TRUE);
    CStatic::OnLButtonDown(flags, point);
}

// Moves one position towards the press, not all the way: from 40, a press at the pixel of 70 gives
// 41. It then ends the drag, so holding the button and moving does nothing more, and sets m_moved
// so that the step is reported.
void CBitmapSlider::stepTowardPoint(CPoint point) {
    const SliderGeometry g = geometry();
    const int target = g.clampToTravel(along(point) - m_dragOffset);
    if (target == g.posToPixel(m_pos)) return;  // a press on the thumb: the drag goes on
    SetPos(m_pos <= g.pixelToPos(target) ? m_pos + 1 : m_pos - 1);
    m_dragging = FALSE;
    m_moved = TRUE;
}

void CBitmapSlider::OnMouseMove(UINT flags, CPoint point) {
    if (m_dragging) {
        const SliderGeometry g = geometry();
        const int target = g.clampToTravel(along(point) - m_dragOffset);
        if (target == g.travelStart() && m_pos != m_min) {
            // Several positions can share the start pixel: the start always means min. The
            // change is shown and reported like any other move.
            SetPos(m_min);
            m_moved = TRUE;
        }
        // Skips moves that would leave the thumb on the same pixel, which saves a repaint and a
        // message.
        if (target != g.posToPixel(m_pos)) {
            SetPos(g.pixelToPos(target));
            m_moved = TRUE;
        }
    }
    CStatic::OnMouseMove(flags, point);
}

void CBitmapSlider::OnTimer(UINT_PTR id) {
    // m_moved gathers all moves since the last tick, so the parent gets just the latest position.
    if (id == kMoveTimer && m_moved) {
        post(WM_SLIDER_MOVING);
        m_moved = FALSE;
    }
    CStatic::OnTimer(id);
}

void CBitmapSlider::OnLButtonUp(UINT flags, CPoint point) {
    ReleaseCapture();
    Invalidate(TRUE);
    // A drag is always closed with this message, even if the thumb never moved. Without a drag, it
    // is posted only for a step the timer has not yet reported. The flags must therefore be
    // cleared afterwards.
    if (m_dragging || m_moved) post(WM_SLIDER_MOVED);
    m_dragging = FALSE;
    m_moved = FALSE;
    KillTimer(kMoveTimer);
    CStatic::OnLButtonUp(flags, point);
}

BOOL CBitmapSlider::OnMouseWheel(UINT flags, short delta, CPoint point) {
    // Small deltas add up to a full notch: four of 30 make one step. The sum is capped at one
    // notch, so the equality tests below work and a delta of 240 still moves one position. Adding
    // in int avoids overflowing the short.
    int sum = m_wheel + delta;
    if (sum > WHEEL_DELTA) sum = WHEEL_DELTA;
    if (sum < -WHEEL_DELTA) sum = -WHEEL_DELTA;
    m_wheel = static_cast<short>(sum);
    if (m_vertical) {
        // Wheel towards the user moves the thumb down, towards max.
        if (m_wheel == -WHEEL_DELTA) {
            SetPos(m_pos + 1);
            m_wheel = 0;
        } else if (m_wheel == WHEEL_DELTA) {
            SetPos(m_pos - 1);
            m_wheel = 0;
        }
        post(WM_SLIDER_MOVED);
    } else if (m_wheel == -WHEEL_DELTA || m_wheel == WHEEL_DELTA) {
        // On a horizontal fader, turning the wheel away from the user raises the position.
        SetPos(m_wheel == WHEEL_DELTA ? m_pos + 1 : m_pos - 1);
        m_wheel = 0;
        post(WM_SLIDER_MOVED);
    }
    return CStatic::OnMouseWheel(flags, delta, point);
}

void CBitmapSlider::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    bool navigation = true;
    switch (key) {
        case VK_PRIOR:
            // SetPos clamps, so paging or stepping past an end stops at that end.
            SetPos(m_pos - m_page);
            break;
        case VK_NEXT:
            SetPos(m_pos + m_page);
            break;
        case VK_END:
            SetPos(m_max);
            break;
        case VK_HOME:
            SetPos(m_min);
            break;
        case VK_UP:
            // Min is at the top of a vertical fader, so Up lowers the position there, but raises
            // it on a horizontal one.
            SetPos(m_vertical ? m_pos - 1 : m_pos + 1);
            break;
        case VK_DOWN:
            SetPos(m_vertical ? m_pos + 1 : m_pos - 1);
            break;
        case VK_LEFT:
        // These keys leave the position alone but still count as navigation, so the parent gets a
        // message with the unchanged value.
        case VK_RIGHT:
            break;
        default:
            navigation = false;
            break;
    }
    if (navigation) post(WM_SLIDER_MOVED);
    CStatic::OnKeyDown(key, repeat, flags);
}

UINT CBitmapSlider::OnGetDlgCode() {
    // Asking for all keys stops the dialog from using the arrows and paging keys itself. While Tab
    // is down the base class answers instead, so Tab can still move the focus.
    if (GetKeyState(VK_TAB) < 0) return CStatic::OnGetDlgCode();
    return DLGC_WANTALLKEYS;
}

void CBitmapSlider::OnSetFocus(CWnd* oldWnd) {
    CStatic::OnSetFocus(oldWnd);
    m_focused = TRUE;
    Invalidate(TRUE);
}

void CBitmapSlider::OnKillFocus(CWnd* newWnd) {
    CStatic::OnKillFocus(newWnd);
    m_focused = FALSE;
    Invalidate(TRUE);
}

// The images go with the window, not with the C++ object, so a slider attached to a new window
// needs its bitmaps set again.
void CBitmapSlider::OnDestroy() {
    CStatic::OnDestroy();
    m_channel.DeleteObject();
    m_channelActiveImage.DeleteObject();
    m_thumb.DeleteObject();
    m_thumbActiveImage.DeleteObject();
}
