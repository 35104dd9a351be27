// State of the DSP editor shared by the window, its strips, its editors and the response
// display. It outlives the window: the curve overlays chosen in one opening are still drawn in
// the next.
#pragma once

#include <array>

#include "model/DspChannelRecords.h"

class CDrawCurve;

// 1 = that channel's curve is overlaid on the response display (the strips' curve toggles).
// Zero at program start.
extern std::array<int, kDspInputCount> InputCurveShown;
extern std::array<int, kDspOutputCount> OutputCurveShown;

// The open editor's response display; set by the editor window when it initialises and null
// while no editor is open.
extern CDrawCurve* g_pDrawCurve;
