/*
 * The volume page's rules are kept here apart from its controls: a constant table describes each
 * fader row, and small functions convert positions, find linked inputs and work out a mute switch.
 */
#include "app/VolumeRows.h"

#include <algorithm>

#include "controls/NumEditText.h"
#include "model/MeetingBlock.h"

namespace {

// Input rows carry -1 where the other rows give a MeetingBlock offset; their lock items are 0 to
// 7, and the rest continue at 8.
constexpr VolumeRow inputRow(int i) {
    return {920, NUM_EDIT_SCALED_UNIT, 0.1, 80.0, -1, mb::kLockItems + i};
}
constexpr VolumeRow levelRow(int blockOffset, int item) {
    return {800, NUM_EDIT_SCALED_UNIT, 0.1, 80.0, blockOffset, mb::kLockItems + item};
}

}  // namespace

const VolumeRow kVolumeRows[kVolumeRowCount] = {
    inputRow(0),
    inputRow(1),
    inputRow(2),
    inputRow(3),
    inputRow(4),
    inputRow(5),
    inputRow(6),
    inputRow(7),
    levelRow(mb::kMic1Level, 8),
    levelRow(mb::kMic2Level, 9),
    levelRow(mb::kAuxLevel, 10),
    {30, NUM_EDIT_STEPS, 1.0, 0.0, mb::kPlaybackLevel, mb::kLockItems + 11},
    levelRow(mb::kRecordLevel, 12),
};

// Position 0 stands for the highest value: with a maximum of 800, value 800 gives 0, value 0 gives
// 800, and 900 is first limited to 800.
int FaderPositionOf(int max, int value) {
    return max - std::clamp(value, 0, max);
}

int FaderValueOf(int max, int position) {
    return max - position;
}

// The lock of input i itself is not looked at, and any equal group number counts as a match, 0
// included.
std::vector<int> InputsFollowing(int i, const int groups[kVolumeInputRows],
                                 const BYTE locks[kVolumeInputRows]) {
    std::vector<int> out;
    if (i < 0 || i >= kVolumeInputRows) return out;
    for (int j = 0; j < kVolumeInputRows; ++j)
        if (j != i && groups[j] == groups[i] && locks[j] == 0) out.push_back(j);
    return out;
}

MuteSwitch ToggleMute(int level, int muted) {
    MuteSwitch m;
    m.muted = muted;
    m.rowShows = muted ? 0 : level;
    // A level of 0 leaves the mute state as it is. Otherwise level 300 unmuted becomes muted and
    // shows 0, and the next toggle shows 300 again, because the level is never altered.
    if (level == 0) return m;
    m.changed = true;
    m.muted = muted ? 0 : 1;
    m.rowShows = m.muted ? 0 : level;
    return m;
}
