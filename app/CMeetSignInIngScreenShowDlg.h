// The sign-in result window (template 2625, "签到中..."): expected, present and attendance
// rate on the monitor chosen for the sign-in screen; placed by timer 10.
#pragma once

#include "app/CMeetSessionScreenDlg.h"

class CMeetSignInIngScreenShowDlg : public CMeetSessionScreenDlg {
public:
    CMeetSignInIngScreenShowDlg();
    ~CMeetSignInIngScreenShowDlg() override;
};
