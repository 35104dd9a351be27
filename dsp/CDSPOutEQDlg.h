// The editor of the seven EQ bands of the selected output (dialog 4300, control ids those of
// the input editor + 700).
#pragma once

#include "dsp/CDSPEQDlg.h"

class CDSPOutEQDlg : public CDSPEQDlg {
public:
    CDSPOutEQDlg();
};
