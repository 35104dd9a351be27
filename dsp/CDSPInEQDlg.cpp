#include "dsp/CDSPInEQDlg.h"

#include "model/DSPAudioData.h"
#include "model/DspEqSwitches.h"

namespace {

const DspEqSpec kInputEq = {
    .templateId = 3600,
    .background = 14700,
    .faderChannel = 14749,
    .curveKind = 0,
    .linkGroups = InputLinkGroups,
    .filter = [](CDSPAudioData& m, int n, int band) -> CFilter* {
        CDSPAudioInData* in = m.GetIn(n);
        return in ? in->GetFilter(band) : nullptr;
    },
    .getBandOn = GetInputBandOn,
    .setBandOn = SetInputBandOn,
    .copyBandOn = CopyInputBandOnToGroup,
    .getEqOn = GetInputEqOn,
    .setEqOn = SetInputEqOn,
    .copyEqOn = CopyInputEqOnToGroup,
};

}  // namespace

CDSPInEQDlg::CDSPInEQDlg() : CDSPEQDlg(kInputEq) {}
