#include "dsp/CDSPInXoverDlg.h"

#include "model/DSPAudioData.h"

namespace {

const DspXoverSpec kInputXover = {
    .templateId = 3800,
    .background = 14800,
    .highSlope = 3801,
    .lowSlope = 3802,
    .highFreq = 3803,
    .lowFreq = 3804,
    .highSpin = 3805,
    .lowSpin = 3806,
    .highFamily = 0,
    .lowFamily = 0,
    .linkGroups = InputLinkGroups,
    .filter = [](CDSPAudioData& m, int n, int index) -> CFilter* {
        CDSPAudioInData* in = m.GetIn(n);
        return in ? in->GetFilter(index) : nullptr;
    },
};

}  // namespace

CDSPInXoverDlg::CDSPInXoverDlg() : CDSPXoverDlg(kInputXover) {}
