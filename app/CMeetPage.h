// A page of the conference window that wears a skin: it paints the skin 1:1 at its origin,
// can take the skin's size, and filters keys as the window does (Enter and Escape only move
// the focus, so they never close or hide a page and a numeric edit commits its value).
#pragma once

#include "platform/gdi/CBitmap.h"
#include "platform/win/CDialogEx.h"

class CMeetPage : public CDialogEx {
public:
    explicit CMeetPage(UINT templateId);
    ~CMeetPage() override;

    // The skin's height (0 without one): the conference window stacks pages by it.
    int GetPageHeight() const { return m_background.GetSize().cy; }

    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

protected:
    // Replaces the skin and repaints. With takeSize the page becomes the skin's size at (0, 0);
    // its owner then places it.
    void SetSkin(UINT bitmapId, bool takeSize = false);
    CSize SkinSize() const { return m_background.GetSize(); }

private:
    CBitmap m_background;
};
