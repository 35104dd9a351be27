/*
 * Answers from constants which pages a view shows and where pages are placed, touching no window.
 * Home, sign-in and vote share kMeetingPages and add one page each at the same place (5, 10); the
 * settings view keeps only the status page of these.
 */
#include "app/MeetViews.h"

#include <iterator>

namespace {

constexpr unsigned bit(int page) {
    return 1u << page;
}

// Sign-in, vote, HDMI, player, current mode and volume: on every meeting view.
constexpr unsigned kMeetingPages = bit(kPageSignIn) | bit(kPageVote) | bit(kPageHdmi) |
                                   bit(kPagePlayer) | bit(kPageCurMode) | bit(kPageVolume);

const PagePlacement kPlacements[] = {
    {kPageStatus, 2200, 5, 10, 0, 0},          {kPagePlayer, 2450, 880, 75, 472, 423},
    {kPageCurMode, 2400, 5, 288, 735, 208},    {kPageVolume, 2500, 5, 501, 1350, 256},
    {kPageSettings, 1909, 10, 298, 1347, 459}, {kPageSignInRunning, 2600, 5, 10, 422, 268},
    {kPageVoteRunning, 2650, 5, 10, 422, 268},
};

}  // namespace

unsigned PagesShownIn(int view) {
    switch (view) {
        case kViewHome:
            // Pages 1 to 6 give 126 and the status page adds 1, so home is 127; the settings view
            // is 1 + 128 = 129.
            return kMeetingPages | bit(kPageStatus);
        case kViewSignInRunning:
            return kMeetingPages | bit(kPageSignInRunning);
        case kViewVoteRunning:
            return kMeetingPages | bit(kPageVoteRunning);
        case kViewSettings:
            return bit(kPageStatus) | bit(kPageSettings);
        default:
            return 0;
    }
}

bool TabsShownIn(int view) {
    return view == kViewSettings;
}

const PagePlacement* PagePlacements(int* count) {
    // A caller that passes null gets the table without its length.
    if (count) *count = static_cast<int>(std::size(kPlacements));
    return kPlacements;
}
