/*
 * Edits an input's noise gate and shows whether the gate passes sound. The threshold and the
 * switch go to the shown input and those linked with it, while the lamp is driven separately by
 * RefreshStatus from the device status and never from the settings.
 */
#include "dsp/CDSPInNoisegateDlg.h"

#include "dsp/DspLinkedChannels.h"
#include "link/ConferenceGlobals.h"

namespace {

constexpr int kGateOpenBits = 93;  // DeviceStatusFrame: bit ch set while the gate passes

}  // namespace

BOOL CDSPInNoisegateDlg::OnInitDialog() {
    CDSPBlockDlg::OnInitDialog();
    // -120 .. 0 dB in whole decibels.
    m_thresholdEdit.SetOneDecimal(FALSE);
    // The code counts decibels up from -120: 0 is -120 dB, 80 is -40 dB and 120 is 0 dB.
    SetUpNumberField(m_thresholdEdit, IDC_THRESHOLD, m_thresholdSpin, IDC_THRESHOLD_SPIN, 120, 1.0,
                     120.0, NUM_EDIT_SCALED_UNIT);
    m_onOff.SubclassDlgItem(IDC_ON, this);
    m_onOff.SetBitmaps(14406, 14407, 14408, 14403, 14404, 14405);
    m_state.SubclassDlgItem(IDC_STATE, this);
    m_state.SetPictures(kPassing, kBlocking);
    return TRUE;
}

CDSPAudioInData* CDSPInNoisegateDlg::input() const {
    return m_model ? m_model->GetIn(m_channel) : nullptr;
}

// The base binds the channel that input() then looks up. The lamp is not touched and waits for the
// next RefreshStatus.
void CDSPInNoisegateDlg::LoadChannel(int channel) {
    CDSPBlockDlg::LoadChannel(channel);
    CDSPAudioInData* in = input();
    if (!in) return;
    m_thresholdSpin.SetPos(in->GetGateThreshold());
    m_onOff.SetCheck(in->GetGateOn() != 0);
}

BOOL CDSPInNoisegateDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The field and its spin lead to the same handler, which reads the spin.
    if ((id == IDC_THRESHOLD || id == IDC_THRESHOLD_SPIN) && code == 0) {
        OnThreshold();
        return TRUE;
    }
    if (id == IDC_ON && code == BN_CLICKED) {
        OnOnOff();
        return TRUE;
    }
    return CDSPBlockDlg::OnCommand(wParam, lParam);
}

void CDSPInNoisegateDlg::OnThreshold() {
    if (!input()) return;
    StoreAndLinkInput(
        m_model, m_channel, m_thresholdSpin.GetPos(),
        [](CDSPAudioInData& c, int v) { c.SetGateThreshold(v); },
        [](const InputChannelRecord& r) { return r.GetGateThreshold(); });
}

void CDSPInNoisegateDlg::OnOnOff() {
    CDSPAudioInData* in = input();
    if (!in) return;
    // Toggles from the state in the model, not from the button's face, so the button is brought in
    // line with the model even if it had differed.
    const int on = in->GetGateOn() ? 0 : 1;
    m_onOff.SetCheck(on);
    StoreAndLinkInput(
        m_model, m_channel, on, [](CDSPAudioInData& c, int v) { c.SetGateOn(v); },
        [](const InputChannelRecord& r) { return r.GetGateOn(); });
}

void CDSPInNoisegateDlg::RefreshStatus() {
    NoteCall("status", 0);
    // Without a link there is no current status to show, so the lamp falls back to its idle
    // picture.
    if (ConferenceLinkType == 0) {
        ClearState();
        return;
    }
    BYTE status[kDeviceStatusSize];
    CopyDeviceStatus(status);
    // One bit per channel: for channel 2 and a byte of 4, 4 >> 2 & 1 is 1, so the lamp shows
    // passing. The mask keeps the shift within 0..7.
    m_state.Show((status[kGateOpenBits] >> (m_channel & 7)) & 1);
}

// Idle looks the same as an open gate: TRUE is the value that RefreshStatus passes for a set bit.
void CDSPInNoisegateDlg::ClearState() {
    m_state.Show(TRUE);
}
