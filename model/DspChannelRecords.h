// Byte records of the DSP channels as the device exchanges them: one record per channel, an
// 8-byte record per EQ band and one for the crossover inside it. Multi-byte fields are
// little-endian. The records hold raw device codes and check no ranges; reserved bytes are
// never written here and travel as received.
#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

#include "platform/sys/Types.h"

constexpr int kDspInputCount = 8;
constexpr int kDspOutputCount = 8;
constexpr int kEqBandCount = 7;
constexpr int kRecordGroupSize = 8;  // unit of the change frames

namespace dsprecord {
inline WORD GetU16(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}
inline void SetU16(BYTE* p, WORD v) {
    p[0] = static_cast<BYTE>(v & 0xFF);
    p[1] = static_cast<BYTE>(v >> 8);
}
// Copies every byte in which live differs from mirror into mirror; true when any differed.
inline bool TakeGroup(std::span<const BYTE, kRecordGroupSize> live,
                      std::span<BYTE, kRecordGroupSize> mirror) {
    bool differed = false;
    for (int k = 0; k < kRecordGroupSize; ++k) {
        if (live[k] != mirror[k]) {
            mirror[k] = live[k];
            differed = true;
        }
    }
    return differed;
}
}  // namespace dsprecord

// One EQ band: frequency index, gain code, bandwidth code, shelf slope, type.
class EqBandRecord {
public:
    static constexpr std::size_t kSize = 8;

    WORD GetFreqIndex() const { return dsprecord::GetU16(m_b + 0); }
    WORD GetGainCode() const { return dsprecord::GetU16(m_b + 2); }
    WORD GetBandwidthCode() const { return dsprecord::GetU16(m_b + 4); }
    BYTE GetShelfSlope() const { return m_b[6]; }
    BYTE GetType() const { return m_b[7]; }
    void SetFreqIndex(WORD v) { dsprecord::SetU16(m_b + 0, v); }
    void SetGainCode(WORD v) { dsprecord::SetU16(m_b + 2, v); }
    void SetBandwidthCode(WORD v) { dsprecord::SetU16(m_b + 4, v); }
    void SetShelfSlope(BYTE v) { m_b[6] = v; }
    void SetType(BYTE v) { m_b[7] = v; }

    BYTE* data() { return m_b; }
    const BYTE* data() const { return m_b; }
    static constexpr std::size_t size() { return kSize; }
    bool operator==(const EqBandRecord&) const = default;

private:
    BYTE m_b[kSize]{};
};

// High-pass and low-pass of one channel: index, family, slope each.
class CrossoverRecord {
public:
    static constexpr std::size_t kSize = 8;

    WORD GetHighPassIndex() const { return dsprecord::GetU16(m_b + 0); }
    BYTE GetHighPassFamily() const { return m_b[2]; }
    BYTE GetHighPassSlope() const { return m_b[3]; }
    WORD GetLowPassIndex() const { return dsprecord::GetU16(m_b + 4); }
    BYTE GetLowPassFamily() const { return m_b[6]; }
    BYTE GetLowPassSlope() const { return m_b[7]; }
    void SetHighPassIndex(WORD v) { dsprecord::SetU16(m_b + 0, v); }
    void SetHighPassFamily(BYTE v) { m_b[2] = v; }
    void SetHighPassSlope(BYTE v) { m_b[3] = v; }
    void SetLowPassIndex(WORD v) { dsprecord::SetU16(m_b + 4, v); }
    void SetLowPassFamily(BYTE v) { m_b[6] = v; }
    void SetLowPassSlope(BYTE v) { m_b[7] = v; }

    BYTE* data() { return m_b; }
    const BYTE* data() const { return m_b; }
    static constexpr std::size_t size() { return kSize; }
    bool operator==(const CrossoverRecord&) const = default;

private:
    BYTE m_b[kSize]{};
};

// What an input and an output record share: the raw bytes in groups of 8 and the first 15
// bytes (name, link group, gain, mute, polarity, delay, delay on). An empty base, so the
// records keep their size and standard layout and start at their first byte.
class DspChannelRecordHead {
public:
    static constexpr std::size_t kNameSize = 6;

    std::span<BYTE, kNameSize> Name() { return std::span<BYTE, kNameSize>(data(), kNameSize); }
    std::span<const BYTE, kNameSize> Name() const {
        return std::span<const BYTE, kNameSize>(data(), kNameSize);
    }
    BYTE GetLinkGroup() const { return data()[6]; }
    void SetLinkGroup(BYTE v) { data()[6] = v; }

    WORD GetGain() const { return dsprecord::GetU16(data() + 8); }
    BYTE GetMute() const { return data()[10]; }
    BYTE GetPolarity() const { return data()[11]; }
    WORD GetDelay() const { return dsprecord::GetU16(data() + 12); }
    BYTE GetDelayOn() const { return data()[14]; }
    void SetGain(WORD v) { dsprecord::SetU16(data() + 8, v); }
    void SetMute(BYTE v) { data()[10] = v; }
    void SetPolarity(BYTE v) { data()[11] = v; }
    void SetDelay(WORD v) { dsprecord::SetU16(data() + 12, v); }
    void SetDelayOn(BYTE v) { data()[14] = v; }

