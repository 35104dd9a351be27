/*
 * Takes one copy of the stored password when the dialog opens and tests each OK against it, so a
 * password that changes while the prompt is up does not count. OK, Cancel and the destructor all
 * go through forget(), which may run twice without harm.
 */
#include "app/Lock_In_PW_Dlg.h"

#include "app/LockRules.h"
#include "model/MeetingBlock.h"

namespace {

constexpr COLORREF kEditBack = 0xFACDB6;

}  // namespace

Lock_In_PW_Dlg::Lock_In_PW_Dlg(CWnd* parent) : CDialogEx(IDD, parent) {}

Lock_In_PW_Dlg::~Lock_In_PW_Dlg() {
    forget();
}

BOOL Lock_In_PW_Dlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_edit.SubclassDlgItem(IDC_LOCK_PASSWORD_EDIT, this);
    m_edit.SetBackgroundColor(kEditBack);
    m_edit.SetWindowText("");
    m_edit.LimitText(kLockPasswordLength);
    m_strPassword = GetMeetingFieldBytes(mb::kLockPassword, kMeetingPasswordWidth);
    SetWindowText("请输入锁定密码：");
    m_edit.SetFocus();
    // FALSE keeps the focus set above; TRUE would let the dialog manager choose the control.
    return FALSE;
}

void Lock_In_PW_Dlg::OnOK() {
    m_edit.GetWindowText(m_strInput);
    const bool right = LockPasswordMatches(m_strInput, m_strPassword);
    // Dropped before the message box, which blocks for as long as the user leaves it open.
    m_strInput = CString();
    if (!right) {
        AfxMessageBox(lockmsg::kWrongPassword);
        m_edit.SetWindowText("");
        m_edit.SetFocus();
        return;
    }
    forget();
    EndDialog(IDOK);
}

void Lock_In_PW_Dlg::OnCancel() {
    forget();
    CDialogEx::OnCancel();
}

// The texts are not kept once they are no longer needed.
void Lock_In_PW_Dlg::forget() {
    m_strPassword.clear();
    m_strInput = CString();
}
