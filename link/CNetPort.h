// The conference link over TCP (link types 3 WiFi and 4 TCP/IP): one socket to
// ConferenceIp:ConferencePort and one worker thread that takes a frame from the queue or the
// change-sender, sends it followed by one zero byte, reads the reply, and reconnects or gives
// up after three failures in a row (WM_MEET_LINK_LOST).
//
// The thread holds LinkLock for each step of a turn but never across socket I/O, a pause or a
// reconnect; a reply that arrives after the queue was cleared meanwhile is dropped.
#pragma once

#include <string>

#include "link/LinkWorker.h"
#include "platform/sys/TcpSocket.h"

class CNetPort : public LinkWorker {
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

private:
    enum { EvStop = kStopEvent, EvPrepare, EvSend, EvReceive, EvCount };

    void threadProc();
    bool prepareTurn();
    void sendTurn();
    void receiveTurn();
    // A failed send or receive: count it, then reconnect and resend, or give up.
    void failTurn();
    // 1 connected again, 0 failed, -1 stop requested meanwhile.
    int reconnect();
    void giveUp();

    void abandonFrame();

    TcpSocket m_socket;
    std::string m_address;
    int m_port = 0;
};
