/*
 * Adds one editable number, the expected attendance, to the shared running page. The value is kept
 * in one byte of the meeting block: Refresh copies it to the spin and field 0, and
 * OnExpectedChanged carries the spin's position back to both byte and field.
 */
#include "app/CMeetSignInIngDlg.h"

#include "model/MeetingBlock.h"
#include "res/zq4760/MeetSessionIds.h"

namespace {

CString number(int n) {
    CString s;
    s.Format("%d", n);
    return s;
}

}  // namespace

CMeetSignInIngDlg::CMeetSignInIngDlg() : CMeetSessionIngDlg(IDD_MEET_SIGNIN_ING, kSignInSession) {}

CMeetSignInIngDlg::~CMeetSignInIngDlg() = default;

BOOL CMeetSignInIngDlg::OnInitDialog() {
    CMeetSessionIngDlg::OnInitDialog();
    m_attendance.SubclassDlgItem(IDC_SIGNIN_ING_ATTENDEES, this);
    m_attendanceSpin.SubclassDlgItem(IDC_SIGNIN_ING_ATTENDEES_SPIN, this);
    m_attendanceSpin.SetBuddy(&m_attendance);
    m_attendance.SetStep(1.0);
    m_attendance.SetType(NUM_EDIT_COUNT_UNIT);
    // The upper limit of 96 keeps the value within the single byte it is stored in.
    m_attendanceSpin.SetRange(0, 96);
    m_attendanceSpin.SetPos(0);
    return TRUE;
}

BOOL CMeetSignInIngDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // The edit and the spin report a change with code 0; other commands go to the base page.
    if (HIWORD(wParam) == 0 &&
        (id == IDC_SIGNIN_ING_ATTENDEES || id == IDC_SIGNIN_ING_ATTENDEES_SPIN)) {
        OnExpectedChanged();
        return TRUE;
    }
    return CMeetSessionIngDlg::OnCommand(wParam, lParam);
}

void CMeetSignInIngDlg::Refresh() {
    CMeetSessionIngDlg::Refresh();
    const int attendance = GetMeetingByte(mb::kAttendance);
    m_attendanceSpin.SetPos(attendance);
    // Set after the base refresh, so field 0 ends up with the block's value.
    Fields().Set(0, number(attendance));
}

void CMeetSignInIngDlg::OnExpectedChanged() {
    const int attendance = m_attendanceSpin.GetPos();
    SetMeetingByte(mb::kAttendance, static_cast<BYTE>(attendance));
    Fields().Set(0, number(attendance));
}
