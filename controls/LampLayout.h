// Segment counts, lit counts and segment rectangles of the segmented level meter.
#pragma once

#include <vector>

#include "platform/gdi/Graphics.h"

constexpr int kLampMaxSegments = 40;

// Segments of a meter type; a type outside 0..6 keeps `previous`.
int LampSegmentCount(int type, int previous);
// Lit segments for a device level 0..255: level / (level per segment) rounded up; 0 for type
// 6 and unknown types, whose owners set the lit count themselves.
int LampLitFromLevel(int type, int level);
// Segment rectangles, segment 0 at the bottom, stacked over the client height.
std::vector<RectF> LampLayoutSegments(int clientWidth, int clientBottom, int clientHeight,
                                      int count);
// The rectangle a segment is filled in: lit segments shrink by a pixel at top and bottom,
// unlit ones grow by a pixel so that they overlap.
RectF LampSegmentFill(const RectF& segment, bool lit);
