// The editor of the seven EQ bands of an input (dialog 3600). The window places it and calls its
// entry points; its controls come with the block editors.
#pragma once

#include "dsp/CDSPBlockDlg.h"

class CDSPInEQDlg : public CDSPBlockDlg {
public:
    CDSPInEQDlg() : CDSPBlockDlg(3600, 14700) {}

    // Also aims the response display at the channel.
    void LoadChannel(int channel) override;
    // Reloads the controls of band point (0..6) after a drag on the display.
    void ReloadBand(int point);
};
