// The editor of the polarity of an output (dialog 4200, background 15600).
#pragma once

#include "dsp/CDSPPolDlg.h"

class CDSPOutPolDlg : public CDSPPolDlg {
public:
    static constexpr UINT IDD = 4200;
    CDSPOutPolDlg() : CDSPPolDlg({IDD, 15600, {15601, 15602, 15603, 15604, 15605, 15606}, false}) {}
};
