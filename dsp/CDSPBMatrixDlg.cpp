/*
 * Keeps the edit, the fader and the model's crosspoint gain in step for one cell. OnCommand and
 * WindowProc pick the control that changed, its code goes to the other control and then through
 * setGain into the model, and Refresh carries the model's values the other way. SetCell has to
 * follow creation, because it looks the output up in the model pointer that OnInitDialog stores.
 */
#include "dsp/CDSPBMatrixDlg.h"

#include "model/DSPAudioData.h"

CDSPBMatrixDlg::CDSPBMatrixDlg() : CDspChildDlg(4800, 16200) {}

BOOL CDSPBMatrixDlg::OnInitDialog() {
    CDspChildDlg::OnInitDialog();
    m_model = g_pDSPAudioData;
    m_out = m_model ? m_model->GetOut(0) : nullptr;

    m_onOff.SubclassDlgItem(IDC_ON, this);
    m_onOff.SetBitmaps(16264, 16265, 16266, 16267, 16268, 16269);

    SetUpFader(m_fader, IDC_FADER, 16270, 16271, 16272, kMaxGain);
    SetUpNumberField(m_gainEdit, IDC_GAIN, m_gainSpin, IDC_GAIN_SPIN, kMaxGain, 0.5, 60.0,
                     NUM_EDIT_TENTHS);
    return TRUE;
}

// Pictures run eight to an output: output 2, input 3 takes 16200 + 16 + 3 = 16219. The values
// shown stay as they were until Refresh.
void CDSPBMatrixDlg::SetCell(int output, int input) {
    m_output = output;
    m_input = input;
    m_out = m_model ? m_model->GetOut(output) : nullptr;
    SetBackground(static_cast<UINT>(16200 + 8 * output + input));
}

void CDSPBMatrixDlg::Refresh() {
    if (!m_out) return;
    m_on = m_out->GetRouteOn(m_input);
    m_gain = m_out->GetCrosspointGain(m_input);
    m_onOff.SetCheck(m_on);
    m_gainSpin.SetPos(m_gain);
    m_fader.SetPosInverted(m_gain);
}

void CDSPBMatrixDlg::OnOnOff() {
    if (!m_out) return;
    // The flip is of the route the model holds, whatever the button showed.
    m_on = m_out->GetRouteOn(m_input) ? 0 : 1;
    m_onOff.SetCheck(m_on);
    m_out->SetRouteOn(m_input, m_on);
}

// Without an output channel the code is still kept in m_gain, but nothing is stored in the model.
void CDSPBMatrixDlg::setGain(int code) {
    m_gain = code;
    if (m_out) m_out->SetCrosspointGain(m_input, code);
}

void CDSPBMatrixDlg::OnGainEdit() {
    const int code = m_gainSpin.GetPos();
    m_fader.SetPosInverted(code);
    setGain(code);
}

void CDSPBMatrixDlg::OnFader() {
    const int code = m_fader.GetPosInverted();
    m_gainSpin.SetPos(code);
    setGain(code);
}

BOOL CDSPBMatrixDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_ON && code == BN_CLICKED) {
        OnOnOff();
        return TRUE;
    }
    // Standard edit notifications such as EN_CHANGE have a non-zero code and go on to the base
    // class.
    if ((id == IDC_GAIN || id == IDC_GAIN_SPIN) && code == 0) {
        OnGainEdit();
        return TRUE;
    }
    return CDspChildDlg::OnCommand(wParam, lParam);
}

LRESULT CDSPBMatrixDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The fader's messages, whatever control sent them.
    if (msg == WM_SLIDER_MOVING || msg == WM_SLIDER_MOVED) {
        OnFader();
        return 1;
    }
    return CDspChildDlg::WindowProc(msg, wParam, lParam);
}
