// The editor of the delay of an output (dialog 4100, background 15500).
#pragma once

#include "dsp/CDSPDelayDlg.h"

class CDSPOutDelayDlg : public CDSPDelayDlg {
public:
    static constexpr UINT IDD = 4100;
    CDSPOutDelayDlg()
        : CDSPDelayDlg({IDD, 15500, {15504, 15505, 15506, 15501, 15502, 15503}, false}) {}
};
