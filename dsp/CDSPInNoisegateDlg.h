// The editor of the noise gate of an input (dialog 3300). The window places it and calls its entry
// points; its controls come with the block editors.
#pragma once

#include "dsp/CDSPBlockDlg.h"

class CDSPInNoisegateDlg : public CDSPBlockDlg {
public:
    CDSPInNoisegateDlg() : CDSPBlockDlg(3300, 14400) {}

    // Its indicators from the last device status.
    void RefreshStatus();
};