    // Raw bytes, for packing into frames and comparing with the mirror.
    BYTE* data() { return reinterpret_cast<BYTE*>(this); }
    const BYTE* data() const { return reinterpret_cast<const BYTE*>(this); }
    // Group g (0..13 of an input, 0..14 of an output): bytes 8g..8g+7.
    std::span<BYTE, kRecordGroupSize> Group(int g) {
        return std::span<BYTE, kRecordGroupSize>(data() + kRecordGroupSize * g, kRecordGroupSize);
    }
    std::span<const BYTE, kRecordGroupSize> Group(int g) const {
        return std::span<const BYTE, kRecordGroupSize>(data() + kRecordGroupSize * g,
                                                       kRecordGroupSize);
    }
    bool operator==(const DspChannelRecordHead&) const = default;

protected:
    DspChannelRecordHead() = default;
};

// Record of one input channel, 112 bytes in 14 groups of 8.
class InputChannelRecord : public DspChannelRecordHead {
public:
    static constexpr std::size_t kSize = 112;
    static constexpr int kGroupCount = 14;

    BYTE GetGateThreshold() const { return m_head[16]; }
    BYTE GetGateOn() const { return m_head[17]; }
    BYTE GetReservedA() const { return m_head[18]; }
    WORD GetAgcThreshold() const { return dsprecord::GetU16(m_head + 24); }
    WORD GetAgcTarget() const { return dsprecord::GetU16(m_head + 26); }
    WORD GetAgcAttack() const { return dsprecord::GetU16(m_head + 28); }
    WORD GetAgcRelease() const { return dsprecord::GetU16(m_head + 30); }
    WORD GetAgcRatio() const { return dsprecord::GetU16(m_head + 32); }
    BYTE GetReservedB() const { return m_head[34]; }
    BYTE GetReservedC() const { return m_head[35]; }
    BYTE GetAgcOn() const { return m_head[36]; }
    BYTE GetReservedD() const { return m_head[37]; }

    void SetGateThreshold(BYTE v) { m_head[16] = v; }
    void SetGateOn(BYTE v) { m_head[17] = v; }
    void SetReservedA(BYTE v) { m_head[18] = v; }
    void SetAgcThreshold(WORD v) { dsprecord::SetU16(m_head + 24, v); }
    void SetAgcTarget(WORD v) { dsprecord::SetU16(m_head + 26, v); }
    void SetAgcAttack(WORD v) { dsprecord::SetU16(m_head + 28, v); }
    void SetAgcRelease(WORD v) { dsprecord::SetU16(m_head + 30, v); }
    void SetAgcRatio(WORD v) { dsprecord::SetU16(m_head + 32, v); }
    void SetReservedB(BYTE v) { m_head[34] = v; }
    void SetReservedC(BYTE v) { m_head[35] = v; }
    void SetAgcOn(BYTE v) { m_head[36] = v; }
    void SetReservedD(BYTE v) { m_head[37] = v; }

    // Band j = 0..6; an index outside that range is the caller's fault.
    EqBandRecord& Band(int j) { return m_bands[j]; }
    const EqBandRecord& Band(int j) const { return m_bands[j]; }
    BYTE GetBandOn(int j) const { return m_bandOn[j]; }
    void SetBandOn(int j, BYTE v) { m_bandOn[j] = v; }
    BYTE GetEqOn() const { return m_eqOn; }
    void SetEqOn(BYTE v) { m_eqOn = v; }
    CrossoverRecord& Crossover() { return m_crossover; }
    const CrossoverRecord& Crossover() const { return m_crossover; }

    static constexpr std::size_t size() { return kSize; }
    bool operator==(const InputChannelRecord&) const = default;

private:
    BYTE m_head[40]{};                   // 0..39: name, link group, levels, gate, AGC
    EqBandRecord m_bands[kEqBandCount];  // 40..95
    BYTE m_bandOn[kEqBandCount]{};       // 96..102
    BYTE m_eqOn = 0;                     // 103
    CrossoverRecord m_crossover;         // 104..111
};

// Record of one output channel, 120 bytes in 15 groups of 8.
class OutputChannelRecord : public DspChannelRecordHead {
public:
    static constexpr std::size_t kSize = 120;
    static constexpr int kGroupCount = 15;

    // Input i = 0..7.
    BYTE GetRouteOn(int i) const { return m_routeOn[i]; }
    void SetRouteOn(int i, BYTE v) { m_routeOn[i] = v; }
    BYTE GetCrosspointGain(int i) const { return m_crosspoint[i]; }
    void SetCrosspointGain(int i, BYTE v) { m_crosspoint[i] = v; }

