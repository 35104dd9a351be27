// The demo's sign-in and vote: counts that grow one a step once the PC started the phase.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "sim/DemoSession.h"
#include "sim/StatusBlock.h"

using devsim::DemoSession;
using devsim::StatusBlock;

namespace {

using Meeting = std::array<std::uint8_t, 142>;

// Widened to int so that the vote counts can be added up and failures print numbers instead of
// characters.
int at(const StatusBlock& s, std::size_t offset) {
    return s.bytes()[offset];
}

}  // namespace

TEST(DemoSession, NothingMovesWhileNoPhaseRuns) {
    Meeting meeting{};
    StatusBlock status;
    // Counts other than zero, so that a step that cleared them would show as well as one that
    // advanced them.
    status.setSignInCounts(8, 3);
    status.setVoteCounts(1, 2, 3);
    const auto before = status.bytes();
    DemoSession demo;
    for (int i = 0; i < 5; ++i) demo.step(meeting, status);
    EXPECT_EQ(status.bytes(), before);
}

TEST(DemoSession, SignInCountsUpToTheAttendanceAndKeepsTheResult) {
    Meeting meeting{};
    meeting[DemoSession::kAttendanceByte] = 3;
    StatusBlock status;
    DemoSession demo;
    meeting[DemoSession::kSignInByte] = 1;
    // The first step after the byte turns 1 only opens the phase: it sets the expected count and
    // puts the present count at 0. Counting begins with the next step.
    demo.step(meeting, status);
    EXPECT_EQ(at(status, StatusBlock::SignInExpected), 3);
    EXPECT_EQ(at(status, StatusBlock::SignInPresent), 0);
    // The second 3 is a step taken after everyone has arrived; the count must stop at the
    // attendance.
    for (int want : {1, 2, 3, 3}) {
        demo.step(meeting, status);
        EXPECT_EQ(at(status, StatusBlock::SignInPresent), want);
    }
    meeting[DemoSession::kSignInByte] = 0;
    // The demo has to see the 0 in a step of its own, or the 1 set below would look like the same
    // sign-in going on.
    demo.step(meeting, status);
    EXPECT_EQ(at(status, StatusBlock::SignInPresent), 3);
    // A new sign-in starts from nobody.
    meeting[DemoSession::kSignInByte] = 1;
    demo.step(meeting, status);
    EXPECT_EQ(at(status, StatusBlock::SignInPresent), 0);
}

TEST(DemoSession, WithoutAttendanceTwentyAreExpected) {
    Meeting meeting{};
    meeting[DemoSession::kSignInByte] = 1;
    StatusBlock status;
    DemoSession demo;
    demo.step(meeting, status);
    EXPECT_EQ(at(status, StatusBlock::SignInExpected), DemoSession::kDefaultExpected);
}

// Five of eight expected are present, so voting must end at 5, not 8. The opening step casts
// nothing, the next five cast one vote each, and steps 6 and 7 add none.
TEST(DemoSession, VoteTakesOneVoteAStepFromThoseSignedIn) {
    Meeting meeting{};
    StatusBlock status;
    status.setSignInCounts(8, 5);
    DemoSession demo;
    meeting[DemoSession::kVoteByte] = 1;
    demo.step(meeting, status);
    EXPECT_EQ(at(status, StatusBlock::VoteAgree) + at(status, StatusBlock::VoteOppose) +
                  at(status, StatusBlock::VoteAbstain),
              0);
    for (int votes = 1; votes <= 7; ++votes) {
        demo.step(meeting, status);
        const int cast = at(status, StatusBlock::VoteAgree) + at(status, StatusBlock::VoteOppose) +
                         at(status, StatusBlock::VoteAbstain);
        EXPECT_EQ(cast, std::min(votes, 5)) << "step " << votes;
    }
    // The split of the five votes is fixed, so a change in the order of choices shows here.
    EXPECT_EQ(at(status, StatusBlock::VoteAgree), 3);
    EXPECT_EQ(at(status, StatusBlock::VoteOppose), 1);
    EXPECT_EQ(at(status, StatusBlock::VoteAbstain), 1);
    // Voting reads the number present but must not use it up.
    EXPECT_EQ(at(status, StatusBlock::SignInPresent), 5);
}
