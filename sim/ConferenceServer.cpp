/*
 * Runs one thread that accepts a connection, serves it to its end and only then accepts the next,
 * so later connections wait in the listen backlog. serve() feeds received bytes to a frame
 * decoder, asks the simulator for a reply to each whole request and carries out the timing the
 * reply asks for: delay, byte-by-byte sending, holding or babble. stop() sets a flag and writes to
 * a pipe that the waits watch, which also cuts delays short. The decoder, a held reply and the
 * babble are local to one connection and end with it.
 */
#include "sim/ConferenceServer.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "sim/FrameDecoder.h"
#include "sim/TcpSocket.h"

namespace devsim {

ConferenceServer::ConferenceServer(DeviceSim& sim, std::string bindAddress, std::uint16_t port)
    : m_sim(sim), m_address(std::move(bindAddress)), m_port(port) {}

ConferenceServer::~ConferenceServer() {
    stop();
}

bool ConferenceServer::start(std::string* error) {
    if (m_thread.joinable()) {
        // The running server keeps its listener.
        if (error) *error = "already started";
        return false;
    }
    m_listenFd = openTcpListener(m_address, m_port, SOMAXCONN, &m_boundPort, error);
    if (m_listenFd < 0) return false;
    if (::pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        if (error) *error = std::string("pipe: ") + std::strerror(errno);
        ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    }
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void ConferenceServer::stop() {
    if (!m_thread.joinable()) return;
    // The flag is set before the pipe is written, so the woken thread finds it. The byte is never
    // read back, which keeps the pipe readable for later waits; the descriptors are closed only
    // after the join, when the thread can no longer use them.
    m_stopping = true;
    const char b = 1;
    [[maybe_unused]] auto n = ::write(m_wakePipe[1], &b, 1);
    m_thread.join();
    ::close(m_listenFd);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
    m_listenFd = m_wakePipe[0] = m_wakePipe[1] = -1;
}

bool ConferenceServer::pause(int ms) {
    if (ms <= 0) return !m_stopping;
    pollfd p{m_wakePipe[0], POLLIN, 0};
    ::poll(&p, 1, ms);
    return !m_stopping;
}

void ConferenceServer::run() {
    while (!m_stopping) {
        pollfd p[2] = {{m_listenFd, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR) break;
        if (m_stopping) break;
        if (!(p[0].revents & POLLIN)) continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        ++m_connections;
        serve(fd);
        ::close(fd);
    }
}

void ConferenceServer::serve(int fd) {
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);  // split replies go out as sent
    FrameDecoder decoder;
    bool zeroPending = false;  // the byte after the last frame has not arrived yet
    std::uint64_t lastSeq = 0;
    std::uint8_t buf[512];
    // A babbling device sends its bytes every gap until the PC's next request.
    using Clock = std::chrono::steady_clock;
    std::vector<std::uint8_t> babble;
    std::chrono::milliseconds babbleGap{0};
    Clock::time_point nextBabble{};
    Clock::time_point lastHeard = Clock::now();
    // A reply held back until the PC's next request on this connection.
    std::vector<std::uint8_t> held;

    while (!m_stopping) {
        // Once the PC has been silent for the idle limit, the listener is watched too: a PC
        // waiting to connect then takes this one's place.
        const auto idleLeft = std::chrono::ceil<std::chrono::milliseconds>(
            lastHeard + std::chrono::milliseconds(m_idleLimitMs.load()) - Clock::now());
        // Rounding up keeps poll from spinning on a 0 ms wait while a fraction of a millisecond is
        // left. With a limit of 15000 ms and 4000 ms of silence the wait is 11000 ms; past the
        // limit only a descriptor or due babble ends it.
        const bool idle = idleLeft.count() <= 0;
        int waitMs = idle ? -1 : static_cast<int>(idleLeft.count());
        if (!babble.empty()) {
            const auto due =
                std::chrono::ceil<std::chrono::milliseconds>(nextBabble - Clock::now());
            const int babbleMs = static_cast<int>(std::max<std::int64_t>(due.count(), 0));
            waitMs = waitMs < 0 ? babbleMs : std::min(waitMs, babbleMs);
        }
        pollfd p[3] = {{fd, POLLIN, 0}, {m_wakePipe[0], POLLIN, 0}, {m_listenFd, POLLIN, 0}};
        if (::poll(p, idle ? 3 : 2, waitMs) < 0 && errno != EINTR) return;
        if (m_stopping) return;
        if (!babble.empty() && Clock::now() >= nextBabble) {
            if (!sendAll(fd, babble.data(), babble.size())) return;
            nextBabble = Clock::now() + babbleGap;
        }
        // Hang-up and error also go on to recv, which reports the end of the connection.
        if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR))) {
            if (idle && (p[2].revents & POLLIN)) return;
            continue;
        }
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;  // the PC closed or reset the connection
        lastHeard = Clock::now();
        decoder.push({buf, static_cast<std::size_t>(n)});

        for (;;) {
            // The zero can come with its request or in a later chunk, so this is tested before
            // each frame is sought; a different byte just ends the expectation.
            if (zeroPending && decoder.buffered() > 0) {
                if (decoder.takeLeadingZero()) m_sim.noteZeroAfter(lastSeq);
                zeroPending = false;
            }
            const std::uint64_t skippedBefore = decoder.skippedBytes();
            SimFrame request;
            const DecodeStatus st = decoder.next(request);
            if (decoder.skippedBytes() != skippedBefore)
                m_sim.noteStrayBytes(decoder.skippedBytes() - skippedBefore);
            if (st == DecodeStatus::NeedMore) break;
            if (st != DecodeStatus::Ok) {
                m_sim.noteBadFrame();
                continue;
            }
            // A whole request ends the babble before its reply can start a new one.
            babble.clear();
            const Reply reply = m_sim.answer(request, Transport::Tcp);
            lastSeq = reply.seq;
            zeroPending = true;
            if (reply.close) return;
            // Sent before this request's own delay, and even when its reply is silent.
            if (!held.empty()) {
                if (!sendAll(fd, held.data(), held.size())) return;
                held.clear();
            }
            if (reply.babbleGapMs >= 0) {
                babble = reply.babble;
                // At least 1 ms apart, so that a gap of 0 does not keep the loop busy; the first
                // burst is due at once.
                babbleGap = std::chrono::milliseconds(std::max(reply.babbleGapMs, 1));
                nextBabble = Clock::now();
            }
            if (reply.silent) continue;
            if (reply.held) {
                held = reply.bytes;
                continue;
            }
            if (!pause(reply.delayMs)) return;
            if (reply.splitGapMs < 0) {
                if (!sendAll(fd, reply.bytes.data(), reply.bytes.size())) return;
                continue;
            }
            // A gap precedes each byte but the first: 20 bytes with a gap of 2 ms take at least 38
            // ms.
            for (std::size_t i = 0; i < reply.bytes.size(); ++i) {
                if (i > 0 && !pause(reply.splitGapMs)) return;
                if (!sendAll(fd, &reply.bytes[i], 1)) return;
            }
        }
    }
}

}  // namespace devsim
