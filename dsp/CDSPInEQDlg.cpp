/*
 * Binds the shared EQ editor to the inputs: ids, the input flag and the functions that read, write
 * and copy the band and EQ switches.
 */
#include "dsp/CDSPInEQDlg.h"

#include "model/DspEqSwitches.h"

namespace {

const DspEqTraits kInputEq = {
    .templateId = 3600,
    .background = 14700,
    .faderChannel = 14749,
    .input = true,
    .getBandOn = GetInputBandOn,
    .setBandOn = SetInputBandOn,
    .copyBandOn = CopyInputBandOnToGroup,
    .getEqOn = GetInputEqOn,
    .setEqOn = SetInputEqOn,
    .copyEqOn = CopyInputEqOnToGroup,
};

}  // namespace

CDSPInEQDlg::CDSPInEQDlg() : CDSPEQDlg(kInputEq) {}
