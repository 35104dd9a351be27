// The service link end to end against the simulated service peer on loopback, with shortened
// times. The panel window is a message recorder; the test delivers the posts itself.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/sys/PostCore.h"
#include "sim/ServicePeer.h"
#include "tests/support/MessageRecorder.h"
#include "tests/velmora/FastServiceTiming.h"
#include "velmora/NetPort.h"
#include "velmora/ServiceFrame.h"

namespace {

using devsim::ServiceFault;
using devsim::ServiceLogEntry;
using Log = std::vector<ServiceLogEntry>;

using velmoratest::fastTiming;

int count(const Log& log, BYTE type, BYTE mic = 0) {
    int n = 0;
    for (const ServiceLogEntry& e : log) n += e.type == type && e.mic == mic;
    return n;
}

class ServiceLink : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(peer.start());
        DiscardPostedMessages();
        InitServiceFrames();
        ServiceIp = "127.0.0.1";
        ServicePort = peer.port();
        ServicePanelWnd = recorder.hwnd();
        port.SetTiming(fastTiming());
    }
    void TearDown() override {
        port.Close();
        ServicePanelWnd = nullptr;
        DiscardPostedMessages();
        ServicePort = SERVICE_DEFAULT_PORT;
    }

    void connect() {
        ASSERT_TRUE(port.Open());
        ASSERT_TRUE(port.StartThread());
    }
    // Delivers posts until the recorder holds what pred asks for, or 30 s pass (a link given
    // up takes three reply waits).
    bool waitPosts(const std::function<bool(const std::vector<RecordedMessage>&)>& pred) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            PumpPostedMessages();
            if (pred(recorder.messages)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        PumpPostedMessages();
        return pred(recorder.messages);
    }
    bool waitMessage(UINT msg, int n = 1) {
        return waitPosts([&](const auto&) { return countMessages(msg) >= n; });
    }
    int countMessages(UINT msg) const {
        int n = 0;
        for (const RecordedMessage& m : recorder.messages) n += m.msg == msg;
        return n;
    }
    std::vector<std::pair<WPARAM, LPARAM>> requests() const {
        std::vector<std::pair<WPARAM, LPARAM>> out;
        for (const RecordedMessage& m : recorder.messages)
            if (m.msg == WM_SERVICE_REQUEST) out.emplace_back(m.wParam, m.lParam);
        return out;
    }
    bool waitPolls(int n) {
        return peer.waitFor([n](const Log& l) { return count(l, 2) >= n; });
    }

    devsim::ServicePeer peer;
    MessageRecorder recorder;
    CPanelNetPort port;
};

TEST_F(ServiceLink, ReportsArriveInOrderAndPollingGoesOn) {
    peer.addReport({5, 0x09});
    peer.addReport({13, 0x12});
    connect();
    ASSERT_TRUE(waitMessage(WM_SERVICE_REQUEST, 2));
    // The scripted list is used up: microphone 0 from now on, which posts nothing.
    ASSERT_TRUE(waitPolls(10));
    PumpPostedMessages();
    EXPECT_EQ(requests(), (std::vector<std::pair<WPARAM, LPARAM>>{{5, 0x09}, {13, 0x12}}));
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_EQ(countMessages(WM_NET_FAILED), 0);
}

TEST_F(ServiceLink, TwoQuickClearsAreBothSentInOrder) {
    connect();
    ASSERT_TRUE(waitPolls(1));
    RequestServiceClear(5);
    RequestServiceClear(9);
    ASSERT_TRUE(peer.waitFor([](const Log& l) {
        return count(l, 1, 9) == 1 && l.back().type == 2;  // polling again afterwards
    }));
    const Log log = peer.log();
    EXPECT_EQ(count(log, 1, 5), 1);
    EXPECT_EQ(count(log, 1, 9), 1);
    int at5 = -1, at9 = -1;
    for (int i = 0; i < static_cast<int>(log.size()); ++i) {
        if (log[i].type == 1 && log[i].mic == 5) at5 = i;
        if (log[i].type == 1 && log[i].mic == 9) at9 = i;
    }
    EXPECT_LT(at5, at9);
}

TEST_F(ServiceLink, AClearPendingAtCloseIsTheFirstFrameOfTheNextConnection) {
    RequestServiceClear(21);
    connect();
    ASSERT_TRUE(peer.waitFor([](const Log& l) { return count(l, 2) >= 1; }));
    EXPECT_EQ(peer.log().front().type, 1);
    EXPECT_EQ(peer.log().front().mic, 21);
}

TEST_F(ServiceLink, DamagedRepliesAreTakenOrResentWithoutReconnecting) {
    // Each reply carries one fault; every report must still arrive once, in order.
    const ServiceFault faults[] = {ServiceFault::SplitWrites, ServiceFault::LeadingNoise,
                                   ServiceFault::SyncNoise,   ServiceFault::TrailingBytes,
                                   ServiceFault::BadChecksum, ServiceFault::BadEndByte,
                                   ServiceFault::AckToPoll};
    for (const ServiceFault f : faults) peer.addFault(f);
    for (BYTE mic = 1; mic <= 5; ++mic) peer.addReport({mic, 0x08 | 0x01});
    connect();
    ASSERT_TRUE(waitMessage(WM_SERVICE_REQUEST, 5));
    ASSERT_TRUE(waitPolls(12));
    PumpPostedMessages();
    std::vector<std::pair<WPARAM, LPARAM>> want;
    for (WPARAM mic = 1; mic <= 5; ++mic) want.emplace_back(mic, 0x09);
    EXPECT_EQ(requests(), want);
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_EQ(countMessages(WM_NET_FAILED), 0);
}

