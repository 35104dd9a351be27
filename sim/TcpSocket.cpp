/*
 * Opens a listener through socket, bind and listen, with one failure path that reports the reason
 * and closes what was opened, and sends buffers that the system may accept piecemeal.
 */
#include "sim/TcpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace devsim {

int openTcpListener(const std::string& address, std::uint16_t port, int backlog,
                    std::uint16_t* boundPort, std::string* error) {
    int fd = -1;
    // The caller's text is built before this runs, so errno is read before close can change it.
    const auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (fd >= 0) ::close(fd);
        return -1;
    };
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1)
        return fail("not an IPv4 address: " + address);
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return fail(std::string("socket: ") + std::strerror(errno));
    // Lets a port be bound again while old connections on it are still in TIME_WAIT.
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        return fail("bind " + address + ":" + std::to_string(port) + ": " + std::strerror(errno));
    if (::listen(fd, backlog) != 0) return fail(std::string("listen: ") + std::strerror(errno));
    // Reads the address back, since with port 0 the system has chosen the number.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (boundPort) *boundPort = ntohs(addr.sin_port);
    return fd;
}

bool sendAll(int fd, const std::uint8_t* data, std::size_t n) {
    while (n > 0) {
        // May take only part: if 600 of 1000 bytes go out, the next round sends the other 400.
        const ssize_t k = ::send(fd, data, n, MSG_NOSIGNAL);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        data += k;
        n -= static_cast<std::size_t>(k);
    }
    return true;
}

}  // namespace devsim
