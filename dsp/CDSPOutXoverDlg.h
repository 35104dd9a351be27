// The editor of the crossover of an output (dialog 4500). The window places it and calls its entry
// points; its controls come with the block editors.
#pragma once

#include "dsp/CDSPBlockDlg.h"

class CDSPOutXoverDlg : public CDSPBlockDlg {
public:
    CDSPOutXoverDlg() : CDSPBlockDlg(4500, 15800) {}

    // Reloads the controls of point 7 (high-pass) or 8 (low-pass) after a drag on the
    // display.
    void ReloadAfterDrag(int point);
};
