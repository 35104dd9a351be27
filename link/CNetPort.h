// The conference link over TCP (link types 3 WiFi and 4 TCP/IP): one socket to
// ConferenceIp:ConferencePort and one worker thread that takes a frame from the queue or the
// change-sender, sends it followed by one zero byte, reads the reply, and reconnects or gives
// up after three failures in a row (WM_MEET_LINK_LOST).
//
// The thread holds LinkLock for each step of a turn but never across socket I/O, a pause or a
// reconnect; a reply that arrives after the queue was cleared meanwhile is dropped.
#pragma once

#include <atomic>
#include <string>

#include "link/LinkTiming.h"
#include "platform/sys/Sync.h"
#include "platform/sys/TcpSocket.h"
#include "platform/sys/Thread.h"
#include "platform/sys/Types.h"

class CMyCommand;

class CNetPort {
public:
    explicit CNetPort(const ConferenceLinkTiming& timing = ConferenceLinkTiming());
    virtual ~CNetPort();
    CNetPort(const CNetPort&) = delete;
    CNetPort& operator=(const CNetPort&) = delete;

    // User-interface thread, without LinkLock held.
    // Connects to ConferenceIp:ConferencePort within the connect time-out; 1 on success.
    BOOL Connect();
    // Starts the worker (it serves g_pMyCommand) and signals prepare; 0 while one still runs.
    BOOL StartThread();
    // Stops the worker (a pending receive or reconnect ends early), closes the socket, resets
    // the events. Returns 1.
    BOOL Close();

    // Only while no worker runs.
    void SetTiming(const ConferenceLinkTiming& timing) { m_timing = timing; }
    const ConferenceLinkTiming& GetTiming() const { return m_timing; }
    // 1 while the worker loops.
    int IsRunning() const { return m_running.load(); }

private:
    enum { EvStop, EvPrepare, EvSend, EvReceive, EvCount };

    void threadProc();
    bool prepareTurn();
    void sendTurn();
    void receiveTurn();
    // A failed send or receive: count it, then reconnect and resend, or give up.
    void failTurn();
    // 1 connected again, 0 failed, -1 stop requested meanwhile.
    int reconnect();
    void giveUp();

    // With LinkLock held: the frame in the send record is no longer the one the thread took.
    bool isStale() const;
    void abandonFrame();
    bool stopRequested() const;
    // Waits ms or until stop; false when stop was requested.
    bool pause(int ms) const;

    ConferenceLinkTiming m_timing;
    HANDLE m_events[EvCount];
    TcpSocket m_socket;
    CWorkerThread m_thread;
    std::atomic<int> m_running{0};
    CMyCommand* m_command = nullptr;
    std::string m_address;
    int m_port = 0;
    std::atomic<unsigned> m_linkGeneration{0};
    unsigned m_ticketCommand = 0;
    unsigned m_ticketLink = 0;
};
