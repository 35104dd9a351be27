// A progress bar. SetPos, GetPos and OffsetPos may be called from any thread: the position is
// stored atomically and the bar repaints on the user-interface thread (a worker never touches
// the widget). The window must exist before a worker starts using it. The other calls belong
// to the user-interface thread.
#pragma once

#include "platform/win/CWnd.h"

class CProgressCtrl : public CWnd {
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    int SetPos(int pos);  // any thread; returns the previous position
    int GetPos() const;   // any thread
    int OffsetPos(int delta);
    int SetStep(int step);
    int StepIt();
};
