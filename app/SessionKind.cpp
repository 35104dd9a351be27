/*
 * Two constant tables let shared window code serve both session types without asking which one it
 * has. Each table points at live state, such as running flags and a member of the screen choice,
 * and at small adapter functions that pull the right status bytes or return the current page. The
 * initializers follow the declaration order of the struct, as the language requires.
 */
#include "app/SessionKind.h"

#include "app/CMeetSignInDlg.h"
#include "app/CMeetVoteDlg.h"
#include "link/ConferenceGlobals.h"
#include "link/LinkMessages.h"
#include "model/MeetingBlock.h"
#include "res/zq4760/MeetSessionIds.h"

namespace {

// Adapts the status to the table's function signature; the order of the three texts must match
// runningFields and screenFields.
SessionTexts signInTexts(const DeviceStatus& s, const CString& rateShown) {
    return SignInTexts(s.Byte(ds::kSignInExpected), s.Byte(ds::kSignInPresent), rateShown);
}

// The number present comes from the sign-in's status byte, so the pass rate is based on the
// attendance recorded there.
SessionTexts voteTexts(const DeviceStatus& s, const CString& rateShown) {
    return VoteTexts(s.Byte(ds::kVoteAgree), s.Byte(ds::kVoteOppose), s.Byte(ds::kVoteAbstain),
                     s.Byte(ds::kSignInPresent), rateShown);
}

// A function rather than a stored pointer: the global is read at each call, so the constant table
// follows it when the page is set or replaced.
CMeetSessionDlg* signInPage() {
    return g_pSignInPage;
}

CMeetSessionDlg* votePage() {
    return g_pVotePage;
}

}  // namespace

// The running and other pointers mirror those of the vote table, which is how each phase locks the
// other out. Three figures are in use, so the fourth id in both field lists is 0 and is not
// reached by loops that stop at fieldCount. The monitor entry is a pointer to member and needs a
// ScreenChoice object to give a number.
const SessionKind kSignInSession = {
    .running = &SignInRunning,
    .other = &VoteRunning,
    .runningByte = mb::kSignInRunning,
    .shownByte = mb::kSignInOnScreen,
    .screenContent = 1,
    .stateMessage = WM_MEET_SIGNIN_STATE,
    .stateCarriesRunning = true,
    .showMessage = WM_MEET_SHOW_SIGNIN_SCREEN,
    .monitor = &ScreenChoice::signIn,
    .timerId = 10,
    .refreshMonitorsOnCreate = false,
    .fieldCount = 3,
    .texts = signInTexts,
    .startStopPage = signInPage,
    .pageBack = IDB_SIGNIN_BACK,
    .startId = IDC_SIGNIN_START,
    .startFaces = IDB_SIGNIN_START,
    .startDisabled = IDB_SIGNIN_START_DISABLED,
    .stopFaces = IDB_SIGNIN_STOP,
    .stopDisabled = IDB_SIGNIN_STOP_DISABLED,
    .runningBack = IDB_SIGNIN_ING_BACK,
    .runningStop = IDC_SIGNIN_ING_STOP,
    .runningShow = IDC_SIGNIN_ING_SHOW,
    .runningShowFaces = IDB_SIGNIN_ING_SHOW,
    .monitorCombo = IDC_SIGNIN_ING_MONITOR,
    .monitorLabel = IDC_SIGNIN_ING_MONITOR_LABEL,
    .runningFields = {IDC_SIGNIN_ING_EXPECTED, IDC_SIGNIN_ING_PRESENT, IDC_SIGNIN_ING_RATE, 0},
    .screenBack = IDB_SIGNIN_SCREEN_BACK,
    .screenFields = {IDC_SIGNIN_SCREEN_EXPECTED, IDC_SIGNIN_SCREEN_PRESENT, IDC_SIGNIN_SCREEN_RATE,
                     0},
};

// The field ids run agree, abstain, oppose, rate, the order VoteTexts returns; changing one
// without the other would put figures under the wrong captions. The rate has to stay last, because
// SessionFields takes the text to keep from field fieldCount - 1. Screen content 2 and timer 11
// differ from the sign-in's 1 and 10, which keeps the two apart.
const SessionKind kVoteSession = {
    .running = &VoteRunning,
    .other = &SignInRunning,
    .runningByte = mb::kVoteRunning,
    .shownByte = mb::kVoteOnScreen,
    .screenContent = 2,
    .stateMessage = WM_MEET_VOTE_STATE,
    .stateCarriesRunning = false,
    .showMessage = WM_MEET_SHOW_VOTE_SCREEN,
    .monitor = &ScreenChoice::vote,
    .timerId = 11,
    .refreshMonitorsOnCreate = true,
    .fieldCount = 4,
    .texts = voteTexts,
    .startStopPage = votePage,
    .pageBack = IDB_VOTE_BACK,
    .startId = IDC_VOTE_START,
    .startFaces = IDB_VOTE_START,
    .startDisabled = IDB_VOTE_START_DISABLED,
    .stopFaces = IDB_VOTE_STOP,
    .stopDisabled = IDB_VOTE_STOP_DISABLED,
    .runningBack = IDB_VOTE_ING_BACK,
    .runningStop = IDC_VOTE_ING_STOP,
    .runningShow = IDC_VOTE_ING_SHOW,
    .runningShowFaces = IDB_VOTE_ING_SHOW,
    .monitorCombo = IDC_VOTE_ING_MONITOR,
    .monitorLabel = IDC_VOTE_ING_MONITOR_LABEL,
    .runningFields = {IDC_VOTE_ING_AGREE, IDC_VOTE_ING_ABSTAIN, IDC_VOTE_ING_OPPOSE,
                      IDC_VOTE_ING_RATE},
    .screenBack = IDB_VOTE_SCREEN_BACK,
    .screenFields = {IDC_VOTE_SCREEN_AGREE, IDC_VOTE_SCREEN_ABSTAIN, IDC_VOTE_SCREEN_OPPOSE,
                     IDC_VOTE_SCREEN_RATE},
};
