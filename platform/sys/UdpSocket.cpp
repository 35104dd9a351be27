/*
 * Sends and receives single IPv4 datagrams over one descriptor that the object owns. Open has to
 * succeed before anything can be sent or received; until then SendTo fails and ReceiveFrom reports
 * Closed. Receiving first waits with a deadline and then reads, and both steps are repeated when a
 * signal interrupts them. Failed system calls leave their reason in m_error.
 */
#include "platform/sys/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace {
std::string errText(const char* where) {
    return std::string(where) + ": " + std::strerror(errno);
}
}  // namespace

bool UdpSocket::Open() {
    Close();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        m_error = errText("socket");
        return false;
    }
    // The system refuses to send to a broadcast address unless the socket has this option.
    const int one = 1;
    if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &one, sizeof one) != 0) {
        // The text is taken before the descriptor is closed, since closing may change errno.
        m_error = errText("setsockopt");
        ::close(fd);
        return false;
    }
    // Stored only once the setup is complete, so a failed Open leaves the object closed.
    m_fd = fd;
    m_error.clear();
    return true;
}

void UdpSocket::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

bool UdpSocket::SendTo(const std::string& address, int port, const std::uint8_t* data,
                       std::size_t size) {
    if (m_fd < 0) {
        m_error = "socket not open";
        return false;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    // The range test covers the cast above: 65537 would wrap to port 1, but it is rejected here
    // before anything is sent.
    if (port <= 0 || port > 65535 || ::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
        m_error = "bad address " + address;
        return false;
    }
    ssize_t n;
    do {
        n = ::sendto(m_fd, data, size, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    } while (n < 0 && errno == EINTR);
    if (n < 0 || static_cast<std::size_t>(n) != size) {
        m_error = errText("sendto");
        return false;
    }
    return true;
}

IoResult UdpSocket::ReceiveFrom(std::uint8_t* out, std::size_t size,
                                std::chrono::microseconds timeout, std::string* sender) {
    using Clock = std::chrono::steady_clock;
    if (m_fd < 0) return {IoStatus::Closed, 0};
    pollfd p{m_fd, POLLIN, 0};
    // A negative timeout counts as zero: the socket is checked once without waiting.
    const auto deadline = Clock::now() + std::max(timeout, std::chrono::microseconds(0));
    int rc;
    do {
        // Worked out again on each pass, so repeated signals cannot stretch the wait beyond the
        // deadline.
        const auto left = std::max(Clock::duration::zero(), deadline - Clock::now());
        // The nanosecond part of a timespec must stay below one second, so 1,500,000 microseconds
        // are split into 1 s and 500,000,000 ns.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec wait{
            static_cast<time_t>(seconds.count()),
            static_cast<long>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
        rc = ::ppoll(&p, 1, &wait, nullptr);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0) return {IoStatus::Timeout, 0};
    if (rc < 0) {
        m_error = errText("poll");
        return {IoStatus::Failed, 0};
    }
    sockaddr_in from{};
    socklen_t fromLen = sizeof from;
    ssize_t n;
    do {
        n = ::recvfrom(m_fd, out, size, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        m_error = errText("recvfrom");
        return {IoStatus::Failed, 0};
    }
    if (sender) {
        char text[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
        *sender = text;
    }
    // An empty datagram is valid and gives Ok with size 0; it does not mean the peer has closed.
    return {IoStatus::Ok, static_cast<int>(n)};
}
