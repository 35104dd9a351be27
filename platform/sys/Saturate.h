// Conversion of a computed double to int that cannot overflow: toward zero as a cast does, NaN
// as 0, anything beyond the int range as the nearest end. For values that come from the mouse,
// typed text or the device, where a plain cast would be undefined.
#pragma once

#include <climits>
#include <cmath>

inline int SaturatingTrunc(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}
