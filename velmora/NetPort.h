// The service link: a TCP client to the device's service port and one worker thread that polls
// without pause. Five manual-reset events drive the worker (stop, suspend, prepare, send,
// receive); it prepares a poll (or the clear the panel asked for), sends it, assembles and
// tests the reply, and prepares again. A failed send or receive (an error, no reply within the
// receive time-out of the write, the device closing the connection) is a failed try: the
// worker reconnects and resends, and gives up at the third failed try of one request or when a
// reconnect fails, posting WM_NET_FAILED to the panel window.
//
// Calling order on the window thread: Open, StartThread, then Close; the object lives as long
// as the panel window. ServiceLock is never held across I/O or a pause, so the window never
// waits for the network; Close wakes a worker blocked in a receive or a pause at once.
#pragma once

#include <atomic>
#include <chrono>
#include <string>

#include "platform/sys/Sync.h"
#include "platform/sys/TcpSocket.h"
#include "platform/sys/Thread.h"
#include "velmora/ServiceFrame.h"
#include "velmora/ServiceTiming.h"

class CPanelNetPort {
public:
    enum Event { EvStop, EvSuspend, EvPrepare, EvSend, EvReceive, EvCount };

    explicit CPanelNetPort(const ServiceLinkTiming& timing = ServiceLinkTiming());
    virtual ~CPanelNetPort();
    CPanelNetPort(const CPanelNetPort&) = delete;
    CPanelNetPort& operator=(const CPanelNetPort&) = delete;

    // Window thread, while no worker runs. Connects to ServiceIp, ServicePort within the
    // connect time-out.
    bool Open();
    // Starts the worker and signals prepare, so the first poll goes out at once. False only
    // while an earlier worker has not been stopped.
    bool StartThread();
    // Stops the worker and closes the connection; the events end reset. Returns true.
    bool Close();

    void SetTiming(const ServiceLinkTiming& timing) { m_timing = timing; }
    const ServiceLinkTiming& Timing() const { return m_timing; }

    // Worker side.
    // Closes the broken connection, pauses, connects again; false on a failed connect or when
    // the link is being closed.
    bool Reconnect();
    void NotifyFailure();
    void SetStepEvent(int event);

private:
    enum class ReceiveResult { Good, Bad, Failed, Stopped };

    friend void ServiceLinkThread(CPanelNetPort* port);
    bool SendServiceFrame();
    ReceiveResult ReceiveServiceFrame();
    void FailedTry();
    // Waits ms unless the link is being closed; false when it is.
    bool Pause(int ms);
    bool StopRequested() const;

    ServiceLinkTiming m_timing;
    TcpSocket m_socket;
    CWorkerThread m_thread;
    HANDLE m_events[EvCount] = {};
    std::atomic<int> m_running{1};
    using Clock = std::chrono::steady_clock;
    Clock::time_point m_replyDeadline{};  // set by each write
    std::string m_address;
    int m_port = SERVICE_DEFAULT_PORT;
    BYTE m_sendBuffer[SERVICE_FRAME_BYTES] = {};
    BYTE m_receiveChunk[SERVICE_RECEIVE_CHUNK] = {};
};

// The worker's cycle; runs until the stop event.
void ServiceLinkThread(CPanelNetPort* port);
