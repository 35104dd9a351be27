// The machine's monitors, in the order the system lists them (the primary one first), each by
// its rectangle in virtual-screen coordinates. A top-level window goes onto a monitor with
// MoveWindow / SetWindowPos to a point on it (the window then belongs to that screen).
#pragma once

#include <vector>

#include "platform/sys/Types.h"

std::vector<CRect> GetMonitorRects();
