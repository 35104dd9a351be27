/*
 * Builds the eight input channels in place and hands out pointers to them, which stay valid as
 * long as the route exists.
 */
#include "model/DSPAudioInRoute.h"

namespace {

constexpr int kInputBankKind = 0;
constexpr int kFiltersPerChannel = 9;

}  // namespace

const std::array<COLORREF, kDspInputCount> CDSPAudioInRoute::kColors = {
    0xFFFF00, 0x7B12DF, 0xFA32FF, 0x00FFFF, 0xC385E3, 0xFF8000, 0xF2D00D, 0xC8C880,
};

CDSPAudioInRoute::CDSPAudioInRoute() {
    for (int i = 0; i < kDspInputCount; ++i) {
        CDSPAudioInData& channel = m_channels[i];
        channel.GetEQ().Create(kInputBankKind, i, kFiltersPerChannel, 1, 5, 0);
        channel.SetColor(kColors[i]);
        // The index starts at 0 in each channel, so without this call the setters of all eight
        // would write to record 0.
        channel.SetChannelIndex(i);
    }
}

CDSPAudioInData* CDSPAudioInRoute::GetAt(int i) {
    return (i >= 0 && i < kDspInputCount) ? &m_channels[i] : nullptr;
}

const CDSPAudioInData* CDSPAudioInRoute::GetAt(int i) const {
    return (i >= 0 && i < kDspInputCount) ? &m_channels[i] : nullptr;
}
