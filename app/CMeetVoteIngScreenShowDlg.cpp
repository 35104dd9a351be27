/*
 * Binds the shared result window to the vote template and session kind.
 */
#include "app/CMeetVoteIngScreenShowDlg.h"

#include "res/zq4760/MeetSessionIds.h"

CMeetVoteIngScreenShowDlg::CMeetVoteIngScreenShowDlg()
    : CMeetSessionScreenDlg(IDD_MEET_VOTE_SCREEN, kVoteSession) {}

CMeetVoteIngScreenShowDlg::~CMeetVoteIngScreenShowDlg() = default;
