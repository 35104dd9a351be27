/*
 * Runs one thread that waits for a connection, then reads from it until it ends, using short polls
 * so that a stop is noticed. Each pass copies the descriptors under m_mutex, polls without the
 * lock so other threads can get in, and compares them with the members again before acting, as
 * they may have been closed meanwhile. Received bytes are handed on with the lock released, so the
 * hook can take it.
 */
#include "sim/TcpPeerBase.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "sim/TcpSocket.h"

namespace devsim {

namespace {
constexpr int kPollMs = 10;  // how often the thread looks for stop
}  // namespace

TcpPeerBase::TcpPeerBase(std::string bindAddress, std::uint16_t port)
    : m_address(std::move(bindAddress)), m_port(port) {}

TcpPeerBase::~TcpPeerBase() {
    stop();
}

bool TcpPeerBase::openListener(std::string* error) {
    // After the first bind m_boundPort holds the real port, so a reopened listener returns to it
    // even if port 0 was asked for.
    m_listenFd = openTcpListener(m_address, m_boundPort ? m_boundPort : m_port, SOMAXCONN,
                                 &m_boundPort, error);
    return m_listenFd >= 0;
}

void TcpPeerBase::closeListener() {
    // Shut down first: the serving thread may be polling the socket, which would keep it
    // listening after the close until that poll returns.
    if (m_listenFd >= 0) ::shutdown(m_listenFd, SHUT_RDWR);
    if (m_listenFd >= 0) ::close(m_listenFd);
    m_listenFd = -1;
}

void TcpPeerBase::reopenListener() {
    if (m_listenFd < 0 && m_boundPort) openListener(nullptr);
}

bool TcpPeerBase::start(std::string* error) {
    stop();
    {
        std::lock_guard lock(m_mutex);
        m_boundPort = 0;
        if (!openListener(error)) return false;
    }
    // The stop() above left this true; the new thread would return at once if it were not cleared
    // first.
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void TcpPeerBase::stop() {
    m_stopping = true;
    // Joined before m_mutex is taken: the thread locks it too, so a caller already holding it
    // would deadlock here.
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard lock(m_mutex);
    closeClient();
    closeListener();
}

void TcpPeerBase::closeClient() {
    if (m_clientFd >= 0) {
        ::shutdown(m_clientFd, SHUT_RDWR);
        ::close(m_clientFd);
        m_clientFd = -1;
        m_changed.notify_all();
    }
}

void TcpPeerBase::dropConnection() {
    std::lock_guard lock(m_mutex);
    closeClient();
}

int TcpPeerBase::connections() const {
    std::lock_guard lock(m_mutex);
    return m_connections;
}

bool TcpPeerBase::connected() const {
    std::lock_guard lock(m_mutex);
    return m_clientFd >= 0;
}

bool TcpPeerBase::waitForConnections(int n, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    // start does not reset the count, so n includes connections from before a restart.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_connections >= n; });
}

bool TcpPeerBase::waitForDisconnect(int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_clientFd < 0; });
}

void TcpPeerBase::run() {
    using Clock = std::chrono::steady_clock;
    std::uint8_t buf[1024];
    Clock::time_point lastHeard{};  // the connection's start or the PC's last bytes
    while (!m_stopping) {
        int listenFd, client;
        {
            std::lock_guard lock(m_mutex);
            listenFd = m_listenFd;
            client = m_clientFd;
        }
        if (client < 0) {
            if (listenFd < 0) {
                ::usleep(kPollMs * 1000);
                continue;
            }
            pollfd p{listenFd, POLLIN, 0};
            if (::poll(&p, 1, kPollMs) <= 0) continue;
            std::lock_guard lock(m_mutex);
            if (m_listenFd != listenFd) continue;  // closed meanwhile
            // A connection that is already gone gives -1 here, and the loop simply polls again.
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            m_clientFd = fd;
            ++m_connections;
            lastHeard = Clock::now();
            onConnected();
            m_changed.notify_all();
            continue;
        }
        // Once the PC has been silent too long, a PC waiting to connect takes its place.
        const bool idle = Clock::now() - lastHeard >= std::chrono::milliseconds(m_idleLimitMs);
        pollfd p[2] = {{client, POLLIN, 0}, {listenFd, POLLIN, 0}};
        // The listener is polled only once the PC is idle; otherwise a waiting PC would end every
        // poll at once and make the loop spin.
        if (::poll(p, idle && listenFd >= 0 ? 2 : 1, kPollMs) <= 0) continue;
        // Only the listener woke, so the idle PC is closed and the next pass accepts the waiting
        // one. Bytes from the current PC take precedence over the takeover.
        if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            std::lock_guard lock(m_mutex);
            if (m_clientFd == client && m_listenFd == listenFd) closeClient();
            continue;
        }
        ssize_t n;
        {
            // Read under the lock so a drop cannot close the descriptor meanwhile.
            std::lock_guard lock(m_mutex);
            if (m_clientFd != client) continue;
            // Accepted sockets block, so without MSG_DONTWAIT an empty read would hold m_mutex and
            // stall every other thread.
            n = ::recv(client, buf, sizeof buf, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                closeClient();
                continue;
            }
        }
        if (n > 0) {
            // Only received bytes restart the idle time; replies sent to the PC do not.
            lastHeard = Clock::now();
            onReceived(client, {buf, static_cast<std::size_t>(n)});
        }
    }
}

}  // namespace devsim
