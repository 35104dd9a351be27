// CClientSocket: the camera window's TCP socket, for the WiFi and the wired TCP link (port
// 5000). Received data goes to the CCommand, which logs it.
//
// The receive notification has no thread of its own: the window's link timer calls Poll on
// the user-interface thread, which takes what has arrived and calls OnReceive, so data
// reaches the engine on that thread, as a socket notification would.
#pragma once

#include "platform/sys/CString.h"
#include "platform/sys/TcpSocket.h"
#include "platform/sys/Types.h"

class CCommand;

class CClientSocket {
public:
    static constexpr int kReceiveSize = 400;
    static constexpr int kDefaultPort = 5000;

    CClientSocket() = default;
    virtual ~CClientSocket() = default;
    CClientSocket(const CClientSocket&) = delete;
    CClientSocket& operator=(const CClientSocket&) = delete;

    // The engine that receives the data; not owned, may be null.
    void SetCommand(CCommand* command) { m_command = command; }
    CCommand* GetCommand() const { return m_command; }

    // Nothing to prepare before Connect on this platform; TRUE.
    BOOL Create() { return TRUE; }
    // Blocks until connected, refused or the connect time-out ends. An open connection is
    // closed first.
    BOOL Connect(const CString& address, int port);
    // The count when all bytes went out, else -1; flags are unused.
    int Send(const void* data, int length, int flags = 0);
    void Close() { m_socket.Close(); }
    bool IsConnected() const { return m_socket.IsOpen(); }

    // Takes what has arrived and hands it on, up to 400 bytes a round, until nothing more is
    // waiting (at most kMaxRounds rounds, so a chatty peer cannot hold the window). The first
    // round waits up to waitMs. Returns the bytes taken, or -1 when the peer closed or the
    // connection failed (the socket is then closed).
    int Poll(int waitMs = 0);

    void SetConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    const std::string& LastError() const { return m_socket.LastError(); }

protected:
    // Bytes received: CameraLinkType 3 passes them to CCommand::OnWifiData, 4 to
    // CCommand::OnNetData; without a command they are dropped.
    virtual void OnReceive(const BYTE* data, int count);

private:
    static constexpr int kMaxRounds = 16;

    TcpSocket m_socket;
    CCommand* m_command = nullptr;
    int m_connectTimeoutMs = 3000;
    BYTE m_buffer[kReceiveSize] = {};
};
