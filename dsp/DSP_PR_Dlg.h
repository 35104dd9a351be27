// DSP_PR_Dlg: the DSP program manager (dialog 1500, "程序"), run modally over the DSP editor
// from its button 4769. The grid lists the device's 30 programs by name; Execute saves the
// live settings on the device as the selected program (the name typed in its cell goes with
// it) or recalls that program, Delete deletes it, Confirm starts one of the four program-file
// actions. The dialog changes only ProgramStore, ProgramInfo and the selected program number;
// every frame and file is the conference window's work (g_pDspConferenceWindow).
#pragma once

#include "controls/CComboGridCtrl.h"
#include "platform/win/CDialogEx.h"
#include "res/zq4760/DspProgramIds.h"

class DSP_PR_Dlg : public CDialogEx {
public:
    enum { IDD = IDD_DSP_PROGRAMS };
    static constexpr int kNameColumn = 2;

    explicit DSP_PR_Dlg(CWnd* parent = nullptr);
    ~DSP_PR_Dlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    // The grid's look and behaviour, every cell cleared; row 1 selected.
    void SetupGrid();
    // The names of programs 1..30 into the name column.
    void FillNames();
    // Headings, row labels, kinds and the caption.
    void FillLabels();
    // The controls follow the selected program and the radios (ArrangeProgramManager).
    void UpdateControls();

    // A row of the grid was selected or its name edited.
    void OnGridNotify(int row);
    void OnSaveMode();
    void OnRecallMode();
    // Saves the live settings as the selected program or recalls it, then closes; refused
    // while the link is closed or (save) the name is empty.
    void OnExecute();
    // Deletes the selected program on the device and clears its name and the current name.
    void OnDelete();
    // The chosen program-file action, then closes.
    void OnConfirm();

    CComboGridCtrl& Grid() { return m_grid; }
    int SelectedIndex() const { return m_selected; }
    int ExecuteMode() const { return m_mode; }
    int PcFileAction() const { return m_pcAction; }

private:
    CComboGridCtrl m_grid;
    int m_selected = 0;  // 0..29 for programs 1..30; negative: none
    int m_mode = 0;      // ProgramExecuteMode
    int m_pcAction = 0;  // 0 save one, 1 load one, 2 read all from the device, 3 send all
};
