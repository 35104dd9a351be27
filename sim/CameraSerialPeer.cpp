/*
 * Runs a reader thread on the controller side of a pseudo-terminal, which feeds arriving bytes to
 * the peer core and writes back its answer. Starting again first ends the earlier thread and
 * closes its terminal.
 */
#include "sim/CameraSerialPeer.h"

namespace devsim {

namespace {
constexpr int kPollMs = 10;  // how often the reader looks for stop
}

CameraSerialPeer::~CameraSerialPeer() {
    stop();
}

bool CameraSerialPeer::start(std::string* error) {
    stop();
    if (!m_pty.open(error)) return false;
    m_stopping = false;
    m_thread = std::thread([this] { run(); });
    return true;
}

void CameraSerialPeer::stop() {
    m_stopping = true;
    // Joined before the lock is taken: the reader may be inside send(), which needs the same
    // mutex, and could then never end.
    if (m_thread.joinable()) m_thread.join();
    std::lock_guard lock(m_writeMutex);
    m_pty.close();
}

bool CameraSerialPeer::send(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(m_writeMutex);
    return m_pty.write(bytes.data(), bytes.size());
}

void CameraSerialPeer::hangUp() {
    stop();
}

void CameraSerialPeer::run() {
    std::uint8_t buf[512];
    while (!m_stopping) {
        // The descriptor is closed only after this thread has ended.
        const int n = m_pty.read(buf, sizeof buf, kPollMs);
        if (n < 0) break;
        if (n == 0) continue;
        const std::vector<std::uint8_t> answer = m_core.receive({buf, static_cast<std::size_t>(n)});
        if (!answer.empty()) send(answer);
    }
}

}  // namespace devsim
