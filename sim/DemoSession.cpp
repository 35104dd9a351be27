/*
 * Compares the sign-in and vote bytes with those of the step before: a change to 1 starts the
 * count afresh, and later steps with the byte still at 1 add one answer each until the expected
 * number is reached. The sign-in part runs first, since a starting vote takes its number of voters
 * from those present. That number then stays fixed for the whole vote.
 */
#include "sim/DemoSession.h"

namespace devsim {

void DemoSession::step(const std::array<std::uint8_t, 142>& meeting, StatusBlock& status) {
    const auto& b = status.bytes();
    const bool signIn = meeting[kSignInByte] == 1;
    const bool vote = meeting[kVoteByte] == 1;

    if (signIn && !m_signIn) {
        const std::uint8_t expected =
            meeting[kAttendanceByte] ? meeting[kAttendanceByte] : kDefaultExpected;
        status.setSignInCounts(expected, 0);
    } else if (signIn && b[StatusBlock::SignInPresent] < b[StatusBlock::SignInExpected]) {
        status.setByte(StatusBlock::SignInPresent,
                       static_cast<std::uint8_t>(b[StatusBlock::SignInPresent] + 1));
    }
    m_signIn = signIn;

    if (vote && !m_vote) {
        // Those signed in vote; without a sign-in, everyone expected.
        m_voters = b[StatusBlock::SignInPresent];
        if (m_voters == 0)
            m_voters = meeting[kAttendanceByte] ? meeting[kAttendanceByte] : kDefaultExpected;
        status.setByte(StatusBlock::SignInPresent, m_voters);
        status.setVoteCounts(0, 0, 0);
        m_turn = 0;
    } else if (vote) {
        std::uint8_t agree = b[StatusBlock::VoteAgree];
        std::uint8_t oppose = b[StatusBlock::VoteOppose];
        std::uint8_t abstain = b[StatusBlock::VoteAbstain];
        // Turns 0 to 2 agree, 3 opposes and 4 abstains, so 20 voters end at 12, 4 and 4.
        if (agree + oppose + abstain < m_voters) {
            // Three in five agree, one opposes, one abstains.
            switch (m_turn++ % 5) {
                case 3:
                    ++oppose;
                    break;
                case 4:
                    ++abstain;
                    break;
                default:
                    ++agree;
                    break;
            }
            status.setVoteCounts(agree, oppose, abstain);
        }
    }
    m_vote = vote;
}

}  // namespace devsim
