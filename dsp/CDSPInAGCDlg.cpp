#include "dsp/CDSPInAGCDlg.h"

void CDSPInAGCDlg::RefreshStatus() {
    NoteCall("status", 0);
}
