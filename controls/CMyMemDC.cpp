/*
 * Builds a memory DC with the target's mapping, so callers draw with unchanged logical
 * coordinates, and copies the bitmap back in the destructor.
 */
#include "controls/CMyMemDC.h"

CMyMemDC::CMyMemDC(CDC* target, const CRect* area, BOOL copyBackground) : m_target(target) {
    if (!target) return;
    if (area)
        m_area = *area;
    else
        target->GetClipBox(&m_area);
    // The layer never prints, so there is always a memory DC.
    m_memDC = CreateCompatibleDC(target);
    if (!m_memDC) return;
    // The bitmap is sized in device pixels, so the area is converted first and turned back into
    // logical units afterwards.
    target->LPtoDP(&m_area);
    m_bitmap.CreateCompatibleBitmap(target, m_area.Width(), m_area.Height());
    m_oldBitmap = SelectObject(&m_bitmap);
    SetMapMode(target->GetMapMode());
    SetWindowExt(target->GetWindowExt().cx, target->GetWindowExt().cy);
    SetViewportExt(target->GetViewportExt().cx, target->GetViewportExt().cy);
    target->DPtoLP(&m_area);
    // Places the area's top left corner on bitmap pixel (0, 0).
    SetWindowOrg(m_area.left, m_area.top);

    if (copyBackground)
        BitBlt(m_area.left, m_area.top, m_area.Width(), m_area.Height(), target, m_area.left,
               m_area.top, SRCCOPY);
    else
        FillSolidRect(&m_area, target->GetBkColor());
}

CMyMemDC::~CMyMemDC() {
    if (!m_target) return;
    if (!m_memDC) return;
    m_target->BitBlt(m_area.left, m_area.top, m_area.Width(), m_area.Height(), this, m_area.left,
                     m_area.top, SRCCOPY);
    // m_bitmap must be deselected before its own destructor deletes it.
    SelectObject(m_oldBitmap);
}
