// The editor of the delay of an input (dialog 3400, background 14500).
#pragma once

#include "dsp/CDSPDelayDlg.h"

class CDSPInDelayDlg : public CDSPDelayDlg {
public:
    static constexpr UINT IDD = 3400;
    CDSPInDelayDlg()
        : CDSPDelayDlg({IDD, 14500, {14504, 14505, 14506, 14501, 14502, 14503}, true}) {}
};
