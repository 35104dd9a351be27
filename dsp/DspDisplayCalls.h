// What the strips and editors ask of the frequency-response display. Each call does nothing
// while the editor has no display (g_pDrawCurve null).
#pragma once

// Unless a filter is current on the display, point (-1 none) becomes its selected point;
// then the response is redrawn.
void RefreshDspDisplay(int point);
// Aims the display at input `input` (input curves) or at output `output` (output curves).
void ShowInputOnDisplay(int input);
void ShowOutputOnDisplay(int output);
