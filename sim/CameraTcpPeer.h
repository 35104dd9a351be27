// The camera window's WiFi and wired TCP link (port 5000 on the device), simulated on
// loopback: one PC at a time; what arrives is recorded and answered (CameraPeerCore).
//
//   devsim::CameraTcpPeer peer;     // 127.0.0.1, port 0 = any free port
//   peer.start();
//   connect to 127.0.0.1:peer.port()
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sim/CameraPeerCore.h"

namespace devsim {

class CameraTcpPeer {
public:
    explicit CameraTcpPeer(std::string bindAddress = "127.0.0.1", std::uint16_t port = 0);
    ~CameraTcpPeer();
    CameraTcpPeer(const CameraTcpPeer&) = delete;
    CameraTcpPeer& operator=(const CameraTcpPeer&) = delete;

    bool start(std::string* error = nullptr);
    void stop();
    std::uint16_t port() const { return m_boundPort; }
    CameraPeerCore& core() { return m_core; }
    int connections() const { return m_connections.load(); }
    // True once a PC is connected; false after timeoutMs.
    bool waitForConnection(int timeoutMs) const;

    // Sends bytes of the test's own to the connected PC; false when none is connected.
    bool send(const std::vector<std::uint8_t>& bytes);
    // Closes the PC's connection (the peer keeps listening).
    void dropConnection();

private:
    void run();

    std::string m_address;
    std::uint16_t m_port;
    std::uint16_t m_boundPort = 0;
    int m_listenFd = -1;
    std::mutex m_clientMutex;
    int m_clientFd = -1;
    CameraPeerCore m_core;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

}  // namespace devsim
