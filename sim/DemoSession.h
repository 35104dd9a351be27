// The sign-in and vote of zq-devsim --demo: once the PC starts one (meeting byte 106 or 108
// set to 1), each step (once a second in the tool) signs one more delegate in, or takes one
// more vote, until everyone expected has answered. The figures stay when the phase stops, as
// the device keeps its last result.
#pragma once

#include <array>
#include <cstdint>

#include "sim/StatusBlock.h"

namespace devsim {

class DemoSession {
public:
    static constexpr std::size_t kSignInByte = 106;
    static constexpr std::size_t kVoteByte = 108;
    static constexpr std::size_t kAttendanceByte = 1;
    // Expected delegates when the meeting block names none.
    static constexpr std::uint8_t kDefaultExpected = 20;

    void step(const std::array<std::uint8_t, 142>& meeting, StatusBlock& status);

private:
    bool m_signIn = false;
    bool m_vote = false;
    std::uint8_t m_voters = 0;
    std::uint32_t m_turn = 0;
};

}  // namespace devsim
