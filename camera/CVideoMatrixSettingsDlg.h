// CVideoMatrixSettingsDlg: the camera window's video matrix panel (dialog 1300 over bitmap
// 10300). It shows which video input feeds output pair A (outputs 0 and 1, the row of column
// 0) and pair B (outputs 2 and 3, column 2) of its current MIC; a cell click sets or clears a
// route in memory, save writes the MIC's configuration to the camera database and delete
// clears its saved flag. The cells of columns 1 and 3 are never shown; their check states
// follow outputs 1 and 3.
//
// The panel edits the MIC it shows: the camera window's MIC selector and a test on the camera
// test panel both make their MIC the current one, and a save writes the switches of the saved
// MIC's own record. Enter and Escape only move the focus to the panel. User-interface thread
// only.
#pragma once

#include "controls/CColorComboBox.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CStaticTrans.h"
#include "controls/CXPButton.h"
#include "model/MicTables.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CDialogEx.h"
#include "res/zq4760/CameraTestMatrixIds.h"

class CAudioData;

class CVideoMatrixSettingsDlg : public CDialogEx {
public:
    enum { IDD = IDD_VIDEO_MATRIX };
    static constexpr int kInputs = 8;
    static constexpr int kColumns = 4;

    // The producer is the application's; not owned.
    explicit CVideoMatrixSettingsDlg(CAudioData* producer);
    ~CVideoMatrixSettingsDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnDestroy() override;

    // A click in row A (outputs 0 and 1; row 0) or row B (outputs 2 and 3; row 1) on input
    // 1..8: the route of the current MIC is set to that input, or cleared when it was set.
    void OnMatrixCell(int row, int input);
    // Button 1353: the MIC of CurrentMicSelection saved with its own switches.
    void OnSaveMicConfig();
    // Button 1354: the saved flag of that MIC cleared; the cells go off.
    void OnDeleteMicConfig();
    // WM_SHOW_MIC_MATRIX from the camera test panel: wParam the MIC id, lParam its record
    // (one of the producer's); the MIC becomes current and its four outputs are shown.
    LRESULT OnShowMicMatrix(WPARAM wParam, LPARAM lParam);
    // The camera window's MIC selector: MIC index 0..95 becomes current, then RefreshMatrix.
    void SetCurrentMic(int index);
    // The current MIC's outputs when it is saved, else every cell off.
    void RefreshMatrix();

    int GetCurrentMic() const { return m_current; }
    // The cell of input 1..8 and column 0..3.
    CXPButton& Cell(int input, int column) { return m_cells[input - 1][column]; }

private:
    // Column k (0..3): the cell of input n checked, every other input's unchecked. Select
    // also makes n output k of the current MIC (and its record's switch); Show stores nothing.
    void SelectColumn(int k, int n);
    void ShowColumn(int k, int n);
    // Every cell checked exactly where output k of MIC index equals its input.
    void ShowMicMatrix(int index);
    void clearCells();

    CAudioData* m_producer;
    int m_current = 0;
    CBitmap m_background;
    CFont m_captionFont;
    CFont m_labelFont;
    CXPButton m_cells[kInputs][kColumns];
    CXPButton m_save;
    CXPButton m_delete;
    CNumEdit m_fields[3];
    CNumSpin m_spins[3];
    CColorComboBox m_combo;
    CStaticTrans m_caption;
    CStaticTrans m_labels[IDC_MATRIX_LABEL_LAST - IDC_MATRIX_LABEL_FIRST + 1];
};
