// Locks and events in the shape the link threads are written against.
#pragma once

#include <mutex>

#include "platform/sys/Types.h"

// A recursive lock. Usable from construction on (a global needs no Initialize call); the
// Initialize and Delete calls are kept for the programs' calling order and do nothing.
// Every Enter must be matched by a Leave on the same thread.
struct CRITICAL_SECTION {
    std::recursive_mutex mutex;
};

inline void InitializeCriticalSection(CRITICAL_SECTION*) {}
inline void DeleteCriticalSection(CRITICAL_SECTION*) {}
inline void EnterCriticalSection(CRITICAL_SECTION* cs) {
    cs->mutex.lock();
}
inline void LeaveCriticalSection(CRITICAL_SECTION* cs) {
    cs->mutex.unlock();
}

// Holds a critical section for one scope.
class CriticalSectionGuard {
public:
    explicit CriticalSectionGuard(CRITICAL_SECTION& cs) : m_cs(cs) { EnterCriticalSection(&m_cs); }
    ~CriticalSectionGuard() { LeaveCriticalSection(&m_cs); }
    CriticalSectionGuard(const CriticalSectionGuard&) = delete;
    CriticalSectionGuard& operator=(const CriticalSectionGuard&) = delete;

private:
    CRITICAL_SECTION& m_cs;
};

// An event handle names an entry in a table; it is never dereferenced, so a closed handle
// is harmless: every call on it fails (FALSE or WAIT_FAILED).
struct HANDLE__;
using HANDLE = HANDLE__*;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;

// Any thread. A manual-reset event stays signalled until ResetEvent; an auto-reset event is
// reset by the one wait that takes it. The caller owns the handle until CloseHandle.
HANDLE CreateEvent(BOOL manualReset, BOOL initialState);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
// A thread still waiting on the handle wakes with WAIT_FAILED.
BOOL CloseHandle(HANDLE event);

// Blocks up to ms milliseconds (INFINITE: no limit). WAIT_OBJECT_0 when signalled,
// WAIT_TIMEOUT, or WAIT_FAILED for a handle that is not (or no longer) open.
DWORD WaitForSingleObject(HANDLE event, DWORD ms);
// Wait-any only (waitAll must be FALSE, else WAIT_FAILED); 1..MAXIMUM_WAIT_OBJECTS handles.
// Returns WAIT_OBJECT_0 + the lowest signalled index (only that event is taken if it is
// auto-reset), WAIT_TIMEOUT, or WAIT_FAILED as above.
DWORD WaitForMultipleObjects(DWORD count, const HANDLE* events, BOOL waitAll, DWORD ms);
