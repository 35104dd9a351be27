/*
 * Fills the check boxes from the meeting block, and writes them back only in OnApply, so closing
 * the dialog otherwise discards the ticks. The password takes a separate path: OnChangePassword
 * checks both edits and stores at once without ending the dialog. OnCommand leads to both.
 */
#include "app/Meet_Main_Lock_Dlg.h"

#include "app/LockRules.h"
#include "frame/LinkGlobals.h"
#include "model/MeetingBlock.h"
#include "platform/win/CButton.h"

namespace {

constexpr COLORREF kEditBack = 0xFACDB6;

// Item 3 has the control id IDC_LOCK_ITEM_FIRST + 3, so the box ids must be consecutive and in the
// order of the item bytes.
UINT boxOf(int item) {
    return IDC_LOCK_ITEM_FIRST + static_cast<UINT>(item);
}

}  // namespace

Meet_Main_Lock_Dlg::Meet_Main_Lock_Dlg(CWnd* parent) : CDialogEx(IDD, parent) {}

Meet_Main_Lock_Dlg::~Meet_Main_Lock_Dlg() = default;

BOOL Meet_Main_Lock_Dlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    for (int i = 0; i < kLockItemCount; ++i) {
        SetDlgItemText(static_cast<int>(boxOf(i)), LockItemNames[i]);
        // Any non-zero byte shows as ticked, while OnApply writes back exactly 0 or 1.
        CheckDlgButton(static_cast<int>(boxOf(i)),
                       GetMeetingByte(mb::kLockItems + i) ? BST_CHECKED : BST_UNCHECKED);
    }
    const std::pair<CEnglishEdit*, UINT> edits[] = {{&m_newPassword, IDC_LOCK_NEW_EDIT},
                                                    {&m_confirm, IDC_LOCK_CONFIRM_EDIT}};
    for (const auto& [edit, id] : edits) {
        edit->SubclassDlgItem(id, this);
        edit->SetBackgroundColor(kEditBack);
        edit->SetWindowText("");
        // This caps the entry only from above; a shorter text can still be typed and is left to
        // CheckNewLockPassword.
        edit->LimitText(kLockPasswordLength);
    }
    SetWindowText("锁定");
    return TRUE;
}

BOOL Meet_Main_Lock_Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case IDC_LOCK_SELECT_ALL:
                OnSelectAll();
                return TRUE;
            case IDC_LOCK_APPLY:
                OnApply();
                return TRUE;
            case IDC_LOCK_CHANGE:
                OnChangePassword();
                return TRUE;
            default:
                break;
        }
    }
    // Other commands, Cancel among them, get their usual dialog handling here.
    return CDialogEx::OnCommand(wParam, lParam);
}

void Meet_Main_Lock_Dlg::OnOK() {}

void Meet_Main_Lock_Dlg::OnSelectAll() {
    for (int i = 0; i < kLockItemCount; ++i)
        CheckDlgButton(static_cast<int>(boxOf(i)), BST_CHECKED);
}

void Meet_Main_Lock_Dlg::OnApply() {
    // The boxes are read into a local array first, so the link lock is held only for the writes
    // and not while the controls are queried.
    BYTE items[kLockItemCount];
    for (int i = 0; i < kLockItemCount; ++i)
        items[i] = IsDlgButtonChecked(static_cast<int>(boxOf(i))) == BST_CHECKED ? 1 : 0;
    {
        // In one hold, so the change-sender sends the items together, never half of them.
        LinkLockGuard lock;
        for (int i = 0; i < kLockItemCount; ++i) SetMeetingByte(mb::kLockItems + i, items[i]);
    }
    // The guard's block has ended, so the lock is free again before the dialog closes.
    EndDialog(IDOK);
}

void Meet_Main_Lock_Dlg::OnChangePassword() {
    CString n;
    CString c;
    m_newPassword.GetWindowText(n);
    m_confirm.GetWindowText(c);
    // Entries such as "abc" and "abd" report the mismatch although both are also too short.
    switch (CheckNewLockPassword(n, c)) {
        case NewLockPassword::Mismatch:
            AfxMessageBox(lockmsg::kMismatch);
            restartPasswordEntry();
            break;
        case NewLockPassword::BadLength:
            AfxMessageBox(lockmsg::kBadLength);
            restartPasswordEntry();
            break;
        case NewLockPassword::Accepted:
            // Both edits keep their text and the dialog stays open.
            SetMeetingText(mb::kLockPassword, kMeetingPasswordWidth, n);
            break;
    }
}

// Both edits are emptied because a mismatch does not tell which of the two was mistyped.
void Meet_Main_Lock_Dlg::restartPasswordEntry() {
    m_newPassword.SetWindowText("");
    m_confirm.SetWindowText("");
    m_newPassword.SetFocus();
}
