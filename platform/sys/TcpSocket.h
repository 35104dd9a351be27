// A blocking TCP client socket with deadlines, for the link engines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sys/IoResult.h"

class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket() { Close(); }
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Connects to a dotted IPv4 address (leading zeros allowed, see Ipv4Address.h); false on
    // a bad address, refusal or time-out.
    // Any open connection is closed first.
    bool Connect(const std::string& address, int port, int timeoutMs);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // Writes all bytes (never raises SIGPIPE). Failed or Closed when the peer is gone.
    IoResult Send(const std::uint8_t* data, std::size_t size);
    // Waits up to timeoutMs for data and reads at most size bytes. Closed on an orderly
    // shutdown by the peer, Timeout when nothing arrived in time.
    IoResult Receive(std::uint8_t* out, std::size_t size, int timeoutMs);

    // Why the last call failed, for traces.
    const std::string& LastError() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_error;
};
