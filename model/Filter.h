// One filter of a channel's filter bank: a parametric EQ band (peak, low shelf, high shelf) or
// the channel's high-pass or low-pass. Holds the device codes, the values derived from them,
// the magnitude response on FrequencyGrid at 96 kHz, and the outline, handles and label that
// the frequency-response display draws. No window code: geometry is plain data.
//
// Codes are kept exactly as set or unpacked (so they pack back unchanged); where a code indexes
// a table or feeds the maths it is bounded first: frequency indices to 0..240, gain codes to
// 0..400, bandwidth codes to 0..295, crossover slopes to 0..6 and families to 0..2.
#pragma once

#include <array>
#include <cstdint>

#include "model/GlobalDef.h"
#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

class CEQ;

class CFilter {
public:
    enum Type : WORD { Peak = 0, LowShelf = 1, HighShelf = 2, HighPass = 3, LowPass = 4 };
    enum Family : WORD { LinkwitzRiley = 0, Bessel = 1, Butterworth = 2 };

    static constexpr int kCurvePointCount = kFrequencyGridCount + 2;  // closed on the 0 dB line
    static constexpr int kPlotLeft = 35;  // plot area offset inside the display
    static constexpr int kPlotTop = 10;

    CFilter();

    // Set-up by the bank: plain stores.
    void SetOwnerKind(int kind) { m_ownerKind = kind; }
    void SetChannel(int channel) { m_channel = channel; }
    void SetPosition(int position) { m_position = position; }
    void SetBandFlag(int flag) { m_bandFlag = flag; }
    void SetType(WORD type) { m_type = type; }
    // Plot size, handles and outline x values, then the response.
    void SetPlotRect(const CRect& plot);

    int GetOwnerKind() const { return m_ownerKind; }
    int GetChannel() const { return m_channel; }
    int GetPosition() const { return m_position; }
    int GetBandFlag() const { return m_bandFlag; }
    WORD GetType() const { return m_type; }
    WORD GetFreqIndex() const { return m_freqIndex; }
    WORD GetGainCode() const { return m_gainCode; }
    WORD GetBandwidthCode() const { return m_bandwidthCode; }
    int GetShelfMode() const { return m_shelfMode; }
    WORD GetXoverFreqIndex() const { return m_xoverIndex; }
    WORD GetXoverSlope() const { return m_xoverSlope; }
    WORD GetXoverFamily() const { return m_xoverFamily; }
    double GetBandFreq() const { return m_bandFreq; }
    double GetBandwidth() const { return m_bandwidth; }  // octaves
    double GetGain() const { return m_gain; }            // dB
    double GetXoverFreq() const { return m_xoverFreq; }
    int GetBypass() const { return m_bypass; }
    int GetPlotWidth() const { return m_plotWidth; }
    int GetPlotHeight() const { return m_plotHeight; }

    // Read by the display. Everything is in display coordinates (plot + (35, 10)).
    const std::array<double, kFrequencyGridCount>& GetResponse() const { return m_response; }
    const std::array<CPoint, kCurvePointCount>& GetCurvePoints() const { return m_curve; }
    const CRect& GetCentreHandle() const { return m_centreHandle; }
    const CRect& GetLeftHandle() const { return m_leftHandle; }
    const CRect& GetRightHandle() const { return m_rightHandle; }
    const CRect& GetLabelRect() const { return m_labelRect; }
    const CString& GetLabel() const { return m_label; }

    // Store one code and mark the filter changed; nothing is recomputed until the matching
    // Apply operation.
    void SetFreqIndex(WORD index);
    void SetGainCode(WORD code);
    void SetShelfMode(int mode);
    void SetXoverFreqIndex(WORD index);
    void SetXoverSlope(WORD slope);
    void SetXoverFamily(WORD family);
    // These two leave the filter consistent by themselves.
    void SetBandwidthCode(WORD code);  // bandwidth, bandwidth handles, response
    void SetBandType(WORD type);       // 0..2 sets the type and clears bypass; always recomputes

