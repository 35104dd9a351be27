// Where the thumb of a bitmap slider sits for a position and which position a pixel means.
// Coordinates run along the travel: y for a vertical slider, x for a horizontal one.
#pragma once

struct SliderGeometry {
    bool vertical = true;
    int width = 0;  // channel bitmap (or client area)
    int height = 0;
    int thumbWidth = 0;
    int thumbHeight = 0;
    int marginLeft = 0;
    int marginTop = 0;
    int marginRight = 0;
    int marginBottom = 0;
    int min = 0;
    int max = 100;

    // Pixels the thumb's centre can travel; 0 when the thumb fills the track (or is longer).
    int travelLength() const;
    // Centre of the thumb at min and at max.
    int travelStart() const;
    int travelEnd() const;
    // A coordinate limited first to the end and then to the start of the travel.
    int clampToTravel(int v) const;

    // An empty range puts every position at the start; a travel of no length gives min.
    int posToPixel(int pos) const;
    int pixelToPos(int v) const;
};
