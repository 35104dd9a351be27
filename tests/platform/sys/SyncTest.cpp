/*
 * Tests event handles and critical sections through real waits. Each event test creates its own
 * handles, signals some of them and compares the wait's return value with WAIT_OBJECT_0 plus an
 * index, WAIT_TIMEOUT or WAIT_FAILED. Tests with a second thread join it before reading its
 * result, so no outcome depends on which thread runs first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/sys/Sync.h"

namespace {

// Closes the handles a test created, whatever way it ends.
struct Events {
    // One event per flag, TRUE for manual reset and FALSE for auto reset, all initially
    // unsignalled. The array has room for 8.
    explicit Events(std::initializer_list<BOOL> manualReset) {
        for (BOOL m : manualReset) h[n++] = CreateEvent(m, FALSE);
    }
    ~Events() {
        for (int i = 0; i < n; ++i) CloseHandle(h[i]);
    }
    HANDLE h[8] = {};
    int n = 0;
};

}  // namespace

TEST(Events, WaitAnyReturnsTheLowestSignalledIndex) {
    Events e({TRUE, TRUE, TRUE});
    EXPECT_EQ(WaitForMultipleObjects(3, e.h, FALSE, 0), WAIT_TIMEOUT);
    // Index 2 is set first, so getting 1 below shows that array position decides, not the order of
    // signalling.
    SetEvent(e.h[2]);
    SetEvent(e.h[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, e.h, FALSE, 0), WAIT_OBJECT_0 + 1);
    EXPECT_EQ(WaitForMultipleObjects(3, e.h, FALSE, 0), WAIT_OBJECT_0 + 1);  // manual: still set
    ResetEvent(e.h[1]);
    EXPECT_EQ(WaitForMultipleObjects(3, e.h, FALSE, INFINITE), WAIT_OBJECT_0 + 2);
}

TEST(Events, AutoResetIsTakenByTheWaitThatReturnsIt) {
    Events e({FALSE, FALSE, TRUE});
    SetEvent(e.h[0]);
    SetEvent(e.h[1]);
    SetEvent(e.h[2]);
    EXPECT_EQ(WaitForMultipleObjects(3, e.h, FALSE, 0), WAIT_OBJECT_0 + 0);
    EXPECT_EQ(WaitForMultipleObjects(3, e.h, FALSE, 0),
              WAIT_OBJECT_0 + 1);  // only index 0 was taken
    EXPECT_EQ(WaitForMultipleObjects(3, e.h, FALSE, 0), WAIT_OBJECT_0 + 2);
    // Both auto-reset events were consumed by the waits that returned them.
    EXPECT_EQ(WaitForSingleObject(e.h[0], 0), WAIT_TIMEOUT);
    EXPECT_EQ(WaitForSingleObject(e.h[1], 5), WAIT_TIMEOUT);
}

TEST(Events, InitialStateAndWakingABlockedWaiter) {
    HANDLE ready = CreateEvent(TRUE, TRUE);
    EXPECT_EQ(WaitForSingleObject(ready, 0), WAIT_OBJECT_0);
    CloseHandle(ready);

    Events e({TRUE, FALSE});
    std::atomic<DWORD> got{WAIT_FAILED};
    std::thread waiter([&] { got = WaitForMultipleObjects(2, e.h, FALSE, INFINITE); });
    // May run before the waiter blocks. The event stays signalled until a wait takes it, so the
    // wake-up is not lost.
    SetEvent(e.h[1]);
    waiter.join();
    EXPECT_EQ(got.load(), WAIT_OBJECT_0 + 1);
}

TEST(Events, BadCallsFailInsteadOfWaiting) {
    Events e({TRUE});
    // Signalled, so the failures below come from the arguments and not from an event that is
    // unset.
    SetEvent(e.h[0]);
    EXPECT_EQ(WaitForMultipleObjects(1, e.h, TRUE, 0), WAIT_FAILED);  // wait-all unsupported
    EXPECT_EQ(WaitForMultipleObjects(0, e.h, FALSE, 0), WAIT_FAILED);
    // The count has to be refused before the handles are read, as e.h has only 8 entries.
    EXPECT_EQ(WaitForMultipleObjects(MAXIMUM_WAIT_OBJECTS + 1, e.h, FALSE, 0), WAIT_FAILED);
    EXPECT_EQ(WaitForMultipleObjects(1, nullptr, FALSE, 0), WAIT_FAILED);

    HANDLE gone = CreateEvent(FALSE, FALSE);
    EXPECT_TRUE(CloseHandle(gone));
    EXPECT_FALSE(CloseHandle(gone));
    EXPECT_FALSE(SetEvent(gone));
    EXPECT_FALSE(ResetEvent(gone));
    EXPECT_EQ(WaitForSingleObject(gone, INFINITE), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(nullptr, INFINITE), WAIT_FAILED);
}

TEST(Events, ClosingAHandleReleasesItsWaiter) {
    HANDLE h = CreateEvent(TRUE, FALSE);
    // 0 equals WAIT_OBJECT_0, so the final check passes only if the waiter stored WAIT_FAILED.
    std::atomic<DWORD> got{0};
    std::thread waiter([&] { got = WaitForSingleObject(h, INFINITE); });
    CloseHandle(h);  // before or during the wait: either way it must not hang
    waiter.join();
    EXPECT_EQ(got.load(), WAIT_FAILED);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
    CRITICAL_SECTION cs;
    InitializeCriticalSection(&cs);
    long counter = 0;  // deliberately not atomic: only the lock protects it
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            CriticalSectionGuard outer(cs);
            CriticalSectionGuard inner(cs);  // the same thread enters again
            // Two threads add 20000 each; a lost update would leave less than 40000.
            ++counter;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 40000);
    DeleteCriticalSection(&cs);
}
