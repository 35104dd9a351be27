/*
 * Turns parameter codes into values by looking up a row of one constant table and applying the
 * conversion that row names. CodeToValue is the general entry: it limits the code to the row's
 * range, then computes linearly, reads FrequencyGrid, calls the ratio or attack function, or
 * returns the code itself. The enum value is the row index, so compile-time checks tie the table's
 * length and order to ParamCode.
 */
#include "model/ParamCodes.h"

#include <algorithm>
#include <cstddef>

#include "model/GlobalDef.h"

namespace {

using C = ParamConversion;

// In the order of ParamCode.
constexpr ParamCodeInfo kParamCodes[] = {
    {ParamCode::ChannelGain, "channel gain", 0, 920, C::Linear, 0.1, 80.0, "dB", 107, 0},
    {ParamCode::Mute, "mute", 0, 1, C::Choice, 1.0, 0.0, "", 0, 1},
    {ParamCode::Polarity, "polarity", 0, 1, C::Choice, 1.0, 0.0, "", 0, 0},
    {ParamCode::Delay, "delay", 0, 32, C::Linear, 1.0, 0.0, "ms", 113, 0},
    {ParamCode::DelayOn, "delay on", 0, 1, C::Choice, 1.0, 0.0, "", 0, 0},
    {ParamCode::GateOn, "gate on", 0, 1, C::Choice, 1.0, 0.0, "", 0, 0},
    {ParamCode::AgcOn, "AGC on", 0, 1, C::Choice, 1.0, 0.0, "", 0, 0},
    {ParamCode::CompOn, "compressor on", 0, 1, C::Choice, 1.0, 0.0, "", 0, 0},
    {ParamCode::GateThreshold, "noise-gate threshold", 0, 120, C::Linear, 1.0, 120.0, "dB", 101, 0},
    {ParamCode::AgcThreshold, "AGC threshold", 0, 1000, C::Linear, 0.1, 80.0, "dB", 101, 0},
    {ParamCode::AgcTarget, "AGC target level", 0, 1000, C::Linear, 0.1, 80.0, "dB", 101, 0},
    {ParamCode::AgcRatio, "AGC ratio", 1, 191, C::Ratio, 0.0, 0.0, "", 110, 10},
    {ParamCode::CompRatio, "compressor ratio", 1, 191, C::Ratio, 0.0, 0.0, "", 110, 1},
    {ParamCode::AgcAttack, "AGC attack", 0, 1006, C::Attack, 0.0, 0.0, "ms", 111, 0},
    {ParamCode::CompAttack, "compressor attack", 0, 1006, C::Attack, 0.0, 0.0, "ms", 111, 56},
    {ParamCode::AgcRelease, "AGC release", 50, 5000, C::Linear, 1.0, 0.0, "ms", 112, 0},
    {ParamCode::CompRelease, "compressor release", 50, 5000, C::Linear, 1.0, 0.0, "ms", 112, 500},
    {ParamCode::CompThreshold, "compressor threshold", 400, 1000, C::Linear, 0.1, 80.0, "dB", 101,
     400},
    {ParamCode::RouteOn, "route on", 0, 1, C::Choice, 1.0, 0.0, "", 0, 0},
    {ParamCode::CrosspointGain, "crosspoint gain", 0, 120, C::Linear, 0.5, 60.0, "dB", 107, 0},
    {ParamCode::LinkGroup, "link group", 0, 7, C::Choice, 1.0, 0.0, "", 0, -1},
    {ParamCode::FrequencyIndex, "band frequency", 0, 240, C::Frequency, 0.0, 0.0, "Hz", 103, 0},
    {ParamCode::BandGain, "band gain", 0, 400, C::Linear, 0.1, 20.0, "dB", 101, 200},
    {ParamCode::Bandwidth, "bandwidth", 0, 295, C::Linear, 0.01, -0.05, "octaves", 108, 25},
    {ParamCode::BandType, "band type", 0, 2, C::Choice, 1.0, 0.0, "", 0, 0},
    {ParamCode::BandOn, "band on", 0, 1, C::Choice, 1.0, 0.0, "", 0, 1},
    {ParamCode::EqOn, "EQ on", 0, 1, C::Choice, 1.0, 0.0, "", 0, 1},
    {ParamCode::HighPassIndex, "high-pass frequency", 0, 240, C::Frequency, 0.0, 0.0, "Hz", 103, 0},
    {ParamCode::LowPassIndex, "low-pass frequency", 0, 240, C::Frequency, 0.0, 0.0, "Hz", 103, 240},
    {ParamCode::CrossoverSlope, "crossover slope", 0, 6, C::Linear, 6.0, -12.0, "dB/oct", 0, 2},
    {ParamCode::CrossoverFamily, "crossover family", 0, 2, C::Choice, 1.0, 0.0, "", 0, 2},
    {ParamCode::MeetingLevel, "source level", 0, 800, C::Linear, 0.1, 80.0, "dB", 101, 0},
    {ParamCode::PlaybackLevel, "playback level", 0, 30, C::Linear, 1.0, 0.0, "", 105, 0},
    {ParamCode::SpeakingTime, "speaking time", 30, 900, C::Linear, 1.0, 0.0, "s", 105, 0},
    {ParamCode::DuckingAttenuation, "ducking attenuation", 0, 9, C::Linear, 1.0, 0.0, "dB", 0, 9},
};

static_assert(std::size(kParamCodes) == static_cast<std::size_t>(ParamCode::Count));

// The length check misses two swapped rows, which would give a parameter another one's range and
// unit; this compares each row's own param with its position.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < std::size(kParamCodes); ++i)
        if (kParamCodes[i].param != static_cast<ParamCode>(i)) return false;
    return true;
}
static_assert(InOrder());

}  // namespace

