// The vote result window (template 2675, "表决中..."): agree, abstain, oppose and pass rate on
// the monitor chosen for the vote screen; placed by timer 11. Creating it refreshes the
// monitor list.
#pragma once

#include "app/CMeetSessionScreenDlg.h"

class CMeetVoteIngScreenShowDlg : public CMeetSessionScreenDlg {
public:
    CMeetVoteIngScreenShowDlg();
    ~CMeetVoteIngScreenShowDlg() override;
};
