// An edit that takes only Latin letters, digits and Backspace from the keyboard, paints in its
// own colours and has its parent repaint the area under it on every text change, so that it
// can sit on a skinned background.
#pragma once

#include "platform/gdi/CBrush.h"
#include "platform/win/CEdit.h"

class CEnglishEdit : public CEdit {
public:
    CEnglishEdit();
    ~CEnglishEdit() override;

    void SetBackgroundColor(COLORREF colour);  // CLR_NONE_SET: no background of its own
    void SetBkColor(COLORREF colour) { SetBackgroundColor(colour); }
    void SetTextColor(COLORREF colour);
    // The parent invalidates, without erasing, the edit's rectangle shrunk by two pixels.
    void RedrawParentArea();

    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    HBRUSH CtlColor(CDC* dc, UINT ctlColor) override;

private:
    COLORREF m_textColour = 0x000000;
    COLORREF m_backColour = 0xFFFFFF;
    CBrush m_brush;
};
