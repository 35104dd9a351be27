// A single-line edit control. Text changes (typed or set) send EN_UPDATE and EN_CHANGE to the
// parent; focus changes send EN_SETFOCUS / EN_KILLFOCUS. Typed characters arrive as WM_CHAR
// first, so a program class filters input in OnChar; a WM_CHAR the program sends is typed in
// the same way. GetModify is TRUE after typing and
// FALSE after every text set by the program. Colours come from the parent's WM_CTLCOLOREDIT
// answer (WM_CTLCOLORSTATIC while read-only or disabled).
#pragma once

#include "platform/win/CWnd.h"

class CEdit : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void LimitText(int maxChars = 0);  // 0: no limit but the default 32767 characters
    void SetLimitText(UINT maxChars) { LimitText(static_cast<int>(maxChars)); }
    UINT GetLimitText() const;
    void SetSel(int start, int end, BOOL noScroll = FALSE);  // (0, -1): all
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const char* text, BOOL canUndo = FALSE);
    // WM_CLEAR: deletes the selection only; without one the text stays as it is.
    void Clear() { SendMessage(WM_CLEAR); }
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    void SetPasswordChar(char ch);  // 0: show the text
};
