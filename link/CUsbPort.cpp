/*
 * Drives one frame at a time over USB as a chain of events that the worker thread signals to
 * itself. EvPrepare fetches a frame into SendRecordUsb, EvWriteDone sends it chunk by chunk,
 * EvStartRead waits for input, and EvReadDone judges the reply. An accepted reply leads back to
 * EvPrepare, an incomplete one to EvStartRead and a bad one to EvWriteDone. The link records are
 * shared with other threads, so a turn that gave up LinkLock for a transfer checks isStale() again
 * before it goes on.
 */
#include "link/CUsbPort.h"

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

CUsbPort::CUsbPort(std::unique_ptr<IHidTransport> transport, const ConferenceLinkTiming& timing)
    : LinkWorker(EvCount, timing),
      m_transport(transport ? std::move(transport) : MakeHidapiTransport()) {}

CUsbPort::~CUsbPort() {
    // Not Close(): the events die with the port, so their paced reset is not needed.
    stopWorker();
    // UsbOpen is touched only if this port still holds the device, so destroying a port that was
    // already closed leaves the flag alone.
    if (m_transport->IsOpen()) {
        m_transport->Close();
        UsbOpen = 0;
    }
}

void CUsbPort::resetEventsApart() {
    for (int i = 0; i < EvCount; ++i) {
        if (i) Sleep(static_cast<DWORD>(m_timing.usbResetGapMs));
        ResetEvent(m_events[i]);
    }
}

BOOL CUsbPort::Open() {
    // Both conditions count: a thread that was started but has left its loop has cleared m_running
    // and does not block a new Open.
    if (m_thread.IsStarted() && m_running) return FALSE;
    ResetEvent(m_events[EvStartRead]);
    ++m_linkGeneration;
    if (!m_transport->Open(UsbVendorId, kUsbProductId, kUsbReleaseNumber)) {
        UsbOpen = 0;
        return FALSE;
    }
    UsbOpen = 1;
    resetEventsApart();
    return TRUE;
}

BOOL CUsbPort::StartThread() {
    return startWorker(EvPrepare, [this] { threadProc(); });
}

BOOL CUsbPort::Close() {
    stopWorker();
    m_running = 0;
    ++m_linkGeneration;
    resetEventsApart();
    // The worker uses m_transport without LinkLock, so the device is closed only after
    // stopWorker().
    m_transport->Close();
    UsbOpen = 0;
    return TRUE;
}

void CUsbPort::threadProc() {
    for (;;) {
        m_running = 1;
        // The lowest signalled index wins, so a stop request is served before any pending work.
        const DWORD w = WaitForMultipleObjects(EvCount, m_events.data(), FALSE,
                                               static_cast<DWORD>(m_timing.waitMs));
        if (w == WAIT_OBJECT_0 + EvStop || w == WAIT_FAILED) break;
        switch (w) {
            case WAIT_OBJECT_0 + EvPrepare:
                prepareTurn();
                break;
            case WAIT_OBJECT_0 + EvWriteDone:
                writeDoneTurn();
                break;
            case WAIT_OBJECT_0 + EvStartRead:
                startReadTurn();
                break;
            case WAIT_OBJECT_0 + EvReadDone:
                readDoneTurn();
                break;
            case WAIT_TIMEOUT: {
                // No event came for waitMs, for instance after a failed write, which leaves
                // EvWriteDone reset. A frame whose queue was cleared is dropped here and not
                // written again.
                LinkLockGuard lock;
                if (isStale())
                    abandonFrame();
                else
                    expiredTurn();
                break;
            }
            default:
                break;  // suspend: nothing to do
        }
        int pauseMs;
        {
            LinkLockGuard lock;
            pauseMs = SendRecordUsb.progress() ? m_timing.usbProgressTurnPauseMs
                                               : m_timing.usbTurnPauseMs;
        }
        pause(pauseMs);
    }
    m_running = 0;
}

void CUsbPort::prepareTurn() {
    bool produced;
    {
        LinkLockGuard lock;
        // EvPrepare is reset only when a frame was taken. With nothing to send it is left alone,
        // and the idle pause spaces out the next attempt.
        produced = takeFrame(SendRecordUsb);
        if (produced) {
            ResetEvent(m_events[EvPrepare]);
            SetEvent(m_events[EvWriteDone]);  // starts the first chunk
        }
    }
    if (!produced) pause(m_timing.usbIdlePauseMs);
}

// Serves both the start of a frame and each finished chunk. A 130-byte frame goes out as 64, 64
// and 2 bytes in three turns; the next turn finds LR_USB_LAST set and moves on to reading.
void CUsbPort::writeDoneTurn() {
    BYTE report[IHidTransport::kReportSize];
    {
        LinkLockGuard lock;
        if (isStale()) return abandonFrame();
        if (SendRecordUsb[LR_USB_LAST]) {
            ResetEvent(m_events[EvWriteDone]);
            SetEvent(m_events[EvStartRead]);
            startReplyDeadline(m_timing.waitMs);
            ReportFrameWritten(SendRecordUsb);
            return;
        }
        // Reset before the write, so that a failed write leaves no old signal that would send the
        // next chunk.
        ResetEvent(m_events[EvWriteDone]);
        NextHidChunk();
        // HidReport is shared, so a private copy goes to Write, which runs without the lock.
        std::memcpy(report, HidReport, sizeof report);
    }
    const IoStatus written = m_transport->Write(report);
    LinkLockGuard lock;
    if (isStale()) return abandonFrame();
    // A failed write completes nothing: the wait then expires and the frame is written again.
    if (written == IoStatus::Ok)
        SetEvent(m_events[EvWriteDone]);
    else
        LinkTrace("report write failed");
}

