/*
 * Talks to one simulated device through its two front ends, a TCP server and a fake HID device,
 * and checks replies, logs and injected faults. Requests are built as structs, turned into bytes
 * by the test client and handed to a front end, which passes them to the DeviceSim. The tests then
 * compare the parsed reply with the simulator's own request log and counters. The first group runs
 * the same conversation over both transports; the rest cover what is particular to TCP streams or
 * to 65-byte HID reports. Faults must be added before the request they are meant to hit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SimTestClient.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"
#include "sim/FakeHidDevice.h"

using devsim::ConferenceServer;
using devsim::DeviceSim;
using devsim::DeviceState;
using devsim::FakeHidDevice;
using devsim::FaultKind;
using devsim::FaultRule;
using simtest::Bytes;
using simtest::Request;

namespace {

// A complete status request for class 4, block 13. Its 28 bytes are an 18-byte header, 8 payload
// bytes (the 0x08 at offset 16 is their count), a checksum and the closing 0xCC.
const Bytes kStatusPollUsb = {0x6A, 0x6A, 0x6A, 0x6B, 0xB2, 0x01, 0x00, 0x00, 0x00, 0x00,
                              0x00, 0x00, 0x04, 0x0D, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,
                              0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD9, 0xCC};

Request read(std::uint8_t cls, std::uint8_t block, std::uint16_t index = 0) {
    Request r;
    r.dataClass = cls;
    r.block = block;
    r.index = index;
    // Class 4 reads go out with group 0, while other classes repeat the class number as the group.
    r.group = cls == 4 ? 0 : cls;
    return r;
}

// Builds a write of one small group inside a block, as opposed to a whole block: class 1 marks it,
// and group selects the position.
Request groupWrite(std::uint8_t block, std::uint8_t group, Bytes payload) {
    Request r;
    r.command = 0xB1;
    r.dataClass = 1;
    r.block = block;
    r.group = group;
    r.payload = std::move(payload);
    return r;
}

// The same conversation over either transport.
struct Link {
    virtual ~Link() = default;
    virtual simtest::Client& client() = 0;
    virtual std::uint8_t linkByte() const = 0;
    // Held in the base so that it is built before the server or HID device that refers to it and
    // destroyed after them.
    DeviceSim sim;
};

struct TcpLink : Link {
    TcpLink() {
        // The port is known only once the server has started, so the client is created after
        // start. EXPECT is used because ASSERT returns from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(server.start());
        tcp = std::make_unique<simtest::TcpClient>(server.port());
    }
    simtest::Client& client() override { return *tcp; }
    std::uint8_t linkByte() const override { return 4; }
    ConferenceServer server{sim};
    // Declared after the server, so the client's connection is closed first when the link is
    // destroyed.
    std::unique_ptr<simtest::TcpClient> tcp;
};

struct HidLink : Link {
    simtest::Client& client() override { return hidClient; }
    std::uint8_t linkByte() const override { return 1; }
    FakeHidDevice hid{sim};
    // Must follow hid, which it is constructed from.
    simtest::HidClient hidClient{hid};
};

class BothTransports : public ::testing::TestWithParam<bool> {
protected:
    // Each test gets a new link and with it a new DeviceSim, so request counts and stray byte
    // counts start from zero. The parameter is true for TCP.
    void SetUp() override {
        if (GetParam())
            link = std::make_unique<TcpLink>();
        else
            link = std::make_unique<HidLink>();
    }
    // Sends one request and waits for one reply. The link byte is set on a copy, so callers can
    // reuse the same Request for both transports. An empty result means that either the send
    // failed or no frame came.
    std::optional<simtest::ParsedFrame> exchange(Request r) {
        r.link = link->linkByte();
        if (!link->client().send(simtest::requestBytes(r))) return std::nullopt;
        return link->client().receive();
    }
    std::unique_ptr<Link> link;
};

}  // namespace

TEST_P(BothTransports, FullLoadReadsAreAnsweredInOrder) {
    // The reads of a full load: program information, 31 names, 16 channel blocks, then the
    // meeting blocks with 24 last.
    std::vector<Request> reads = {read(4, 8)};
    for (std::uint16_t i = 0; i <= 30; ++i) reads.push_back(read(4, 7, i));
    for (std::uint8_t b = 0; b < 16; ++b) reads.push_back(read(2, b));
    for (std::uint8_t b : {20, 21, 22, 23, 26, 24}) reads.push_back(read(2, b));
    // 1 + 31 + 16 + 6 reads; this guards the list itself before the replies are judged.
    ASSERT_EQ(reads.size(), 54u);
    link->sim.update([](DeviceState& s) { s.meeting[106] = 1; });

    for (const auto& r : reads) {
        SCOPED_TRACE(std::to_string(r.dataClass) + "/" + std::to_string(r.block) + "/" +
                     std::to_string(r.index));
        const auto reply = exchange(r);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->command, 'c');
        EXPECT_EQ(reply->link, link->linkByte());
        EXPECT_EQ(reply->index, r.index);
        EXPECT_TRUE(reply->checksumOk);
        // Payload size by block: names have 12 bytes, class 2 blocks 0 to 7 have 112 and 8 to 15
        // have 120. Of the rest, 20 and 21 have 10, 22 has 78, 26 has 28, and 23 and 24 fall
        // through to 8.
        const std::size_t want = r.dataClass == 4 ? (r.block == 8 ? 8 : 12)
                                 : r.block < 8    ? 112
                                 : r.block < 16   ? 120
                                 : r.block == 22  ? 78
                                 : r.block == 26  ? 28
                                 : r.block <= 21  ? 10
                                                  : 8;
        EXPECT_EQ(reply->payload.size(), want);
    }
    const auto log = link->sim.requests();
    // The log must hold the same reads in the same order, with none dropped or served twice.
    ASSERT_EQ(log.size(), reads.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].frame.dataClass, reads[i].dataClass) << i;
        EXPECT_EQ(log[i].frame.block, reads[i].block) << i;
        EXPECT_EQ(log[i].frame.index, reads[i].index) << i;
    }
    EXPECT_EQ(link->sim.strayBytes(), 0u);
}

TEST_P(BothTransports, WriteThenReadBack) {
    const Bytes group = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80};
    const auto a = exchange(groupWrite(11, 3, group));  // output 3, bytes 24..31
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->command, 'a');
    // 18 header bytes plus checksum and end byte: the acknowledgement carries no payload.
    EXPECT_EQ(a->raw.size(), 20u);

    const auto c = exchange(read(2, 11));
    ASSERT_TRUE(c.has_value());
    ASSERT_EQ(c->payload.size(), 120u);
    // Group 3 of 8-byte groups starts at 3 * 8 = 24, so the written bytes are looked for at 24 up
    // to, but not including, 32.
    EXPECT_EQ(Bytes(c->payload.begin() + 24, c->payload.begin() + 32), group);

    const auto log = link->sim.requests();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].frame.command, 0xB1);
    EXPECT_EQ(log[0].frame.payload, group);
}

TEST_P(BothTransports, BrokenRequestGoesUnansweredAndTheNextIsServed) {
    Bytes bad = simtest::requestBytes(read(4, 1));
    // The byte before the closing 0xCC is the checksum. Flipping one bit keeps the frame's length
    // and shape intact, so only the checksum check can reject it.
    bad[bad.size() - 2] ^= 0x01;
    ASSERT_TRUE(link->client().send(Bytes{0x01, 0x02}));  // noise on its own
    ASSERT_TRUE(link->client().send(bad));
    const auto r = exchange(read(4, 7, 12));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->index, 12);  // the first reply is the good request's
    EXPECT_EQ(link->sim.badFrames(), 1u);
    EXPECT_GE(link->sim.strayBytes(), 2u);
    // A frame with a bad checksum counts in badFrames and not as a request.
    EXPECT_EQ(link->sim.requestCount(), 1u);
}

TEST_P(BothTransports, HeldReplyGoesOutJustBeforeTheNextReply) {
    // The rule matches only class 4, block 0, so the later requests for blocks 1 and 8 are not
    // held themselves.
    link->sim.faults().add({FaultKind::Hold, {.dataClass = 4, .block = 0}});
    Request first = read(4, 0);
    first.link = link->linkByte();
    ASSERT_TRUE(link->client().send(simtest::requestBytes(first)));
    // Waits until the simulator has logged the first request, since no reply will arrive to show
    // that it was handled.
    ASSERT_TRUE(link->sim.waitForRequests(1, 5000));
    // The identity is asked: the held reply comes first, then the identity's own.
    const auto late = exchange(read(4, 1));
    ASSERT_TRUE(late.has_value());
    EXPECT_EQ(late->command, 'c');
    EXPECT_EQ(late->block, 0);
    EXPECT_EQ(late->noise, 0u);
    const auto own = link->client().receive();
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(own->block, 1);
    EXPECT_EQ(link->sim.requests().at(0).faults, std::vector<FaultKind>{FaultKind::Hold});
    // Nothing is held any more.
    const auto next = exchange(read(4, 8));
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->block, 8);
}

// Runs each TEST_P above twice; the lambda makes the test names end in Tcp or Hid instead of 0 or
// 1.
INSTANTIATE_TEST_SUITE_P(Sim, BothTransports, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Tcp" : "Hid"; });

// --- TCP ---

TEST(ConferenceServer, GoldenPollWithItsZeroByte) {
    DeviceSim sim;
    ConferenceServer server(sim);
    ASSERT_TRUE(server.start());
    ASSERT_NE(server.port(), 0);
    simtest::TcpClient pc(server.port());
    ASSERT_TRUE(pc.connected());

    // The second argument says whether a zero byte follows the frame on the stream.
    ASSERT_TRUE(pc.sendRaw(kStatusPollUsb, true));
    const auto r = pc.receive();
    ASSERT_TRUE(r.has_value());
    // 18 + 138 + 2 bytes. The payload length stands at offsets 16 and 17 with the low byte first,
    // so 138 appears as 138, 0.
    EXPECT_EQ(r->raw.size(), 158u);
    EXPECT_EQ(
        Bytes(r->raw.begin(), r->raw.begin() + 18),
        (Bytes{0x6A, 0x6A, 0x6A, 0x6B, 0x63, 0x01, 0, 0, 0, 0, 0, 0, 0x04, 0x0D, 0, 0, 138, 0}));
    EXPECT_TRUE(r->checksumOk);

    // A frame without its zero byte is served too, and the log tells which had one.
    Bytes id = simtest::requestBytes(read(4, 1));
    ASSERT_TRUE(pc.sendRaw(id, false));
    ASSERT_TRUE(pc.receive().has_value());
    ASSERT_TRUE(pc.sendRaw(id, true));
    ASSERT_TRUE(pc.receive().has_value());
    ASSERT_TRUE(pc.sendRaw(id, true));  // its zero byte travels with the frame
    ASSERT_TRUE(pc.receive().has_value());
    // The fourth entry's flag is left unchecked. A zero byte comes after its frame, and only a
    // later reply proves that the server has read that far. The first three requests each have
    // such a later reply.
    const auto log = sim.requests();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_TRUE(log[0].zeroAfter);
    EXPECT_FALSE(log[1].zeroAfter);
    EXPECT_TRUE(log[2].zeroAfter);
    EXPECT_EQ(log[0].via, devsim::Transport::Tcp);
    EXPECT_EQ(sim.strayBytes(), 0u);
}

TEST(ConferenceServer, SplitReplyReassemblesToTheSameFrame) {
    DeviceSim sim;
    ConferenceServer server(sim);
    ASSERT_TRUE(server.start());
    simtest::TcpClient pc(server.port());
    Request r = read(2, 9);
    ASSERT_TRUE(pc.send(simtest::requestBytes(r)));
    // The undisturbed reply is taken before any fault is added and serves as the reference.
    const auto whole = pc.receive();
    // Both rules act on the same reply: it goes out byte by byte with a 1 ms gap, and noise is put
    // in front. The client reports the 3 noise bytes separately, so raw can be compared directly.
    sim.faults().add({FaultKind::SplitBytes, {}, 1, 0, 1});
    sim.faults().add({FaultKind::LeadingNoise});
    ASSERT_TRUE(pc.send(simtest::requestBytes(r)));
    const auto split = pc.receive();
    ASSERT_TRUE(whole && split);
    EXPECT_EQ(split->noise, 3u);
    EXPECT_EQ(split->raw, whole->raw);
}

TEST(ConferenceServer, SilenceThenCloseThenANewConnection) {
    DeviceSim sim;
    ConferenceServer server(sim);
    ASSERT_TRUE(server.start());
    {
        simtest::TcpClient pc(server.port());
        // Only index 5 is silenced. The request for index 6 follows at once, so the first frame
        // received must be its reply.
        sim.faults().add({FaultKind::Silence, {.index = 5}});
        ASSERT_TRUE(pc.send(simtest::requestBytes(read(4, 7, 5))));
        ASSERT_TRUE(pc.send(simtest::requestBytes(read(4, 7, 6))));
        const auto r = pc.receive();
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->index, 6);

        sim.faults().add({FaultKind::CloseConnection});
        ASSERT_TRUE(pc.send(simtest::requestBytes(read(4, 13))));
        EXPECT_TRUE(pc.closedByPeer());
    }
    simtest::TcpClient again(server.port());
    ASSERT_TRUE(again.send(simtest::requestBytes(read(4, 1))));
    const auto r = again.receive();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->command, 'c');
    // Counts connections over the server's life, including the one that was closed.
    EXPECT_EQ(server.connections(), 2);
    // Indexes 5 and 6, the read that closed the connection and the one on the new connection:
    // requests without an answer are counted too.
    EXPECT_EQ(sim.requestCount(), 4u);
}

TEST(ConferenceServer, BabbleRepeatsUntilTheNextRequest) {
    DeviceSim sim;
    ConferenceServer server(sim);
    ASSERT_TRUE(server.start());
    simtest::TcpClient pc(server.port());
    // Sends the two given bytes again every 2 ms instead of a reply. The 8 bytes read below are
    // therefore four rounds.
    sim.faults().add({FaultKind::Babble, {.block = 1}, 1, 0, 2, {0x6A, 0x00}});
    ASSERT_TRUE(pc.send(simtest::requestBytes(read(4, 1))));
    const auto babble = pc.receiveBytes(8);
    ASSERT_TRUE(babble.has_value());
    EXPECT_EQ(*babble, (Bytes{0x6A, 0x00, 0x6A, 0x00, 0x6A, 0x00, 0x6A, 0x00}));
    EXPECT_EQ(sim.requests().at(0).reply, 0);  // never a reply

    // The next request ends it: its reply, and nothing after it.
    ASSERT_TRUE(pc.send(simtest::requestBytes(read(4, 8))));
    const auto r = pc.receive();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->block, 8);
    // Rounds already sent lie in front of the reply and are counted as noise. How many there are
    // depends on timing, so only their evenness is checked.
    EXPECT_EQ(r->noise % 2, 0u);  // whole babbles only, sent before the request arrived
    ASSERT_TRUE(pc.send(simtest::requestBytes(read(4, 13))));
    const auto poll = pc.receive();
    ASSERT_TRUE(poll.has_value());
    EXPECT_EQ(poll->noise, 0u);
}

TEST(ConferenceServer, HeldReplyEndsWithItsConnection) {
    DeviceSim sim;
    ConferenceServer server(sim);
    ASSERT_TRUE(server.start());
    {
        simtest::TcpClient pc(server.port());
        sim.faults().add({FaultKind::Hold, {.block = 0}});
        ASSERT_TRUE(pc.send(simtest::requestBytes(read(4, 0))));
        // The client must not leave before the request is handled, or there would be no held reply
        // to lose with the connection.
        ASSERT_TRUE(sim.waitForRequests(1, 5000));
    }
    // The next connection is served once the first has ended: only its own reply comes.
    simtest::TcpClient again(server.port());
    ASSERT_TRUE(again.send(simtest::requestBytes(read(4, 1))));
    const auto r = again.receive();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->block, 1);
    EXPECT_EQ(r->noise, 0u);
    EXPECT_EQ(server.connections(), 2);
}

TEST(ConferenceServer, StopInterruptsADelayedReply) {
    DeviceSim sim;
    ConferenceServer server(sim);
    ASSERT_TRUE(server.start());
    simtest::TcpClient pc(server.port());
    // 600000 ms is ten minutes, far longer than the test should run, so a stop that waited for the
    // reply would be plain to see.
    sim.faults().add({FaultKind::Delay, {}, 1, 0, 600000});
    ASSERT_TRUE(pc.send(simtest::requestBytes(read(4, 1))));
    // Makes sure the request has reached the simulator, so that stop meets a pending reply and not
    // an idle connection.
    ASSERT_TRUE(sim.waitForRequests(1, 5000));
    server.stop();  // returns without waiting out the delay
    EXPECT_TRUE(pc.closedByPeer());
}

TEST(ConferenceServer, BindFailuresAreReported) {
    DeviceSim sim;
    std::string error;
    ConferenceServer bad(sim, "localhost-not-an-address");
    EXPECT_FALSE(bad.start(&error));
    EXPECT_NE(error.find("IPv4"), std::string::npos);

    ConferenceServer first(sim);
    ASSERT_TRUE(first.start());
    // Using the port the first server was given guarantees a conflict without relying on a fixed
    // number being free.
    ConferenceServer second(sim, "127.0.0.1", first.port());
    EXPECT_FALSE(second.start(&error));
    EXPECT_NE(error.find("bind"), std::string::npos);
}

// A refused second start must leave the listening socket and its port as they were; the poll
// afterwards proves it.
TEST(ConferenceServer, ASecondStartLeavesTheRunningServerServing) {
    DeviceSim sim;
    ConferenceServer server(sim);
    ASSERT_TRUE(server.start());
    std::string error;
    EXPECT_FALSE(server.start(&error));
    EXPECT_EQ(error, "already started");
    simtest::TcpClient pc(server.port());
    ASSERT_TRUE(pc.connected());
    ASSERT_TRUE(pc.sendRaw(kStatusPollUsb, true));
    EXPECT_TRUE(pc.receive().has_value());
}

// --- HID ---

TEST(FakeHidDevice, ReplyIsCutIntoReportsOf64) {
    DeviceSim sim;
    FakeHidDevice hid(sim);
    std::uint8_t report[65] = {};
    // Byte 0 is the report ID, here 0, so the frame starts at byte 1. The 64 data bytes hold 28 of
    // frame and 36 of zero padding, and write returns the full 65.
    std::copy(kStatusPollUsb.begin(), kStatusPollUsb.end(), report + 1);
    ASSERT_EQ(hid.write(report), 65);
    // The request is handled inside write, so the reply's reports are already queued and no
    // waiting is needed.
    ASSERT_EQ(hid.queuedReports(), 3u);  // 158 bytes: 64 + 64 + 30

    Bytes stream;
    for (int i = 0; i < 3; ++i) {
        std::uint8_t in[65];
        ASSERT_EQ(hid.read(in, 5000), 65);
        EXPECT_EQ(in[0], 0);
        stream.insert(stream.end(), in + 1, in + 65);
    }
    EXPECT_EQ(Bytes(stream.begin(), stream.begin() + 5), (Bytes{0x6A, 0x6A, 0x6A, 0x6B, 0x63}));
    EXPECT_EQ(stream[157], 0xCC);
    // Three reports carry 3 * 64 = 192 data bytes; the 34 after the 158-byte frame must be zero,
    // not leftovers of an earlier report.
    EXPECT_EQ(Bytes(stream.begin() + 158, stream.end()), Bytes(34, 0));
    const auto f = simtest::parseFrame(stream);
    ASSERT_TRUE(f.has_value());
    EXPECT_TRUE(f->checksumOk);
    EXPECT_EQ(f->payload.size(), 138u);

    std::uint8_t in[65];
    // With nothing queued and no time to wait, read returns 0, which differs from the -1 of a
    // device that is gone.
    EXPECT_EQ(hid.read(in, 0), 0);  // nothing more
}

TEST(FakeHidDevice, LongRequestInThreeReports) {
    DeviceSim sim;
    FakeHidDevice hid(sim);
    simtest::HidClient pc(hid);
    Request r;
    r.command = 0xB1;
    r.link = 1;
    r.dataClass = 2;
    r.block = 8;
    r.group = 2;
    r.payload.assign(120, 0x42);
    const Bytes frame = simtest::requestBytes(r);
    ASSERT_EQ(frame.size(), 140u);
    ASSERT_TRUE(pc.send(frame));  // 64 + 64 + 12
    const auto a = pc.receive();
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(a->command, 'a');
    // The 20-byte acknowledgement fits in one report.
    EXPECT_EQ(pc.lastReports.size(), 1u);
    // Block 8 is the first output, so it lands in outputs[0]. Checking its last byte, 119, shows
    // that the payload survived the joining of all three reports.
    EXPECT_EQ(sim.state().outputs[0][119], 0x42);
    EXPECT_EQ(sim.strayBytes(), 0u);  // padding after a frame is not stray
}

TEST(FakeHidDevice, SplitFaultPutsOneByteInEachReport) {
    DeviceSim sim;
    FakeHidDevice hid(sim);
    simtest::HidClient pc(hid);
    sim.faults().add({FaultKind::SplitBytes, {}, 1, 0, 0});
    Request w = groupWrite(0, 0, Bytes(8, 1));
    w.link = 1;
    ASSERT_TRUE(pc.send(simtest::requestBytes(w)));
    // The acknowledgement is 20 bytes long, and each byte gets a report of its own.
    ASSERT_EQ(hid.queuedReports(), 20u);
    Bytes frame;
    for (int i = 0; i < 20; ++i) {
        std::uint8_t in[65];
        ASSERT_EQ(hid.read(in, 5000), 65);
        // After the ID and the single data byte, the other 63 bytes must be zero.
        EXPECT_EQ(Bytes(in + 2, in + 65), Bytes(63, 0));
        frame.push_back(in[1]);
    }
    const auto f = simtest::parseFrame(frame);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->command, 'a');
    EXPECT_TRUE(f->checksumOk);
}

TEST(FakeHidDevice, VanishesOnCloseUntilReconnected) {
    DeviceSim sim;
    FakeHidDevice hid(sim);
    simtest::HidClient pc(hid);
    std::uint8_t in[65];
    sim.faults().add({FaultKind::CloseConnection});
    // The write that triggers the fault is still accepted; the device is gone only afterwards.
    // From then on reads return -1 at once and sends fail, until reconnect.
    EXPECT_TRUE(pc.send(simtest::requestBytes(read(4, 13))));
    EXPECT_FALSE(hid.connected());
    EXPECT_EQ(hid.read(in, 5000), -1);
    EXPECT_FALSE(pc.send(simtest::requestBytes(read(4, 13))));
    hid.reconnect();
    ASSERT_TRUE(pc.send(simtest::requestBytes(read(4, 1))));
    EXPECT_EQ(pc.receive()->block, 1);
}

TEST(FakeHidDevice, DelayedReplyIsNotReadBeforeItIsDue) {
    DeviceSim sim;
    FakeHidDevice hid(sim);
    simtest::HidClient pc(hid);
    sim.faults().add({FaultKind::Delay, {}, 1, 0, 600000});
    ASSERT_TRUE(pc.send(simtest::requestBytes(read(4, 1))));
    std::uint8_t in[65];
    // A delayed report counts as queued from the start, but read does not hand it over before its
    // time.
    EXPECT_EQ(hid.queuedReports(), 1u);
    EXPECT_EQ(hid.read(in, 0), 0);
    hid.reconnect();  // drops it
    EXPECT_EQ(hid.queuedReports(), 0u);
}

TEST(FakeHidDevice, HeldReplyIsQueuedWithTheNextRequestAndAReopenDropsIt) {
    DeviceSim sim;
    FakeHidDevice hid(sim);
    simtest::HidClient pc(hid);
    Request first = read(4, 0);
    first.link = 1;
    // An empty match takes any request, and the 2 lets the rule act twice. Blocks 0 and 1 are both
    // held, and the read of block 8 is answered normally.
    sim.faults().add({FaultKind::Hold, {}, 2});
    ASSERT_TRUE(pc.send(simtest::requestBytes(first)));
    EXPECT_EQ(hid.queuedReports(), 0u);
    Request id = read(4, 1);
    id.link = 1;
    ASSERT_TRUE(pc.send(simtest::requestBytes(id)));  // held too: only block 0's reply comes
    EXPECT_EQ(hid.queuedReports(), 1u);
    const auto late = pc.receive();
    ASSERT_TRUE(late.has_value());
    EXPECT_EQ(late->block, 0);
    hid.reconnect();  // block 1's reply goes with it
    Request info = read(4, 8);
    info.link = 1;
    ASSERT_TRUE(pc.send(simtest::requestBytes(info)));
    EXPECT_EQ(hid.queuedReports(), 1u);
    const auto r = pc.receive();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->block, 8);
}

TEST(FakeHidDevice, BabbleGivesAReportEachGapUntilTheNextRequest) {
    DeviceSim sim;
    FakeHidDevice hid(sim);
    simtest::HidClient pc(hid);
    // No bytes are given here, so each babble is a report of zeros, one per 1 ms gap.
    sim.faults().add({FaultKind::Babble, {.block = 1}, 1, 0, 1});
    Request id = read(4, 1);
    id.link = 1;
    ASSERT_TRUE(pc.send(simtest::requestBytes(id)));
    for (int i = 0; i < 3; ++i) {
        std::uint8_t in[65];
        // Filled with a value other than zero, so the comparison shows that read wrote all 65
        // bytes.
        std::fill_n(in, 65, 0xEE);
        ASSERT_EQ(hid.read(in, 5000), 65);
        EXPECT_EQ(Bytes(in, in + 65), Bytes(65, 0));
    }
    Request info = read(4, 8);
    info.link = 1;
    ASSERT_TRUE(pc.send(simtest::requestBytes(info)));
    const auto r = pc.receive();
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->block, 8);
    EXPECT_EQ(r->noise, 0u);  // the reply comes before any babble due meanwhile
    std::uint8_t in[65];
    // Waiting 20 ms against a gap of 1 ms would catch a babble that was still running.
    EXPECT_EQ(hid.read(in, 20), 0);  // and the babble has ended

    // Reopening the device ends it too.
    ASSERT_TRUE(sim.faults().active() == 0);
    sim.faults().add({FaultKind::Babble, {}, 1, 0, 1});
    ASSERT_TRUE(pc.send(simtest::requestBytes(info)));
    ASSERT_EQ(hid.read(in, 5000), 65);
    hid.reconnect();
    EXPECT_EQ(hid.read(in, 20), 0);
}

TEST(FakeHidDevice, RefusesReportsWithAnotherId) {
    DeviceSim sim;
    FakeHidDevice hid(sim);
    std::uint8_t report[65] = {};
    report[0] = 2;
    std::copy(kStatusPollUsb.begin(), kStatusPollUsb.end(), report + 1);
    // Only the report ID is wrong, as the frame itself is the valid poll. Both this and a null
    // report return -1 without reaching the simulator, so no request is counted.
    EXPECT_EQ(hid.write(report), -1);
    EXPECT_EQ(hid.write(nullptr), -1);
    EXPECT_EQ(sim.requestCount(), 0u);
}
