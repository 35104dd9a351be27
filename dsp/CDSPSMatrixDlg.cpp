/*
 * Shows the model's routes as an 8 by 8 grid of check buttons and writes clicks back to the model.
 * OnInitDialog attaches the buttons but leaves their check states alone; those come with a call to
 * Refresh. OnCommand turns a button id into an (output, input) pair for ToggleRoute.
 */
#include "dsp/CDSPSMatrixDlg.h"

#include "dsp/CDSPMainDlg.h"
#include "dsp/DspEditorMessages.h"
#include "dsp/DspEditorPage.h"
#include "model/DSPAudioData.h"

CDSPSMatrixDlg::CDSPSMatrixDlg() : CDspChildDlg(4700, 16000) {}

BOOL CDSPSMatrixDlg::OnInitDialog() {
    CDspChildDlg::OnInitDialog();
    // Until this is set the pointer is null, and Refresh and ToggleRoute return without doing
    // anything.
    m_model = g_pDSPAudioData;
    m_gainPage.SubclassDlgItem(IDC_GAIN_PAGE, this);
    m_gainPage.SetBitmaps(16001, 16002, 16003, 16004, 16005, 16006);
    for (int k = 0; k < 64; ++k) {
        m_routes[static_cast<std::size_t>(k)].SubclassDlgItem(IDC_FIRST_ROUTE + k, this);
        m_routes[static_cast<std::size_t>(k)].SetBitmaps(16007, 16008, 16009, 16010, 16011, 16012);
    }
    return TRUE;
}

void CDSPSMatrixDlg::Refresh() {
    if (!m_model) return;
    for (int o = 0; o < 8; ++o)
        for (int i = 0; i < 8; ++i) RouteButton(o, i).SetCheck(m_model->GetOut(o)->GetRouteOn(i));
}

void CDSPSMatrixDlg::ToggleRoute(int output, int input) {
    if (!m_model || output < 0 || output > 7 || input < 0 || input > 7) return;
    // The flip is of the route the model holds, whatever the button showed.
    CDSPAudioOutData* out = m_model->GetOut(output);
    if (!out) return;
    // Reduced to exactly 0 or 1, so button and model receive the same value.
    const int on = out->GetRouteOn(input) ? 0 : 1;
    RouteButton(output, input).SetCheck(on);
    out->SetRouteOn(input, on);
}

void CDSPSMatrixDlg::OnGainPage() {
    if (CDSPMainDlg* editor = OpenDspEditor())
        editor->SendMessage(WM_DSP_SELECT_MATRIX, DSP_PAGE_MATRIX, 0);
}

BOOL CDSPSMatrixDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_GAIN_PAGE) {
            OnGainPage();
            return TRUE;
        }
        if (id >= IDC_FIRST_ROUTE && id < IDC_FIRST_ROUTE + 64) {
            // Undoes the id formula: 4721 gives k = 19, which is output 2 and input 3.
            const int k = static_cast<int>(id - IDC_FIRST_ROUTE);
            ToggleRoute(k / 8, k % 8);
            return TRUE;
        }
    }
    return CDspChildDlg::OnCommand(wParam, lParam);
}
