// Checks that run in a forked child: as another user, or with a small file system of their
// own. The child only runs the check and reports what went wrong as text through a pipe; the
// parent makes the test's assertions. The child leaves with _exit, so nothing of the parent's
// (gtest's state above all) is torn down twice.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <functional>
#include <string>

// Runs check in a forked child and returns what it returned: empty when it passed, else what
// went wrong (also when the child died).
inline std::string InChild(const std::function<std::string()>& check) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return "no pipe";
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return "no fork";
    }
    if (pid == 0) {
        ::close(out[0]);
        std::string result;
        try {
            result = check();
        } catch (const std::exception& e) {
            result = std::string("threw ") + e.what();
        } catch (...) {
            result = "threw";
        }
        const char* p = result.data();
        std::size_t left = result.size();
        while (left > 0) {
            const ssize_t n = ::write(out[1], p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(out[1]);
    std::string result;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0)
            result.append(buffer, static_cast<std::size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(out[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child died: " + result;
    return result;
}

// Runs check in a forked child that has a tmpfs of its own mounted on folder (an existing,
// empty folder), made with mount options such as "size=64k,nr_inodes=8". The mount lives in
// the child's own mount namespace and goes with it. Needs root.
inline std::string OnOwnTmpfs(const std::string& folder, const std::string& options,
                              const std::function<std::string()>& check) {
    return InChild([&]() -> std::string {
        if (::unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return std::string("private mounts: ") + std::strerror(errno);
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
            return std::string("mount tmpfs: ") + std::strerror(errno);
        return check();
    });
}
