// The microphone-ID password page's states and what its OK button decides. The page shows
// state 2 (enter the password) when it opens, 5 once the device is in its microphone-ID
// setting mode, and 1 while the password is being changed.
#pragma once

#include <string_view>

#include "platform/sys/CString.h"

enum MicIdState : int {
    kMicIdModeSettings = 0,  // the settings container shows the mode settings instead
    kMicIdChange = 1,
    kMicIdEnter = 2,
    kMicIdSettingOn = 5,
};

bool IsMicIdPageState(int state);  // 1, 2 or 5

struct MicIdOkResult {
    int state = 0;                  // the page's state afterwards
    const char* message = nullptr;  // a box to show, or none
    int settingMode = -1;           // MeetingBlock byte 98 := 0 or 1; -1 leaves it
    bool storePassword = false;     // the first entry becomes the microphone-ID password
    bool clearEntry = false;        // the first edit gets the clear command
};

// OK in the given state. first and second are the two edits' texts, stored the password's
// bytes as the device holds them (GetMeetingFieldBytes: read back trimmed, so a shorter
// password matches as it was typed). States other than 1 and 2 change nothing.
MicIdOkResult MicIdOk(int state, const CString& first, const CString& second,
                      std::string_view stored);
