// The lock-password prompt (dialog 143): the lock settings open only after the stored lock
// password (MeetingBlock bytes 136..141) was typed exactly. DoModal returns IDOK only then;
// Cancel, Escape and the close box return IDCANCEL. A wrong entry says so, empties the edit
// and keeps asking, without limit. The edit masks what is typed.
#pragma once

#include <string>

#include "controls/CEnglishEdit.h"
#include "platform/win/CDialogEx.h"
#include "res/zq4760/MeetMediaIds.h"

class Lock_In_PW_Dlg : public CDialogEx {
public:
    enum { IDD = IDD_LOCK_PASSWORD };

    explicit Lock_In_PW_Dlg(CWnd* parent = nullptr);
    ~Lock_In_PW_Dlg() override;

    BOOL OnInitDialog() override;
    // Compares the entry with the stored password.
    void OnOK() override;
    void OnCancel() override;

    CEnglishEdit& PasswordEdit() { return m_edit; }

private:
    void forget();

    CEnglishEdit m_edit;
    std::string m_strPassword;  // the stored password's bytes, read when the dialog opens
    CString m_strInput;         // the entered text
};
