/*
 * Configures the shared crossover editor for outputs and adds the choice of filter family. A
 * selection change reaches OnCommand, which passes the side, High or Low, to takeFamily; the Link
 * methods do the same for linkFamily.
 */
#include "dsp/CDSPOutXoverDlg.h"

namespace {

constexpr UINT kHighFamily = 4501;
constexpr UINT kLowFamily = 4502;

const DspXoverTraits kOutputXover = {
    .templateId = 4500,
    .background = 15800,
    .highSlope = 4503,
    .lowSlope = 4504,
    .highFreq = 4505,
    .lowFreq = 4506,
    .highSpin = 4507,
    .lowSpin = 4508,
    .highFamily = kHighFamily,
    .lowFamily = kLowFamily,
    .input = false,
};

}  // namespace

CDSPOutXoverDlg::CDSPOutXoverDlg() : CDSPXoverDlg(kOutputXover) {}

void CDSPOutXoverDlg::OnHighPassFamily() {
    takeFamily(High);
}

void CDSPOutXoverDlg::OnLowPassFamily() {
    takeFamily(Low);
}

void CDSPOutXoverDlg::LinkHighPassFamily() {
    linkFamily(High);
}

void CDSPOutXoverDlg::LinkLowPassFamily() {
    linkFamily(Low);
}

BOOL CDSPOutXoverDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Other notifications from the two family lists are consumed here without action, so the base
    // class handles only the remaining controls.
    if (id == kHighFamily || id == kLowFamily) {
        if (HIWORD(wParam) == CBN_SELCHANGE) {
            if (id == kHighFamily)
                OnHighPassFamily();
            else
                OnLowPassFamily();
        }
        return TRUE;
    }
    return CDSPXoverDlg::OnCommand(wParam, lParam);
}
