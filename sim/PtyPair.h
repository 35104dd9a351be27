// A pseudo-terminal pair standing in for a serial line: the program opens the terminal side
// by its path like a serial port; the simulated device talks on the controller side.
//
// The pair holds the terminal side open itself (never reading it), so the controller side
// keeps working while the program closes and reopens its port. Closing the controller side
// is a hang-up: the program's port sees the line drop.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace devsim {

class PtyPair {
public:
    PtyPair() = default;
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    // Creates the pair, terminal side in raw mode. False with a reason on failure.
    bool open(std::string* error = nullptr);
    // Closes both sides (the program's port sees a hang-up).
    void close();
    bool isOpen() const { return m_controller >= 0; }

    // The terminal side's path, e.g. "/dev/pts/3".
    const std::string& terminalPath() const { return m_path; }
    // Controller side, non-blocking descriptor (for poll).
    int controllerFd() const { return m_controller; }

    // Writes all bytes to the controller side; false when it is closed or fails.
    bool write(const std::uint8_t* data, std::size_t size);
    // Waits up to timeoutMs; the count read, 0 when nothing came, -1 when closed.
    int read(std::uint8_t* out, std::size_t size, int timeoutMs);

private:
    int m_controller = -1;
    int m_terminal = -1;
    std::string m_path;
};

}  // namespace devsim
