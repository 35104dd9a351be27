// Files that are not plain files, and a user who is not root.
//
// FifoWatch makes a FIFO and watches it from a thread of its own: whoever opens it for
// reading (and would wait there for a writer for ever) is seen and let go with an empty read,
// and whoever waits to write is let go by a reader that at once goes again. So code that
// wrongly opens the FIFO shows as Opened() instead of hanging the test.
//
// AsUnprivileged runs a check in a forked child that has dropped to uid and gid 65534 first:
// root ignores file permissions, and the tests run as root.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/ChildProcess.h"

class FifoWatch {
public:
    explicit FifoWatch(std::string path) : m_path(std::move(path)) {
        if (::mkfifo(m_path.c_str(), 0666) != 0) ADD_FAILURE() << "mkfifo " << m_path;
        m_thread = std::thread([this] { watch(); });
    }
    ~FifoWatch() {
        m_stop = true;
        m_thread.join();
    }
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    // Whether anyone opened the FIFO for reading since it was made.
    bool Opened() const { return m_opened; }
    const std::string& path() const { return m_path; }

private:
    void watch() {
        while (!m_stop) {
            // Succeeds only while a reader has it open: that reader then reads the end.
            int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_opened = true;
                ::close(fd);
            }
            fd = ::open(m_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    std::string m_path;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_thread;
};

// A listening socket's name in the file system at path; the socket itself is closed at once
// (the name stays).
inline bool MakeSocketFile(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool made = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return made;
}

inline constexpr uid_t kUnprivilegedId = 65534;

// Runs check as uid/gid 65534 in a forked child and returns what it returned: empty when it
// passed, else what went wrong (also when the child could not drop root or died). Folders the
// check uses must let that user in. The child leaves with _exit: nothing of the parent's is
// torn down twice.
inline std::string AsUnprivileged(const std::function<std::string()>& check) {
    return InChild([&]() -> std::string {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUnprivilegedId) != 0 ||
            ::setuid(kUnprivilegedId) != 0 || ::geteuid() != kUnprivilegedId)
            return "could not drop root";
        return check();
    });
}
