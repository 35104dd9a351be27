/*
 * Works out a segmented meter in steps: how many segments a type has, how many of them a level
 * lights, where they lie and how much of its place each one fills. The functions share no state;
 * the caller passes the count from one to the next.
 */
#include "controls/LampLayout.h"

namespace {

int levelPerSegment(int type) {
    switch (type) {
        case 0:
        case 1:
            return 9;
        case 2:
        case 3:
            return 2;
        case 4:
        case 5:
            return 4;
        default:
            return 0;
    }
}

}  // namespace

int LampSegmentCount(int type, int previous) {
    switch (type) {
        case 0:
        case 1:
            return 8;
        case 2:
        case 3:
            return 37;
        case 4:
        case 5:
            return 16;
        case 6:
            return 25;
        default:
            return previous;
    }
}

int LampLitFromLevel(int type, int level) {
    const int d = levelPerSegment(type);
    if (d == 0 || level <= 0) return 0;
    // A started segment counts as lit: type 2 at level 5 gives 2 with remainder 1, so 3.
    return level / d + (level % d != 0 ? 1 : 0);
}

std::vector<RectF> LampLayoutSegments(int clientWidth, int clientBottom, int clientHeight,
                                      int count) {
    std::vector<RectF> out;
    if (count <= 0) return out;
    if (count > kLampMaxSegments) count = kLampMaxSegments;
    // The fraction is kept, so 8 segments in 100 pixels are 12.5 high and fill the height without
    // a remainder.
    const float h = static_cast<float>(clientHeight / (count * 1.0));
    float y = static_cast<float>(clientBottom) - h;
    for (int i = 0; i < count; ++i) {
        out.push_back(RectF{0.0f, y, static_cast<float>(clientWidth), h});
        y -= h;
    }
    return out;
}

RectF LampSegmentFill(const RectF& s, bool lit) {
    if (lit) return RectF{s.X, s.Y + 1.0f, s.Width, s.Height - 2.0f};
    return RectF{s.X, s.Y - 1.0f, s.Width, s.Height + 2.0f};
}
