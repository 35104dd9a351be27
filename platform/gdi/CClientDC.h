// A window's own DC. During that window's paint step it draws on the window like the paint
// DC. Outside it, "draw now" becomes "repaint soon": the DC draws nothing and the window is
// invalidated, so its paint handler draws the new state. CWnd::GetDC returns one of these.
#pragma once

#include "platform/gdi/CDC.h"

class CWnd;

class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC() override;

protected:
    CWnd* m_pWnd;
};

// The same for the whole window; the layer's windows have no non-client area of their own.
class CWindowDC : public CClientDC {
public:
    explicit CWindowDC(CWnd* wnd) : CClientDC(wnd) {}
};
