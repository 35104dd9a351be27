/*
 * Binds the shared running page to the vote template and session kind.
 */
#include "app/CMeetVoteIngDlg.h"

#include "res/zq4760/MeetSessionIds.h"

CMeetVoteIngDlg::CMeetVoteIngDlg() : CMeetSessionIngDlg(IDD_MEET_VOTE_ING, kVoteSession) {}

CMeetVoteIngDlg::~CMeetVoteIngDlg() = default;
