// The simulated device serves for days: after 100,000 requests it holds no more than after a
// few thousand. Counts the bytes allocated and not yet freed (operator new is replaced in this
// executable only), so what is measured is what the device keeps.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "sim/DeviceSim.h"
#include "sim/ServicePeer.h"

namespace {
std::atomic<long long> g_liveBytes{0};
}  // namespace

// The replacement pair below allocates with malloc, so free is its match; gcc cannot see that.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    g_liveBytes += static_cast<long long>(malloc_usable_size(p));
    return p;
}
void operator delete(void* p) noexcept {
    if (!p) return;
    g_liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    ::operator delete(p);
}

namespace {

constexpr int kRequests = 100000;
// What a device may hold however long it serves: a few thousand requests' worth (a logged
// request of the conference link is some 150 bytes, one of the service port 8).
constexpr long long kMostConferenceBytes = 4 << 20;
constexpr long long kMostServiceBytes = 256 << 10;

// ZQ4760's steady traffic: the status read, now and then a channel record written.
devsim::SimFrame pollOrWrite(int i) {
    devsim::SimFrame q;
    q.link = 4;
    q.dataClass = 4;
    q.block = 13;
    q.command = devsim::kCmdRead;
    q.payload.assign(8, 0);
    if (i % 10 == 9) {
        q.command = devsim::kCmdWrite;
        q.dataClass = 2;
        q.block = static_cast<std::uint8_t>(i % 8);
        q.payload.assign(112, static_cast<std::uint8_t>(i));
    }
    return q;
}

TEST(SimMemory, TheConferenceLogStaysBounded) {
    const long long before = g_liveBytes;
    auto sim = std::make_unique<devsim::DeviceSim>();
    for (int i = 0; i < kRequests; ++i) {
        const devsim::Reply reply = sim->answer(pollOrWrite(i), devsim::Transport::Direct);
        ASSERT_FALSE(reply.bytes.empty());
    }
    EXPECT_LT(g_liveBytes - before, kMostConferenceBytes);

    // What tests read is still there: the count of every request and the latest ones in order.
    EXPECT_EQ(sim->requestCount(), static_cast<std::size_t>(kRequests));
    EXPECT_TRUE(sim->waitForRequests(kRequests, 0));
    const auto log = sim->requests();
    ASSERT_GE(log.size(), 1000u);
    for (std::size_t i = 0; i < log.size(); ++i)
        ASSERT_EQ(log[i].seq, kRequests - log.size() + i);
    sim->noteZeroAfter(kRequests - 1);
    EXPECT_TRUE(sim->requests().back().zeroAfter);
    sim->clearRequests();
    EXPECT_EQ(sim->requestCount(), 0u);
    EXPECT_TRUE(sim->requests().empty());
}

// The panel's poll, written out by hand: 6A 6A 00 02 08 00 00 00 00 XOR CC.
std::vector<std::uint8_t> panelPolls(int n) {
    std::vector<std::uint8_t> f = {0x6A, 0x6A, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0, 0xCC};
    for (int i = 0; i < 9; ++i) f[9] ^= f[i];
    std::vector<std::uint8_t> out;
    for (int i = 0; i < n; ++i) out.insert(out.end(), f.begin(), f.end());
    return out;
}

bool sendAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool receiveBytes(int fd, std::size_t count) {
    std::vector<std::uint8_t> buf(4096);
    while (count > 0) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 30000) <= 0) return false;
        const ssize_t n = ::recv(fd, buf.data(), std::min(buf.size(), count), 0);
        if (n <= 0) return false;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

TEST(SimMemory, TheServiceLogStaysBounded) {
    const long long before = g_liveBytes;
    auto peer = std::make_unique<devsim::ServicePeer>();
    ASSERT_TRUE(peer->start());
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(peer->port());
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);

    // In batches that the socket buffers hold both ways.
    constexpr int kBatch = 2000;
    const std::vector<std::uint8_t> batch = panelPolls(kBatch);
    for (int sent = 0; sent < kRequests; sent += kBatch) {
        ASSERT_TRUE(sendAll(fd, batch));
        ASSERT_TRUE(receiveBytes(fd, batch.size())) << sent;
    }
    EXPECT_LT(g_liveBytes - before, kMostServiceBytes);

    const auto log = peer->log();
    EXPECT_GE(log.size(), devsim::ServicePeer::kLogLimit);
    EXPECT_LE(log.size(), 2 * devsim::ServicePeer::kLogLimit);
    EXPECT_EQ(log.back().type, 2);
    EXPECT_EQ(log.back().connection, 1);
    ::close(fd);
}

}  // namespace
