/*
 * Keeps only a created flag and a size, so a second Create fails until DeleteImageList resets
 * both.
 */
#include "platform/win/CImageList.h"

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
    if (m_created || cx < 1 || cy < 1) return FALSE;
    m_created = true;
    m_cx = cx;
    m_cy = cy;
    return TRUE;
}

BOOL CImageList::DeleteImageList() {
    if (!m_created) return FALSE;
    m_created = false;
    m_cx = m_cy = 0;
    return TRUE;
}
