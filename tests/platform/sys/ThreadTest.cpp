/*
 * Runs worker threads through start, stop request and join, using a body that polls its stop token
 * and sets a flag as it leaves. Reading that flag after Join or after the destructor shows that
 * the thread really finished.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/sys/Thread.h"

namespace {

// A body that runs until asked to stop, then records that it left.
CWorkerThread::Body UntilStopped(std::atomic<int>& turns, std::atomic<bool>& left) {
    // Holds references, so both atomics must outlive the worker; the tests declare them before it.
    // A stop requested before the first turn skips the loop but still sets left.
    return [&turns, &left](std::stop_token stop) {
        while (!stop.stop_requested()) {
            ++turns;
            Sleep(1);
        }
        left = true;
    };
}

}  // namespace

TEST(WorkerThread, StopsAndJoinsAndCanStartAgain) {
    std::atomic<int> turns{0};
    std::atomic<bool> left{false};
    CWorkerThread worker;
    ASSERT_TRUE(worker.Start(UntilStopped(turns, left)));
    EXPECT_TRUE(worker.IsStarted());
    EXPECT_FALSE(worker.Start(UntilStopped(turns, left)));  // one at a time
    worker.RequestStop();
    EXPECT_TRUE(worker.Join());
    EXPECT_TRUE(left);
    EXPECT_FALSE(worker.IsStarted());

    left = false;
    ASSERT_TRUE(worker.Start(UntilStopped(turns, left)));
    worker.RequestStop();
    worker.Join();
    EXPECT_TRUE(left);
    // An empty body is refused even though no thread is running.
    EXPECT_FALSE(worker.Start(CWorkerThread::Body()));
}

TEST(WorkerThread, DestructorStopsAndWaits) {
    std::atomic<int> turns{0};
    std::atomic<bool> left{false};
    {
        CWorkerThread worker;
        worker.Start(UntilStopped(turns, left));
    }
    EXPECT_TRUE(left);
}

TEST(WorkerThread, JoinFromTheWorkerItselfRefusesInsteadOfHanging) {
    CWorkerThread worker;
    // -1 is neither TRUE nor FALSE, so the check below also proves that the inner Join returned.
    std::atomic<int> selfJoin{-1};
    worker.Start([&](std::stop_token) { selfJoin = worker.Join(); });
    EXPECT_TRUE(worker.Join());
    EXPECT_EQ(selfJoin.load(), FALSE);
}

TEST(Ticks, CountMilliseconds) {
    const DWORD before = GetTickCount();
    Sleep(5);
    EXPECT_GE(GetTickCount() - before, 5u);  // a lower bound only: sleeping never ends early
}
