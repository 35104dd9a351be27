// An up-down control (two arrows). A press on an arrow gives the buddy the keyboard focus and
// then steps: UDN_DELTAPOS (NMUPDOWN with the position and the delta, +1 towards the upper
// end) goes to the parent, reflected to the control first; a non-zero answer refuses the
// step. Holding an arrow repeats the step. With UDS_ARROWKEYS the Up and Down keys in the
// buddy step too (the buddy does not see them); with UDS_SETBUDDYINT the buddy shows the new
// position; UDS_ALIGNRIGHT places the arrows over the buddy's right edge; UDS_AUTOBUDDY takes
// the control before it in the template as buddy.
#pragma once

#include "platform/win/CWnd.h"

class CSpinButtonCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    CWnd* SetBuddy(CWnd* buddy);  // returns the previous buddy
    CWnd* GetBuddy() const;
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    void GetRange32(int& lower, int& upper) const;
    int SetPos(int pos);  // returns the previous position; clamped to the range
    int GetPos() const;
    int SetPos32(int pos) { return SetPos(pos); }
    int GetPos32() const { return GetPos(); }
};
