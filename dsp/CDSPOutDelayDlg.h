// The editor of the delay of an output (dialog 4100). The window places it and calls its entry
// points; its controls come with the block editors.
#pragma once

#include "dsp/CDSPBlockDlg.h"

class CDSPOutDelayDlg : public CDSPBlockDlg {
public:
    CDSPOutDelayDlg() : CDSPBlockDlg(4100, 15500) {}
};
