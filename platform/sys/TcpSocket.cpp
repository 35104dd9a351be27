/*
 * Makes an IPv4 stream connection with a time limit and moves bytes over it. Connect makes the
 * socket non-blocking only for the attempt; afterwards Send blocks until everything is handed
 * over, while Receive limits its wait with poll. Without a connection both return Closed.
 */
#include "platform/sys/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/sys/Ipv4Address.h"

namespace {
std::string errText(const char* where) {
    return std::string(where) + ": " + std::strerror(errno);
}
}  // namespace

bool TcpSocket::Connect(const std::string& address, int port, int timeoutMs) {
    Close();
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // The cast wraps, 70000 becoming 4464, but the range test below rejects such a port before
    // addr is used.
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    // The typed text may carry leading zeros, which inet_pton refuses.
    const std::optional<std::string> normal = NormalIpv4Address(address);
    if (port <= 0 || port > 65535 || !normal ||
        inet_pton(AF_INET, normal->c_str(), &addr.sin_addr) != 1) {
        m_error = "bad address " + address;
        return false;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        m_error = errText("socket");
        return false;
    }
    // Connect without blocking so the attempt has a deadline.
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    if (rc != 0 && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        rc = ::poll(&p, 1, timeoutMs);
        if (rc == 1) {
            // Writable only means the attempt has ended. SO_ERROR tells how, for instance
            // ECONNREFUSED, and goes into errno for errText below.
            int err = 0;
            socklen_t len = sizeof err;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            errno = err;
            rc = err == 0 ? 0 : -1;
        } else {
            // A poll that times out leaves errno alone, so the reason is supplied here.
            if (rc == 0) errno = ETIMEDOUT;
            rc = -1;
        }
    }
    if (rc != 0) {
        m_error = errText("connect");
        ::close(fd);
        return false;
    }
    // Back to blocking mode, on which the loop in Send relies: it has no case for EAGAIN.
    fcntl(fd, F_SETFL, flags);
    const int one = 1;
    // Small packets leave at once instead of being held back to be merged with later ones.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    m_fd = fd;
    m_error.clear();
    return true;
}

void TcpSocket::Close() {
    if (m_fd >= 0) {
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_fd = -1;
    }
}

// Has no time limit. On an error the count is 0 even if earlier rounds sent part of the data.
IoResult TcpSocket::Send(const std::uint8_t* data, std::size_t size) {
    if (m_fd < 0) return {IoStatus::Closed, 0};
    std::size_t done = 0;
    while (done < size) {
        // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE,
        // which by default ends the process.
        const ssize_t n = ::send(m_fd, data + done, size - done, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            m_error = errText("send");
            return {(errno == EPIPE || errno == ECONNRESET) ? IoStatus::Closed : IoStatus::Failed,
                    0};
        }
        done += static_cast<std::size_t>(n);
    }
    return {IoStatus::Ok, static_cast<int>(done)};
}

// Returns what one recv delivers, which may be less than size. A negative timeoutMs waits without
// limit, and an interrupted poll starts again with the full time.
IoResult TcpSocket::Receive(std::uint8_t* out, std::size_t size, int timeoutMs) {
    if (m_fd < 0) return {IoStatus::Closed, 0};
    pollfd p{m_fd, POLLIN, 0};
    int rc;
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0) return {IoStatus::Timeout, 0};
    if (rc < 0) {
        m_error = errText("poll");
        return {IoStatus::Failed, 0};
    }
    ssize_t n;
    do {
        n = ::recv(m_fd, out, size, 0);
    } while (n < 0 && errno == EINTR);
    // Zero bytes mean the peer has finished sending, so size must be above 0 for this to hold.
    if (n == 0) return {IoStatus::Closed, 0};
    if (n < 0) {
        m_error = errText("recv");
        return {errno == ECONNRESET ? IoStatus::Closed : IoStatus::Failed, 0};
    }
    return {IoStatus::Ok, static_cast<int>(n)};
}
