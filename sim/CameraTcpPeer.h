// The camera window's WiFi and wired TCP link (port 5000 on the device), simulated on
// loopback: one PC at a time; what arrives is recorded and answered (CameraPeerCore).
//
//   devsim::CameraTcpPeer peer;     // 127.0.0.1, port 0 = any free port
//   peer.start();
//   connect to 127.0.0.1:peer.port()
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "sim/CameraPeerCore.h"
#include "sim/TcpPeerBase.h"

namespace devsim {

class CameraTcpPeer : public TcpPeerBase {
public:
    explicit CameraTcpPeer(std::string bindAddress = "127.0.0.1", std::uint16_t port = 0);
    ~CameraTcpPeer() override;

    CameraPeerCore& core() { return m_core; }
    // True once a PC is connected; false after timeoutMs.
    bool waitForConnection(int timeoutMs) const { return waitForConnections(1, timeoutMs); }

    // Sends bytes of the test's own to the connected PC; false when none is connected.
    bool send(const std::vector<std::uint8_t>& bytes);

protected:
    void onReceived(int fd, std::span<const std::uint8_t> bytes) override;

private:
    CameraPeerCore m_core;
};

}  // namespace devsim
