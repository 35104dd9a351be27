// A label in a chosen colour on a transparent background. When its text changes, the parent
// repaints the area under it first, so no trace of the old text stays on the skin.
#pragma once

#include "platform/gdi/CBrush.h"
#include "platform/win/CStatic.h"

class CStaticTrans : public CStatic {
public:
    CStaticTrans();
    ~CStaticTrans() override;

    void SetTextColor(COLORREF colour);  // then RedrawParentArea
    // The parent invalidates, without erasing, the control's rectangle grown by one pixel.
    void RedrawParentArea();

    HBRUSH CtlColor(CDC* dc, UINT ctlColor) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    COLORREF m_textColour = 0xFFFFFF;
    CBrush m_hollow;
};
