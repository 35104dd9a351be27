/*
 * Defines the editor's shared state, zero or null until set elsewhere.
 */
#include "dsp/DspEditorGlobals.h"

std::array<int, kDspInputCount> InputCurveShown{};
std::array<int, kDspOutputCount> OutputCurveShown{};
CDrawCurve* g_pDrawCurve = nullptr;
