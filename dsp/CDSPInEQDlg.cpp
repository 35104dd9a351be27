#include "dsp/CDSPInEQDlg.h"

#include "dsp/DspDisplayCalls.h"

void CDSPInEQDlg::LoadChannel(int channel) {
    CDSPBlockDlg::LoadChannel(channel);
    ShowInputOnDisplay(channel);
}

void CDSPInEQDlg::ReloadBand(int point) {
    NoteCall("band", point);
}
