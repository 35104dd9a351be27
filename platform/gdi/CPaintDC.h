// The DC of a window's paint step: made by OnPaint, draws on the window. Made outside the
// paint step it draws nothing and asks the window for a repaint instead.
#pragma once

#include "platform/gdi/CDC.h"

class CWnd;

struct PAINTSTRUCT {
    HDC hdc = nullptr;
    BOOL fErase = TRUE;
    RECT rcPaint{};
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps;

protected:
    CWnd* m_pWnd;
};