    EqBandRecord& Band(int j) { return m_bands[j]; }
    const EqBandRecord& Band(int j) const { return m_bands[j]; }
    BYTE GetBandOn(int j) const { return m_bandOn[j]; }
    void SetBandOn(int j, BYTE v) { m_bandOn[j] = v; }
    BYTE GetEqOn() const { return m_eqOn; }
    void SetEqOn(BYTE v) { m_eqOn = v; }
    CrossoverRecord& Crossover() { return m_crossover; }
    const CrossoverRecord& Crossover() const { return m_crossover; }

    WORD GetCompThreshold() const { return dsprecord::GetU16(m_tail + 0); }
    WORD GetCompAttack() const { return dsprecord::GetU16(m_tail + 2); }
    WORD GetCompRelease() const { return dsprecord::GetU16(m_tail + 4); }
    WORD GetCompRatio() const { return dsprecord::GetU16(m_tail + 6); }
    BYTE GetReservedE() const { return m_tail[8]; }
    BYTE GetReservedF() const { return m_tail[9]; }
    BYTE GetCompOn() const { return m_tail[10]; }
    BYTE GetReservedG() const { return m_tail[11]; }
    void SetCompThreshold(WORD v) { dsprecord::SetU16(m_tail + 0, v); }
    void SetCompAttack(WORD v) { dsprecord::SetU16(m_tail + 2, v); }
    void SetCompRelease(WORD v) { dsprecord::SetU16(m_tail + 4, v); }
    void SetCompRatio(WORD v) { dsprecord::SetU16(m_tail + 6, v); }
    void SetReservedE(BYTE v) { m_tail[8] = v; }
    void SetReservedF(BYTE v) { m_tail[9] = v; }
    void SetCompOn(BYTE v) { m_tail[10] = v; }
    void SetReservedG(BYTE v) { m_tail[11] = v; }

    static constexpr std::size_t size() { return kSize; }
    bool operator==(const OutputChannelRecord&) const = default;

private:
    BYTE m_head[16]{};                    // 0..15: name, link group, levels, delay
    BYTE m_routeOn[kDspInputCount]{};     // 16..23
    BYTE m_crosspoint[kDspInputCount]{};  // 24..31
    EqBandRecord m_bands[kEqBandCount];   // 32..87
    BYTE m_bandOn[kEqBandCount]{};        // 88..94
    BYTE m_eqOn = 0;                      // 95
    CrossoverRecord m_crossover;          // 96..103
    BYTE m_tail[16]{};                    // 104..119: compressor
};

// The sixteen live records: inputs 0..7, then outputs 0..7, and nothing else.
class DspImage {
public:
    static constexpr std::size_t kSize =
        kDspInputCount * InputChannelRecord::kSize + kDspOutputCount * OutputChannelRecord::kSize;

    InputChannelRecord& Input(int i) { return m_inputs[i]; }
    const InputChannelRecord& Input(int i) const { return m_inputs[i]; }
    OutputChannelRecord& Output(int i) { return m_outputs[i]; }
    const OutputChannelRecord& Output(int i) const { return m_outputs[i]; }

    BYTE* data() { return reinterpret_cast<BYTE*>(this); }
    const BYTE* data() const { return reinterpret_cast<const BYTE*>(this); }
    static constexpr std::size_t size() { return kSize; }
    void Clear() { *this = DspImage(); }
    bool operator==(const DspImage&) const = default;

private:
    InputChannelRecord m_inputs[kDspInputCount];
    OutputChannelRecord m_outputs[kDspOutputCount];
};

static_assert(sizeof(EqBandRecord) == 8 && sizeof(CrossoverRecord) == 8);
static_assert(sizeof(InputChannelRecord) == 112);
static_assert(sizeof(OutputChannelRecord) == 120);
static_assert(sizeof(DspImage) == 1856);
static_assert(std::is_trivially_copyable_v<InputChannelRecord> &&
              std::is_trivially_copyable_v<OutputChannelRecord> &&
              std::is_trivially_copyable_v<DspImage>);
static_assert(std::is_standard_layout_v<InputChannelRecord> &&
              std::is_standard_layout_v<OutputChannelRecord> &&
              std::is_standard_layout_v<DspImage>);
static_assert(alignof(DspImage) == 1);

// The live image and its copy of what the device is known to have. Guarded by the link lock
// where the link threads use them.
extern DspImage DspDeviceImage;
extern DspImage DspDeviceImageMirror;

// Byte 6 (link group) of the eight input and eight output records of DspDeviceImage.
extern int InputLinkGroups[kDspInputCount];
extern int OutputLinkGroups[kDspOutputCount];

// Copies the link-group bytes of the image into InputLinkGroups and OutputLinkGroups; called
// after every whole-image change.
void RefreshLinkGroups(const DspImage& image = DspDeviceImage);
