// The service frame without a socket: frames worked out by hand, the byte assembler over
// chunks as a receive call returns them, the queue of clears and the endpoint overrides.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sys/PostCore.h"
#include "tests/support/MessageRecorder.h"
#include "velmora/RequestList.h"
#include "velmora/ServiceFrame.h"

namespace {

using Bytes = std::vector<BYTE>;

Bytes prepared() {
    Bytes out(SERVICE_FRAME_BYTES);
    PrepareServiceFrame(out.data());
    return out;
}

class ServiceFrames : public ::testing::Test {
protected:
    void SetUp() override {
        DiscardPostedMessages();
        InitServiceFrames();
        ServicePanelWnd = recorder.hwnd();
    }
    void TearDown() override {
        ServicePanelWnd = nullptr;
        DiscardPostedMessages();
    }
    // Feeds chunks as receive calls would, returns what the assembler said for each.
    std::vector<AssembleResult> feed(const std::vector<Bytes>& chunks) {
        std::vector<AssembleResult> out;
        for (const Bytes& c : chunks)
            out.push_back(AssembleServiceBytes(c.data(), static_cast<int>(c.size())));
        PumpPostedMessages();
        return out;
    }
    MessageRecorder recorder;
};

TEST_F(ServiceFrames, PollAndClearFramesAsWorkedOutByHand) {
    // Poll: 6A^6A^00^02^08^00^00^00^00 = 0A.
    EXPECT_EQ(prepared(),
              (Bytes{0x6A, 0x6A, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0x0A, 0xCC}));
    // Clear of microphone 5: 01^08^05 = 0C.
    RequestServiceClear(5);
    EXPECT_EQ(ServiceClearRecord.pending, 1);
    EXPECT_EQ(prepared(),
              (Bytes{0x6A, 0x6A, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x05, 0x0C, 0xCC}));
    // Only the low byte of an id goes on the wire: 0x1FF -> FF, 01^08^FF = F6.
    InitServiceFrames();
    RequestServiceClear(0x1FF);
    EXPECT_EQ(prepared(),
              (Bytes{0x6A, 0x6A, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0xFF, 0xF6, 0xCC}));
}

// Reports worked out by hand: microphone 5 with tea (09): 02^08^05^09 = 06.
const Bytes kReport5 = {0x6A, 0x6A, 0x00, 0x02, 0x08, 0x00, 0x00, 0x05, 0x09, 0x06, 0xCC};
// Microphone 13 (0D) with pen and paper (12): 02^08^0D^12 = 15.
const Bytes kReport13 = {0x6A, 0x6A, 0x00, 0x02, 0x08, 0x00, 0x00, 0x0D, 0x12, 0x15, 0xCC};

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct AssembleCase {
    const char* name;
    std::vector<Bytes> chunks;
    std::vector<AssembleResult> results;
    std::vector<std::pair<WPARAM, LPARAM>> posts;
};

using R = AssembleResult;

TEST_F(ServiceFrames, AssemblerTable) {
    const AssembleCase cases[] = {
        {"split over three receive calls",
         {{0x6A, 0x6A, 0x00, 0x02}, {0x08, 0x00, 0x00, 0x05, 0x09}, {0x06, 0xCC}},
         {R::Incomplete, R::Incomplete, R::Good},
         {{5, 0x09}}},
        {"bytes after a frame in the same chunk are dropped",
         {join({kReport5, {0x6A, 0x6A, 0x00, 0x02}}), kReport13},
         {R::Good, R::Good},
         {{5, 0x09}, {13, 0x12}}},
        {"leading noise is skipped",
         {join({{0x00, 0x55, 0xCC, 0x13}, kReport13})},
         {R::Good},
         {{13, 0x12}}},
        {"one stray byte between the start bytes: 6A 00 6A",
         {{0x6A, 0x00, 0x6A, 0x00, 0x02, 0x08, 0x00, 0x00, 0x05, 0x09, 0x06, 0xCC}},
         {R::Good},
         {{5, 0x09}}},
        {"bad end byte",
         {{0x6A, 0x6A, 0x00, 0x02, 0x08, 0x00, 0x00, 0x05, 0x09, 0x06, 0x00}},
         {R::Bad},
         {}},
        {"bad checksum",
         {{0x6A, 0x6A, 0x00, 0x02, 0x08, 0x00, 0x00, 0x05, 0x09, 0x07, 0xCC}},
         {R::Bad},
         {}},
        {"a bad frame, then the same reply again",
         {{0x6A, 0x6A, 0x00, 0x02, 0x08, 0x00, 0x00, 0x05, 0x09, 0x07, 0xCC}, kReport5},
         {R::Bad, R::Good},
         {{5, 0x09}}},
        {"report of microphone 0 posts nothing",
         {{0x6A, 0x6A, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0x0A, 0xCC}},
         {R::Good},
         {}},
        {"an acknowledgement posts nothing",
         {{0x6A, 0x6A, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x09, 0xCC}},
         {R::Good},
         {}},
        {"another type is ignored (03^08^05^09 = 07)",
         {{0x6A, 0x6A, 0x00, 0x03, 0x08, 0x00, 0x00, 0x05, 0x09, 0x07, 0xCC}},
         {R::Good},
         {}},
        {"bytes 2 and 4 to 6 are not looked at (77^02^01^02^03^05^09 = 79)",
         {{0x6A, 0x6A, 0x77, 0x02, 0x01, 0x02, 0x03, 0x05, 0x09, 0x79, 0xCC}},
         {R::Good},
         {{5, 0x09}}},
    };
    for (const AssembleCase& c : cases) {
        SCOPED_TRACE(c.name);
        InitServiceFrames();
        recorder.messages.clear();
        EXPECT_EQ(feed(c.chunks), c.results);
        std::vector<std::pair<WPARAM, LPARAM>> posts;
        for (const RecordedMessage& m : recorder.messages) {
            EXPECT_EQ(m.msg, WM_SERVICE_REQUEST);
            posts.emplace_back(m.wParam, m.lParam);
        }
        EXPECT_EQ(posts, c.posts);
        // A bad frame stays marked until the worker clears the record; a good one leaves it
        // empty for the next reply.
        const bool lastBad = c.results.back() == R::Bad;
        EXPECT_EQ(ServiceReceiveRecord.bad, lastBad ? 1 : 0);
        if (!lastBad) {
            EXPECT_EQ(ServiceReceiveRecord.index, 0);
        }
    }
}

TEST_F(ServiceFrames, ClearsWaitInOrderAndOnlyTheSentClearIsRetired) {
    const Bytes ack = {0x6A, 0x6A, 0x00, 0x01, 0x08, 0x00, 0x00, 0x00, 0x00, 0x09, 0xCC};
    // A poll is out when the operator deletes microphone 7; the device answers the poll with an
    // acknowledgement: the clear of 7 has not been sent, so it still goes out.
    EXPECT_EQ(prepared()[SF_TYPE], SERVICE_TYPE_POLL);
    RequestServiceClear(7);
    EXPECT_EQ(feed({ack}), std::vector<R>{R::Good});
    EXPECT_EQ(ServiceClearRecord.pending, 1);
    // Two more deletes before any acknowledgement: every clear goes out in turn, each until
    // acknowledged.
    RequestServiceClear(5);
    RequestServiceClear(9);
    // A report in answer to the clear of 5 retires nothing: that clear goes out again.
    const struct {
        BYTE mic;
        Bytes reply;
    } steps[] = {{7, ack}, {5, kReport13}, {5, ack}, {9, ack}};
    for (const auto& step : steps) {
        const Bytes f = prepared();
        EXPECT_EQ(f[SF_TYPE], SERVICE_TYPE_CLEAR);
        EXPECT_EQ(f[SF_DATA], step.mic);
        feed({step.reply});
    }
    EXPECT_EQ(ServiceClearRecord.pending, 0);
    EXPECT_EQ(prepared()[SF_TYPE], SERVICE_TYPE_POLL);
}

TEST_F(ServiceFrames, FailedTriesCountUntilTheNextRequestIsPrepared) {
    EXPECT_EQ(CountServiceFailure(), 1);
    EXPECT_EQ(CountServiceFailure(), 2);
    prepared();
    EXPECT_EQ(ServicePollRecord.retries, 0);
    EXPECT_EQ(CountServiceFailure(), 1);
}

TEST(ServiceEndpoint, EnvironmentOverridesOnlyWhenValid) {
    struct Case {
        const char* addr;
        const char* port;
        const char* wantAddr;
        int wantPort;
    } cases[] = {
        {nullptr, nullptr, "192.168.1.88", 8888},     {"127.0.0.1", "18888", "127.0.0.1", 18888},
        {"localhost", "0", "192.168.1.88", 8888},     {"1.2.3", "65536", "192.168.1.88", 8888},
        {"10.0.0.300", "12ab", "192.168.1.88", 8888}, {"127.0.0.2", "65535", "127.0.0.2", 65535},
        {"127.000.000.001", "18888", "127.000.000.001", 18888},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.addr ? c.addr : "-") + " " + (c.port ? c.port : "-"));
        ServiceIp = "192.168.1.88";
        ServicePort = 8888;
        c.addr ? setenv("VELMORA_SERVICE_ADDR", c.addr, 1) : unsetenv("VELMORA_SERVICE_ADDR");
        c.port ? setenv("VELMORA_SERVICE_PORT", c.port, 1) : unsetenv("VELMORA_SERVICE_PORT");
        ApplyServiceOverrides();
        EXPECT_EQ(ServiceIp, c.wantAddr);
        EXPECT_EQ(ServicePort, c.wantPort);
    }
    unsetenv("VELMORA_SERVICE_ADDR");
    unsetenv("VELMORA_SERVICE_PORT");
    ServiceIp = "192.168.1.88";
    ServicePort = 8888;
}

TEST(MicNames, UnitTimesHundredPlusSeat) {
    const std::pair<int, const char*> cases[] = {
        {1, "MIC101"}, {12, "MIC112"}, {13, "MIC201"}, {96, "MIC812"}, {255, "MIC2203"}};
    for (const auto& c : cases) EXPECT_EQ(FormatMicName(c.first), c.second) << c.first;
}

}  // namespace