TEST_F(ServiceLink, ASilentDeviceGetsTwoReconnectsThenTheLinkGivesUp) {
    peer.addFault(ServiceFault::Silence, 1000);
    connect();
    ASSERT_TRUE(waitMessage(WM_NET_FAILED));
    // The same poll once on each of three connections, then nothing more.
    EXPECT_EQ(peer.connections(), 3);
    const Log log = peer.log();
    ASSERT_EQ(log.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(log[static_cast<size_t>(i)].connection, i + 1);
    port.Close();
    PumpPostedMessages();
    EXPECT_EQ(countMessages(WM_NET_FAILED), 1);
    EXPECT_EQ(peer.log().size(), 3u);
}

TEST_F(ServiceLink, ADeviceThatBabblesWithoutReplyingIsGivenUpLikeASilentOne) {
    // Five stray bytes far more often than the reply wait: only a wait measured from the
    // write ends.
    peer.setBabbleGapMs(40);
    peer.addFault(ServiceFault::Babble, 1000);
    connect();
    ASSERT_TRUE(waitMessage(WM_NET_FAILED));
    EXPECT_EQ(peer.connections(), 3);
    const Log log = peer.log();
    ASSERT_EQ(log.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(log[static_cast<size_t>(i)].connection, i + 1);
}

TEST_F(ServiceLink, AReplyAfterTwoBabblingTriesIsTaken) {
    peer.setBabbleGapMs(40);
    peer.addFault(ServiceFault::Babble, 2);
    peer.addReport({12, 0x0A});
    connect();
    ASSERT_TRUE(waitMessage(WM_SERVICE_REQUEST));
    EXPECT_EQ(requests().front(), (std::pair<WPARAM, LPARAM>{12, 0x0A}));
    EXPECT_EQ(peer.connections(), 3);
    const Log log = peer.log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[2].connection, 3);
    EXPECT_EQ(countMessages(WM_NET_FAILED), 0);
}

TEST_F(ServiceLink, AGoodReplyEndsTheWaitAtOnce) {
    ServiceLinkTiming t = fastTiming();
    t.receiveTimeoutMs = 600000;  // a wait for the deadline would stall the polls
    port.SetTiming(t);
    peer.addFault(ServiceFault::SplitWrites);
    connect();
    ASSERT_TRUE(waitPolls(10));
    EXPECT_EQ(peer.connections(), 1);
}

TEST_F(ServiceLink, ARefusedReconnectGivesUpAtOnce) {
    peer.addFault(ServiceFault::CloseConnection);
    ASSERT_TRUE(port.Open());
    ASSERT_TRUE(peer.waitForConnections(1));
    peer.refuseConnections(true);
    ASSERT_TRUE(port.StartThread());
    ASSERT_TRUE(waitMessage(WM_NET_FAILED));
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_EQ(peer.log().size(), 1u);
}

TEST_F(ServiceLink, AConnectToAClosedPortFails) {
    peer.refuseConnections(true);
    EXPECT_FALSE(port.Open());
}

TEST_F(ServiceLink, SendAndReceiveErrorsRecoverByReconnecting) {
    // The device drops the connection in answer to a clear: the clear goes out again on the
    // new connection, and the polls after it bring the report.
    peer.addReport({40, 0x2D});
    RequestServiceClear(8);
    peer.addFault(ServiceFault::CloseConnection);
    connect();
    ASSERT_TRUE(waitMessage(WM_SERVICE_REQUEST));
    EXPECT_EQ(requests().front(), (std::pair<WPARAM, LPARAM>{40, 0x2D}));
    Log log = peer.log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].type, 1);
    EXPECT_EQ(log[0].connection, 1);
    EXPECT_EQ(log[1].type, 1);
    EXPECT_EQ(log[1].mic, 8);
    EXPECT_EQ(log[1].connection, 2);

    // The connection goes away between two requests: whichever of the next send and receive
    // meets it fails, and the link reconnects and goes on.
    ASSERT_TRUE(waitPolls(3));
    peer.addReport({41, 0x09});
    peer.dropConnection();
    ASSERT_TRUE(waitMessage(WM_SERVICE_REQUEST, 2));
    EXPECT_EQ(requests().back(), (std::pair<WPARAM, LPARAM>{41, 0x09}));
    EXPECT_EQ(peer.connections(), 3);
    EXPECT_EQ(countMessages(WM_NET_FAILED), 0);
}

TEST_F(ServiceLink, CloseDuringABlockedReceiveReturnsAtOnceAndSendsNothingMore) {
    ServiceLinkTiming t = fastTiming();
    t.receiveTimeoutMs = 600000;  // the worker would wait ten minutes for the reply
    t.waitMs = 600000;
    port.SetTiming(t);
    peer.addFault(ServiceFault::Silence);
    connect();
    ASSERT_TRUE(waitPolls(1));
    auto closed = std::async(std::launch::async, [this] { return port.Close(); });
    ASSERT_EQ(closed.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    ASSERT_TRUE(peer.waitForDisconnect());
    const size_t seen = peer.log().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(peer.log().size(), seen);
    EXPECT_EQ(peer.connections(), 1);
    PumpPostedMessages();
    EXPECT_EQ(countMessages(WM_NET_FAILED), 0);
}

TEST_F(ServiceLink, ReconnectsAfterCloseWithAFreshWorker) {
    connect();
    ASSERT_TRUE(waitPolls(2));
    port.Close();
    ASSERT_TRUE(peer.waitForDisconnect());
    peer.addReport({77, 0x24});
    connect();
    ASSERT_TRUE(waitMessage(WM_SERVICE_REQUEST));
    EXPECT_EQ(requests().front(), (std::pair<WPARAM, LPARAM>{77, 0x24}));
    EXPECT_EQ(peer.connections(), 2);
}

}  // namespace
