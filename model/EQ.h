// The filter bank of one DSP channel: seven EQ bands (positions 0..6), the high-pass (7) and the
// low-pass (8), the channel's summed response as a curve for the display, and the conversion
// of the filters to and from the band and crossover records of the channel record.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "model/DspChannelRecords.h"
#include "model/Filter.h"
#include "model/GlobalDef.h"

class CEQ {
public:
    enum Kind { InputKind = 0, OutputKind = 2 };
    static constexpr int kFilterCount = 9;  // what every channel creates

    struct CurvePoint {
        float x = 0.0f;
        float y = 0.0f;
    };

    CEQ() = default;
    CEQ(const CEQ&) = delete;
    CEQ& operator=(const CEQ&) = delete;

    // Remembers kind and channel; with create non-zero and kind 0 or 2 appends count - 2 bands,
    // then the high-pass and the low-pass. Any other kind creates nothing. The last two
    // arguments are not used.
    void Create(int kind, int channel, int count = kFilterCount, int create = 1, int = 5, int = 0);

    int GetSize() const { return static_cast<int>(m_filters.size()); }
    // Filter at a position 0..GetSize() - 1; null outside.
    CFilter* GetAt(int position) const;
    CFilter* operator[](int position) const { return GetAt(position); }
    CFilter* GetHighPass() const { return GetAt(GetSize() - 2); }
    CFilter* GetLowPass() const { return GetAt(GetSize() - 1); }

    int GetKind() const { return m_kind; }
    int GetChannel() const { return m_channel; }
    int GetPlotWidth() const { return m_plotWidth; }
    int GetPlotHeight() const { return m_plotHeight; }

    // Plot size and curve x values, then every filter's geometry and response.
    void SetPlotRect(const CRect& plot);

    // Summed curve: per grid point, the responses of the bands whose band-on byte in this
    // channel's record of the image is non-zero, plus the high-pass and the low-pass. Bypass
    // and the EQ-on byte do not enter the sum.
    void SumResponse(const DspImage& image = DspDeviceImage);
    const std::array<CurvePoint, kFrequencyGridCount>& GetSummedCurve() const { return m_curve; }

    // Band j = 0..6 and the crossover, as the device records carry them. Unpacking bounds the
    // frequency indices to 240 and leaves every filter consistent (handles, response); it does
    // not mark filters changed.
    void PackBand(EqBandRecord* out, int band) const;
    void UnpackBand(const EqBandRecord* in, int band);
    void PackCrossover(CrossoverRecord* out) const;
    void UnpackCrossover(const CrossoverRecord* in);

private:
    bool BandIsOn(const DspImage& image, int band) const;

    std::vector<std::unique_ptr<CFilter>> m_filters;
    std::array<CurvePoint, kFrequencyGridCount> m_curve{};
    int m_plotHeight = 0;
    int m_plotWidth = 0;
    int m_kind = 0;
    int m_channel = 0;
};
