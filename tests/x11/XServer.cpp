/*
 * Runs Xvfb as a child process and learns its display number through a pipe. StartXServer keeps
 * the child's pid in g_server, which StopXServer uses to end and reap it. DISPLAY is set in this
 * process, so the start has to come before Qt connects to a display.
 */
#include "XServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace x11test {

namespace {
pid_t g_server = -1;
}

bool StartXServer(std::string* why) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        *why = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        *why = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (pid == 0) {
        // The server writes its display number to the pipe once it takes connections.
        ::dup2(fds[1], 3);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::setpgid(0, 0);
        execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when the exec failed; the parent reads exit code 127 as "not installed".
        // _exit skips the exit handlers inherited from the parent.
        _exit(127);
    }
    ::close(fds[1]);
    g_server = pid;
    std::string number;
    bool waited = false;
    // Collects digits up to the newline: "57\n" gives number "57" and DISPLAY ":57". The parent
    // has closed its own write end, so a child that dies ends the read at once instead of using up
    // the minute.
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        if (::poll(&p, 1, 60000) <= 0) {
            waited = true;
            break;
        }
        char c;
        const ssize_t n = ::read(fds[0], &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || c == '\n') break;
        number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
        // The pipe closed: the server ended (or never ran). Else a minute passed.
        if (waited) ::kill(pid, SIGTERM);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        g_server = -1;
        *why = WIFEXITED(status) && WEXITSTATUS(status) == 127
                   ? "Xvfb is not installed (scripts/setup.sh installs it)"
                   : waited ? "Xvfb named no display within a minute"
                            : "Xvfb ended without naming a display";
        return false;
    }
    ::setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

void StopXServer() {
    // A pid of -1 passed to kill would signal every process the user may signal, so the guard
    // matters.
    if (g_server <= 0) return;
    ::kill(g_server, SIGTERM);
    int status;
    while (::waitpid(g_server, &status, 0) < 0 && errno == EINTR) {
    }
    g_server = -1;
}

}  // namespace x11test
