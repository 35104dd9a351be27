#include "dsp/CDSPOutXoverDlg.h"

void CDSPOutXoverDlg::ReloadAfterDrag(int point) {
    NoteCall("drag", point);
}
