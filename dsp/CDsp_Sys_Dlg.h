// CDsp_Sys_Dlg: the DSP program selector (dialog 150, "系统"), run modally over the DSP editor
// from its button 4768. It picks what the device runs: the current program, all mute or one of
// the 30 device programs. The choice takes effect at once (ProgramInfo byte 0, sent as the
// program-information command while the link is open); OK and Cancel only close.
#pragma once

#include "platform/win/CComboBox.h"
#include "platform/win/CDialogEx.h"
#include "res/zq4760/DspProgramIds.h"

class CDsp_Sys_Dlg : public CDialogEx {
public:
    enum { IDD = IDD_DSP_SELECTOR };

    explicit CDsp_Sys_Dlg(CWnd* parent = nullptr);
    ~CDsp_Sys_Dlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnSelChange();

    CComboBox& Choices() { return m_choices; }

private:
    CComboBox m_choices;
};
