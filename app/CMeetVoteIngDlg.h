// The vote running page (template 2650): agree, abstain, oppose and pass rate, the show
// switch, the monitor choice, stop.
#pragma once

#include "app/CMeetSessionIngDlg.h"

class CMeetVoteIngDlg : public CMeetSessionIngDlg {
public:
    CMeetVoteIngDlg();
    ~CMeetVoteIngDlg() override;
};
