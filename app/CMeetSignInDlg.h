// The sign-in start/stop page (template 2300). The running page's stop button reaches it
// through g_pSignInPage.
#pragma once

#include "app/CMeetSessionDlg.h"

class CMeetSignInDlg : public CMeetSessionDlg {
public:
    CMeetSignInDlg();
    ~CMeetSignInDlg() override;

    BOOL OnInitDialog() override;
};

// Set by the page's OnInitDialog; null before and after the page.
extern CMeetSignInDlg* g_pSignInPage;
