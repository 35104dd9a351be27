/*
 * Loads two bitmaps and shows the one matching the state; a repeated load deletes the old pair
 * first.
 */
#include "dsp/DspStatePicture.h"

void CDspStatePicture::SetPictures(UINT onId, UINT offId) {
    m_onId = onId;
    m_offId = offId;
    m_onPicture.DeleteObject();
    m_offPicture.DeleteObject();
    m_onPicture.LoadBitmap(onId);
    m_offPicture.LoadBitmap(offId);
    Show(FALSE);
}

void CDspStatePicture::Show(BOOL on) {
    m_on = on ? TRUE : FALSE;
    SetBitmap(m_on ? m_onPicture : m_offPicture);
}
