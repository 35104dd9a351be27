// The lock settings (dialog 2900, "锁定"): sixteen check boxes, one per lock item
// (MeetingBlock bytes 114..129, named by LockItemNames), and the change of the lock password
// (bytes 136..141). "锁定" stores the boxes and ends with IDOK; "取消", Escape and the close
// box end with IDCANCEL and store nothing, though a password changed with "修改" stays
// changed. The change-sender sends items and password to the device (block 26).
#pragma once

#include "controls/CEnglishEdit.h"
#include "model/Globals.h"
#include "platform/win/CDialogEx.h"
#include "res/zq4760/MeetMediaIds.h"

class Meet_Main_Lock_Dlg : public CDialogEx {
public:
    enum { IDD = IDD_MEET_LOCK };

    explicit Meet_Main_Lock_Dlg(CWnd* parent = nullptr);
    ~Meet_Main_Lock_Dlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Enter where no button takes it ends nothing: only "锁定" stores and ends with IDOK.
    void OnOK() override;

    void OnSelectAll();       // 2931: every box ticked, nothing stored yet
    void OnApply();           // 2932: the boxes into the block, IDOK
    void OnChangePassword();  // 2938

    CEnglishEdit& NewPasswordEdit() { return m_newPassword; }
    CEnglishEdit& ConfirmEdit() { return m_confirm; }

private:
    void restartPasswordEntry();

    CEnglishEdit m_newPassword;
    CEnglishEdit m_confirm;
};
