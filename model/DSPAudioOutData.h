// One output channel of the DSP model: its parameters as device codes, its routing and
// crosspoint gains from the eight inputs, its compressor, its filter bank and the response
// curve the DSP editor draws. Every setter writes the model and, at once, the channel's record
// in DspDeviceImage, which the change-senders compare with the mirror.
//
// Like the inputs, every access to a parameter and every pack or unpack holds LinkLock.
#pragma once

#include <array>

#include "model/DSPChannelCurve.h"
#include "model/DspChannelRecords.h"
#include "model/EQ.h"
#include "model/GlobalDef.h"
#include "platform/sys/Types.h"

class CDSPAudioOutData {
public:
    // One changed flag per parameter with a setter, one per input for the two rows.
    enum Param : int {
        kGainParam,
        kMuteParam,
        kPolarityParam,
        kDelayParam,
        kDelayOnParam,
        kRouteOnParam,                                          // + input 0..7
        kCrosspointGainParam = kRouteOnParam + kDspInputCount,  // + input 0..7
        kCompThresholdParam = kCrosspointGainParam + kDspInputCount,
        kCompRatioParam,
        kCompAttackParam,
        kCompReleaseParam,
        kCompOnParam,
        kParamCount
    };

    static constexpr COLORREF kDefaultColor = 0x0000FF;

    CDSPAudioOutData();
    CDSPAudioOutData(const CDSPAudioOutData&) = delete;
    CDSPAudioOutData& operator=(const CDSPAudioOutData&) = delete;

    int GetGain() const;
    int GetMute() const;
    int GetPolarity() const;
    int GetDelay() const;
    int GetDelayOn() const;
    // Input 0..7; 0 for any other input.
    int GetRouteOn(int input) const;
    int GetCrosspointGain(int input) const;
    int GetCompThreshold() const;
    int GetCompRatio() const;
    int GetCompAttack() const;
    int GetCompRelease() const;
    int GetCompOn() const;

    // Store the value unchecked, mark it changed and write it into the record: the low 16 bits
    // (little-endian) of a 16-bit field, the low 8 bits of a byte field. An input outside 0..7
    // changes nothing.
    void SetGain(int v);
    void SetMute(int v);
    void SetPolarity(int v);
    void SetDelay(int v);
    void SetDelayOn(int v);
    void SetRouteOn(int input, int on);
    void SetCrosspointGain(int input, int code);
    void SetCompThreshold(int v);
    void SetCompRatio(int v);
    void SetCompAttack(int v);
    void SetCompRelease(int v);
    void SetCompOn(int v);

    // Changed flag of a Param; nothing in the program reads them, SetAllDirty sets them in bulk.
    int GetChanged(int param) const;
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
        if (channel >= 0 && channel < kDspOutputCount) m_channel = channel;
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

    // The parameters, routing, bands and crossover into the channel's record of image; the
    // name, link group, band-on and EQ-on bytes and the reserved bytes stay as they are.
    void PackBlock(DspImage& image) const;
    // The same fields back from the record, gain included. Sets no changed flag and leaves the
    // curve alone.
    void UnpackBlock(const DspImage& image);

private:
    void store(int& member, int param, int v);
    OutputChannelRecord& liveRecord() const;
    static bool validInput(int input) { return input >= 0 && input < kDspInputCount; }

    int m_gain = 0;
    int m_mute = 1;
    int m_polarity = 0;
    int m_delay = 0;
    int m_delayOn = 0;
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
    std::array<int, kParamCount> m_changed{};
    int m_channel = 0;
    ChannelCurve m_curve{};
    int m_plotHeight = 0;
    int m_plotWidth = 0;
    int m_zeroDbLine = 0;
    CEQ m_eq;
    COLORREF m_color = kDefaultColor;
};
