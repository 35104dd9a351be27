// The moving figures of zq-devsim --demo: each step (once a second in the tool) walks the
// channel levels, the temperature and the load of a status block a little, deterministically
// from the seed, and always within the ranges the windows show.
#pragma once

#include <cstdint>

#include "sim/StatusBlock.h"

namespace devsim {

class DemoMotion {
public:
    static constexpr std::uint8_t kMaxLevel = 72;  // a full 8-lamp meter
    static constexpr std::uint8_t kMinTemperature = 36, kMaxTemperature = 48;
    static constexpr std::uint8_t kMinLoad = 5, kMaxLoad = 40;

    explicit DemoMotion(std::uint32_t seed = 4760) : m_state(seed ? seed : 1) {}

    void step(StatusBlock& status);

private:
    std::uint32_t next();    // xorshift32
    int offset(int spread);  // -spread..spread

    std::uint32_t m_state;
};

}  // namespace devsim
