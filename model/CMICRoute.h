// The records of all 96 microphones, element i being microphone index i. The camera window's
// command producer owns the one route for the whole run.
#pragma once

#include <array>

#include "model/CMICData.h"

class CMICRoute {
public:
    CMICRoute();
    CMICRoute(const CMICRoute&) = delete;
    CMICRoute& operator=(const CMICRoute&) = delete;

    // Null for an index outside 0..95.
    CMICData* GetAt(int index);
    const CMICData* GetAt(int index) const;
    static constexpr int GetSize() { return kMicCount; }

private:
    std::array<CMICData, kMicCount> m_mics;
};
