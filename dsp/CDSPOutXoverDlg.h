// The crossover editor of the selected output (dialog 4500): alignment family, slope and
// frequency per side.
#pragma once

#include "dsp/CDSPXoverDlg.h"

class CDSPOutXoverDlg : public CDSPXoverDlg {
public:
    CDSPOutXoverDlg();

    void OnHighPassFamily();
    void OnLowPassFamily();
    void LinkHighPassFamily();
    void LinkLowPassFamily();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
