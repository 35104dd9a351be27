// The sign-in running page (template 2600): expected, present and attendance rate, the
// expected attendance the operator sets, the show switch, the monitor choice, stop.
#pragma once

#include "app/CMeetSessionIngDlg.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"

class CMeetSignInIngDlg : public CMeetSessionIngDlg {
public:
    CMeetSignInIngDlg();
    ~CMeetSignInIngDlg() override;

    // Also: the attendance spin and the expected figure from MeetingBlock byte 1 (the device
    // reports its own count once the sign-in runs).
    void Refresh() override;
    // The attendance row committed a value: MeetingBlock byte 1 := it, shown as expected.
    void OnExpectedChanged();

    CNumSpin& AttendanceSpin() { return m_attendanceSpin; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CNumEdit m_attendance;
    CNumSpin m_attendanceSpin;
};
