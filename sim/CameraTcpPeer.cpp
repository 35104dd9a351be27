/*
 * Passes the bytes received by the base class to the peer core and sends a non-empty answer to the
 * current client; the core has finished before send() takes m_mutex.
 */
#include "sim/CameraTcpPeer.h"

#include "sim/TcpSocket.h"

namespace devsim {

CameraTcpPeer::CameraTcpPeer(std::string bindAddress, std::uint16_t port)
    : TcpPeerBase(std::move(bindAddress), port) {}

CameraTcpPeer::~CameraTcpPeer() {
    stop();
}

bool CameraTcpPeer::send(const std::vector<std::uint8_t>& bytes) {
    std::lock_guard lock(m_mutex);
    return m_clientFd >= 0 && sendAll(m_clientFd, bytes.data(), bytes.size());
}

void CameraTcpPeer::onReceived(int, std::span<const std::uint8_t> bytes) {
    const std::vector<std::uint8_t> answer = m_core.receive(bytes);
    if (!answer.empty()) send(answer);
}

}  // namespace devsim
