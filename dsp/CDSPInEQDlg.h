// The editor of the seven EQ bands of the selected input (dialog 3600).
#pragma once

#include "dsp/CDSPEQDlg.h"

class CDSPInEQDlg : public CDSPEQDlg {
public:
    CDSPInEQDlg();
};
