// The conference link over USB HID (link type 1): the device's HID interface behind an
// IHidTransport, and one worker thread that writes each frame in 64-byte chunks of 65-byte
// reports, reassembles the reply from input reports, and on failure writes the frame again,
// reopens the device, or tells the window the link is lost (WM_MEET_LINK_LOST, wParam 1,
// posted again after every further expired wait until the window closes the link).
//
// The thread holds LinkLock for each step of a turn but never across a report write or read,
// a reopen or a pause; a reply that arrives after the queue was cleared meanwhile is dropped.
#pragma once

#include <atomic>
#include <memory>

#include "link/HidTransport.h"
#include "link/LinkTiming.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Thread.h"
#include "platform/sys/Types.h"

class CMyCommand;

class CUsbPort {
public:
    // Null transport: the device through hidapi.
    explicit CUsbPort(std::unique_ptr<IHidTransport> transport = nullptr,
                      const ConferenceLinkTiming& timing = ConferenceLinkTiming());
    virtual ~CUsbPort();
    CUsbPort(const CUsbPort&) = delete;
    CUsbPort& operator=(const CUsbPort&) = delete;

    // User-interface thread, without LinkLock held.
    // Opens the device matching UsbVendorId, kUsbProductId and kUsbReleaseNumber; 1 when it
    // was opened (UsbOpen := 1), 0 otherwise.
    BOOL Open();
    // Starts the worker (it serves g_pMyCommand) and signals prepare; 0 while one still runs.
    BOOL StartThread();
    // Stops the worker, resets the events, closes the device, UsbOpen := 0. Returns 1.
    BOOL Close();

    // Only while no worker runs.
    void SetTiming(const ConferenceLinkTiming& timing) { m_timing = timing; }
    const ConferenceLinkTiming& GetTiming() const { return m_timing; }
    int IsRunning() const { return m_running.load(); }

private:
    enum { EvStop, EvSuspend, EvPrepare, EvWriteDone, EvStartRead, EvReadDone, EvCount };

    void threadProc();
    void prepareTurn();
    void writeDoneTurn();
    void startReadTurn();
    void readDoneTurn();
    // The wait for a write or a reply expired: write the frame again, or give up.
    void expiredTurn();
    // The device again, on the worker: 1 opened, 0 not (a vanished device), -1 stopping.
    int reopen();
    void giveUp();
    void countFailure();

    bool isStale() const;
    void abandonFrame();
    bool stopRequested() const;
    bool pause(int ms) const;
    void resetEventsApart();

    std::unique_ptr<IHidTransport> m_transport;
    ConferenceLinkTiming m_timing;
    HANDLE m_events[EvCount];
    CWorkerThread m_thread;
    std::atomic<int> m_running{0};
    CMyCommand* m_command = nullptr;
    BYTE m_inputReport[IHidTransport::kReportSize] = {};
    int m_inputLength = 0;
    std::atomic<unsigned> m_linkGeneration{0};
    unsigned m_ticketCommand = 0;
    unsigned m_ticketLink = 0;
};
