/*
 * Publishes the page in g_pSignInPage before the base initialisation runs, and on destruction
 * clears the pointer only if it still names this page.
 */
#include "app/CMeetSignInDlg.h"

#include "res/zq4760/MeetSessionIds.h"

CMeetSignInDlg* g_pSignInPage = nullptr;

CMeetSignInDlg::CMeetSignInDlg() : CMeetSessionDlg(IDD_MEET_SIGNIN, kSignInSession) {}

CMeetSignInDlg::~CMeetSignInDlg() {
    if (g_pSignInPage == this) g_pSignInPage = nullptr;
}

BOOL CMeetSignInDlg::OnInitDialog() {
    g_pSignInPage = this;
    return CMeetSessionDlg::OnInitDialog();
}
