/*
 * Opens a pseudo-terminal pair, sets the terminal side raw and then moves bytes through the
 * controller side with poll() and non-blocking calls. Both descriptors are owned here, and -1
 * marks a closed one.
 */
#include "sim/PtyPair.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace devsim {

PtyPair::~PtyPair() {
    close();
}

bool PtyPair::open(std::string* error) {
    close();
    // The message is built before close(), which could overwrite errno. Closing here also means a
    // failed open leaves no descriptor behind.
    auto fail = [&](const char* where) {
        if (error) *error = std::string(where) + ": " + std::strerror(errno);
        close();
        return false;
    };
    // O_NOCTTY keeps the pair from becoming this process's controlling terminal.
    m_controller = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_controller < 0) return fail("posix_openpt");
    if (::grantpt(m_controller) != 0 || ::unlockpt(m_controller) != 0) return fail("unlockpt");
    char name[128] = {};
    if (::ptsname_r(m_controller, name, sizeof name) != 0) return fail("ptsname");
    m_path = name;
    m_terminal = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_terminal < 0) return fail("open terminal");
    // Bytes must pass unchanged: no echo, no line editing, no CR/LF translation.
    termios tio{};
    if (::tcgetattr(m_terminal, &tio) != 0) return fail("tcgetattr");
    ::cfmakeraw(&tio);
    if (::tcsetattr(m_terminal, TCSANOW, &tio) != 0) return fail("tcsetattr");
    // Non-blocking, so a full line shows up in write() as EAGAIN instead of hanging the caller.
    const int flags = ::fcntl(m_controller, F_GETFL, 0);
    ::fcntl(m_controller, F_SETFL, flags | O_NONBLOCK);
    return true;
}

// May be called repeatedly, as open() and the destructor do. The path is kept.
void PtyPair::close() {
    if (m_controller >= 0) ::close(m_controller);
    if (m_terminal >= 0) ::close(m_terminal);
    m_controller = m_terminal = -1;
}

// Handles partial writes by continuing at the first unsent byte. When the line is full it waits up
// to a second for room, then gives up; on false, part of the data may already have gone out.
bool PtyPair::write(const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        if (m_controller < 0) return false;
        const ssize_t n = ::write(m_controller, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd p{m_controller, POLLOUT, 0};
            if (::poll(&p, 1, 1000) <= 0) return false;
        } else if (!(n < 0 && errno == EINTR)) {
            return false;
        }
    }
    return true;
}

int PtyPair::read(std::uint8_t* out, std::size_t size, int timeoutMs) {
    if (m_controller < 0) return -1;
    pollfd p{m_controller, POLLIN, 0};
    const int rc = ::poll(&p, 1, timeoutMs);
    if (rc == 0) return 0;
    // A signal during the wait counts as nothing received, so the caller may simply call again.
    if (rc < 0) return errno == EINTR ? 0 : -1;
    const ssize_t n = ::read(m_controller, out, size);
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    return -1;
}

}  // namespace devsim
