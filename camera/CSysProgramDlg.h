// CSysProgramDlg: the camera program manager (dialog 3000, "程序"), run modally from the camera
// window's program button. Device programs: the 30 camera program names; after a name edit
// "保存" has the camera window send that program to the device (WM_SAVE_PROGRAM_TO_DEVICE with
// the edited row), "调用" posts the clicked program's number (WM_RECALL_PROGRAM). PC programs:
// MicConfigTable saved to or loaded from a ".diaVM" file; the all-program actions post their
// messages and keep nothing. Every message goes to the window given at construction.
#pragma once

#include "controls/CEnglishEdit.h"
#include "controls/CListCtrlEx.h"
#include "platform/gdi/CFont.h"
#include "platform/sys/Archive.h"
#include "platform/win/CButton.h"
#include "platform/win/CDialogEx.h"
#include "platform/win/CImageList.h"
#include "res/zq4760/SysProgramIds.h"

// 1 save to the device, 0 recall from it; 1 at every opening.
extern int DeviceProgramMode;
// The row (0..29) whose name was edited last in this opening, -1 none.
extern int DeviceProgramRow;

class CSysProgramDlg : public CDialogEx {
public:
    enum { IDD = IDD_SYS_PROGRAM };

    // `cameraWindow` receives the posted messages; the dialog itself has no parent.
    explicit CSysProgramDlg(HWND cameraWindow, CWnd* parent = nullptr);
    ~CSysProgramDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    void FillList();
    void SetupColumns();
    void OnDeviceSaveMode();
    void OnDeviceRecallMode();
    void OnDeviceAction();
    void OnDelete() {}
    void OnPcMode(int mode);
    void OnConfirm();
    void OnListClick();
    // The name column's in-place edit (CListCtrlEx callbacks). Every end of an edit is an
    // acceptance; the name is taken only in save mode with the HID link open.
    static int BeginNameEdit(CWnd** editor, int item, int subItem, CString& text, DWORD data,
                             CListCtrlEx* list, BOOL flag);
    static int EndNameEdit(CWnd** editor, int item, int subItem, CString& text, DWORD data,
                           CListCtrlEx* list, BOOL flag);
    // MicConfigTable to or from a ".diaVM" archive (a load commits only a whole program).
    BOOL SerializeTable(CArchive& ar);
    // The file of all programs: nothing is stored in it or read from it.
    BOOL SerializeLibrary(CArchive&) { return TRUE; }

    CListCtrlEx& List() { return m_list; }
    CEnglishEdit& NameEdit() { return m_nameEdit; }

    int SelectedRow = -1;   // row of the last click in the list
    int PcProgramMode = 0;  // 0 save one, 1 load one, 2 save all, 3 load all

private:
    void post(UINT msg, WPARAM wParam);
    // A file dialog for `filter`; the chosen path after the path rule, empty when cancelled.
    CString choosePath(BOOL open, const char* filter, const char* extension);

    HWND m_cameraWindow;
    CListCtrlEx m_list;
    CEnglishEdit m_nameEdit;
    CButton m_deviceGroup;
    CButton m_pcGroup;
    CButton m_buttons[9];  // 5002, 5003, 5005, 5006, 5008..5012
    CFont m_listFont;
    CImageList m_rowImages;  // 1 x 20: sets the rows' height
};
