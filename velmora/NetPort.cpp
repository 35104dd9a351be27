/*
 * Keeps a request and reply exchange going with a service on a worker thread, driven by events.
 * Prepare builds a frame, Send writes it and Receive waits for the reply; a good reply leads back
 * to Prepare, a bad one to Send, and a failure to FailedTry, which reconnects or tells the panel.
 * Open comes first, then StartThread; Close stops the worker and clears the events for another
 * round. The stop event is shared by all waits, so a close can cut the pauses short.
 */
#include "velmora/NetPort.h"

#include <algorithm>
#include <chrono>

#include "platform/sys/PostCore.h"

CPanelNetPort::CPanelNetPort(const ServiceLinkTiming& timing) : m_timing(timing) {
    // Manual-reset and not signalled: an event stays set until ResetEvent, so several waits can
    // see the same stop request.
    for (HANDLE& e : m_events) e = CreateEvent(TRUE, FALSE);
}

CPanelNetPort::~CPanelNetPort() {
    if (m_thread.IsStarted()) {
        SetEvent(m_events[EvStop]);
        m_thread.Join();
    }
    // The worker uses the socket and the events, so both are released only after it has been
    // joined.
    m_socket.Close();
    for (HANDLE e : m_events) CloseHandle(e);
}

bool CPanelNetPort::Open() {
    if (m_thread.IsStarted()) return false;
    // Reconnect uses this address and port, not the globals, so a later change to those takes
    // effect at the next Open.
    m_address = ServiceIp.str();
    m_port = ServicePort;
    return m_socket.Connect(m_address, m_port, m_timing.connectTimeoutMs);
}

bool CPanelNetPort::StartThread() {
    if (!m_thread.Start([this](std::stop_token) { ServiceLinkThread(this); })) return false;
    SetStepEvent(EvPrepare);
    return true;
}

bool CPanelNetPort::Close() {
    if (m_thread.IsStarted()) {
        do {
            SetEvent(m_events[EvStop]);
            Sleep(static_cast<DWORD>(m_timing.closeStopPollMs));
        } while (m_running.load());
        // m_running falls to 0 shortly before the worker returns, so the join is still needed
        // before its events are reset.
        m_thread.Join();
    }
    for (int i = 0; i < EvCount; ++i) {
        // The stop event is reset as well; left set, it would end the next worker as soon as it
        // started.
        ResetEvent(m_events[i]);
        Sleep(static_cast<DWORD>(m_timing.closeResetGapMs));
    }
    m_socket.Close();
    return true;
}

void CPanelNetPort::SetStepEvent(int event) {
    if (event >= 0 && event < EvCount) SetEvent(m_events[event]);
}

void CPanelNetPort::NotifyFailure() {
    PostMessage(ServicePanelWnd.load(), WM_NET_FAILED, 0, 0);
}

bool CPanelNetPort::StopRequested() const {
    return WaitForSingleObject(m_events[EvStop], 0) == WAIT_OBJECT_0;
}

// True when the whole time passed, false when a stop came. A time of 0 or less does not wait but
// still reports a stop.
bool CPanelNetPort::Pause(int ms) {
    if (ms <= 0) return !StopRequested();
    return WaitForSingleObject(m_events[EvStop], static_cast<DWORD>(ms)) == WAIT_TIMEOUT;
}

bool CPanelNetPort::Reconnect() {
    m_socket.Close();
    // False from here on means either a stop or a failed connection; FailedTry tells them apart
    // with StopRequested.
    if (!Pause(m_timing.reconnectPauseMs)) return false;
    if (!m_socket.Connect(m_address, m_port, m_timing.connectTimeoutMs)) {
        m_socket.Close();
        return false;
    }
    // The stop event is left alone: a close may be waiting for this thread.
    for (int i = EvSuspend; i < EvCount; ++i) {
        ResetEvent(m_events[i]);
        if (!Pause(m_timing.reconnectResetGapMs)) return false;
    }
    return true;
}

bool CPanelNetPort::SendServiceFrame() {
    if (m_socket.Send(m_sendBuffer, SERVICE_FRAME_BYTES).status != IoStatus::Ok) return false;
    // The deadline is set after a successful write, so a repeated frame gets the full time again.
    m_replyDeadline = Clock::now() + std::chrono::milliseconds(m_timing.receiveTimeoutMs);
    return true;
}

