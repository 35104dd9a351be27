// The editor of the automatic gain control of an input (dialog 3900). The window places it and
// calls its entry points; its controls come with the block editors.
#pragma once

#include "dsp/CDSPBlockDlg.h"

class CDSPInAGCDlg : public CDSPBlockDlg {
public:
    CDSPInAGCDlg() : CDSPBlockDlg(3900, 14900) {}

    // Its indicators from the last device status.
    void RefreshStatus();
};
