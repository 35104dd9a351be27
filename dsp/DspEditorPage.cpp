/*
 * Holds the editor's page and channel selection, starting at input 0.
 */
#include "dsp/DspEditorPage.h"

int DspPage = DSP_PAGE_INPUT;
int SelectedInput = 0;
int SelectedOutput = 0;
