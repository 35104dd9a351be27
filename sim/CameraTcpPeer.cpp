#include "sim/CameraTcpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace devsim {

namespace {
constexpr int kPollMs = 10;  // how often the thread looks for stop

bool sendAll(int fd, const std::uint8_t* data, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t k = ::send(fd, data + done, n - done, MSG_NOSIGNAL);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        done += static_cast<std::size_t>(k);
    }
    return true;
}
}  // namespace

CameraTcpPeer::CameraTcpPeer(std::string bindAddress, std::uint16_t port)
    : m_address(std::move(bindAddress)), m_port(port) {}

CameraTcpPeer::~CameraTcpPeer() {
    stop();
}

bool CameraTcpPeer::start(std::string* error) {
    stop();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (m_listenFd >= 0) ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    };
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_port);
    if (::inet_pton(AF_INET, m_address.c_str(), &addr.sin_addr) != 1)
        return fail("bad address " + m_address);
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0) return fail(std::string("socket: ") + std::strerror(errno));
    const int one = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listenFd, 1) != 0)
        return fail(std::string("bind: ") + std::strerror(errno));
    socklen_t len = sizeof addr;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len);
    m_boundPort = ntohs(addr.sin_port);
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void CameraTcpPeer::stop() {
    m_stopping = true;
    if (m_thread.joinable()) m_thread.join();
    dropConnection();
    if (m_listenFd >= 0) ::close(m_listenFd);
    m_listenFd = -1;
}

bool CameraTcpPeer::waitForConnection(int timeoutMs) const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (std::chrono::steady_clock::now() < until) {
        if (m_connections.load() > 0) return true;
        ::usleep(1000);
    }
    return m_connections.load() > 0;
}

bool CameraTcpPeer::send(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(m_clientMutex);
    return m_clientFd >= 0 && sendAll(m_clientFd, bytes.data(), bytes.size());
}

void CameraTcpPeer::dropConnection() {
    std::lock_guard lock(m_clientMutex);
    if (m_clientFd >= 0) {
        ::shutdown(m_clientFd, SHUT_RDWR);
        ::close(m_clientFd);
        m_clientFd = -1;
    }
}

void CameraTcpPeer::run() {
    std::uint8_t buf[1024];
    while (!m_stopping) {
        int client;
        {
            std::lock_guard lock(m_clientMutex);
            client = m_clientFd;
        }
        if (client < 0) {
            pollfd p{m_listenFd, POLLIN, 0};
            if (::poll(&p, 1, kPollMs) <= 0) continue;
            const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            std::lock_guard lock(m_clientMutex);
            m_clientFd = fd;
            ++m_connections;
            continue;
        }
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        ssize_t n;
        {
            // Read under the lock so dropConnection cannot close the descriptor meanwhile.
            std::lock_guard lock(m_clientMutex);
            if (m_clientFd != client) continue;
            n = ::recv(client, buf, sizeof buf, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                ::close(m_clientFd);
                m_clientFd = -1;
                continue;
            }
        }
        if (n <= 0) continue;
        const std::vector<std::uint8_t> answer = m_core.receive({buf, static_cast<std::size_t>(n)});
        if (!answer.empty()) send(answer);
    }
}

}  // namespace devsim
