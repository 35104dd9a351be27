/*
 * Keeps events in one locked table, keyed by a counter value that is cast to a handle. Setting or
 * closing an event wakes every waiter, and each scans its own handles again under the lock.
 */
#include "platform/sys/Sync.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <unordered_map>

namespace {

struct Event {
    bool manualReset = false;
    bool signalled = false;
};

// One lock and one condition for all events keeps wait-any simple: a waiter re-checks its
// handles after every change to any event.
struct EventTable {
    std::mutex mutex;
    std::condition_variable changed;
    std::unordered_map<std::uintptr_t, Event> events;
    std::uintptr_t nextId = 1;  // never reused, so a stale handle never names a new event
};

EventTable& table() {
    static EventTable t;
    return t;
}

std::uintptr_t idOf(HANDLE h) {
    return reinterpret_cast<std::uintptr_t>(h);
}

// The pointer is good only while the caller holds the table's mutex, since another thread may
// erase the entry.
Event* find(EventTable& t, HANDLE h) {
    auto it = t.events.find(idOf(h));
    return it == t.events.end() ? nullptr : &it->second;
}

}  // namespace

HANDLE CreateEvent(BOOL manualReset, BOOL initialState) {
    EventTable& t = table();
    std::lock_guard lock(t.mutex);
    const std::uintptr_t id = t.nextId++;
    t.events[id] = Event{manualReset != FALSE, initialState != FALSE};
    return reinterpret_cast<HANDLE>(id);
}

BOOL SetEvent(HANDLE event) {
    EventTable& t = table();
    {
        std::lock_guard lock(t.mutex);
        Event* e = find(t, event);
        if (!e) return FALSE;
        e->signalled = true;
    }
    // All waiters are woken because they share one condition; a single wake could go to a thread
    // waiting for a different event.
    t.changed.notify_all();
    return TRUE;
}

BOOL ResetEvent(HANDLE event) {
    EventTable& t = table();
    std::lock_guard lock(t.mutex);
    Event* e = find(t, event);
    if (!e) return FALSE;
    e->signalled = false;
    return TRUE;
}

BOOL CloseHandle(HANDLE event) {
    EventTable& t = table();
    {
        std::lock_guard lock(t.mutex);
        if (t.events.erase(idOf(event)) == 0) return FALSE;
    }
    t.changed.notify_all();  // waiters on it fail instead of sleeping on a dead handle
    return TRUE;
}

DWORD WaitForSingleObject(HANDLE event, DWORD ms) {
    return WaitForMultipleObjects(1, &event, FALSE, ms);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* events, BOOL waitAll, DWORD ms) {
    if (waitAll || !events || count == 0 || count > MAXIMUM_WAIT_OBJECTS) return WAIT_FAILED;
    EventTable& t = table();
    // Fixed once, so wakes caused by other events do not lengthen the wait. Unused for INFINITE.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    std::unique_lock lock(t.mutex);
    for (;;) {
        // Lowest index wins: with handles 0 and 1 both signalled, 0 is returned and 1 stays
        // signalled for a later wait. A closed handle fails the call only if the scan reaches it
        // before a signalled one.
        for (DWORD i = 0; i < count; ++i) {
            Event* e = find(t, events[i]);
            if (!e) return WAIT_FAILED;
            if (e->signalled) {
                if (!e->manualReset) e->signalled = false;
                return WAIT_OBJECT_0 + i;
            }
        }
        if (ms == INFINITE) {
            t.changed.wait(lock);
        } else {
            // Tested after the scan, so ms = 0 still takes an event that is already signalled.
            if (std::chrono::steady_clock::now() >= deadline) return WAIT_TIMEOUT;
            t.changed.wait_until(lock, deadline);
        }
    }
}
