// The editor of the delay of an input (dialog 3400). The window places it and calls its entry
// points; its controls come with the block editors.
#pragma once

#include "dsp/CDSPBlockDlg.h"

class CDSPInDelayDlg : public CDSPBlockDlg {
public:
    CDSPInDelayDlg() : CDSPBlockDlg(3400, 14500) {}
};
