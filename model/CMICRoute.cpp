/*
 * Numbers each record by its array position, which ties it to the table row of that index.
 */
#include "model/CMICRoute.h"

CMICRoute::CMICRoute() {
    for (int i = 0; i < kMicCount; ++i) m_mics[i].SetIndex(i);
}

CMICData* CMICRoute::GetAt(int index) {
    return (index >= 0 && index < kMicCount) ? &m_mics[index] : nullptr;
}

const CMICData* CMICRoute::GetAt(int index) const {
    return (index >= 0 && index < kMicCount) ? &m_mics[index] : nullptr;
}
