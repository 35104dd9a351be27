#include "dsp/CDSPOutEQDlg.h"

#include "dsp/DspDisplayCalls.h"

void CDSPOutEQDlg::LoadChannel(int channel) {
    CDSPBlockDlg::LoadChannel(channel);
    ShowOutputOnDisplay(channel);
}

void CDSPOutEQDlg::ReloadBand(int point) {
    NoteCall("band", point);
}