const ParamCodeInfo& GetParamCodeInfo(ParamCode param) {
    auto i = static_cast<std::size_t>(param);
    // A negative value becomes huge in the unsigned cast, so one test catches both ends. Such a
    // value, and Count itself, gets the channel gain row.
    if (i >= std::size(kParamCodes)) i = 0;
    return kParamCodes[i];
}

double RatioFromCode(int code) {
    code = std::clamp(code, 1, 191);
    if (code <= 10) return 1.0 + (code - 1) * 0.1;
    if (code == 11) return 2.0;
    // The integer division holds the ratio for five codes: 11 to 15 give 2.0, 16 gives 2.5 and 191
    // gives 2.0 + 36 x 0.5 = 20.0.
    return 2.0 + ((code - 11) / 5) * 0.5;
}

double AttackMsFromCode(int code) {
    code = std::clamp(code, 0, 1006);
    // Code 0 gives 0.3 ms and 6 gives 0.9; whole milliseconds follow, from 1 ms at 7 up to 1000 ms
    // at 1006.
    if (code <= 6) return (code + 3) * 0.1;
    return code - 6;
}

double DelayMetresFromCode(int code) {
    return code * 0.331;
}

double DelayFeetFromCode(int code) {
    return code * 1.086;
}

double CodeToValue(ParamCode param, int code) {
    const ParamCodeInfo& info = GetParamCodeInfo(param);
    // Must come before the switch: it keeps the index into FrequencyGrid within 0 to 240. The link
    // group's default of -1 also becomes 0 here, so the channel's own number has to be filled in
    // before the call.
    code = std::clamp(code, info.minCode, info.maxCode);
    switch (info.conversion) {
        case ParamConversion::Linear:
            // The offset is subtracted, so a negative one adds: bandwidth code 25 gives 0.25 +
            // 0.05 = 0.30 octaves, while channel gain code 920 gives 92 - 80 = 12 dB.
            return code * info.step - info.offset;
        case ParamConversion::Frequency:
            return FrequencyGrid[code];
        case ParamConversion::Ratio:
            return RatioFromCode(code);
        case ParamConversion::Attack:
            return AttackMsFromCode(code);
        case ParamConversion::Choice:
            break;
    }
    return code;
}
