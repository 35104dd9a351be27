// The decisions of the meeting-mode settings page, apart from its window: which controls a
// mode offers and how stored values map to what the controls select.
#pragma once

#include "platform/sys/Types.h"

constexpr int kMeetingModes = 5;
bool IsMeetingMode(int mode);  // 0..4

// The delegate-count row works in first-in-first-out (1) and discussion (4) only.
bool DelegateCountEnabled(int mode);
// The time-limit mode does not apply to the report mode (0).
bool TimeLimitModeShown(int mode);
// Only the report mode lets the delegates speak without a limit shown.
bool DelegateTimeEnabled(int currentMode);

// The ducking combos list "-9", "-6", "-3", "0". The selection of a stored attenuation is
// 3 - stored / 3, so 9 shows "-9", 5 shows "-3" and 10 or 11 "-9"; a value that maps outside
// the list (12 and more) selects nothing (-1).
int DuckingSelection(int storedDb);
// The stored attenuation of a selection 0..3: 9 - 3 x selection.
BYTE DuckingFromSelection(int selection);

// The time-limit combo lists "自动关闭", "手动关闭", "不限时"; a stored mode outside 0..2
// selects nothing (-1).
int TimeLimitSelection(int storedMode);

// The delegate speaking time travels in seconds and is edited in steps of 30.
constexpr int kSpeakingTimeStep = 30;
WORD SpeakingTimeSeconds(int position);
int SpeakingTimePosition(int seconds);