    // Changed flag; nothing in the program reads it, the model clears it in bulk.
    void SetChanged(int flag) { m_changed = flag; }
    int GetChanged() const { return m_changed; }

    void ApplyFreqIndex();
    void ApplyGainCode();
    void ApplyBandwidthCode();
    void ApplyShelfMode();
    void ApplyType();
    void ApplyCodes();
    // All six: crossover frequency from its index, crossover handles, response.
    void ApplyHighPassFreq() { ApplyCrossover(); }
    void ApplyHighPassSlope() { ApplyCrossover(); }
    void ApplyHighPassFamily() { ApplyCrossover(); }
    void ApplyLowPassFreq() { ApplyCrossover(); }
    void ApplyLowPassSlope() { ApplyCrossover(); }
    void ApplyLowPassFamily() { ApplyCrossover(); }

    // Response in dB at every grid point, then the outline's y values.
    void ComputeResponse();
    // Builds, stores and returns the label text.
    CString FormatLabel();

    // Drags from the display. Points are in display coordinates.
    void BeginDrag(CPoint p);
    int DragCentre(CPoint p);  // 1 when the frequency index or gain code changed
    void BeginBandwidthDrag(int x);
    int DragBandwidth(int x, int y);              // always 1
    int DragCrossover(CPoint p, int limitIndex);  // 1 when the crossover moved

    // Display state, set and cleared by the curve display; the filter reads only the two
    // bandwidth drag flags.
    int PointHover = 0;
    int LeftHandleHover = 0;
    int RightHandleHover = 0;
    int PointDrag = 0;
    int LeftHandleDrag = 0;
    int RightHandleDrag = 0;

private:
    friend class CEQ;  // unpacking loads codes without marking the filter changed

    bool IsCrossover() const { return m_type == HighPass || m_type == LowPass; }
    void ApplyCrossover();
    void UpdateBandHandles();
    void UpdateBandwidthHandles();
    void UpdateCrossoverHandles();
    void SetGainFromCode();
    void SetBandwidthFromCode();
    void SetBypassFromGain() { m_bypass = (m_gain == 0.0) ? 1 : 0; }

    int m_ownerKind = 0;
    int m_channel = 0;
    int m_position = 0;
    int m_bandFlag = 1;
    WORD m_type = Peak;
    WORD m_freqIndex = 0;
    WORD m_gainCode = 200;
    WORD m_bandwidthCode = 25;
    int m_shelfMode = 0;
    double m_bandFreq = 19.7;
    double m_bandwidth = 0.3;
    double m_gain = 0.0;
    WORD m_xoverIndex = 0;
    WORD m_xoverFamily = Butterworth;
    WORD m_xoverSlope = 2;
    double m_xoverFreq = 19.7;
    int m_bypass = 1;
    int m_changed = 0;
    std::array<CPoint, kCurvePointCount> m_curve{};
    CRect m_labelRect;
    CString m_label;
    std::array<double, kFrequencyGridCount> m_response{};
    // What m_response was computed from (bounded as the maths uses them): the same inputs give
    // the same response, so a recomputation with none of them changed (an Apply whose code
    // stayed, a linked channel's copy) skips the maths.
    struct ResponseInputs {
        WORD type = 0;
        int freqIndex = 0;
        std::uint64_t gainBits = 0;
        std::uint64_t bandwidthBits = 0;
        bool steep = false;
        int xoverIndex = 0;
        int family = 0;
        int slope = 0;
        bool operator==(const ResponseInputs&) const = default;
    };
    ResponseInputs m_responseInputs;
    bool m_responseKnown = false;  // m_response is the response of m_responseInputs
    CPoint m_dragOffset;
    CPoint m_bandwidthDragOffset;
    CRect m_centreHandle;
    CRect m_leftHandle;
    CRect m_rightHandle;
    int m_plotWidth = 0;
    int m_plotHeight = 0;
};
