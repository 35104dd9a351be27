#include "dsp/DspDisplayCalls.h"

#include "dsp/DspEditorGlobals.h"

// The display itself is built separately; until it joins the editor these calls have nowhere
// to go.
void RefreshDspDisplay(int) {}
void ShowInputOnDisplay(int) {}
void ShowOutputOnDisplay(int) {}
