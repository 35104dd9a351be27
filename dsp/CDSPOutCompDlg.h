// The editor of the compressor of an output (dialog 4600). The window places it and calls its entry
// points; its controls come with the block editors.
#pragma once

#include "dsp/CDSPBlockDlg.h"

class CDSPOutCompDlg : public CDSPBlockDlg {
public:
    CDSPOutCompDlg() : CDSPBlockDlg(4600, 15900) {}

    // Its indicators from the last device status.
    void RefreshStatus();
};
