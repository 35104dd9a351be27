// The conference link over USB HID (link type 1): the device's HID interface behind an
// IHidTransport, and one worker thread that writes each frame in 64-byte chunks of 65-byte
// reports, reassembles the reply from input reports, and on failure writes the frame again,
// reopens the device, or tells the window the link is lost (WM_MEET_LINK_LOST, wParam 1,
// posted again after every further expired wait until the window closes the link).
//
// The thread holds LinkLock for each step of a turn but never across a report write or read,
// a reopen or a pause; a reply that arrives after the queue was cleared meanwhile is dropped.
#pragma once

#include <memory>

#include "link/HidTransport.h"
#include "link/LinkWorker.h"

class CUsbPort : public LinkWorker {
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

private:
    enum {
        EvStop = kStopEvent,
        EvSuspend,
        EvPrepare,
        EvWriteDone,
        EvStartRead,
        EvReadDone,
        EvCount
    };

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

    void abandonFrame();
    void resetEventsApart();

    std::unique_ptr<IHidTransport> m_transport;
    BYTE m_inputReport[IHidTransport::kReportSize] = {};
    int m_inputLength = 0;
};
