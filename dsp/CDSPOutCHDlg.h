// The strip of one output channel (dialog 4000). Outputs have no lock.
#pragma once

#include "dsp/CDSPChannelStripDlg.h"

class CDSPOutCHDlg : public CDSPChannelStripDlg {
public:
    CDSPOutCHDlg();
};
