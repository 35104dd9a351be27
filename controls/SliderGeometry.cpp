/*
 * Converts between slider positions and pixels along one axis, which vertical selects. The travel
 * functions derive the path of the thumb's centre from sizes and margins, and both conversions use
 * the same start and length.
 */
#include "controls/SliderGeometry.h"

#include "platform/sys/Saturate.h"

int SliderGeometry::travelLength() const {
    const int n = vertical ? height - marginTop - marginBottom - thumbHeight
                           : width - marginLeft - marginRight - thumbWidth;
    return n > 0 ? n : 0;
}

int SliderGeometry::travelStart() const {
    return vertical ? marginTop + thumbHeight / 2 : marginLeft + thumbWidth / 2;
}

int SliderGeometry::travelEnd() const {
    return vertical ? height - marginBottom - thumbHeight / 2
                    : width - marginRight - thumbWidth / 2;
}

int SliderGeometry::clampToTravel(int v) const {
    if (v > travelEnd()) v = travelEnd();
    if (v < travelStart()) v = travelStart();
    return v;
}

int SliderGeometry::posToPixel(int pos) const {
    if (max == min) return travelStart();
    // Working in double keeps max - min from overflowing int on a very wide range.
    const double fraction = (static_cast<double>(pos) - min) / (static_cast<double>(max) - min);
    return travelStart() + SaturatingTrunc(travelLength() * fraction);
}

// Both directions truncate, so a round trip can lose a step: with length 80, start 10 and range
// 0..100, position 33 becomes pixel 36, which reads back as 32.
int SliderGeometry::pixelToPos(int v) const {
    const int length = travelLength();
    if (length == 0) return min;
    const double fraction = (static_cast<double>(v) - travelStart()) / length;
    return SaturatingTrunc(min + fraction * (static_cast<double>(max) - min));
}