void CUsbPort::startReadTurn() {
    {
        LinkLockGuard lock;
        if (isStale()) return abandonFrame();
        ResetEvent(m_events[EvStartRead]);
        // Drops a leftover signal, so that readDoneTurn cannot handle the previous report twice.
        ResetEvent(m_events[EvReadDone]);
    }
    // The read is pending until the reply's wait, counted from the frame's last report, runs
    // out: reports that leave the reply incomplete do not start a fresh wait.
    BYTE report[IHidTransport::kReportSize];
    // Starting as Timeout sends a deadline that has already passed straight to expiredTurn without
    // a read.
    IoResult got{IoStatus::Timeout, 0};
    for (int left = replyTimeLeft(); left > 0; left = replyTimeLeft()) {
        // The wait is cut into slices so that a stop is noticed early: with stopCheckMs at 50 and
        // 120 ms left, the reads wait up to 50, 50 and 20 ms. The lower bound of 1 keeps a zero
        // setting from making a zero wait.
        got = m_transport->Read(report, std::max(1, std::min(m_timing.stopCheckMs, left)));
        if (stopRequested()) return;
        if (got.status != IoStatus::Timeout) break;
    }
    if (got.status != IoStatus::Ok && got.status != IoStatus::Timeout) {
        // A failed read completes nothing either: the wait runs out before the frame is
        // written again.
        LinkTrace("report read failed");
        if (!pause(replyTimeLeft())) return;
    }
    LinkLockGuard lock;
    if (isStale()) return abandonFrame();
    if (got.status != IoStatus::Ok) return expiredTurn();
    std::memcpy(m_inputReport, report, sizeof report);
    // The count is capped at the buffer size because OnReceive is later told to read that many
    // bytes, less one.
    m_inputLength = std::min(got.count, IHidTransport::kReportSize);
    SetEvent(m_events[EvReadDone]);
}

void CUsbPort::readDoneTurn() {
    LinkLockGuard lock;
    if (isStale()) return abandonFrame();
    ResetEvent(m_events[EvReadDone]);
    const int n = m_inputLength;
    if (n != IHidTransport::kReportSize) {
        // Never a box from a link thread: the odd size only goes to the trace.
        CString line;
        line.Format("  da yu 65  (report of %d bytes)", n);
        LinkTrace(line);
    }
    // Byte 0 is the report id, so a full 65-byte report hands on 64 bytes. A report without data,
    // or no command, counts as not accepted.
    const int accepted =
        (m_command && n > 1) ? m_command->OnReceive(LINK_USB, m_inputReport + 1, n - 1) : 0;
    if (accepted) {
        SetEvent(m_events[EvPrepare]);
        return;
    }
    if (!ReceiveRecordUsb[LR_RX_BAD]) {
        SetEvent(m_events[EvStartRead]);  // not complete yet: read the next report
        return;
    }
    // A bad reply: write the frame again from its start, after reopening the device.
    CMyCommand::ClearLinkRecords(LINK_USB, 0);
    // Without this rewind, the set LR_USB_LAST would make the next write turn go straight to
    // reading.
    SendRecordUsb[LR_USB_OFFSET] = 0;
    SendRecordUsb[LR_USB_LAST] = 0;
    countFailure(SendRecordUsb);
    // Counts of 1 and 2 lead to another write; from 3 on the link is reported lost.
    if (SendRecordUsb[LR_FAILURES] > 2) return giveUp();
    // The guard above still owns the lock, so it must be entered again before any return, or the
    // guard would leave a lock it does not hold.
    LeaveCriticalSection(&LinkLock);
    const int reopened = reopen();
    EnterCriticalSection(&LinkLock);
    if (reopened < 0) return;
    if (isStale()) return abandonFrame();
    // A device that does not open again ends the retries at once, whatever the failure count.
    if (reopened == 0) return giveUp();
    SetEvent(m_events[EvWriteDone]);
}

void CUsbPort::expiredTurn() {
    // LinkLock is held by the caller.
    SendRecordUsb[LR_USB_OFFSET] = 0;
    SendRecordUsb[LR_USB_LAST] = 0;
    countFailure(SendRecordUsb);
    if (SendRecordUsb[LR_FAILURES] > 2) return giveUp();
    // Read signals are cleared before the rewrite, so that an old report is not taken as the
    // answer to it. Unlike a bad reply, an expired wait does not reopen the device.
    ResetEvent(m_events[EvStartRead]);
    ResetEvent(m_events[EvReadDone]);
    SetEvent(m_events[EvWriteDone]);
    CMyCommand::ClearLinkRecords(LINK_USB, 0);
}

int CUsbPort::reopen() {
    m_transport->Close();
    if (stopRequested()) return -1;
    if (!m_transport->Open(UsbVendorId, kUsbProductId, kUsbReleaseNumber)) {
        LinkTrace("the USB device did not open again");
        UsbOpen = 0;
        // A stop that arrived during a failed open is returned as -1, so closing the link is not
        // reported as losing it.
        return stopRequested() ? -1 : 0;
    }
    UsbOpen = 1;
    return 1;
}

// Only posts, which does not wait for the window, so it can run under LinkLock. It signals no
// event: the loop next wakes by time-out or stop.
void CUsbPort::giveUp() {
    LinkTrace("link lost");
    PostMessage(g_hMeetMainWnd.load(), WM_MEET_LINK_LOST, static_cast<WPARAM>(LINK_USB), 0);
}

void CUsbPort::abandonFrame() {
    LinkTrace("queue cleared while a frame was out: its reply is dropped");
    ReceiveRecordUsb.zero();
    // The caller holds LinkLock. The loop starts at EvWriteDone, so stop and suspend requests
    // survive.
    for (int i = EvWriteDone; i < EvCount; ++i) ResetEvent(m_events[i]);
    SetEvent(m_events[EvPrepare]);
}
