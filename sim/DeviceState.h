// Everything the simulated device keeps: the live DSP channel records, the meeting block, the
// 30 stored programs with their names, the program information record, the identity and the
// status block. Plain data; DeviceSim guards it with its lock.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sim/StatusBlock.h"

namespace devsim {

struct DeviceState {
    static constexpr std::size_t kChannels = 8;
    static constexpr std::size_t kInputRecordSize = 112;
    static constexpr std::size_t kOutputRecordSize = 120;
    static constexpr std::size_t kMeetingSize = 142;
    static constexpr std::size_t kNameSize = 12;
    static constexpr std::size_t kPrograms = 30;
    static constexpr std::size_t kProgramInfoSize = 8;
    static constexpr std::size_t kIdentitySize = 11;
    static constexpr std::size_t kSystemBlock0Size = 8;
    // Meeting byte the PC sets to 1 to record from the U disk source, 0 to stop.
    static constexpr std::size_t kRecordingByte = 93;

    using InputRecord = std::array<std::uint8_t, kInputRecordSize>;
    using OutputRecord = std::array<std::uint8_t, kOutputRecordSize>;
    using Name = std::array<std::uint8_t, kNameSize>;

    struct Program {
        std::array<InputRecord, kChannels> inputs{};
        std::array<OutputRecord, kChannels> outputs{};
        Name name{};
    };

    // The factory state (FactoryState.h).
    DeviceState();

    // Cut to 11 bytes, zero-padded. "KVR-DV1.00" is accepted by the PC; "KVR-DV0.90" reads as an
    // older device, "KVR-DV2.00" as a newer one, and text without "KVR-DV" as a foreign device.
    void setIdentity(std::string_view text);
    // A 12-byte name field: the text's bytes (cut to 12), then zeros.
    static Name makeName(std::string_view text);

    std::array<InputRecord, kChannels> inputs{};
    std::array<OutputRecord, kChannels> outputs{};
    std::array<std::uint8_t, kMeetingSize> meeting{};
    Name currentName{};
    std::array<Program, kPrograms> programs{};
    std::array<std::uint8_t, kProgramInfoSize> programInfo{};
    std::array<std::uint8_t, kSystemBlock0Size> systemBlock0{};
    std::array<std::uint8_t, kIdentitySize> identity{};
    StatusBlock status;
};

}  // namespace devsim
