/*
 * Passes bytes between the camera window's TCP socket and its CCommand, with Poll pulling in what
 * has arrived and OnReceive choosing the handler by the current link type.
 */
#include "link/ClientSocket.h"

#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/Command.h"

BOOL CClientSocket::Connect(const CString& address, int port) {
    return m_socket.Connect(address.str(), port, m_connectTimeoutMs) ? TRUE : FALSE;
}

int CClientSocket::Send(const void* data, int length, int /*flags*/) {
    // A negative length would turn into a huge size in the cast below.
    if (!data || length < 0) return -1;
    const IoResult r =
        m_socket.Send(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length));
    return r.status == IoStatus::Ok ? r.count : -1;
}

int CClientSocket::Poll(int waitMs) {
    int total = 0;
    for (int round = 0; round < kMaxRounds; ++round) {
        const IoResult r = m_socket.Receive(m_buffer, sizeof m_buffer, round == 0 ? waitMs : 0);
        if (r.status == IoStatus::Timeout) break;
        if (r.status != IoStatus::Ok) {
            m_socket.Close();
            // Bytes already handed on are still counted: 400 bytes followed by a close return 400,
            // not -1.
            return total > 0 ? total : -1;
        }
        OnReceive(m_buffer, r.count);
        total += r.count;
    }
    return total;
}

void CClientSocket::OnReceive(const BYTE* data, int count) {
    // Poll still counts bytes that are dropped here.
    if (!m_command || count <= 0) return;
    switch (CameraLinkType.load()) {
        case LINK_WIFI:
            m_command->OnWifiData(data, count);
            break;
        case LINK_TCP:
            m_command->OnNetData(data, count);
            break;
        default:
            break;
    }
}
