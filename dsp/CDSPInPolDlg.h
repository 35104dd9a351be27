// The editor of the polarity of an input (dialog 3500, background 14600).
#pragma once

#include "dsp/CDSPPolDlg.h"

class CDSPInPolDlg : public CDSPPolDlg {
public:
    static constexpr UINT IDD = 3500;
    CDSPInPolDlg() : CDSPPolDlg({IDD, 14600, {14601, 14602, 14603, 14604, 14605, 14606}, true}) {}
};
