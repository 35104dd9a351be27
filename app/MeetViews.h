// The conference window's four views and the pages each one shows. Every page sits in a slot;
// ShowPage hides all slots, then shows those of the view.
#pragma once

enum MeetView : int {
    kViewHome = 0,
    kViewSignInRunning = 1,
    kViewVoteRunning = 2,
    kViewSettings = 3,
};

enum MeetPage : int {
    kPageStatus,  // CMeetConnectDlg
    kPageSignIn,
    kPageVote,
    kPageHdmi,
    kPagePlayer,
    kPageCurMode,  // CMeetCurModeDlg
    kPageVolume,
    kPageSettings,
    kPageSignInRunning,
    kPageVoteRunning,
    kPageCount
};

// Bit p set when page p shows in the view; 0 for a value that is no view.
unsigned PagesShownIn(int view);
// The settings tabs (buttons 4811 and 1004) show in the settings view only.
bool TabsShownIn(int view);

struct PagePlacement {
    int page;
    unsigned templateId;
    int x;
    int y;
    int width;  // 0: the page's own size (its skin)
    int height;
};
// Where CreatePages puts each page, in creation order. The sign-in, vote and HDMI pages stack
// by the sign-in page's height; until those pages exist, it is not needed.
const PagePlacement* PagePlacements(int* count);
