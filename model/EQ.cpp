/*
 * Builds a channel's filters, adds their responses into one display curve, and moves their
 * settings to and from device records. Bands come first and the two crossover filters last; the
 * code finds the crossover by counting back from the end, so that order must hold. Unpacking
 * recomputes the filters concerned but leaves the summed curve alone, so SumResponse has to run
 * afterwards for the display to follow. The plot size must be set before the sum, which scales by
 * it.
 */
#include "model/EQ.h"

#include <algorithm>

// Filters are appended, never replaced, so a bank is to be created once. Kind and channel are
// stored even when no filter is made.
void CEQ::Create(int kind, int channel, int count, int create, int, int) {
    m_kind = kind;
    m_channel = channel;
    if (!create || (kind != InputKind && kind != OutputKind)) return;
    // The records carry seven bands; a bank never holds more.
    const int bands = std::clamp(count - 2, 0, kEqBandCount);
    for (int i = 0; i < bands; ++i) {
        auto f = std::make_unique<CFilter>();
        f->SetPosition(i);
        f->SetOwnerKind(kind);
        f->SetChannel(channel);
        // The default frequency is snapped to the grid, so that the index and the frequency
        // describe the same point.
        const int index = NearestFrequencyIndex(BandDefaults[i]);
        f->m_freqIndex = static_cast<WORD>(index);
        f->m_bandFreq = FrequencyGrid[index];
        m_filters.push_back(std::move(f));
    }
    for (int side = 0; side < 2; ++side) {
        auto f = std::make_unique<CFilter>();
        // With a count of 9 there are 7 bands, which puts the high-pass at position 7 and the
        // low-pass at 8.
        f->SetPosition(bands + side);
        f->SetOwnerKind(kind);
        f->SetChannel(channel);
        f->SetType(side == 0 ? CFilter::HighPass : CFilter::LowPass);
        f->SetBandFlag(0);
        // The high-pass starts at the bottom of the grid and the low-pass at the top, leaving the
        // range between them open.
        f->m_xoverIndex = side == 0 ? 0 : kMaxFrequencyIndex;
        f->m_xoverFreq = FrequencyGrid[f->m_xoverIndex];
        f->UpdateCrossoverHandles();
        f->ComputeResponse();
        m_filters.push_back(std::move(f));
    }
}

CFilter* CEQ::GetAt(int position) const {
    if (position < 0 || position >= GetSize()) return nullptr;
    return m_filters[position].get();
}

void CEQ::SetPlotRect(const CRect& plot) {
    m_plotHeight = plot.Height();
    m_plotWidth = plot.Width();
    for (int i = 0; i < kFrequencyGridCount; ++i) {
        // The curve is flat at mid-height until the next SumResponse, so a resize drops the
        // earlier sum.
        m_curve[i].y = static_cast<float>(m_plotHeight / 2);
        m_curve[i].x = FrequencyToX(FrequencyGrid[i], m_plotWidth) + CFilter::kPlotLeft;
    }
    for (auto& f : m_filters) f->SetPlotRect(plot);
}

bool CEQ::BandIsOn(const DspImage& image, int band) const {
    // A negative band is not tested here; the caller counts up from 0.
    if (m_channel < 0 || m_channel >= kDspInputCount || band >= kEqBandCount) return false;
    if (m_kind == InputKind) return image.Input(m_channel).GetBandOn(band) != 0;
    if (m_kind == OutputKind) return image.Output(m_channel).GetBandOn(band) != 0;
    return false;
}

void CEQ::SumResponse(const DspImage& image) {
    const int bands = std::max(GetSize() - 2, 0);
    // Which filters count is fixed for this call; gather them once instead of per point.
    const CFilter* counted[kFilterCount + kEqBandCount];
    int n = 0;
    for (int k = 0; k < GetSize(); ++k) {
        // The crossover filters sit at or after bands, so they count without a look at any band-on
        // byte.
        if (k >= bands || BandIsOn(image, k)) counted[n++] = m_filters[k].get();
    }
    for (int i = 0; i < kFrequencyGridCount; ++i) {
        double sum = 0.0;
        // The responses are in dB, so filters in series add: +3 and -1 give +2 at that point. With
        // nothing counted the sum is 0 and the point lies on the zero-dB line.
        for (int k = 0; k < n; ++k) sum += counted[k]->m_response[i];
        m_curve[i].y = DbToY(sum, m_plotHeight) + CFilter::kPlotTop;
    }
}

