/*
 * Forwards requests to the display through g_pDrawCurve, tested on each call; both show functions
 * set the curve kind first, then select the channel.
 */
#include "dsp/DspDisplayCalls.h"

#include "dsp/DrawCurve.h"
#include "dsp/DspEditorGlobals.h"

void RefreshDspDisplay(int point) {
    if (g_pDrawCurve) g_pDrawCurve->Refresh(point);
}

void ShowInputOnDisplay(int input) {
    if (!g_pDrawCurve) return;
    g_pDrawCurve->SetKind(CDrawCurve::InputCurves);
    g_pDrawCurve->SelectInput(input);
}

void ShowOutputOnDisplay(int output) {
    if (!g_pDrawCurve) return;
    g_pDrawCurve->SetKind(CDrawCurve::OutputCurves);
    g_pDrawCurve->SelectOutput(output);
}
