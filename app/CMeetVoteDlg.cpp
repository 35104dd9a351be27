/*
 * Publishes the page in g_pVotePage before the base initialisation, and clears it on destruction
 * only if still its own.
 */
#include "app/CMeetVoteDlg.h"

#include "res/zq4760/MeetSessionIds.h"

CMeetVoteDlg* g_pVotePage = nullptr;

CMeetVoteDlg::CMeetVoteDlg() : CMeetSessionDlg(IDD_MEET_VOTE, kVoteSession) {}

CMeetVoteDlg::~CMeetVoteDlg() {
    if (g_pVotePage == this) g_pVotePage = nullptr;
}

BOOL CMeetVoteDlg::OnInitDialog() {
    g_pVotePage = this;
    return CMeetSessionDlg::OnInitDialog();
}
