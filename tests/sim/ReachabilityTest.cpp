// A PC that connects and then sends nothing must not keep the simulated device from everyone
// else: once it has been silent for the idle limit, a PC waiting to connect takes its place.
// A quiet PC alone keeps its connection.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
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

// The service panel's poll, written out by hand: 6A 6A 00 type 08 00 00 mic data XOR CC.
Bytes panelPoll() {
    Bytes f = {0x6A, 0x6A, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0xCC};
    for (int i = 0; i < 9; ++i) f[9] ^= f[i];
    return f;
}

// A service panel is a plain TCP client whose 11-byte frames have no zero byte after them.
bool poll(simtest::TcpClient& panel) {
    return panel.sendRaw(panelPoll(), false);
}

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
    simtest::TcpClient silent(peer.port());
    ASSERT_TRUE(silent.connected());
    ASSERT_TRUE(peer.waitForConnections(1, kDeadlineMs));

    simtest::TcpClient next(peer.port());
    ASSERT_TRUE(poll(next));
    const auto reply = next.receiveBytes(11);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ((*reply)[3], 0x02);  // a report
    EXPECT_EQ(peer.connections(), 2);
    EXPECT_TRUE(silent.closedByPeer());
}

TEST(Reachability, ServicePeerKeepsAQuietPanelWhenNobodyWaits) {
    ServicePeer peer;
    peer.setIdleLimit(kIdleLimitMs);
    ASSERT_TRUE(peer.start());
    simtest::TcpClient panel(peer.port());
    ASSERT_TRUE(poll(panel));
    ASSERT_TRUE(panel.receiveBytes(11).has_value());
    stayQuiet();
    ASSERT_TRUE(poll(panel));
    EXPECT_TRUE(panel.receiveBytes(11).has_value());
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_TRUE(peer.connected());
}

}  // namespace
