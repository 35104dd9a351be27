// The multimedia sound call. A player (platform/sound, over Qt Multimedia) is installed by a
// program that plays sounds; until then, and in tests, every call is recorded and nothing is
// heard.
#pragma once

#include <functional>
#include <vector>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

using HMODULE = void*;

constexpr DWORD SND_SYNC = 0x0000;
constexpr DWORD SND_ASYNC = 0x0001;
constexpr DWORD SND_NODEFAULT = 0x0002;
constexpr DWORD SND_FILENAME = 0x00020000;

struct SoundRequest {
    CString
        sound;  // a file name when SND_FILENAME is set; a relative one is from the working folder
    DWORD flags = 0;
};

// Returns whether the sound started. A missing file or a machine without a sound device plays
// nothing and reports nothing beyond FALSE. User-interface thread.
using SoundHandler = std::function<BOOL(const SoundRequest&)>;

// Returns the previous handler; a null handler restores the recording default.
SoundHandler SetSoundHandler(SoundHandler handler);

BOOL PlaySound(const char* sound, HMODULE module, DWORD flags);

namespace SoundLog {
std::vector<SoundRequest> Take();  // returns and clears the record of the recording default
}  // namespace SoundLog
