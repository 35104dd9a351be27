/*
 * Answers UDP probes from a background thread: start() opens the sockets and launches run(), which
 * waits on the listening socket and sends the devices' datagrams back to the probe's sender. The
 * first probe also launches the flood thread if a flood datagram is set. Both threads watch
 * m_stopping, and stop() joins them before closing the sockets. The device list and flood settings
 * are read without a lock, so they must be complete before start().
 */
#include "sim/DiscoveryResponder.h"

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

int udpSocket(const std::string& address, std::uint16_t port, std::uint16_t* bound,
              std::string* error) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
        if (error) *error = "bad address " + address;
        return -1;
    }
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        if (error) *error = std::string("bind: ") + std::strerror(errno);
        if (fd >= 0) ::close(fd);
        return -1;
    }
    // With port 0 the system picks a free port at bind, so the real number has to be read back.
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (bound) *bound = ntohs(addr.sin_port);
    return fd;
}
}  // namespace

DiscoveryResponder::DiscoveryResponder(std::string bindAddress, std::uint16_t port)
    : m_address(std::move(bindAddress)), m_port(port) {}

DiscoveryResponder::~DiscoveryResponder() {
    stop();
    // Device sockets outlive stop(), so a restarted responder answers from the same ports.
    for (Device& d : m_devices)
        if (d.fd >= 0) ::close(d.fd);
}

void DiscoveryResponder::addDevice(std::vector<Datagram> answers) {
    m_devices.push_back(Device{-1, std::move(answers)});
}

void DiscoveryResponder::setFlood(Datagram datagram, int periodUs) {
    m_floodDatagram = std::move(datagram);
    m_floodPeriodUs = periodUs;
}

bool DiscoveryResponder::start(std::string* error) {
    // Ends an earlier run first, since assigning to a thread that is still joinable would
    // terminate the program.
    stop();
    m_listenFd = udpSocket(m_address, m_port, &m_boundPort, error);
    if (m_listenFd < 0) return false;
    for (Device& d : m_devices) {
        if (d.fd < 0) d.fd = udpSocket(m_address, 0, nullptr, error);
        if (d.fd < 0) return false;
    }
    if (!m_floodDatagram.empty() && m_floodFd < 0) {
        m_floodFd = udpSocket(m_address, 0, nullptr, error);
        if (m_floodFd < 0) return false;
    }
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void DiscoveryResponder::stop() {
    m_stopping = true;
    // run() creates m_floodThread, so it must have ended before that thread is checked and joined.
    if (m_thread.joinable()) m_thread.join();
    if (m_floodThread.joinable()) m_floodThread.join();
    if (m_listenFd >= 0) ::close(m_listenFd);
    if (m_floodFd >= 0) ::close(m_floodFd);
    m_listenFd = m_floodFd = -1;
}

void DiscoveryResponder::run() {
    std::uint8_t buf[256];
    while (!m_stopping) {
        pollfd p{m_listenFd, POLLIN, 0};
        // Zero is a timeout and negative an error; both go back to the m_stopping check.
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        sockaddr_in from{};
        socklen_t fromLen = sizeof from;
        const ssize_t n = ::recvfrom(m_listenFd, buf, sizeof buf, 0,
                                     reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (n < 0) continue;
        // The length counts too: a 4-byte "KVR1" or an empty datagram is stray.
        if (n != 3 || std::memcmp(buf, "KVR", 3) != 0) {
            ++m_stray;
            continue;
        }
        ++m_probes;
        for (const Device& d : m_devices)
            for (const Datagram& answer : d.answers)
                ::sendto(d.fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                         fromLen);
        // The thread stays joinable from its launch until stop() joins it, so later probes neither
        // start a second flood nor redirect the first.
        if (m_floodFd >= 0 && !m_floodThread.joinable()) {
            std::vector<std::uint8_t> to(sizeof from);
            std::memcpy(to.data(), &from, sizeof from);
            m_floodThread = std::thread([this, to] { flood(to); });
        }
    }
}

void DiscoveryResponder::flood(const std::vector<std::uint8_t>& to) {
    sockaddr_in addr{};
    std::memcpy(&addr, to.data(), sizeof addr);
    while (!m_stopping) {
        if (::sendto(m_floodFd, m_floodDatagram.data(), m_floodDatagram.size(), 0,
                     reinterpret_cast<sockaddr*>(&addr), sizeof addr) >= 0)
            ++m_floodSent;
        std::this_thread::sleep_for(std::chrono::microseconds(m_floodPeriodUs));
    }
}

}  // namespace devsim
