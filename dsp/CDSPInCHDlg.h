// The strip of one input channel (dialog 3100).
#pragma once

#include "dsp/CDSPChannelStripDlg.h"

class CDSPInCHDlg : public CDSPChannelStripDlg {
public:
    CDSPInCHDlg();
};
