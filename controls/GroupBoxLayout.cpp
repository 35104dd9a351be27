/*
 * Turns a frame rectangle into polylines with a gap in the top edge for the title. The light lines
 * follow the dark ones shifted by w to the right and down, which makes the frame look etched.
 */
#include "controls/GroupBoxLayout.h"

GroupBoxPicture GroupBoxLayout(const RECT& f, int w, int alignment, int margin, int textHeight,
                               int titleWidth) {
    GroupBoxPicture p;
    // Puts the top edge at mid-height of the text: top 0 and height 16 give 7.
    const int y = f.top + textHeight / 2 - 1;
    int x1;
    int x2;
    if (alignment == kGroupTitleRight) {
        x2 = f.right - margin;
        x1 = x2 - titleWidth;
    } else if (alignment == kGroupTitleCentre) {
        x1 = (f.right - f.left - titleWidth) / 2;
        x2 = x1 + titleWidth;
    } else {
        x1 = f.left + margin;
        x2 = x1 + titleWidth;
    }
    p.titleY = y;
    p.titleLeft = x1;
    p.titleRight = x2;
    const LONG L = f.left, R = f.right, B = f.bottom;
    p.dark.push_back({{{x1, y}, {L, y}, {L, B - w}, {R - w, B - w}, {R - w, y}, {x2, y}}});
    p.light.push_back({{{x1, y + w}, {L + w, y + w}, {L + w, B - 2 * w}}});
    p.light.push_back({{{L + w, B}, {R, B}, {R, y + w}}});
    p.light.push_back({{{R - 2 * w, y + w}, {x2, y + w}}});
    return p;
}
