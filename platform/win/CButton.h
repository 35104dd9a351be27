// A button control: push button, check box, radio button, group box or owner-drawn button
// (by BS_ style). A click sends WM_COMMAND BN_CLICKED to the parent. Automatic check boxes
// toggle and automatic radio buttons check themselves and clear the others of their group
// (from a WS_GROUP control to the next); plain ones change only through SetCheck. An
// owner-drawn button (BS_OWNERDRAW) is painted by DrawItem in its paint step; ODS_SELECTED
// says it is held down. SetCheck never notifies.
#pragma once

#include "platform/win/CWnd.h"

class CButton : public CWnd {
public:
    BOOL Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int GetCheck() const;  // BST_UNCHECKED, BST_CHECKED, BST_INDETERMINATE
    void SetCheck(int check);
    UINT GetState() const;  // BST_CHECKED plus 0x0004 while pushed
    void SetState(BOOL highlight);
    UINT GetButtonStyle() const;
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);

    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};
