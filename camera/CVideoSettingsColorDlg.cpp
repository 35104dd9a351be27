/*
 * Keeps four white-balance panels stacked on one spot with one of them visible. Each panel has its
 * own mode list, so a choice in any list goes through onWbMode, which records it in m_nWbMode,
 * copies it to all four lists and swaps the panel.
 */
#include "camera/CVideoSettingsColorDlg.h"

#include "controls/CColorComboBox.h"

namespace {

const UINT kModeLists[4] = {IDC_VS_WB_MODE_AUTO, IDC_VS_WB_MODE_MANUAL, IDC_VS_WB_MODE_ONEPUSH,
                            IDC_VS_WB_MODE_VAR};

}  // namespace

CVideoSettingsColorDlg::CVideoSettingsColorDlg(CWnd* parent)
    : CVideoSettingsPage(kPicturePages[0], parent) {}

BOOL CVideoSettingsColorDlg::OnInitDialog() {
    CVideoSettingsPage::OnInitDialog();
    // The offset is how far a panel must move to land on the stack. Auto is not moved: the others
    // are brought to it.
    const CPoint manual = StackOffset(kManual);
    MoveManualPanel(manual.x, manual.y);
    const CPoint onePush = StackOffset(kOnePush);
    MoveOnePushPanel(onePush.x, onePush.y);
    const CPoint var = StackOffset(kVar);
    MoveVarPanel(var.x, var.y);
    m_nWbMode = kAuto;
    ShowAutoPanel(SW_SHOW);
    ShowManualPanel(SW_HIDE);
    ShowOnePushPanel(SW_HIDE);
    ShowVarPanel(SW_HIDE);
    return TRUE;
}

BOOL CVideoSettingsColorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        switch (LOWORD(wParam)) {
            case IDC_VS_WB_MODE_AUTO:
                OnSelchangeWbModeAuto();
                return TRUE;
            case IDC_VS_WB_MODE_MANUAL:
                OnSelchangeWbModeManual();
                return TRUE;
            case IDC_VS_WB_MODE_ONEPUSH:
                OnSelchangeWbModeOnePush();
                return TRUE;
            case IDC_VS_WB_MODE_VAR:
                OnSelchangeWbModeVar();
                return TRUE;
            default:
                break;
        }
    }
    return CVideoSettingsPage::OnCommand(wParam, lParam);
}

void CVideoSettingsColorDlg::onWbMode(UINT list) {
    const int sel = Control<CColorComboBox>(list)->GetCurSel();
    // A negative index means the list has no selection. Choosing the current mode again changes
    // nothing.
    if (sel == m_nWbMode || sel < 0) return;
    m_nWbMode = sel;
    // The panel about to appear brings its own list, which must already show the new mode.
    // Selecting by code raises no CBN_SELCHANGE, so this does not re-enter.
    for (UINT id : kModeLists) Control<CColorComboBox>(id)->SetCurSel(sel);
    ShowWbPanel(sel);
}

void CVideoSettingsColorDlg::ShowWbPanel(int mode) {
    if (mode < kAuto || mode > kVar) return;
    for (int panel = kAuto; panel <= kVar; ++panel)
        ShowPanel(panel, panel == mode ? SW_SHOW : SW_HIDE);
}
