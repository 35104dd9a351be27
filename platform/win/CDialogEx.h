// A dialog with an optional background colour: the background is filled with it, and statics,
// check boxes and radio buttons draw their text on it without a background of their own.
#pragma once

#include "platform/gdi/CBrush.h"
#include "platform/win/CDialog.h"

class CDialogEx : public CDialog {
public:
    CDialogEx() = default;
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

    void SetBackgroundColor(COLORREF colour, BOOL repaint = TRUE);

    BOOL OnEraseBkgnd(CDC* dc) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;

private:
    CBrush m_background;
    COLORREF m_colour = CLR_NONE_SET;
};
