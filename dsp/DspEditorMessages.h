// Private messages of the DSP editor window (values relative to WM_USER). The strips, the
// routing matrix and the frequency-response display send or post them to the editor window.
#pragma once

#include "platform/sys/Types.h"

// wParam 0, lParam input 0..7; sent by an input strip's select button.
constexpr UINT WM_DSP_SELECT_INPUT = WM_USER + 1;
// wParam 1, lParam output 0..7; sent by an output strip's select button.
constexpr UINT WM_DSP_SELECT_OUTPUT = WM_USER + 2;
// wParam 2; sent by the routing matrix's button.
constexpr UINT WM_DSP_SELECT_MATRIX = WM_USER + 51;
// wParam output 0..7, lParam new source 0..7; posted by an output strip's source list.
constexpr UINT WM_DSP_OUTPUT_SOURCE = WM_USER + 151;
// wParam input 0..7, lParam new source 0..7; posted by an input strip's source list.
constexpr UINT WM_DSP_INPUT_SOURCE = WM_USER + 152;
// wParam point 0..8 (0..6 EQ band, 7 high-pass, 8 low-pass), lParam curve kind 0 (inputs) or
// 2 (outputs); sent by the frequency-response display after a drag changed that point.
constexpr UINT WM_DSP_CURVE_POINT = WM_USER + 200;
