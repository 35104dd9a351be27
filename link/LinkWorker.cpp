/*
 * Runs the worker thread of a link port and answers what its loop asks on each turn: what to send,
 * whether that is still current, and how long to wait. startWorker binds the command and clears
 * the stop event; takeFrame stamps each frame with two generations, which isStale compares later.
 * stopWorker, stopRequested and pause share the manual-reset stop event, so one signal holds until
 * the next start.
 */
#include "link/LinkWorker.h"

#include "frame/LinkFrameRecord.h"
#include "link/CMyCommand.h"
#include "link/ChangeSender.h"

LinkWorker::LinkWorker(int eventCount, const ConferenceLinkTiming& timing)
    : m_timing(timing), m_events(static_cast<size_t>(eventCount)) {
    for (HANDLE& e : m_events) e = CreateEvent(TRUE, FALSE);
}

LinkWorker::~LinkWorker() {
    for (HANDLE e : m_events) CloseHandle(e);
}

bool LinkWorker::startWorker(int prepareEvent, std::function<void()> body) {
    if (m_thread.IsStarted()) {
        if (m_running) return false;
        m_thread.Join();  // a worker that gave up has ended by itself
    }
    m_command = g_pMyCommand.load();
    ResetEvent(m_events[kStopEvent]);
    // Set before the thread starts, so that the body finds it at 1; taken back when the start
    // fails.
    m_running = 1;
    if (!m_thread.Start([body = std::move(body)](std::stop_token) { body(); })) {
        m_running = 0;
        return false;
    }
    SetEvent(m_events[prepareEvent]);
    return true;
}

void LinkWorker::stopWorker() {
    SetEvent(m_events[kStopEvent]);
    m_thread.Join();
}

bool LinkWorker::takeFrame(LinkFrameRecord& record) {
    const bool produced = (m_command && m_command->HasQueued())
                              ? m_command->CopyHead(record) != 0
                              : SyncChangedDspParameters(&record) != 0;
    if (produced) {
        // Without a command the ticket is 0, the value isStale also uses then, so only the link
        // generation can make the frame stale.
        m_ticketCommand = m_command ? m_command->GetGeneration() : 0;
        m_ticketLink = m_linkGeneration;
    }
    return produced;
}

bool LinkWorker::isStale() const {
    const unsigned command = m_command ? m_command->GetGeneration() : 0;
    return command != m_ticketCommand || m_linkGeneration != m_ticketLink;
}

bool LinkWorker::stopRequested() const {
    return WaitForSingleObject(m_events[kStopEvent], 0) == WAIT_OBJECT_0;
}

bool LinkWorker::pause(int ms) const {
    if (ms <= 0) return !stopRequested();
    return WaitForSingleObject(m_events[kStopEvent], static_cast<DWORD>(ms)) != WAIT_OBJECT_0;
}

void LinkWorker::countFailure(LinkFrameRecord& record) {
    BYTE& failures = record[LR_FAILURES];
    if (failures < 0xFF) ++failures;
}

void LinkWorker::startReplyDeadline(int ms) {
    m_replyDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

int LinkWorker::replyTimeLeft() const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        m_replyDeadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}
