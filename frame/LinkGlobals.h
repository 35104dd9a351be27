// Link-wide globals shared by the windows and the link threads.
#pragma once

#include <atomic>

#include "platform/sys/Sync.h"
#include "platform/sys/Types.h"

// The LinkType of each engine's link (0: none). Read by link threads, so atomic.
extern std::atomic<int> CameraLinkType;
extern std::atomic<int> ConferenceLinkType;
// Device byte of conference frames on the serial link; 1 after ResetFrameBuffers.
extern std::atomic<BYTE> SerialDeviceAddress;
// 1 while a program batch is being sent with the DSP editor open.
extern std::atomic<int> TransferActive;

// The one process-wide, recursive critical section of the conference engine: it guards the
// queue, the link records and the device-state mirrors. Never held across blocking I/O,
// a sleep, a modal box or a wait for a thread.
extern CRITICAL_SECTION LinkLock;

class LinkLockGuard {
public:
    LinkLockGuard() { EnterCriticalSection(&LinkLock); }
    ~LinkLockGuard() { LeaveCriticalSection(&LinkLock); }
    LinkLockGuard(const LinkLockGuard&) = delete;
    LinkLockGuard& operator=(const LinkLockGuard&) = delete;
};
