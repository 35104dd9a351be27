// One input channel of the DSP model: its parameters as device codes, its filter bank and the
// response curve the DSP editor draws. Every setter writes the model and, at once, the
// channel's record in DspDeviceImage, which the change-senders compare with the mirror.
//
// The link threads unpack into the model while the editor edits it, so every access to a
// parameter and every pack or unpack holds LinkLock for its short duration.
#pragma once

#include "model/DSPAudioChannel.h"
#include "model/GlobalDef.h"

// Gate threshold and on, six AGC parameters.
inline constexpr int kDspInputOwnParamCount = 8;

class CDSPAudioInData : public CDSPAudioChannel<InputChannelRecord, kDspInputOwnParamCount> {
public:
    // One changed flag per parameter with a setter; gain..delay-on come first (SharedParam).
    enum Param : int {
        kGateThresholdParam = kSharedParamCount,
        kGateOnParam,
        kAgcThresholdParam,
        kAgcTargetParam,
        kAgcRatioParam,
        kAgcAttackParam,
        kAgcReleaseParam,
        kAgcOnParam,
        kParamCount
    };
    static_assert(kParamCount == kSharedParamCount + kDspInputOwnParamCount);

    static constexpr COLORREF kDefaultColor = 0xFFFF00;

    CDSPAudioInData();

    int GetGateThreshold() const;
    int GetGateOn() const;
    int GetAgcThreshold() const;
    int GetAgcTarget() const;
    int GetAgcRatio() const;
    int GetAgcAttack() const;
    int GetAgcRelease() const;
    int GetAgcOn() const;

    // Like the shared setters: stored unchecked, marked changed, written into the record.
    void SetGateThreshold(int v);
    void SetGateOn(int v);
    void SetAgcThreshold(int v);
    void SetAgcTarget(int v);
    void SetAgcRatio(int v);
    void SetAgcAttack(int v);
    void SetAgcRelease(int v);
    void SetAgcOn(int v);

    // The parameters, bands and crossover into the channel's record of image; the name, link
    // group, band-on and EQ-on bytes and the reserved bytes stay as they are.
    void PackBlock(DspImage& image) const;
    // The same fields back from the record, zero-extended; with keepGain non-zero the model's
    // gain stays. Sets no changed flag and leaves the curve alone.
    void UnpackBlock(const DspImage& image, int keepGain);

private:
    int m_gateThreshold = 0;
    int m_gateOn = 0;
    int m_reservedA = 0;
    int m_agcThreshold = 0;
    int m_agcTarget = 0;
    int m_agcRatio = 10;
    int m_agcAttack = 0;
    int m_agcRelease = 0;
    int m_reservedB = 0;
    int m_reservedC = 0;
    int m_agcOn = 0;
    int m_reservedD = 0;
};