CPanelNetPort::ReceiveResult CPanelNetPort::ReceiveServiceFrame() {
    // The reply is due a fixed time after the write: bytes that never form a reply must not
    // keep the wait alive. Short slices keep a close from waiting for the deadline.
    for (;;) {
        // With 250 ms left and stopCheckMs 100, this waits at most 100 ms; with 40 left, at most
        // 40. The lower bound of 1 keeps a setting of 0 from turning the loop into a busy one.
        const int left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(m_replyDeadline - Clock::now())
                .count());
        if (left <= 0) return ReceiveResult::Failed;
        const IoResult got = m_socket.Receive(m_receiveChunk, sizeof m_receiveChunk,
                                              std::min(left, std::max(m_timing.stopCheckMs, 1)));
        // Tested before the result, so a close during the wait is not taken for a failure,
        // whatever Receive returned.
        if (StopRequested()) return ReceiveResult::Stopped;
        if (got.status == IoStatus::Timeout) continue;
        if (got.status != IoStatus::Ok || got.count <= 0) return ReceiveResult::Failed;
        switch (AssembleServiceBytes(m_receiveChunk, got.count)) {
            case AssembleResult::Good:
                return ReceiveResult::Good;
            case AssembleResult::Bad:
                return ReceiveResult::Bad;
            case AssembleResult::Incomplete:
                break;
        }
    }
}

void CPanelNetPort::FailedTry() {
    // A count of 1 or 2 leads to a reconnect, 3 or more to the notice. The caller has already
    // reset the event of its step, so after the notice no step is pending.
    if (CountServiceFailure() >= 3) {
        NotifyFailure();  // the worker idles until it is stopped
        return;
    }
    if (Reconnect()) {
        ResetReceiveRecord();
        SetStepEvent(EvSend);  // the same frame again, on the new connection
    } else if (!StopRequested()) {
        // A failed reconnect is reported at once, without waiting for the third failure, unless a
        // stop caused it.
        NotifyFailure();
    }
}

void ServiceLinkThread(CPanelNetPort* port) {
    HANDLE* events = port->m_events;
    for (;;) {
        port->m_running = 1;
        const DWORD w = WaitForMultipleObjects(CPanelNetPort::EvCount, events, FALSE,
                                               static_cast<DWORD>(port->m_timing.waitMs));
        int pauseMs = port->m_timing.stepPauseMs;
        // A failed wait ends the worker too; otherwise the loop would go on with no working way to
        // be stopped.
        if (w == WAIT_OBJECT_0 + CPanelNetPort::EvStop || w == WAIT_FAILED) {
            port->m_running = 0;
            return;
        }
        if (w == WAIT_OBJECT_0 + CPanelNetPort::EvPrepare) {
            PrepareServiceFrame(port->m_sendBuffer);
            // Each step clears its own event before it sets the next one; left set, the
            // manual-reset event would run the same step again.
            ResetEvent(events[CPanelNetPort::EvPrepare]);
            SetEvent(events[CPanelNetPort::EvSend]);
        } else if (w == WAIT_OBJECT_0 + CPanelNetPort::EvSend) {
            ResetEvent(events[CPanelNetPort::EvSend]);
            if (port->SendServiceFrame())
                SetEvent(events[CPanelNetPort::EvReceive]);
            else
                port->FailedTry();
        } else if (w == WAIT_OBJECT_0 + CPanelNetPort::EvReceive) {
            pauseMs = port->m_timing.receivePauseMs;
            const CPanelNetPort::ReceiveResult r = port->ReceiveServiceFrame();
            // Stopped changes no event and is not counted as a failed try.
            if (r != CPanelNetPort::ReceiveResult::Stopped) {
                ResetEvent(events[CPanelNetPort::EvReceive]);
                if (r == CPanelNetPort::ReceiveResult::Good) {
                    SetEvent(events[CPanelNetPort::EvPrepare]);
                } else if (r == CPanelNetPort::ReceiveResult::Bad) {
                    // The same frame again at once; not a failed try.
                    ResetReceiveRecord();
                    SetEvent(events[CPanelNetPort::EvSend]);
                } else {
                    port->FailedTry();
                }
            }
        }
        // The suspend event is never signalled by the program; an idle wait does nothing.
        port->Pause(pauseMs);
    }
}
