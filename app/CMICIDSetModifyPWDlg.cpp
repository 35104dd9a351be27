/*
 * Runs a small state machine over one page. The global MicIdPageState decides which edits and
 * buttons show, and each button either moves that state or ends the page by writing the mode byte
 * and posting to the conference window. OnOK takes its decision from MicIdOk and carries out the
 * returned fields one after the other. Nothing here watches the global, so code that changes it
 * elsewhere must have Refresh called afterwards; setState does both for changes made here.
 */
#include "app/CMICIDSetModifyPWDlg.h"

#include "app/MeetGlobals.h"
#include "app/MicIdPassword.h"
#include "link/ConferenceGlobals.h"
#include "link/LinkMessages.h"
#include "model/MeetingBlock.h"
#include "res/zq4760/MeetSessionIds.h"

namespace {

// The pictures of a button have consecutive ids, and the second one serves two faces: first = 100
// gives 100, 101, 101. The last three faces get no picture.
void setFaces(CXPButton& b, UINT first) {
    b.SetBitmaps(first, first + 1, first + 1, 0, 0, 0);
}

// The default covers kMicIdSettingOn and any state without a case, so Refresh gets a valid picture
// for every value of the global.
UINT backgroundOf(int state) {
    switch (state) {
        case kMicIdChange:
            return IDB_MICID_BACK_CHANGE;
        case kMicIdEnter:
            return IDB_MICID_BACK_ENTER;
        default:
            return IDB_MICID_BACK_SET;
    }
}

}  // namespace

CMICIDSetModifyPWDlg::CMICIDSetModifyPWDlg() : CMeetPage(IDD_MEET_MICID_PW) {}

CMICIDSetModifyPWDlg::~CMICIDSetModifyPWDlg() = default;

BOOL CMICIDSetModifyPWDlg::OnInitDialog() {
    CMeetPage::OnInitDialog();
    SetSkin(IDB_MICID_BACK_CHANGE, true);
    m_first.SubclassDlgItem(IDC_MICID_PASSWORD, this);
    m_second.SubclassDlgItem(IDC_MICID_PASSWORD_AGAIN, this);
    for (CEnglishEdit* e : {&m_first, &m_second}) {
        // The same width is used to write the field in OnOK, so the user cannot type more than the
        // block field holds.
        e->LimitText(kMeetingPasswordWidth);
        e->SetBackgroundColor(0xFACDB6);
    }
    m_ok.SubclassDlgItem(IDC_MICID_OK, this);
    m_cancel.SubclassDlgItem(IDC_MICID_CANCEL, this);
    m_modify.SubclassDlgItem(IDC_MICID_MODIFY, this);
    m_saveReturn.SubclassDlgItem(IDC_MICID_SAVE_RETURN, this);
    m_spare1.SubclassDlgItem(IDC_MICID_SPARE1, this);
    m_spare2.SubclassDlgItem(IDC_MICID_SPARE2, this);
    setFaces(m_ok, IDB_MICID_OK);
    setFaces(m_cancel, IDB_MICID_CANCEL);
    setFaces(m_modify, IDB_MICID_MODIFY);
    setFaces(m_saveReturn, IDB_MICID_SAVE_RETURN);
    setFaces(m_spare1, IDB_MICID_SPARE1);
    setFaces(m_spare2, IDB_MICID_SPARE2);
    return TRUE;
}

BOOL CMICIDSetModifyPWDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case IDC_MICID_OK:
                OnOK();
                return TRUE;
            case IDC_MICID_CANCEL:
                OnCancel();
                return TRUE;
            case IDC_MICID_MODIFY:
                OnModify();
                return TRUE;
            case IDC_MICID_SAVE_RETURN:
                OnSaveReturn();
                return TRUE;
            default:
                break;
        }
    }
    return CMeetPage::OnCommand(wParam, lParam);
}

