/*
 * Fills the program list, selects the entry that matches ProgramInfo byte 0, and writes a new
 * choice back at once. OnCommand passes on only real selection changes. OnSelChange stores the
 * byte first and then asks the conference window, if there is one, to send the block.
 */
#include "dsp/CDsp_Sys_Dlg.h"

#include "dsp/ProgramDialogRules.h"
#include "frame/DeviceFrame.h"
#include "link/DspEditorLink.h"
#include "model/Globals.h"
#include "model/ProgramStore.h"
#include "platform/win/CDataExchange.h"

namespace {

constexpr int kProgramInfoBlock = 8;

}  // namespace

CDsp_Sys_Dlg::CDsp_Sys_Dlg(CWnd* parent) : CDialogEx(IDD, parent) {}

CDsp_Sys_Dlg::~CDsp_Sys_Dlg() = default;

void CDsp_Sys_Dlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    // Binds m_choices to the list control; until this has run, the member has no window.
    DDX_Control(dx, IDC_DSP_SYS_PROGRAM, m_choices);
}

BOOL CDsp_Sys_Dlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // Any LanguageFlag other than 1 selects the Chinese texts.
    const int language = LanguageFlag == 1 ? 1 : 0;
    SetDlgItemText(IDC_DSP_SYS_LABEL, language ? "Setting" : "设置");
    m_choices.ResetContent();
    for (int item = 0; item < kSelectorItemCount; ++item)
        m_choices.AddString(SelectorItemText(item, language));
    SetWindowText(language ? "System" : "系统");
    m_choices.SetCurSel(SelectorItemFromProgramInfo(GetProgramInfoByte(0)));
    return TRUE;
}

BOOL CDsp_Sys_Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_DSP_SYS_PROGRAM && HIWORD(wParam) == CBN_SELCHANGE) {
        OnSelChange();
        return TRUE;
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

void CDsp_Sys_Dlg::OnSelChange() {
    const int item = m_choices.GetCurSel();
    if (item < 0 || item >= kSelectorItemCount) return;
    // The stored byte counts from 1: item 0 is written as 1 and item 5 as 6. It must be stored
    // before the send below, which passes no program number.
    SetProgramInfoByte(0, static_cast<BYTE>(item + 1));
    // Sends nothing while the link is closed; the choice stays in ProgramInfo.
    if (IDspConferenceWindow* window = g_pDspConferenceWindow)
        window->SendCommand(CMD_WRITE, kProgramInfoBlock, 0);
}
