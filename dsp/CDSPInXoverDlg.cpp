#include "dsp/CDSPInXoverDlg.h"

void CDSPInXoverDlg::ReloadAfterDrag(int point) {
    NoteCall("drag", point);
}
