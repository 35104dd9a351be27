// Worker threads, pauses and the millisecond tick.
#pragma once

#include <functional>
#include <stop_token>
#include <thread>

#include "platform/sys/Types.h"

// One worker thread at a time. The body runs on the new thread and should return soon after
// its stop_token is asked to stop. Start, RequestStop and Join are called by the owner's
// thread; the destructor asks the worker to stop and waits for it.
class CWorkerThread {
public:
    using Body = std::function<void(std::stop_token)>;

    CWorkerThread() = default;
    ~CWorkerThread();
    CWorkerThread(const CWorkerThread&) = delete;
    CWorkerThread& operator=(const CWorkerThread&) = delete;

    // FALSE (nothing started) while an earlier thread has not been joined, or for an empty body.
    BOOL Start(Body body);
    // Sets the stop request the body sees; does not wait.
    void RequestStop();
    // Waits until the body has returned. FALSE, without waiting, when called on the worker
    // itself (it would never return); TRUE otherwise, also when no thread was started.
    BOOL Join();
    // A thread was started and has not been joined yet.
    bool IsStarted() const { return m_thread.joinable(); }

private:
    std::jthread m_thread;
};

// Blocks the calling thread for ms milliseconds.
void Sleep(DWORD ms);
// Milliseconds of a steady clock; wraps around after about 49.7 days, so compare differences.
DWORD GetTickCount();
