/*
 * Routes each trace line to the installed handler, or to the default one while the slot is empty.
 */
#include "link/LinkTrace.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex& traceMutex() {
    static std::mutex m;
    return m;
}

LinkTraceHandler& handlerSlot() {
    static LinkTraceHandler h;
    return h;
}

void defaultTrace(const CString& line) {
    // Evaluated once, at the first line that gets here, so later changes of the variable have no
    // effect.
    static const bool enabled = [] {
        const char* v = std::getenv("ZQ4760_LINK_TRACE");
        return v && *v;
    }();
    if (enabled) std::fprintf(stderr, "link: %s\n", line.GetString());
}

}  // namespace

LinkTraceHandler SetLinkTraceHandler(LinkTraceHandler handler) {
    std::lock_guard lock(traceMutex());
    LinkTraceHandler old = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return old;
}

void LinkTrace(const CString& line) {
    LinkTraceHandler h;
    {
        // Copied under the lock and called outside it, so a handler may itself trace or swap
        // handlers without deadlock.
        std::lock_guard lock(traceMutex());
        h = handlerSlot();
    }
    if (h)
        h(line);
    else
        defaultTrace(line);
}
