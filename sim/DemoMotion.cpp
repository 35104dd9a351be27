/*
 * Moves a status block one pseudo-random step: input and output levels, temperature and load take
 * clamped offsets from a xorshift generator, so the same seed and starting block give the same
 * run.
 */
#include "sim/DemoMotion.h"

#include <algorithm>

namespace devsim {

namespace {

// Computed as int, so 3 - 12 gives -9 and clamps to 0 instead of wrapping.
std::uint8_t walk(std::uint8_t value, int delta, int low, int high) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(value) + delta, low, high));
}

}  // namespace

// A state of 0 would stay 0; the constructor replaces a zero seed with 1.
std::uint32_t DemoMotion::next() {
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    return m_state;
}

int DemoMotion::offset(int spread) {
    // Spread 12 gives remainders 0 to 24, shifted to -12 to 12.
    return static_cast<int>(next() % static_cast<std::uint32_t>(2 * spread + 1)) - spread;
}

void DemoMotion::step(StatusBlock& s) {
    const auto& b = s.bytes();
    // Inputs wander; AGC and compressor levels follow their channel, a little lower.
    for (std::size_t i = 0; i < 8; ++i) {
        const std::uint8_t input = walk(b[StatusBlock::InputLevels + i], offset(12), 0, kMaxLevel);
        const std::uint8_t output =
            walk(b[StatusBlock::OutputLevels + i], offset(12), 0, kMaxLevel);
        s.setByte(StatusBlock::InputLevels + i, input);
        s.setByte(StatusBlock::AgcLevels + i, walk(input, -6, 0, kMaxLevel));
        s.setByte(StatusBlock::CompLevels + i, walk(output, -4, 0, kMaxLevel));
        s.setByte(StatusBlock::OutputLevels + i, output);
    }
    s.setByte(StatusBlock::Temperature,
              walk(b[StatusBlock::Temperature], offset(1), kMinTemperature, kMaxTemperature));
    s.setByte(StatusBlock::Load, walk(b[StatusBlock::Load], offset(3), kMinLoad, kMaxLoad));
}

}  // namespace devsim
