// A UDP socket for the device search: one probe out, datagrams back, each with its sender.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/sys/IoResult.h"

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket() { Close(); }
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // An IPv4 socket on any local address and a free port, broadcast allowed. An open socket
    // is closed first.
    bool Open();
    void Close();
    bool IsOpen() const { return m_fd >= 0; }

    // One datagram to a dotted IPv4 address; false on a bad address or a send failure.
    bool SendTo(const std::string& address, int port, const std::uint8_t* data, std::size_t size);
    // Waits up to timeout (to the microsecond) for one datagram. Ok with its size (a datagram
    // longer than size is cut to size; give a buffer larger than any answer you keep) and the
    // sender's dotted address; Timeout when none came.
    IoResult ReceiveFrom(std::uint8_t* out, std::size_t size, std::chrono::microseconds timeout,
                         std::string* sender);

    const std::string& LastError() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_error;
};
