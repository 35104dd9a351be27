// The editor of the seven EQ bands of an output (dialog 4300). The window places it and calls its
// entry points; its controls come with the block editors.
#pragma once

#include "dsp/CDSPBlockDlg.h"

class CDSPOutEQDlg : public CDSPBlockDlg {
public:
    CDSPOutEQDlg() : CDSPBlockDlg(4300, 15700) {}

    // Also aims the response display at the channel.
    void LoadChannel(int channel) override;
    // Reloads the controls of band point (0..6) after a drag on the display.
    void ReloadBand(int point);
};
