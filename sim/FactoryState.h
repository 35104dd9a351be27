// The state a device leaves the factory with: named channels, each in its own link group, at
// 0 dB and unmuted, the seven EQ bands flat at their default frequencies, the crossovers off,
// dynamics within their ranges; the fresh meeting block with both passwords "480913"; a few
// named programs; a plausible temperature and load. Written from the device's tables, not
// from the programs' code.
#pragma once

#include <cstddef>

#include "sim/DeviceState.h"

namespace devsim {

inline constexpr char kFactoryPassword[] = "480913";

DeviceState::InputRecord FactoryInputRecord(std::size_t channel);
DeviceState::OutputRecord FactoryOutputRecord(std::size_t channel);
// A stored program slot that was never stored or was deleted: the factory records, no name.
DeviceState::Program FactoryProgram();
// The 142-byte meeting block of a fresh device.
std::array<std::uint8_t, DeviceState::kMeetingSize> FactoryMeetingBlock();
// Everything above, and the identity "KVR-DV1.00".
void ApplyFactoryState(DeviceState& state);

}  // namespace devsim
