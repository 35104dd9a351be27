/*
 * Converts between stored mode values and control selections by plain arithmetic and range checks.
 */
#include "app/ModeSettings.h"

bool IsMeetingMode(int mode) {
    return mode >= 0 && mode < kMeetingModes;
}

bool DelegateCountEnabled(int mode) {
    return mode == 1 || mode == 4;
}

bool TimeLimitModeShown(int mode) {
    return mode != 0;
}

bool DelegateTimeEnabled(int currentMode) {
    return currentMode != 0;
}

int DuckingSelection(int storedDb) {
    // Integer division drops the remainder: 8 gives 3 - 2 = 1, while 15 gives -2 and ends as -1.
    const int selection = 3 - storedDb / 3;
    return selection >= 0 && selection <= 3 ? selection : -1;
}

BYTE DuckingFromSelection(int selection) {
    return static_cast<BYTE>(9 - 3 * selection);
}

int TimeLimitSelection(int storedMode) {
    return storedMode >= 0 && storedMode <= 2 ? storedMode : -1;
}

WORD SpeakingTimeSeconds(int position) {
    // Position 3 gives 90 seconds; positions above 2184 would exceed a WORD.
    return static_cast<WORD>(position * kSpeakingTimeStep);
}

int SpeakingTimePosition(int seconds) {
    // Rounds down: 100 seconds gives position 3, which converts back to 90.
    return seconds / kSpeakingTimeStep;
}
