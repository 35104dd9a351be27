// The machine's monitors, in the order the system lists them (the primary one first), each by
// its rectangle in virtual-screen coordinates. The list fills at first use and again on
// Refresh; it does not follow monitors plugged in meanwhile.
#pragma once

#include <vector>

#include "platform/sys/Types.h"

class MonitorList {
public:
    void Refresh();
    // Replaces the list (tests stand in for the machine's monitors).
    void Assign(std::vector<CRect> rects);
    int Count();
    // FALSE, and out unchanged, for an index outside 0..Count() - 1.
    BOOL GetRect(int index, CRect& out);

private:
    void fill();

    std::vector<CRect> m_rects;
    bool m_filled = false;
};

extern MonitorList g_MonitorList;
