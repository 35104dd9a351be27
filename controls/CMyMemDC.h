// Off-screen drawing for flicker-free painting: everything drawn on this DC lands in a bitmap
// over `area`, which is copied to the target at the same logical position on destruction.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"

class CMyMemDC : public CDC {
public:
    // target must not be null. area: the target's clip box when null. copyBackground: start
    // from the target's picture (where the target can be read), else from its background
    // colour.
    explicit CMyMemDC(CDC* target, const CRect* area = nullptr, BOOL copyBackground = FALSE);
    ~CMyMemDC() override;

    CMyMemDC* operator->() { return this; }
    operator CMyMemDC*() { return this; }

private:
    CBitmap m_bitmap;
    CBitmap* m_oldBitmap = nullptr;
    CDC* m_target = nullptr;
    CRect m_area;
    BOOL m_memDC = FALSE;
};
