// The microphone-ID password page (template 2703), the settings container's second child.
// State 2 asks for the password; the right one puts the device into its microphone-ID setting
// mode (state 5), where the password can be changed (state 1) or the mode ended. The state is
// MicIdPageState; the page writes MeetingBlock bytes 98..104 and tells the conference window
// with WM_MEET_MICID_DONE when it is done. Entries are masked and never logged.
#pragma once

#include <string>

#include "app/CMeetPage.h"
#include "controls/CEnglishEdit.h"
#include "controls/CXPButton.h"

class CMICIDSetModifyPWDlg : public CMeetPage {
public:
    CMICIDSetModifyPWDlg();
    ~CMICIDSetModifyPWDlg() override;

    // The controls and background of the current state, the edits emptied. State 2 takes the
    // device's password from MeetingBlock.
    void Refresh();
    void OnOK() override;
    void OnCancel() override;
    void OnModify();
    void OnSaveReturn();

    CEnglishEdit& PasswordEdit(int n) { return n == 0 ? m_first : m_second; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void setState(int state);

    CEnglishEdit m_first;
    CEnglishEdit m_second;
    CXPButton m_ok;
    CXPButton m_cancel;
    CXPButton m_modify;
    CXPButton m_saveReturn;
    CXPButton m_spare1;
    CXPButton m_spare2;
    CString m_firstEntry;
    CString m_secondEntry;
    std::string m_stored;  // the device's password bytes
};
