// The decisions of the volume page, apart from its window: its thirteen rows (eight DSP input
// gains, then MIC1, MIC2, AUX, playback and recording levels), where each keeps its value, how
// a fader shows a value, which inputs follow a linked gain and what the mute switch does.
// Pure functions; CMeetVolControlDlg moves their results into its controls, the model and the
// meeting block.
#pragma once

#include <vector>

#include "platform/sys/Types.h"
#include "res/zq4760/MeetMediaIds.h"

struct VolumeRow {
    int max;   // index range 0..max
    int type;  // NumEditType
    double step;
    double offset;
    int blockOffset;  // u16 in MeetingBlock; -1: the gain of DSP input `row`
    int lockOffset;   // MeetingBlock byte of the row's lock item
};

constexpr int kVolumeInputRows = 8;
constexpr int kVolumePlaybackRow = 11;
extern const VolumeRow kVolumeRows[kVolumeRowCount];

// A fader shows its maximum at the top: position max - value. The value is kept within
// 0..max first, so a value from the device beyond the range puts the thumb at an end.
int FaderPositionOf(int max, int value);
int FaderValueOf(int max, int position);

// The inputs j other than i whose link group equals input i's and whose lock item is not set:
// they take input i's gain.
std::vector<int> InputsFollowing(int i, const int groups[kVolumeInputRows],
                                 const BYTE locks[kVolumeInputRows]);

// The mute switch with playback level `level` and the current mute flag.
struct MuteSwitch {
    bool changed = false;  // a level of 0 already counts as muted: nothing happens
    int muted = 0;         // the new flag, the switch's on state
    int rowShows = 0;      // what the playback row shows: 0 while muted, else the level
};
MuteSwitch ToggleMute(int level, int muted);
// The playback row set to a level: muted exactly when it is 0.
inline int MuteForLevel(int level) {
    return level == 0 ? 1 : 0;
}
