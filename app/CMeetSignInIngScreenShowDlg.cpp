/*
 * Binds the shared result window to the sign-in template and session kind; its behaviour is
 * inherited.
 */
#include "app/CMeetSignInIngScreenShowDlg.h"

#include "res/zq4760/MeetSessionIds.h"

CMeetSignInIngScreenShowDlg::CMeetSignInIngScreenShowDlg()
    : CMeetSessionScreenDlg(IDD_MEET_SIGNIN_SCREEN, kSignInSession) {}

CMeetSignInIngScreenShowDlg::~CMeetSignInIngScreenShowDlg() = default;
