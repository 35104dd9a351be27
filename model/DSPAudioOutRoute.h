// The eight output channels of the DSP model, element i being output i for its whole life.
#pragma once

#include <array>

#include "model/DSPAudioOutData.h"

class CDSPAudioOutRoute {
public:
    // Creates outputs 0..7 with their filter banks and curve colours.
    CDSPAudioOutRoute();
    CDSPAudioOutRoute(const CDSPAudioOutRoute&) = delete;
    CDSPAudioOutRoute& operator=(const CDSPAudioOutRoute&) = delete;

    // Null outside 0..7.
    CDSPAudioOutData* GetAt(int i);
    const CDSPAudioOutData* GetAt(int i) const;
    static constexpr int GetSize() { return kDspOutputCount; }

    // Curve colour of output i (0x00BBGGRR).
    static const std::array<COLORREF, kDspOutputCount> kColors;

private:
    std::array<CDSPAudioOutData, kDspOutputCount> m_channels;
};
