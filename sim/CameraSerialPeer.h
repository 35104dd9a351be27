// The camera window's serial link, simulated over a pseudo-terminal pair: the program opens
// terminalPath() as its serial port; a thread on the other side records what arrives and
// answers it (CameraPeerCore).
//
//   devsim::CameraSerialPeer peer;
//   peer.start();                 // then list peer.terminalPath() as a serial port
//   peer.core().setRawAnswer({0x90, 0x41, 0xFF});
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/CameraPeerCore.h"
#include "sim/PtyPair.h"

namespace devsim {

class CameraSerialPeer {
public:
    CameraSerialPeer() = default;
    ~CameraSerialPeer();
    CameraSerialPeer(const CameraSerialPeer&) = delete;
    CameraSerialPeer& operator=(const CameraSerialPeer&) = delete;

    bool start(std::string* error = nullptr);
    void stop();
    const std::string& terminalPath() const { return m_pty.terminalPath(); }
    CameraPeerCore& core() { return m_core; }

    // Sends bytes of the test's own to the program.
    bool send(const std::vector<std::uint8_t>& bytes);
    // Drops the line: the controller side closes and the program's port sees a hang-up.
    void hangUp();

private:
    void run();

    PtyPair m_pty;
    std::mutex m_writeMutex;
    CameraPeerCore m_core;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

}  // namespace devsim
