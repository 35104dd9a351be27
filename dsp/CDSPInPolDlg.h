// The editor of the polarity of an input (dialog 3500). The window places it and calls its entry
// points; its controls come with the block editors.
#pragma once

#include "dsp/CDSPBlockDlg.h"

class CDSPInPolDlg : public CDSPBlockDlg {
public:
    CDSPInPolDlg() : CDSPBlockDlg(3500, 14600) {}
};
