// One output channel of the DSP model: its parameters as device codes, its routing and
// crosspoint gains from the eight inputs, its compressor, its filter bank and the response
// curve the DSP editor draws. Every setter writes the model and, at once, the channel's record
// in DspDeviceImage, which the change-senders compare with the mirror.
//
// Like the inputs, every access to a parameter and every pack or unpack holds LinkLock.
#pragma once

#include <array>

#include "model/DSPAudioChannel.h"
#include "model/GlobalDef.h"

// Route on and crosspoint gain per input, five compressor parameters.
inline constexpr int kDspOutputOwnParamCount = 2 * kDspInputCount + 5;

class CDSPAudioOutData : public CDSPAudioChannel<OutputChannelRecord, kDspOutputOwnParamCount> {
public:
    // One changed flag per parameter with a setter, one per input for the two rows;
    // gain..delay-on come first (SharedParam).
    enum Param : int {
        kRouteOnParam = kSharedParamCount,                      // + input 0..7
        kCrosspointGainParam = kRouteOnParam + kDspInputCount,  // + input 0..7
        kCompThresholdParam = kCrosspointGainParam + kDspInputCount,
        kCompRatioParam,
        kCompAttackParam,
        kCompReleaseParam,
        kCompOnParam,
        kParamCount
    };
    static_assert(kParamCount == kSharedParamCount + kDspOutputOwnParamCount);

    static constexpr COLORREF kDefaultColor = 0x0000FF;

    CDSPAudioOutData();

    // Input 0..7; 0 for any other input.
    int GetRouteOn(int input) const;
    int GetCrosspointGain(int input) const;
    int GetCompThreshold() const;
    int GetCompRatio() const;
    int GetCompAttack() const;
    int GetCompRelease() const;
    int GetCompOn() const;

    // Like the shared setters: stored unchecked, marked changed, written into the record. An
    // input outside 0..7 changes nothing.
    void SetRouteOn(int input, int on);
    void SetCrosspointGain(int input, int code);
    void SetCompThreshold(int v);
    void SetCompRatio(int v);
    void SetCompAttack(int v);
    void SetCompRelease(int v);
    void SetCompOn(int v);

    // The parameters, routing, bands and crossover into the channel's record of image; the
    // name, link group, band-on and EQ-on bytes and the reserved bytes stay as they are.
    void PackBlock(DspImage& image) const;
    // The same fields back from the record, gain included. Sets no changed flag and leaves the
    // curve alone.
    void UnpackBlock(const DspImage& image);

private:
    static bool validInput(int input) { return input >= 0 && input < kDspInputCount; }

    std::array<int, kDspInputCount> m_routeOn{};
    std::array<int, kDspInputCount> m_crosspointGain{};
    int m_compThreshold = 400;
    int m_compRatio = 1;
    int m_compAttack = 56;
    int m_compRelease = 500;
    int m_compOn = 0;
    int m_reservedE = 0;
    int m_reservedF = 0;
    int m_reservedG = 0;
};
