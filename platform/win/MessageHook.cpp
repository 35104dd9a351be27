/*
 * Keeps the installed hooks in one shared list, in installation order, and runs them over a copy
 * of it.
 */
#include "platform/win/MessageHook.h"

#include <vector>

namespace {
struct Hook {
    int id;
    CallWndRetProc proc;
};
std::vector<Hook>& hooks() {
    static std::vector<Hook> h;
    return h;
}
int g_nextId = 1;
}  // namespace

int InstallCallWndRetHook(CallWndRetProc proc) {
    // Ids count up and are not reused after a removal, so a stale id cannot match a newer hook.
    const int id = g_nextId++;
    hooks().push_back({id, std::move(proc)});
    return id;
}

BOOL RemoveCallWndRetHook(int id) {
    auto& h = hooks();
    for (auto it = h.begin(); it != h.end(); ++it) {
        if (it->id == id) {
            // Erasing invalidates the iterator, so the loop must end here.
            h.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

void runCallWndRetHooks(const CWPRETSTRUCT& info) {
    if (hooks().empty()) return;
    // A hook may remove hooks (its own among them) while the others are called.
    const std::vector<Hook> snapshot = hooks();
    // A hook installed during this loop is not in the copy and waits for the next run.
    for (const Hook& h : snapshot) {
        bool present = false;
        // If hook 1 removes hook 2, the copy still holds 2, but this lookup skips it.
        for (const Hook& live : hooks()) present = present || live.id == h.id;
        if (present) h.proc(info);
    }
}
