// A combo box: drop-down list (CBS_DROPDOWNLIST) or drop-down with an edit (CBS_DROPDOWN).
// A selection by the user sends CBN_SELCHANGE; opening and closing the list send CBN_DROPDOWN
// and CBN_CLOSEUP; typing in the edit sends CBN_EDITCHANGE. Changes made through these calls
// send nothing. Adding strings selects nothing. Its height is that of the closed box; the
// template height is the height with the list open: the open list takes the rest of it (a few
// rows at least), stays on the box's screen (opening upward when there is no room below) and
// scrolls when the items need more rows. The open list takes its colours from the box's own
// OnCtlColor (CTLCOLOR_LISTBOX), the edit from WM_CTLCOLOREDIT.
#pragma once

#include "platform/win/CWnd.h"

class CComboBox : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int AddString(const char* text);                // sorted when CBS_SORT; returns the index
    int InsertString(int index, const char* text);  // -1: at the end
    int DeleteString(UINT index);  // returns the count left, CB_ERR when out of range
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;                          // CB_ERR when none
    int SetCurSel(int index);                       // -1 clears; CB_ERR when out of range
    int GetLBText(int index, CString& text) const;  // CB_ERR when out of range
    CString GetLBText(int index) const;
    int GetLBTextLen(int index) const;
    int SetItemData(int index, UINT_PTR data);
    UINT_PTR GetItemData(int index) const;
    int FindStringExact(int startAfter, const char* text) const;
    int SelectString(int startAfter, const char* text);  // prefix match, case-insensitive
    BOOL GetDroppedState() const;
    void ShowDropDown(BOOL show = TRUE);
};
