/*
 * Configures the shared EQ editor for outputs: the table supplies its ids and the functions that
 * read, set and copy the switches to linked outputs.
 */
#include "dsp/CDSPOutEQDlg.h"

#include "model/DspEqSwitches.h"

namespace {

const DspEqTraits kOutputEq = {
    .templateId = 4300,
    .background = 15700,
    .faderChannel = 15749,
    .input = false,
    .getBandOn = GetOutputBandOn,
    .setBandOn = SetOutputBandOn,
    .copyBandOn = CopyOutputBandOnToGroup,
    .getEqOn = GetOutputEqOn,
    .setEqOn = SetOutputEqOn,
    .copyEqOn = CopyOutputEqOnToGroup,
};

}  // namespace

CDSPOutEQDlg::CDSPOutEQDlg() : CDSPEQDlg(kOutputEq) {}
