// The picture of the gradient progress bar for a position: the filled bands, where the
// background starts and the percentage text. CGradientProgressCtrl only paints it.
#pragma once

#include <vector>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

struct ProgressBand {
    int left = 0;
    int right = 0;  // excluded
};

struct ProgressPicture {
    bool empty = false;               // no fill at all: the whole bar is button face
    std::vector<ProgressBand> bands;  // filled with the start colour, left to right
    int backgroundLeft = -1;          // background from here to the right end; -1 none
    CString percentText;              // empty unless the percentage is shown
    COLORREF percentColour = 0;
};

struct ProgressInput {
    int lower = 0;
    int upper = 100;
    int position = 0;
    COLORREF startColour = 0x0000FF;
    COLORREF endColour = 0xFF0000;
    COLORREF textColour = 0x373737;
    bool showPercent = false;
    int width = 0;  // client right edge
};

// Number of colour bands between two colours (at least 1).
int ProgressBandCount(COLORREF start, COLORREF end);
ProgressPicture ProgressLayout(const ProgressInput& in);
