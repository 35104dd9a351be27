/*
 * Queues messages for registered targets and delivers them in posting order when
 * PumpPostedMessages runs. Posting checks the handle, appends to the queue and then calls the wake
 * hook; pumping looks the handle up again, since the target may have gone meanwhile. One mutex
 * guards all the shared state and is never held while a target or the hook is called.
 */
#include "platform/sys/PostCore.h"

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <unordered_map>

namespace {

struct Post {
    HWND hwnd;
    UINT msg;
    WPARAM wParam;
    LPARAM lParam;
    bool once;
};

struct Core {
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, IMessageTarget*> targets;
    std::uintptr_t nextHandle = 0x10000;
    std::deque<Post> queue;
    std::set<std::pair<std::uintptr_t, UINT>> queuedOnce;  // PostMessageOnce posts in the queue
    std::function<void()> wake;
    std::map<std::string, UINT> registered;
    UINT nextRegistered = 0xC000;
};

Core& core() {
    static Core c;
    return c;
}

std::uintptr_t key(HWND h) {
    return reinterpret_cast<std::uintptr_t>(h);
}

}  // namespace

HWND RegisterMessageTarget(IMessageTarget* target) {
    Core& c = core();
    std::lock_guard lock(c.mutex);
    // Handles are never reused, so a stale handle can never reach a newer window.
    const std::uintptr_t h = c.nextHandle++;
    c.targets[h] = target;
    return reinterpret_cast<HWND>(h);
}

void UnregisterMessageTarget(HWND hwnd) {
    Core& c = core();
    std::lock_guard lock(c.mutex);
    // Posts still queued for this handle stay there; the pump drops them when it finds no target.
    c.targets.erase(key(hwnd));
}

IMessageTarget* ResolveMessageTarget(HWND hwnd) {
    Core& c = core();
    std::lock_guard lock(c.mutex);
    auto it = c.targets.find(key(hwnd));
    return it == c.targets.end() ? nullptr : it->second;
}

namespace {

BOOL post(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool once) {
    Core& c = core();
    std::function<void()> wake;
    {
        std::lock_guard lock(c.mutex);
        if (!c.targets.count(key(hwnd))) return FALSE;
        // An equal post is already waiting, so the call succeeds without queuing another or waking
        // anyone.
        if (once && !c.queuedOnce.emplace(key(hwnd), msg).second) return TRUE;
        c.queue.push_back(Post{hwnd, msg, wParam, lParam, once});
        wake = c.wake;
    }
    // Called on a copy outside the lock, so the hook may itself post or pump without deadlock.
    if (wake) wake();
    return TRUE;
}

}  // namespace

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return post(hwnd, msg, wParam, lParam, false);
}

BOOL PostMessageOnce(HWND hwnd, UINT msg) {
    return post(hwnd, msg, 0, 0, true);
}

int PumpPostedMessages() {
    Core& c = core();
    int delivered = 0;
    // Bounded by what was queued at the call, so a target that re-posts to itself cannot
    // keep the caller here; later posts wait for the next pump (or the wake hook's).
    size_t budget;
    {
        std::lock_guard lock(c.mutex);
        budget = c.queue.size();
    }
    for (; budget > 0; --budget) {
        IMessageTarget* target = nullptr;
        Post p{};
        {
            std::lock_guard lock(c.mutex);
            if (c.queue.empty()) break;
            p = c.queue.front();
            c.queue.pop_front();
            // Forgotten before delivery, so the handler can queue the same message once more while
            // handling it.
            if (p.once) c.queuedOnce.erase({key(p.hwnd), p.msg});
            auto it = c.targets.find(key(p.hwnd));
            // A post whose target is gone uses up budget but is not counted as delivered.
            if (it == c.targets.end()) continue;
            target = it->second;
        }
        // Delivered without the lock: the handler may post, pump or unregister.
        target->OnPostedMessage(p.msg, p.wParam, p.lParam);
        ++delivered;
    }
    return delivered;
}

int PendingPostedMessages() {
    Core& c = core();
    std::lock_guard lock(c.mutex);
    return static_cast<int>(c.queue.size());
}

void DiscardPostedMessages() {
    Core& c = core();
    std::lock_guard lock(c.mutex);
    c.queue.clear();
    // Must be emptied along with the queue, or later PostMessageOnce calls would report success
    // for posts that no longer exist.
    c.queuedOnce.clear();
}

void SetPostWakeHook(std::function<void()> hook) {
    Core& c = core();
    std::lock_guard lock(c.mutex);
    c.wake = std::move(hook);
}

UINT RegisterWindowMessage(const char* name) {
    Core& c = core();
    std::lock_guard lock(c.mutex);
    // A null name counts as the empty one. The same name gives the same id for the life of the
    // process.
    const std::string n(name ? name : "");
    auto it = c.registered.find(n);
    if (it != c.registered.end()) return it->second;
    const UINT id = c.nextRegistered++;
    c.registered.emplace(n, id);
    return id;
}
