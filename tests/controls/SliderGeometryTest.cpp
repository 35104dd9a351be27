// Thumb placement of the bitmap slider, against the travel worked out by hand.
#include <gtest/gtest.h>

#include "controls/SliderGeometry.h"

namespace {

// A volume fader: channel 40 x 300, thumb 30 x 20, range 0..920.
SliderGeometry fader() {
    SliderGeometry g;
    g.vertical = true;
    g.width = 40;
    g.height = 300;
    g.thumbWidth = 30;
    g.thumbHeight = 20;
    g.min = 0;
    g.max = 920;
    return g;
}

// A picture slider: channel 200 x 20, thumb 11 x 20, margins left 5 and right 4, range 0..100.
SliderGeometry picture() {
    SliderGeometry g;
    g.vertical = false;
    g.width = 200;
    g.height = 20;
    g.thumbWidth = 11;
    g.thumbHeight = 20;
    g.marginLeft = 5;
    g.marginRight = 4;
    g.min = 0;
    g.max = 100;
    return g;
}

struct MapCase {
    const char* name;
    SliderGeometry g;
    int pos;
    int pixel;
};

TEST(SliderGeometry, PositionToPixel) {
    // Vertical: centre from 10 (min) over 280 pixels. Horizontal: from 5 + 5 over 180 pixels.
    const MapCase cases[] = {
        {"vertical min", fader(), 0, 10},
        {"vertical max", fader(), 920, 290},
        {"vertical middle", fader(), 460, 150},
        {"vertical truncates", fader(), 1, 10},  // 280 / 920 = 0.30
        {"vertical 4 units", fader(), 4, 11},    // 1.217
        {"horizontal min", picture(), 0, 10},
        {"horizontal max", picture(), 100, 190},
        {"horizontal 33", picture(), 33, 69},  // 180 x 0.33 = 59.4
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.g.posToPixel(c.pos), c.pixel);
        EXPECT_EQ(c.g.travelStart(), 10);
    }
    EXPECT_EQ(fader().travelEnd(), 290);
    // Halves are whole pixels: with an odd thumb the end of the travel lies one pixel past
    // the pixel of max.
    EXPECT_EQ(picture().travelEnd(), 191);
    EXPECT_EQ(picture().pixelToPos(191), 100);
}

TEST(SliderGeometry, PixelToPosition) {
    const MapCase cases[] = {
        {"vertical start", fader(), 0, 10},
        {"vertical end", fader(), 920, 290},
        {"vertical one pixel", fader(), 3, 11},  // 920 / 280 = 3.29
        {"vertical middle", fader(), 460, 150},
        {"horizontal 59", picture(), 32, 69},  // 59 / 180 x 100 = 32.8
        {"horizontal end", picture(), 100, 190},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.g.pixelToPos(c.pixel), c.pos);
    }
}

TEST(SliderGeometry, ClampToTravel) {
    const SliderGeometry g = fader();
    EXPECT_EQ(g.clampToTravel(-50), 10);
    EXPECT_EQ(g.clampToTravel(500), 290);
    EXPECT_EQ(g.clampToTravel(77), 77);
}

// Nothing divides by zero: an empty range, and a thumb as long as (or longer than) its track.
TEST(SliderGeometry, DegenerateShapes) {
    SliderGeometry empty = fader();
    empty.min = empty.max = 5;
    EXPECT_EQ(empty.posToPixel(5), empty.travelStart());
    EXPECT_EQ(empty.pixelToPos(200), 5);

    SliderGeometry full = fader();
    full.thumbHeight = full.height;
    EXPECT_EQ(full.travelLength(), 0);
    EXPECT_EQ(full.pixelToPos(150), full.min);
    EXPECT_EQ(full.posToPixel(920), full.travelStart());

    SliderGeometry longer = picture();
    longer.thumbWidth = 400;
    EXPECT_EQ(longer.travelLength(), 0);
    EXPECT_EQ(longer.pixelToPos(100), 0);
    EXPECT_EQ(longer.posToPixel(50), longer.travelStart());

    SliderGeometry none;  // no bitmaps yet
    EXPECT_EQ(none.pixelToPos(3), none.min);
    EXPECT_EQ(none.posToPixel(40), 0);
}

}  // namespace
