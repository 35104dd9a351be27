/*
 * Loads a page's skin, can size the page to it and draws it on paint, so background erasing is
 * switched off to avoid flicker.
 */
#include "app/CMeetPage.h"

#include "app/MeetKeys.h"
#include "controls/SkinBackground.h"

CMeetPage::CMeetPage(UINT templateId) : CDialogEx(templateId) {}

CMeetPage::~CMeetPage() = default;

void CMeetPage::SetSkin(UINT bitmapId, bool takeSize) {
    m_background.DeleteObject();
    m_background.LoadBitmap(bitmapId);
    const CSize size = m_background.GetSize();
    // Without a loaded skin the width is 0 and the page keeps its size.
    if (takeSize && size.cx > 0) MoveWindow(0, 0, size.cx, size.cy, FALSE);
    Invalidate(TRUE);
}

BOOL CMeetPage::PreTranslateMessage(MSG* msg) {
    return PreTranslateMeetKeys(*this, msg);
}

void CMeetPage::OnPaint() {
    PaintSkinBackground(*this, m_background);
}

BOOL CMeetPage::OnEraseBkgnd(CDC*) {
    return TRUE;
}
