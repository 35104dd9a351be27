// An image list: a set of pictures of one size that list controls draw beside their items.
// No list of the programs shows a picture; they use an empty image list for its size alone:
// a report list's small image list makes every row at least as high as its pictures.
#pragma once

#include "platform/sys/Types.h"

constexpr UINT ILC_MASK = 0x0001;
constexpr UINT ILC_COLOR24 = 0x0018;

class CImageList {
public:
    CImageList() = default;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    // Pictures of cx x cy pixels; flags, initial and grow are accepted as the list's colour
    // depth and capacity and change nothing. FALSE for a size below 1 x 1 or when the list
    // already exists.
    BOOL Create(int cx, int cy, UINT flags, int initial, int grow);
    BOOL DeleteImageList();
    // The picture size, (0, 0) before Create.
    CSize GetImageSize() const { return m_created ? CSize(m_cx, m_cy) : CSize(0, 0); }

private:
    bool m_created = false;
    int m_cx = 0;
    int m_cy = 0;
};