// Everything is hidden first and then only the controls of the state are shown, so no control of
// the previous state can stay behind. A state without a case leaves all six hidden.
void CMICIDSetModifyPWDlg::Refresh() {
    for (CWnd* w : {static_cast<CWnd*>(&m_first), static_cast<CWnd*>(&m_second),
                    static_cast<CWnd*>(&m_ok), static_cast<CWnd*>(&m_cancel),
                    static_cast<CWnd*>(&m_modify), static_cast<CWnd*>(&m_saveReturn)})
        w->ShowWindow(SW_HIDE);
    m_first.SetWindowText("");
    m_second.SetWindowText("");
    switch (MicIdPageState) {
        case kMicIdChange:
            for (CWnd* w : {static_cast<CWnd*>(&m_first), static_cast<CWnd*>(&m_second),
                            static_cast<CWnd*>(&m_ok), static_cast<CWnd*>(&m_cancel)})
                w->ShowWindow(SW_SHOW);
            break;
        case kMicIdEnter:
            for (CWnd* w : {static_cast<CWnd*>(&m_first), static_cast<CWnd*>(&m_ok),
                            static_cast<CWnd*>(&m_cancel)})
                w->ShowWindow(SW_SHOW);
            // A copy taken now: OnOK hands this one to MicIdOk, so a later change of the block is
            // not seen until the next Refresh.
            m_stored = GetMeetingFieldBytes(mb::kMicIdPassword, kMeetingPasswordWidth);
            break;
        case kMicIdSettingOn:
            m_modify.ShowWindow(SW_SHOW);
            m_saveReturn.ShowWindow(SW_SHOW);
            break;
        default:
            break;
    }
    SetSkin(backgroundOf(MicIdPageState));
}

void CMICIDSetModifyPWDlg::OnOK() {
    m_firstEntry = m_first.GetWindowText();
    m_secondEntry = m_second.GetWindowText();
    // MicIdOk only decides. The order below matters: the password is stored from m_firstEntry, so
    // that must happen before the entry is emptied.
    const MicIdOkResult r = MicIdOk(MicIdPageState, m_firstEntry, m_secondEntry, m_stored);
    // The clear command deletes only the selection: what was typed may stay.
    if (r.clearEntry) m_first.Clear();
    if (r.storePassword) SetMeetingText(mb::kMicIdPassword, kMeetingPasswordWidth, m_firstEntry);
    // A negative settingMode means that the mode byte stays as it is.
    if (r.settingMode >= 0) SetMeetingByte(mb::kMicIdMode, static_cast<BYTE>(r.settingMode));
    // Emptied before the message box, which blocks, so that the members do not hold the entries
    // while it is up.
    m_firstEntry.Empty();
    m_secondEntry.Empty();
    // A message ends the step here: the state is kept even if the result names another one.
    if (r.message) {
        AfxMessageBox(r.message);
        return;
    }
    if (r.state != MicIdPageState) setState(r.state);
}

// Cancelling a change goes back one step to the setting mode, while cancelling the password prompt
// leaves the page altogether. In other states nothing happens, and the base class is not called,
// so the page is not closed as a dialog.
void CMICIDSetModifyPWDlg::OnCancel() {
    if (MicIdPageState == kMicIdChange) {
        setState(kMicIdSettingOn);
    } else if (MicIdPageState == kMicIdEnter) {
        SetMeetingByte(mb::kMicIdMode, 0);
        ::PostMessage(g_hMeetMainWnd, WM_MEET_MICID_DONE, 0, 0);
    }
}

void CMICIDSetModifyPWDlg::OnModify() {
    setState(kMicIdChange);
}

// Posts -1 where OnCancel posts 0: the conference window goes to its home view for any value but
// 0, and back to the mode tab for 0.
void CMICIDSetModifyPWDlg::OnSaveReturn() {
    SetMeetingByte(mb::kMicIdMode, 0);
    ::PostMessage(g_hMeetMainWnd, WM_MEET_MICID_DONE, static_cast<WPARAM>(-1), 0);
}

void CMICIDSetModifyPWDlg::setState(int state) {
    // The global must be set first, because Refresh reads it to choose controls and background.
    MicIdPageState = state;
    Refresh();
}
