#include "sim/FactoryState.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace devsim {

namespace {

// Channel record fields (byte offsets; 16-bit fields little-endian). Both kinds of record
// begin alike.
namespace head {
constexpr std::size_t Name = 0, LinkGroup = 6, Gain = 8, Mute = 10;
}
namespace in {
constexpr std::size_t GateThreshold = 16, AgcThreshold = 24, AgcTarget = 26, AgcAttack = 28,
                      AgcRelease = 30, AgcRatio = 32, Bands = 40, BandOn = 96, EqOn = 103,
                      Crossover = 104;
}
namespace out {
constexpr std::size_t RouteOn = 16, Crosspoint = 24, Bands = 32, BandOn = 88, EqOn = 95,
                      Crossover = 96, CompThreshold = 104, CompAttack = 106, CompRelease = 108,
                      CompRatio = 110;
}

constexpr std::size_t kBands = 7;
constexpr std::size_t kNameWidth = 6;

// Codes in the device's units.
constexpr std::uint16_t kGain0dB = 800;              // x 0.1 - 80 dB
constexpr std::uint8_t kGateMinus60dB = 60;          // - 120 dB
constexpr std::uint16_t kAgcThresholdMinus20 = 600;  // x 0.1 - 80 dB
constexpr std::uint16_t kAgcTargetMinus10 = 700;
constexpr std::uint16_t kAttack50ms = 56;         // 7..1006: code - 6 ms
constexpr std::uint16_t kRelease500ms = 500;      // ms
constexpr std::uint16_t kAgcRatio1to1_9 = 10;     // 1:1.9
constexpr std::uint16_t kCompRatio1to2_5 = 16;    // 1:2.5
constexpr std::uint16_t kCompThreshold0dB = 800;  // x 0.1 - 80 dB, 400..1000
constexpr std::uint8_t kCrosspoint0dB = 120;      // x 0.5 - 60 dB

// One band per octave from the bottom of the frequency grid, flat: 0 dB (gain code 200),
// 0.30 octave (bandwidth code 25), a peak filter.
constexpr std::uint16_t kBandFrequency[kBands] = {3, 27, 51, 75, 99, 123, 147};
constexpr std::uint16_t kBandFlat = 200;
constexpr std::uint16_t kBandwidth = 25;
// High-pass off (index 0) and low-pass off (index 240), both Butterworth 24 dB/oct.
constexpr std::uint8_t kCrossover[8] = {0x00, 0x00, 2, 2, 0xF0, 0x00, 2, 2};

const char* const kInputNames[8] = {"INA", "INB", "INC", "IND", "INE", "INF", "ING", "INH"};
const char* const kOutputNames[8] = {"OUT1", "OUT2", "OUT3", "OUT4",
                                     "OUT5", "OUT6", "OUT7", "OUT8"};

// Meeting block.
constexpr std::size_t kModeRecords = 8, kModeRecordSize = 14, kModes = 5;
constexpr std::size_t kMicIdPassword = 99, kLockPassword = 136;

// Program names as the device stores them (GBK, zero-padded to 12 bytes).
constexpr std::uint8_t kMeetingName[] = {0xBB, 0xE1, 0xD2, 0xE9,
                                         0xC4, 0xA3, 0xCA, 0xBD};  // 会议模式
struct NamedProgram {
    std::size_t number;  // 1..30
    std::string_view name;
};
const NamedProgram kNamedPrograms[] = {
    {1, {reinterpret_cast<const char*>(kMeetingName), sizeof kMeetingName}},
    {2, "Lecture"},
    {3, "Music"},
    {30, "Test tone"},
};

// Status figures of an idle device.
constexpr std::uint8_t kTemperature = 41;
constexpr std::uint8_t kLoadPercent = 18;

template <class Record>
void put16(Record& r, std::size_t at, std::uint16_t v) {
    r[at] = static_cast<std::uint8_t>(v & 0xFF);
    r[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A fixed-width text field: the text, then blanks.
template <class Record>
void putText(Record& r, std::size_t at, std::size_t width, std::string_view text) {
    std::fill_n(r.begin() + static_cast<std::ptrdiff_t>(at), width, std::uint8_t{' '});
    std::copy_n(text.begin(), std::min(text.size(), width),
                r.begin() + static_cast<std::ptrdiff_t>(at));
}

// Name, own link group, 0 dB, not muted.
template <class Record>
void putHead(Record& r, const char* name, std::size_t channel) {
    putText(r, head::Name, kNameWidth, name);
    r[head::LinkGroup] = static_cast<std::uint8_t>(channel);
    put16(r, head::Gain, kGain0dB);
    r[head::Mute] = 0;
}

template <class Record>
void putFilterBank(Record& r, std::size_t bands, std::size_t bandOn, std::size_t eqOn,
                   std::size_t crossover) {
    for (std::size_t j = 0; j < kBands; ++j) {
        const std::size_t at = bands + 8 * j;
        put16(r, at, kBandFrequency[j]);
        put16(r, at + 2, kBandFlat);
        put16(r, at + 4, kBandwidth);
        r[at + 6] = 0;  // shelf slope
        r[at + 7] = 0;  // peak
        r[bandOn + j] = 1;
    }
    r[eqOn] = 1;
    std::copy(std::begin(kCrossover), std::end(kCrossover),
              r.begin() + static_cast<std::ptrdiff_t>(crossover));
}

}  // namespace

DeviceState::InputRecord FactoryInputRecord(std::size_t channel) {
    DeviceState::InputRecord r{};
    putHead(r, kInputNames[channel % 8], channel);
    r[in::GateThreshold] = kGateMinus60dB;
    put16(r, in::AgcThreshold, kAgcThresholdMinus20);
    put16(r, in::AgcTarget, kAgcTargetMinus10);
    put16(r, in::AgcAttack, kAttack50ms);
    put16(r, in::AgcRelease, kRelease500ms);
    put16(r, in::AgcRatio, kAgcRatio1to1_9);
    putFilterBank(r, in::Bands, in::BandOn, in::EqOn, in::Crossover);
    return r;
}

DeviceState::OutputRecord FactoryOutputRecord(std::size_t channel) {
    DeviceState::OutputRecord r{};
    putHead(r, kOutputNames[channel % 8], channel);
    // Each output carries its own input, at 0 dB.
    r[out::RouteOn + channel % 8] = 1;
    std::fill_n(r.begin() + out::Crosspoint, 8, kCrosspoint0dB);
    putFilterBank(r, out::Bands, out::BandOn, out::EqOn, out::Crossover);
    put16(r, out::CompThreshold, kCompThreshold0dB);
    put16(r, out::CompAttack, kAttack50ms);
    put16(r, out::CompRelease, kRelease500ms);
    put16(r, out::CompRatio, kCompRatio1to2_5);
    return r;
}

DeviceState::Program FactoryProgram() {
    DeviceState::Program p;
    for (std::size_t i = 0; i < DeviceState::kChannels; ++i) {
        p.inputs[i] = FactoryInputRecord(i);
        p.outputs[i] = FactoryOutputRecord(i);
    }
    return p;
}

std::array<std::uint8_t, DeviceState::kMeetingSize> FactoryMeetingBlock() {
    std::array<std::uint8_t, DeviceState::kMeetingSize> m{};
    // Mode 0 (report), no attendance, levels and player at rest.
    for (std::size_t mode = 0; mode < kModes; ++mode) {
        const std::size_t at = kModeRecords + kModeRecordSize * mode;
        m[at] = static_cast<std::uint8_t>(mode);
        m[at + 2] = 1;                          // one delegate microphone open at once
        m[at + 3] = m[at + 4] = m[at + 5] = 9;  // ducking, dB
        m[at + 12] = mode == 0 ? 2 : 0;         // time-limit mode
    }
    putText(m, kMicIdPassword, 6, kFactoryPassword);
    putText(m, kLockPassword, 6, kFactoryPassword);
    return m;
}

void ApplyFactoryState(DeviceState& s) {
    const DeviceState::Program fresh = FactoryProgram();
    s.inputs = fresh.inputs;
    s.outputs = fresh.outputs;
    s.meeting = FactoryMeetingBlock();
    s.programs.fill(FactoryProgram());
    for (const NamedProgram& p : kNamedPrograms)
        s.programs[p.number - 1].name = DeviceState::makeName(p.name);
    // The current settings are program 1's, running as the current program.
    s.currentName = s.programs[0].name;
    s.programInfo = {};
    s.programInfo[0] = 1;  // the selector shows the current program
    s.programInfo[1] = 0;  // the current program is in use
    s.setIdentity("KVR-DV1.00");
    s.status.setByte(StatusBlock::Temperature, kTemperature);
    s.status.setByte(StatusBlock::Load, kLoadPercent);
}

}  // namespace devsim
