// The editor of the polarity of an output (dialog 4200). The window places it and calls its entry
// points; its controls come with the block editors.
#pragma once

#include "dsp/CDSPBlockDlg.h"

class CDSPOutPolDlg : public CDSPBlockDlg {
public:
    CDSPOutPolDlg() : CDSPBlockDlg(4200, 15600) {}
};
