/*
 * Fills a fixed array of output channels, giving each its output filter bank, curve colour and
 * index, and hands them out by range-checked pointer.
 */
#include "model/DSPAudioOutRoute.h"

namespace {

constexpr int kOutputBankKind = 2;
// Seven EQ bands plus the high-pass and the low-pass, as CEQ::Create splits a count of nine.
constexpr int kFiltersPerChannel = 9;

}  // namespace

const std::array<COLORREF, kDspOutputCount> CDSPAudioOutRoute::kColors = {
    0x0000FF, 0x80FF80, 0xC08080, 0xFF40FF, 0xC0C000, 0x00A8C0, 0x0080FF, 0xFF0000,
};

CDSPAudioOutRoute::CDSPAudioOutRoute() {
    for (int i = 0; i < kDspOutputCount; ++i) {
        CDSPAudioOutData& channel = m_channels[i];
        channel.GetEQ().Create(kOutputBankKind, i, kFiltersPerChannel, 1, 5, 0);
        channel.SetColor(kColors[i]);
        channel.SetChannelIndex(i);
    }
}

CDSPAudioOutData* CDSPAudioOutRoute::GetAt(int i) {
    return (i >= 0 && i < kDspOutputCount) ? &m_channels[i] : nullptr;
}

const CDSPAudioOutData* CDSPAudioOutRoute::GetAt(int i) const {
    return (i >= 0 && i < kDspOutputCount) ? &m_channels[i] : nullptr;
}
