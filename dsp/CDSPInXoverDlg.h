// The editor of the high-pass and low-pass of an input (dialog 3800). The window places it and
// calls its entry points; its controls come with the block editors.
#pragma once

#include "dsp/CDSPBlockDlg.h"

class CDSPInXoverDlg : public CDSPBlockDlg {
public:
    CDSPInXoverDlg() : CDSPBlockDlg(3800, 14800) {}

    // Reloads the controls of point 7 (high-pass) or 8 (low-pass) after a drag on the
    // display.
    void ReloadAfterDrag(int point);
};
