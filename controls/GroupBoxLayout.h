// The frame and title placement of the owner-drawn group box.
#pragma once

#include <vector>

#include "platform/sys/Types.h"

constexpr int kGroupTitleLeft = 0x100;
constexpr int kGroupTitleRight = 0x200;
constexpr int kGroupTitleCentre = 0x300;

struct GroupBoxLine {
    std::vector<POINT> points;  // a polyline
};

struct GroupBoxPicture {
    int titleY = 0;
    int titleLeft = 0;  // the gap in the frame, and the title's span
    int titleRight = 0;
    std::vector<GroupBoxLine> dark;
    std::vector<GroupBoxLine> light;
};

// frame: the frame rectangle; textHeight: the DC font's height before the title font is
// selected; titleWidth: the title's width in the title font.
GroupBoxPicture GroupBoxLayout(const RECT& frame, int lineWidth, int alignment, int margin,
                               int textHeight, int titleWidth);
