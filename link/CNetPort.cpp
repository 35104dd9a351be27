#include "link/CNetPort.h"

#include <algorithm>
#include <cstring>

#include "frame/DeviceFrame.h"
#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/CMyCommand.h"
#include "link/ConferenceGlobals.h"
#include "link/LinkMessages.h"
#include "link/LinkTrace.h"
#include "link/SendProgress.h"
#include "platform/sys/PostCore.h"

namespace {

constexpr int kReceiveChunk = 512;

}  // namespace

CNetPort::CNetPort(const ConferenceLinkTiming& timing) : LinkWorker(EvCount, timing) {}

CNetPort::~CNetPort() {
    // Not Close(): the events die with the port, so their paced reset is not needed.
    stopWorker();
    m_socket.Close();
}

BOOL CNetPort::Connect() {
    if (m_thread.IsStarted() && m_running) return FALSE;
    m_address = ConferenceIp.str();
    m_port = ConferencePort;
    ++m_linkGeneration;
    if (!m_socket.Connect(m_address, m_port, m_timing.connectTimeoutMs)) {
        LinkTrace(CString("connect failed: ") + m_socket.LastError().c_str());
        return FALSE;
    }
    return TRUE;
}

BOOL CNetPort::StartThread() {
    return startWorker(EvPrepare, [this] { threadProc(); });
}

BOOL CNetPort::Close() {
    stopWorker();
    m_running = 0;
    m_socket.Close();
    ++m_linkGeneration;
    for (int i = 0; i < EvCount; ++i) {
        if (i) Sleep(static_cast<DWORD>(m_timing.netCloseResetGapMs));
        ResetEvent(m_events[i]);
    }
    return TRUE;
}

void CNetPort::threadProc() {
    for (;;) {
        m_running = 1;
        const DWORD w = WaitForMultipleObjects(EvCount, m_events.data(), FALSE,
                                               static_cast<DWORD>(m_timing.waitMs));
        if (w == WAIT_OBJECT_0 + EvStop || w == WAIT_FAILED) break;
        int pauseMs = m_timing.netTurnPauseMs;
        if (w == WAIT_OBJECT_0 + EvPrepare) {
            if (!prepareTurn()) pauseMs = m_timing.netIdlePauseMs;
        } else if (w == WAIT_OBJECT_0 + EvSend) {
            sendTurn();
        } else if (w == WAIT_OBJECT_0 + EvReceive) {
            receiveTurn();
            pauseMs = m_timing.netReceivePauseMs;
        }
        pause(pauseMs);
    }
    m_running = 0;
}

bool CNetPort::prepareTurn() {
    LinkLockGuard lock;
    // Nothing to send: prepare stays signalled, try again after the pause.
    if (!takeFrame(SendRecordNet)) return false;
    ResetEvent(m_events[EvPrepare]);
    SetEvent(m_events[EvSend]);
    return true;
}

void CNetPort::sendTurn() {
    BYTE wire[LR_FRAME_BYTES + 1];
    int size = 0;
    {
        LinkLockGuard lock;
        if (isStale()) return abandonFrame();
        const int length = std::min(SendRecordNet.frameLength(), LR_FRAME_BYTES);
        std::memcpy(wire, SendRecordNet.bytes, static_cast<size_t>(length));
        wire[length] = 0;  // every frame is followed by one zero byte
        size = length + 1;
    }
    const IoResult sent = m_socket.Send(wire, static_cast<size_t>(size));
    LinkLockGuard lock;
    if (isStale()) return abandonFrame();
    if (sent.status == IoStatus::Ok) {
        startReplyDeadline(m_timing.receiveTimeoutMs);
        ReportFrameWritten(SendRecordNet);
        ResetEvent(m_events[EvSend]);
        SetEvent(m_events[EvReceive]);
        return;
    }
    LinkTrace(CString("send failed: ") + m_socket.LastError().c_str());
    failTurn();
}

void CNetPort::receiveTurn() {
    BYTE buffer[kReceiveChunk];
    for (;;) {
        // The time-out counts from the send, not from the last chunk: a device that keeps
        // sending bytes which never make an accepted reply fails the turn like a silent one.
        // Look at the stop event between short waits, so a close never waits for it.
        const int left = replyTimeLeft();
        if (left <= 0) {
            LinkTrace("receive timed out");
            break;
        }
        const IoResult got = m_socket.Receive(buffer, sizeof buffer,
                                              std::min(left, std::max(m_timing.stopCheckMs, 1)));
        if (stopRequested()) return;
        if (got.status == IoStatus::Timeout) continue;
        if (got.status != IoStatus::Ok) {
            LinkTrace(got.status == IoStatus::Closed
                          ? CString("device closed the connection")
                          : CString("receive failed: ") + m_socket.LastError().c_str());
            break;
        }
        LinkLockGuard lock;
        if (isStale()) return abandonFrame();
        if (m_command && m_command->OnReceive(ConferenceLinkType, buffer, got.count)) {
            ResetEvent(m_events[EvReceive]);
            SetEvent(m_events[EvPrepare]);
            return;
        }
        // Not complete, or refused: keep reading until the time-out fails the receive.
    }
    LinkLockGuard lock;
    if (isStale()) return abandonFrame();
    failTurn();
}

void CNetPort::failTurn() {
    // LinkLock is held on entry (the caller's guard); released only around the reconnect.
    ResetEvent(m_events[EvReceive]);
    countFailure(SendRecordNet);
    if (SendRecordNet[LR_FAILURES] > 2) {
        ResetEvent(m_events[EvSend]);
        giveUp();
        return;
    }
    LeaveCriticalSection(&LinkLock);
    const int reconnected = reconnect();
    EnterCriticalSection(&LinkLock);
    if (reconnected < 0) return;  // closing
    if (isStale()) return abandonFrame();
    if (reconnected == 0) {
        ResetEvent(m_events[EvSend]);
        giveUp();
        return;
    }
    ReceiveRecordNet.zero();
    SetEvent(m_events[EvSend]);  // the same frame goes out again
}

int CNetPort::reconnect() {
    // The old connection goes first, so the device sees it end before the new one starts.
    m_socket.Close();
    if (!pause(m_timing.reconnectPauseMs)) return -1;
    if (!m_socket.Connect(m_address, m_port, m_timing.connectTimeoutMs)) {
        LinkTrace(CString("reconnect failed: ") + m_socket.LastError().c_str());
        m_socket.Close();
        return stopRequested() ? -1 : 0;
    }
    // The stop event is never reset here: a close may be waiting for this thread.
    for (int i = EvPrepare; i < EvCount; ++i) {
        if (i != EvPrepare && !pause(m_timing.netReconnectResetGapMs)) return -1;
        ResetEvent(m_events[i]);
    }
    return 1;
}

void CNetPort::giveUp() {
    LinkTrace("link lost");
    PostMessage(g_hMeetMainWnd.load(), WM_MEET_LINK_LOST,
                static_cast<WPARAM>(ConferenceLinkType.load()), 0);
    SetEvent(m_events[EvStop]);
}

void CNetPort::abandonFrame() {
    LinkTrace("queue cleared while a frame was out: its reply is dropped");
    ReceiveRecordNet.zero();
    ResetEvent(m_events[EvSend]);
    ResetEvent(m_events[EvReceive]);
    SetEvent(m_events[EvPrepare]);
}
