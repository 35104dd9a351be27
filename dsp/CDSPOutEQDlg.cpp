#include "dsp/CDSPOutEQDlg.h"

#include "model/DSPAudioData.h"
#include "model/DspEqSwitches.h"

namespace {

const DspEqSpec kOutputEq = {
    .templateId = 4300,
    .background = 15700,
    .faderChannel = 15749,
    .curveKind = 2,
    .linkGroups = OutputLinkGroups,
    .filter = [](CDSPAudioData& m, int n, int band) -> CFilter* {
        CDSPAudioOutData* out = m.GetOut(n);
        return out ? out->GetFilter(band) : nullptr;
    },
    .getBandOn = GetOutputBandOn,
    .setBandOn = SetOutputBandOn,
    .copyBandOn = CopyOutputBandOnToGroup,
    .getEqOn = GetOutputEqOn,
    .setEqOn = SetOutputEqOn,
    .copyEqOn = CopyOutputEqOnToGroup,
};

}  // namespace

CDSPOutEQDlg::CDSPOutEQDlg() : CDSPEQDlg(kOutputEq) {}
