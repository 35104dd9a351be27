// Which page the DSP editor shows and which channel is selected on each channel page. Reset at
// every opening of the editor; read by the strips to decide how their curve toggles look.
#pragma once

enum DspPageId : int { DSP_PAGE_INPUT = 0, DSP_PAGE_OUTPUT = 1, DSP_PAGE_MATRIX = 2 };

extern int DspPage;
// The input (0..7) whose editors the input page shows, and the output of the output page.
extern int SelectedInput;
extern int SelectedOutput;
