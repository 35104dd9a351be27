/*
 * Passes each sound request to the installed handler, or appends it to a record when there is
 * none; one mutex guards both.
 */
#include "platform/sys/Sound.h"

#include <mutex>

namespace {

std::mutex g_mutex;
SoundHandler g_handler;
std::vector<SoundRequest> g_record;

}  // namespace

SoundHandler SetSoundHandler(SoundHandler handler) {
    std::lock_guard lock(g_mutex);
    SoundHandler old = std::move(g_handler);
    g_handler = std::move(handler);
    return old;
}

BOOL PlaySound(const char* sound, HMODULE, DWORD flags) {
    SoundHandler h;
    {
        // Copied so the call runs without the lock; a handler may then call PlaySound or
        // SetSoundHandler itself.
        std::lock_guard lock(g_mutex);
        h = g_handler;
    }
    const SoundRequest r{CString(sound), flags};
    if (h) return h(r);
    std::lock_guard lock(g_mutex);
    g_record.push_back(r);
    return TRUE;
}

namespace SoundLog {

std::vector<SoundRequest> Take() {
    std::lock_guard lock(g_mutex);
    std::vector<SoundRequest> out;
    out.swap(g_record);
    return out;
}

}  // namespace SoundLog
