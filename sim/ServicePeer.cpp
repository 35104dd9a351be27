#include "sim/ServicePeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace devsim {

namespace {
constexpr int kPollMs = 10;     // how often the thread looks for stop
constexpr int kSplitGapMs = 3;  // between the pieces of a split reply
}  // namespace

const char* serviceFaultName(ServiceFault fault) {
    switch (fault) {
        case ServiceFault::SplitWrites:
            return "split";
        case ServiceFault::LeadingNoise:
            return "noise";
        case ServiceFault::SyncNoise:
            return "sync-noise";
        case ServiceFault::TrailingBytes:
            return "trailing";
        case ServiceFault::BadChecksum:
            return "bad-checksum";
        case ServiceFault::BadEndByte:
            return "bad-end";
        case ServiceFault::AckToPoll:
            return "ack-to-poll";
        case ServiceFault::Silence:
            return "silence";
        case ServiceFault::CloseConnection:
            return "close";
    }
    return "?";
}

ServicePeer::ServicePeer(std::string bindAddress, std::uint16_t port)
    : m_address(std::move(bindAddress)), m_port(port) {}

ServicePeer::~ServicePeer() {
    stop();
}

bool ServicePeer::openListener(std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        if (m_listenFd >= 0) ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    };
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(m_boundPort ? m_boundPort : m_port);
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
    return true;
}

void ServicePeer::closeListener() {
    // Shut down first: the serving thread may be polling the socket, which would keep it
    // listening after the close until that poll returns.
    if (m_listenFd >= 0) ::shutdown(m_listenFd, SHUT_RDWR);
    if (m_listenFd >= 0) ::close(m_listenFd);
    m_listenFd = -1;
}

bool ServicePeer::start(std::string* error) {
    stop();
    {
        std::lock_guard lock(m_mutex);
        m_boundPort = 0;
        if (!openListener(error)) return false;
    }
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void ServicePeer::stop() {
    m_stopping = true;
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard lock(m_mutex);
    closeClient();
    closeListener();
}

void ServicePeer::addReport(ServiceReport report) {
    std::lock_guard lock(m_mutex);
    m_reports.push_back(report);
}

void ServicePeer::addFault(ServiceFault fault, int count) {
    std::lock_guard lock(m_mutex);
    if (count > 0) m_faults.push_back({fault, count});
}

void ServicePeer::refuseConnections(bool refuse) {
    std::lock_guard lock(m_mutex);
    m_refusing = refuse;
    if (refuse)
        closeListener();
    else if (m_listenFd < 0 && m_boundPort)
        openListener(nullptr);
}

void ServicePeer::closeClient() {
    if (m_clientFd >= 0) {
        ::shutdown(m_clientFd, SHUT_RDWR);
        ::close(m_clientFd);
        m_clientFd = -1;
        m_changed.notify_all();
    }
}

void ServicePeer::dropConnection() {
    std::lock_guard lock(m_mutex);
    closeClient();
}

std::vector<ServiceLogEntry> ServicePeer::log() const {
    std::lock_guard lock(m_mutex);
    return m_log;
}

int ServicePeer::connections() const {
    std::lock_guard lock(m_mutex);
    return m_connections;
}

bool ServicePeer::connected() const {
    std::lock_guard lock(m_mutex);
    return m_clientFd >= 0;
}

bool ServicePeer::waitFor(const std::function<bool(const std::vector<ServiceLogEntry>&)>& pred,
                          int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return pred(m_log); });
}

bool ServicePeer::waitForConnections(int n, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_connections >= n; });
}

bool ServicePeer::waitForDisconnect(int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_clientFd < 0; });
}

void ServicePeer::setObserver(
    std::function<void(const ServiceLogEntry&, const std::string&)> observer) {
    std::lock_guard lock(m_mutex);
    m_observer = std::move(observer);
}

bool ServicePeer::sendAll(int fd, const std::uint8_t* data, std::size_t n) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t k = ::send(fd, data + done, n - done, MSG_NOSIGNAL);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        done += static_cast<std::size_t>(k);
    }
    return true;
}

