// One input channel of the DSP model: its parameters as device codes, its filter bank and the
// response curve the DSP editor draws. Every setter writes the model and, at once, the
// channel's record in DspDeviceImage, which the change-senders compare with the mirror.
//
// The link threads unpack into the model while the editor edits it, so every access to a
// parameter and every pack or unpack holds LinkLock for its short duration.
#pragma once

#include <array>

#include "model/DSPChannelCurve.h"
#include "model/DspChannelRecords.h"
#include "model/EQ.h"
#include "model/GlobalDef.h"
#include "platform/sys/Types.h"

class CDSPAudioInData {
public:
    // One changed flag per parameter with a setter.
    enum Param : int {
        kGainParam,
        kMuteParam,
        kPolarityParam,
        kDelayParam,
        kDelayOnParam,
        kGateThresholdParam,
        kGateOnParam,
        kAgcThresholdParam,
        kAgcTargetParam,
        kAgcRatioParam,
        kAgcAttackParam,
        kAgcReleaseParam,
        kAgcOnParam,
        kParamCount
    };

    static constexpr COLORREF kDefaultColor = 0xFFFF00;

    CDSPAudioInData();
    CDSPAudioInData(const CDSPAudioInData&) = delete;
    CDSPAudioInData& operator=(const CDSPAudioInData&) = delete;

    int GetGain() const;
    int GetMute() const;
    int GetPolarity() const;
    int GetDelay() const;
    int GetDelayOn() const;
    int GetGateThreshold() const;
    int GetGateOn() const;
    int GetAgcThreshold() const;
    int GetAgcTarget() const;
    int GetAgcRatio() const;
    int GetAgcAttack() const;
    int GetAgcRelease() const;
    int GetAgcOn() const;

    // Store the value unchecked, mark it changed and write it into the record: the low 16 bits
    // (little-endian) of a 16-bit field, the low 8 bits of a byte field.
    void SetGain(int v);
    void SetMute(int v);
    void SetPolarity(int v);
    void SetDelay(int v);
    void SetDelayOn(int v);
    void SetGateThreshold(int v);
    void SetGateOn(int v);
    void SetAgcThreshold(int v);
    void SetAgcTarget(int v);
    void SetAgcRatio(int v);
    void SetAgcAttack(int v);
    void SetAgcRelease(int v);
    void SetAgcOn(int v);

    // Changed flag of a Param; nothing in the program reads them, SetAllDirty sets them in bulk.
    int GetChanged(int param) const;
    // Every changed flag of the channel and of its filters := flag.
    void SetAllDirty(int flag);

    // The filter bank: 7 bands, high-pass at 7, low-pass at 8. GetFilter is null outside 0..8.
    CEQ& GetEQ() { return m_eq; }
    const CEQ& GetEQ() const { return m_eq; }
    int GetFilterCount() const;
    CFilter* GetFilter(int i);
    CFilter* GetHighPass();
    CFilter* GetLowPass();

    COLORREF GetColor() const { return m_color; }
    void SetColor(COLORREF color) { m_color = color; }
    int GetChannelIndex() const { return m_channel; }
    // Set once by the route; selects the channel's record. Ignored outside 0..7.
    void SetChannelIndex(int channel) {
        if (channel >= 0 && channel < kDspInputCount) m_channel = channel;
    }

    // Plot size of the editor's curve area; recomputes the curve.
    void SetPlotRect(const CRect& rc);
    // Sums the filter bank's response (bands count while their band-on byte is set) into the
    // curve. Valid after SetPlotRect.
    void UpdateCurve();
    const ChannelCurve& GetCurve() const { return m_curve; }
    int GetPlotHeight() const { return m_plotHeight; }
    int GetPlotWidth() const { return m_plotWidth; }
    int GetZeroDbLine() const { return m_zeroDbLine; }

    // The parameters, bands and crossover into the channel's record of image; the name, link
    // group, band-on and EQ-on bytes and the reserved bytes stay as they are.
    void PackBlock(DspImage& image) const;
    // The same fields back from the record, zero-extended; with keepGain non-zero the model's
    // gain stays. Sets no changed flag and leaves the curve alone.
    void UnpackBlock(const DspImage& image, int keepGain);

private:
    void store(int& member, Param p, int v);
    InputChannelRecord& liveRecord() const;

    int m_gain = 0;
    int m_mute = 1;
    int m_polarity = 0;
    int m_delay = 0;
    int m_delayOn = 0;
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
    std::array<int, kParamCount> m_changed{};
    int m_channel = 0;
    ChannelCurve m_curve{};
    int m_plotHeight = 0;
    int m_plotWidth = 0;
    int m_zeroDbLine = 0;
    CEQ m_eq;
    COLORREF m_color = kDefaultColor;
};
