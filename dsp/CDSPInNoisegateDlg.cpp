#include "dsp/CDSPInNoisegateDlg.h"

void CDSPInNoisegateDlg::RefreshStatus() {
    NoteCall("status", 0);
}
