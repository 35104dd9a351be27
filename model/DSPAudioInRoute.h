// The eight input channels of the DSP model, element i being input i for its whole life.
#pragma once

#include <array>

#include "model/DSPAudioInData.h"

class CDSPAudioInRoute {
public:
    // Creates inputs 0..7 with their filter banks and curve colours.
    CDSPAudioInRoute();
    CDSPAudioInRoute(const CDSPAudioInRoute&) = delete;
    CDSPAudioInRoute& operator=(const CDSPAudioInRoute&) = delete;

    // Null outside 0..7.
    CDSPAudioInData* GetAt(int i);
    const CDSPAudioInData* GetAt(int i) const;
    static constexpr int GetSize() { return kDspInputCount; }

    // Curve colour of input i (0x00BBGGRR).
    static const std::array<COLORREF, kDspInputCount> kColors;

private:
    std::array<CDSPAudioInData, kDspInputCount> m_channels;
};
