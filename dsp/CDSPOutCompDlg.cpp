#include "dsp/CDSPOutCompDlg.h"

void CDSPOutCompDlg::RefreshStatus() {
    NoteCall("status", 0);
}
