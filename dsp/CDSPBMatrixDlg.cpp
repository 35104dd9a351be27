#include "dsp/CDSPBMatrixDlg.h"

#include "model/DSPAudioData.h"

CDSPBMatrixDlg::CDSPBMatrixDlg() : CDspChildDlg(4800, 16200) {}

BOOL CDSPBMatrixDlg::OnInitDialog() {
    CDspChildDlg::OnInitDialog();
    m_model = g_pDSPAudioData;
    m_out = m_model ? m_model->GetOut(0) : nullptr;

    m_onOff.SubclassDlgItem(IDC_ON, this);
    m_onOff.SetBitmaps(16264, 16265, 16266, 16267, 16268, 16269);

    m_fader.SubclassDlgItem(IDC_FADER, this);
    m_fader.SetBitmapChannel(16270, 16270, FALSE);
    m_fader.SetBitmapThumb(16271, 16272, FALSE);
    m_fader.SetMargin(0, 0, 0, 0);
    m_fader.SetDrawFocusRect(FALSE);
    m_fader.SetVertical(TRUE);
    m_fader.SetRange(0, kMaxGain);

    m_gainEdit.SubclassDlgItem(IDC_GAIN, this);
    m_gainSpin.SubclassDlgItem(IDC_GAIN_SPIN, this);
    m_gainSpin.SetBuddy(&m_gainEdit);
    m_gainSpin.SetRange(0, kMaxGain);
    m_gainEdit.SetStep(0.5);
    m_gainEdit.SetOffset(60.0);
    m_gainEdit.SetType(NUM_EDIT_TENTHS);
    m_gainEdit.SetLimitText(8);
    m_gainSpin.ShowWindow(SW_HIDE);  // the arrow keys in the edit step the gain
    return TRUE;
}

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
    m_on = m_onOff.GetCheck() ? 0 : 1;
    m_onOff.SetCheck(m_on);
    m_out->SetRouteOn(m_input, m_on);
}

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
