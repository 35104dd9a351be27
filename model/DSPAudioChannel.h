// What an input and an output channel of the DSP model have in common: gain, mute, polarity
// and delay, the changed flags, the filter bank with its response curve, the colour and the
// channel index that selects the record. Each channel class adds its own parameters.
//
// Every access to a parameter holds LinkLock for its short duration (see DSPAudioInData.h).
#pragma once

#include <array>
#include <type_traits>

#include "model/DSPChannelCurve.h"
#include "model/DspChannelRecords.h"
#include "model/EQ.h"
#include "platform/sys/Types.h"

// Record: InputChannelRecord or OutputChannelRecord; OwnParamCount: the number of changed flags
// the channel class adds after the shared ones.
template <class Record, int OwnParamCount>
class CDSPAudioChannel {
public:
    // The changed flags every channel has; a channel class numbers its own from
    // kSharedParamCount on.
    enum SharedParam : int {
        kGainParam,
        kMuteParam,
        kPolarityParam,
        kDelayParam,
        kDelayOnParam,
        kSharedParamCount
    };

    static constexpr int kChannelCount =
        std::is_same_v<Record, InputChannelRecord> ? kDspInputCount : kDspOutputCount;

    CDSPAudioChannel(const CDSPAudioChannel&) = delete;
    CDSPAudioChannel& operator=(const CDSPAudioChannel&) = delete;

    int GetGain() const;
    int GetMute() const;
    int GetPolarity() const;
    int GetDelay() const;
    int GetDelayOn() const;

    // Store the value unchecked, mark it changed and write it into the record: the low 16 bits
    // (little-endian) of a 16-bit field, the low 8 bits of a byte field.
    void SetGain(int v);
    void SetMute(int v);
    void SetPolarity(int v);
    void SetDelay(int v);
    void SetDelayOn(int v);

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
        if (channel >= 0 && channel < kChannelCount) m_channel = channel;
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

protected:
    explicit CDSPAudioChannel(COLORREF color) : m_color(color) {}
    ~CDSPAudioChannel() = default;

    static WORD low16(int v) { return static_cast<WORD>(v & 0xFFFF); }
    static BYTE low8(int v) { return static_cast<BYTE>(v & 0xFF); }

    void store(int& member, int param, int v);
    // The channel's record in DspDeviceImage, or in image.
    Record& liveRecord() const;
    static Record& recordOf(DspImage& image, int channel);
    static const Record& recordOf(const DspImage& image, int channel);

    // The shared parameters, bands and crossover into / from the channel's record of image,
    // which is returned for the channel class's own fields. The caller holds LinkLock.
    Record& packShared(DspImage& image) const;
    const Record& unpackShared(const DspImage& image, bool keepGain);

private:
    int m_gain = 0;
    int m_mute = 1;
    int m_polarity = 0;
    int m_delay = 0;
    int m_delayOn = 0;
    std::array<int, kSharedParamCount + OwnParamCount> m_changed{};
    int m_channel = 0;
    ChannelCurve m_curve{};
    int m_plotHeight = 0;
    int m_plotWidth = 0;
    int m_zeroDbLine = 0;
    CEQ m_eq;
    COLORREF m_color;
};
