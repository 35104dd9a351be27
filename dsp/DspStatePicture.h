// A static picture of a block editor that shows one of two bitmaps: the active indicator of
// the AGC and compressor editors, the state of the noise gate. Subclassed onto an SS_BITMAP
// static of the template.
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/win/CStatic.h"

class CDspStatePicture : public CStatic {
public:
    // Loads both pictures (once the window exists) and shows the `off` one.
    void SetPictures(UINT onId, UINT offId);
    void Show(BOOL on);
    BOOL IsOn() const { return m_on; }
    // The id of the picture shown.
    UINT GetShownId() const { return m_on ? m_onId : m_offId; }

private:
    CBitmap m_onPicture;
    CBitmap m_offPicture;
    UINT m_onId = 0;
    UINT m_offId = 0;
    BOOL m_on = FALSE;
};