void CEQ::PackBand(EqBandRecord* out, int band) const {
    const CFilter* f = GetAt(band);
    // A missing filter leaves the record as it was.
    if (!out || !f) return;
    out->SetFreqIndex(f->m_freqIndex);
    out->SetGainCode(f->m_gainCode);
    out->SetBandwidthCode(f->m_bandwidthCode);
    out->SetShelfSlope(static_cast<BYTE>(f->m_shelfMode & 0xFF));
    out->SetType(static_cast<BYTE>(f->m_type & 0xFF));
}

void CEQ::UnpackBand(const EqBandRecord* in, int band) {
    CFilter* f = GetAt(band);
    if (!in || !f) return;
    f->m_bandFlag = 1;
    f->m_type = in->GetType();
    // Bounded before it is used to look up FrequencyGrid below: a code of 300 becomes 240.
    f->m_freqIndex = std::min<WORD>(in->GetFreqIndex(), kMaxFrequencyIndex);
    f->m_gainCode = in->GetGainCode();
    f->m_bandwidthCode = in->GetBandwidthCode();
    f->m_shelfMode = in->GetShelfSlope();
    // One pass to the state the device record describes: gain and bypass, bandwidth, band
    // frequency, handles, response.
    f->SetGainFromCode();
    // Depends on the gain just derived from the code, so it has to follow that call.
    f->SetBypassFromGain();
    f->SetBandwidthFromCode();
    f->m_bandFreq = FrequencyGrid[f->m_freqIndex];
    if (f->IsCrossover())
        f->UpdateCrossoverHandles();
    else
        f->UpdateBandHandles();
    // Comes last because it works from the values set above.
    f->ComputeResponse();
}

void CEQ::PackCrossover(CrossoverRecord* out) const {
    const CFilter* hp = GetHighPass();
    const CFilter* lp = GetLowPass();
    // A bank without filters yields null for both, and the record stays untouched rather than half
    // filled.
    if (!out || !hp || !lp) return;
    out->SetHighPassIndex(hp->m_xoverIndex);
    out->SetHighPassFamily(static_cast<BYTE>(hp->m_xoverFamily & 0xFF));
    out->SetHighPassSlope(static_cast<BYTE>(hp->m_xoverSlope & 0xFF));
    out->SetLowPassIndex(lp->m_xoverIndex);
    out->SetLowPassFamily(static_cast<BYTE>(lp->m_xoverFamily & 0xFF));
    out->SetLowPassSlope(static_cast<BYTE>(lp->m_xoverSlope & 0xFF));
}

void CEQ::UnpackCrossover(const CrossoverRecord* in) {
    CFilter* hp = GetHighPass();
    CFilter* lp = GetLowPass();
    if (!in || !hp || !lp) return;
    // Both sides load alike: bound the index, look up its frequency, then refresh handles and
    // response from the new values.
    auto load = [](CFilter* f, WORD index, BYTE family, BYTE slope) {
        f->m_bandFlag = 0;
        f->m_xoverFamily = family;
        f->m_xoverIndex = std::min<WORD>(index, kMaxFrequencyIndex);
        f->m_xoverSlope = slope;
        f->m_xoverFreq = FrequencyGrid[f->m_xoverIndex];
        f->UpdateCrossoverHandles();
        f->ComputeResponse();
    };
    load(hp, in->GetHighPassIndex(), in->GetHighPassFamily(), in->GetHighPassSlope());
    load(lp, in->GetLowPassIndex(), in->GetLowPassFamily(), in->GetLowPassSlope());
}
