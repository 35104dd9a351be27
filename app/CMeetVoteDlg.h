// The vote start/stop page (template 2350). The running page's stop button reaches it
// through g_pVotePage.
#pragma once

#include "app/CMeetSessionDlg.h"

class CMeetVoteDlg : public CMeetSessionDlg {
public:
    CMeetVoteDlg();
    ~CMeetVoteDlg() override;

    BOOL OnInitDialog() override;
};

// Set by the page's OnInitDialog; null before and after the page.
extern CMeetVoteDlg* g_pVotePage;
