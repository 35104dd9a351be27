// A PC that connects and then sends nothing must not keep the simulated device from everyone
// else: once it has been silent for the idle limit, a PC waiting to connect takes its place.
// A quiet PC alone keeps its connection.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <thread>
#include <vector>

#include "SimTestClient.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"
#include "sim/ServicePeer.h"

namespace {

using devsim::ConferenceServer;
using devsim::DeviceSim;
using devsim::ServicePeer;
using simtest::Bytes;

constexpr int kIdleLimitMs = 200;
constexpr int kDeadlineMs = 10000;  // generous: a loaded machine is slow, never this slow

template <class Pred>
bool eventually(Pred pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Time passes beyond the idle limit; a slow machine only makes it longer.
void stayQuiet() {
    std::this_thread::sleep_for(std::chrono::milliseconds(3 * kIdleLimitMs));
}

Bytes statusPoll() {
    simtest::Request r;  // class 4 block 13, the status read ZQ4760 repeats
    return simtest::requestBytes(r);
}

// The service panel's side, written out by hand: 6A 6A 00 type 08 00 00 mic data XOR CC.
class PanelClient {
public:
    explicit PanelClient(std::uint16_t port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~PanelClient() {
        if (m_fd >= 0) ::close(m_fd);
    }
    bool poll() {
        Bytes f = {0x6A, 0x6A, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0xCC};
        for (int i = 0; i < 9; ++i) f[9] ^= f[i];
        return m_fd >= 0 && ::send(m_fd, f.data(), f.size(), MSG_NOSIGNAL) == 11;
    }
    // The next reply's 11 bytes; nothing when the connection ends or stays quiet.
    std::optional<Bytes> reply() {
        Bytes out;
        while (out.size() < 11) {
            pollfd p{m_fd, POLLIN, 0};
            if (::poll(&p, 1, kDeadlineMs) <= 0) return std::nullopt;
            std::uint8_t buf[11];
            const ssize_t n = ::recv(m_fd, buf, 11 - out.size(), 0);
            if (n <= 0) return std::nullopt;
            out.insert(out.end(), buf, buf + n);
        }
        return out;
    }
    // True once the device has closed the connection.
    bool closedByPeer() {
        pollfd p{m_fd, POLLIN, 0};
        std::uint8_t b;
        return ::poll(&p, 1, kDeadlineMs) == 1 && ::recv(m_fd, &b, 1, 0) == 0;
    }
    bool connected() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

TEST(Reachability, ConferenceServerDropsASilentPcForAWaitingOne) {
    DeviceSim sim;
    ConferenceServer server(sim);
    server.setIdleLimit(kIdleLimitMs);
    ASSERT_TRUE(server.start());
    simtest::TcpClient silent(server.port());
    ASSERT_TRUE(silent.connected());
    ASSERT_TRUE(eventually([&] { return server.connections() == 1; }));

    simtest::TcpClient next(server.port());
    ASSERT_TRUE(next.send(statusPoll()));
    const auto reply = next.receive();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->command, 'c');
    EXPECT_EQ(server.connections(), 2);
    EXPECT_TRUE(silent.closedByPeer());
}

TEST(Reachability, ConferenceServerKeepsAQuietPcWhenNobodyWaits) {
    DeviceSim sim;
    ConferenceServer server(sim);
    server.setIdleLimit(kIdleLimitMs);
    ASSERT_TRUE(server.start());
    simtest::TcpClient pc(server.port());
    ASSERT_TRUE(pc.send(statusPoll()));
    ASSERT_TRUE(pc.receive().has_value());
    stayQuiet();
    ASSERT_TRUE(pc.send(statusPoll()));
    EXPECT_TRUE(pc.receive().has_value());
    EXPECT_EQ(server.connections(), 1);
}

TEST(Reachability, ServicePeerDropsASilentPanelForAWaitingOne) {
    ServicePeer peer;
    peer.setIdleLimit(kIdleLimitMs);
    ASSERT_TRUE(peer.start());
    PanelClient silent(peer.port());
    ASSERT_TRUE(silent.connected());
    ASSERT_TRUE(peer.waitForConnections(1, kDeadlineMs));

    PanelClient next(peer.port());
    ASSERT_TRUE(next.poll());
    const auto reply = next.reply();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)[3], 0x02);  // a report
    EXPECT_EQ(peer.connections(), 2);
    EXPECT_TRUE(silent.closedByPeer());
}

TEST(Reachability, ServicePeerKeepsAQuietPanelWhenNobodyWaits) {
    ServicePeer peer;
    peer.setIdleLimit(kIdleLimitMs);
    ASSERT_TRUE(peer.start());
    PanelClient panel(peer.port());
    ASSERT_TRUE(panel.poll());
    ASSERT_TRUE(panel.reply().has_value());
    stayQuiet();
    ASSERT_TRUE(panel.poll());
    EXPECT_TRUE(panel.reply().has_value());
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_TRUE(peer.connected());
}

}  // namespace