void ServicePeer::run() {
    std::uint8_t buf[256];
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
            if (m_listenFd != listenFd) continue;  // closed meanwhile (refusing)
            const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) continue;
            m_clientFd = fd;
            ++m_connections;
            m_reader = ServiceRequestReader();
            m_changed.notify_all();
            continue;
        }
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        ssize_t n;
        {
            // Read under the lock so a drop cannot close the descriptor meanwhile.
            std::lock_guard lock(m_mutex);
            if (m_clientFd != client) continue;
            n = ::recv(client, buf, sizeof buf, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                closeClient();
                continue;
            }
        }
        if (n < 0) continue;
        for (const ServiceRequest& r : m_reader.feed({buf, static_cast<std::size_t>(n)}))
            answer(client, r);
    }
}

void ServicePeer::answer(int fd, const ServiceRequest& request) {
    std::vector<std::uint8_t> out;
    std::string what;
    bool close = false;
    std::vector<std::size_t> cuts;  // write boundaries of a split reply
    ServiceLogEntry entry;
    std::function<void(const ServiceLogEntry&, const std::string&)> observer;
    {
        std::lock_guard lock(m_mutex);
        if (m_clientFd != fd) return;
        entry = {request.type, request.type == kServiceTypeClear ? request.data : std::uint8_t{0},
                 m_connections};
        m_log.push_back(entry);
        observer = m_observer;

        bool hasFault = false;
        ServiceFault fault{};
        if (!m_faults.empty()) {
            hasFault = true;
            fault = m_faults.front().fault;
            if (--m_faults.front().count <= 0) m_faults.pop_front();
        }
        const bool poll = request.type != kServiceTypeClear;
        ServiceFrameBytes reply;
        if (hasFault && fault == ServiceFault::AckToPoll && poll) {
            reply = makeServiceFrame(kServiceTypeClear, 0, 0);
            what = "ack";
        } else if (poll) {
            const ServiceReport r = m_reports.empty() ? ServiceReport{} : m_reports.front();
            reply = makeServiceFrame(kServiceTypeReport, r.mic, r.flags);
            char text[32];
            std::snprintf(text, sizeof text, "report %u %02X", r.mic, r.flags);
            what = text;
        } else {
            reply = makeServiceFrame(kServiceTypeClear, 0, 0);
            what = "ack";
        }
        // Only a reply the panel can take carries its news: a report is used up, a clear
        // carried out.
        const bool lost =
            hasFault && (fault == ServiceFault::BadChecksum || fault == ServiceFault::BadEndByte ||
                         fault == ServiceFault::Silence || fault == ServiceFault::CloseConnection);
        const bool ackToPoll = hasFault && fault == ServiceFault::AckToPoll && poll;
        if (!lost && !ackToPoll) {
            if (poll && !m_reports.empty()) {
                m_reports.pop_front();
            } else if (!poll) {
                std::erase_if(m_reports,
                              [&](const ServiceReport& r) { return r.mic == request.data; });
            }
        }
        if (hasFault) {
            switch (fault) {
                case ServiceFault::BadChecksum:
                    reply[9] = static_cast<std::uint8_t>(~reply[9]);
                    break;
                case ServiceFault::BadEndByte:
                    reply[10] = 0x00;
                    break;
                case ServiceFault::LeadingNoise:
                    out = {0x00, 0x55, 0xCC};
                    break;
                case ServiceFault::SyncNoise:
                    out = {0x6A, 0x55};
                    break;
                default:
                    break;
            }
            what += std::string(" [") + serviceFaultName(fault) + "]";
        }
        const bool silent =
            hasFault && (fault == ServiceFault::Silence || fault == ServiceFault::CloseConnection);
        close = hasFault && fault == ServiceFault::CloseConnection;
        if (silent) {
            what = std::string("- [") + serviceFaultName(fault) + "]";
        } else {
            const std::size_t skip = hasFault && fault == ServiceFault::SyncNoise ? 1 : 0;
            out.insert(out.end(), reply.begin() + static_cast<long>(skip), reply.end());
            if (hasFault && fault == ServiceFault::TrailingBytes)
                out.insert(out.end(), {0x00, 0x11, 0x22});
            if (hasFault && fault == ServiceFault::SplitWrites) cuts = {3, 7};
        }
        m_changed.notify_all();
        if (close) {
            closeClient();
        } else {
            // Written under the lock, so a drop or stop cannot close the descriptor meanwhile.
            std::size_t from = 0;
            cuts.push_back(out.size());
            for (std::size_t cut : cuts) {
                if (cut <= from) continue;
                if (from > 0) ::usleep(kSplitGapMs * 1000);
                if (!sendAll(fd, out.data() + from, cut - from)) break;
                from = cut;
            }
        }
    }
    if (observer) observer(entry, what);
}

}  // namespace devsim
