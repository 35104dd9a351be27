// What the two conference links (CNetPort, CUsbPort) share: the manual-reset events the worker
// waits on (the stop event first), the worker thread, the command it serves, and the tickets
// that tell a reply to a frame taken before the queue was cleared from a current one.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <vector>

#include "link/LinkTiming.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Thread.h"
#include "platform/sys/Types.h"

class CMyCommand;
struct LinkFrameRecord;

class LinkWorker {
public:
    LinkWorker(const LinkWorker&) = delete;
    LinkWorker& operator=(const LinkWorker&) = delete;

    // Only while no worker runs.
    void SetTiming(const ConferenceLinkTiming& timing) { m_timing = timing; }
    const ConferenceLinkTiming& GetTiming() const { return m_timing; }
    // 1 while the worker loops.
    int IsRunning() const { return m_running.load(); }

protected:
    static constexpr int kStopEvent = 0;

    LinkWorker(int eventCount, const ConferenceLinkTiming& timing);
    // The port's destructor has stopped the worker; the events go here.
    ~LinkWorker();

    // Starts body on the worker (it serves g_pMyCommand) and signals prepareEvent; false while
    // a worker still runs.
    bool startWorker(int prepareEvent, std::function<void()> body);
    // Signals stop and waits for the worker to end.
    void stopWorker();
    // With LinkLock held: the queue's head, or else the changed DSP parameters, into record;
    // false when there is nothing to send. A frame taken also takes the tickets.
    bool takeFrame(LinkFrameRecord& record);
    // With LinkLock held: the frame in the send record is no longer the one the thread took.
    bool isStale() const;
    bool stopRequested() const;
    // Waits ms or until stop; false when stop was requested.
    bool pause(int ms) const;
    // One more failure in a row for the frame in record, saturating at 0xFF.
    static void countFailure(LinkFrameRecord& record);
    // Worker only. The wait for the reply to the frame just written ends ms from now, however
    // many bytes arrive meanwhile that make no accepted reply.
    void startReplyDeadline(int ms);
    // Milliseconds left of that wait; 0 once it has run out.
    int replyTimeLeft() const;

    ConferenceLinkTiming m_timing;
    std::vector<HANDLE> m_events;
    CWorkerThread m_thread;
    std::atomic<int> m_running{0};
    CMyCommand* m_command = nullptr;
    std::atomic<unsigned> m_linkGeneration{0};

private:
    std::chrono::steady_clock::time_point m_replyDeadline{};
    unsigned m_ticketCommand = 0;
    unsigned m_ticketLink = 0;
};
