// A label in a chosen colour on a transparent background. When its text changes, the parent
// repaints the area under it first, so no trace of the old text stays on the skin.
#pragma once

#include "controls/CCustomerDrawStatic.h"

// The same label as CCustomerDrawStatic, white by default, repainting under a text change.
class CStaticTrans : public CCustomerDrawStatic {
public:
    CStaticTrans();
    ~CStaticTrans() override;

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
};
