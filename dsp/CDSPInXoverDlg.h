// The editor of the high-pass and low-pass of the selected input (dialog 3800): slope and
// frequency per side; an input's filters keep the family they hold.
#pragma once

#include "dsp/CDSPXoverDlg.h"

class CDSPInXoverDlg : public CDSPXoverDlg {
public:
    CDSPInXoverDlg();
};
