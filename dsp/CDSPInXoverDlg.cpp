/*
 * Configures the shared crossover editor for an input: dialog, picture and control ids, with both
 * family ids left at 0.
 */
#include "dsp/CDSPInXoverDlg.h"

namespace {

const DspXoverTraits kInputXover = {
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
    .input = true,
};

}  // namespace

CDSPInXoverDlg::CDSPInXoverDlg() : CDSPXoverDlg(kInputXover) {}
