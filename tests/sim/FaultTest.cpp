/*
 * Puts fault rules into a simulated device and checks what they do to its answers. Each test adds
 * rows through faults(), passes SimFrame requests directly to answer() with no socket between, and
 * then looks at the Reply: its flags and gaps as they are, its bytes mostly through
 * simtest::parseFrame. A simulator keeps its used-up rows, request log and device state between
 * calls, so the order of the answer() calls decides which row hits which request.
 */
#include <gtest/gtest.h>

#include "SimTestClient.h"
#include "sim/DeviceSim.h"

using devsim::DeviceSim;
using devsim::FaultKind;
using devsim::FaultRule;
using devsim::Reply;
using devsim::SimFrame;
using devsim::Transport;
using simtest::Bytes;

namespace {

SimFrame nameRead(std::uint16_t index) {
    SimFrame f;
    f.command = 0xB2;
    f.link = 4;
    f.index = index;
    f.dataClass = 4;
    f.block = 7;
    f.payload.assign(8, 0);
    return f;
}

// Link 3 is why the wrong-link row expects 4. The payload has to leave inputs[2] different from a
// fresh state, because that difference is how the checks tell whether the write was carried out.
SimFrame groupWrite() {
    SimFrame f;
    f.command = 0xB1;
    f.link = 3;
    f.dataClass = 1;
    f.block = 2;
    f.group = 1;
    f.payload = {1, 2, 3, 4, 5, 6, 7, 8};
    return f;
}

}  // namespace

// One row per fault kind: what the reply bytes (or the delivery order) must show.
TEST(Faults, EachKindShowsInTheReply) {
    struct Case {
        const char* name;
        FaultRule rule;
        std::function<void(const Reply&, const DeviceSim&)> check;
    };
    // A reply without a whole frame fails the test but still yields an empty ParsedFrame, so the
    // checks that follow never read an empty optional. ASSERT_TRUE needs a void function and would
    // not compile here.
    const auto frameOf = [](const Reply& r) {
        auto f = simtest::parseFrame(r.bytes);
        EXPECT_TRUE(f.has_value());
        return f.value_or(simtest::ParsedFrame{});
    };
    const auto untouched = [](const DeviceSim& sim) {
        return sim.state().inputs[2] == devsim::DeviceState{}.inputs[2];
    };
    // The places in a rule are kind, match, count, skip, value and bytes. A row giving only the
    // kind hits the first request once with that kind's defaults; an empty match followed by 1, 0,
    // 300 means hit once, skip none, use 300.
    const Case cases[] = {
        {"silence",
         {FaultKind::Silence},
         [&](const Reply& r, const DeviceSim& sim) {
             EXPECT_TRUE(r.silent);
             EXPECT_FALSE(r.close);
             EXPECT_TRUE(r.bytes.empty());
             EXPECT_TRUE(untouched(sim));
         }},
        {"close",
         {FaultKind::CloseConnection},
         [&](const Reply& r, const DeviceSim& sim) {
             EXPECT_TRUE(r.silent);
             EXPECT_TRUE(r.close);
             EXPECT_TRUE(untouched(sim));
         }},
        {"refuse",
         {FaultKind::Refuse},
         [&](const Reply& r, const DeviceSim& sim) {
             const auto f = frameOf(r);
             EXPECT_EQ(f.command, 'b');
             EXPECT_TRUE(f.checksumOk);
             EXPECT_TRUE(untouched(sim));
         }},
        {"bad checksum",
         {FaultKind::BadChecksum},
         [&](const Reply& r, const DeviceSim& sim) {
             const auto f = frameOf(r);
             EXPECT_EQ(f.command, 'a');
             EXPECT_FALSE(f.checksumOk);
             EXPECT_EQ(f.end, 0xCC);
             EXPECT_FALSE(untouched(sim));  // carried out; only the reply is damaged
         }},
        {"wrong index",
         {FaultKind::WrongIndex},
         [&](const Reply& r, const DeviceSim&) {
             const auto f = frameOf(r);
             // With no value given the index goes up by one, as 9 becomes 10 in the combining
             // test. The checksum covers the altered index.
             EXPECT_EQ(f.index, 1);
             EXPECT_TRUE(f.checksumOk);
         }},
        {"wrong index, given",
         {FaultKind::WrongIndex, {}, 1, 0, 300},
         [&](const Reply& r, const DeviceSim&) { EXPECT_EQ(frameOf(r).index, 300); }},
        {"wrong link",
         {FaultKind::WrongLink},
         [&](const Reply& r, const DeviceSim&) {
             const auto f = frameOf(r);
             EXPECT_EQ(f.link, 4);
             EXPECT_TRUE(f.checksumOk);
         }},
        {"oversized length",
         {FaultKind::OversizedLength},
         [&](const Reply& r, const DeviceSim&) {
             ASSERT_GE(r.bytes.size(), 18u);
             EXPECT_EQ(r.bytes[16], 0xFF);
             EXPECT_EQ(r.bytes[17], 0xFF);
         }},
        {"oversized length, given",
         {FaultKind::OversizedLength, {}, 1, 0, 237},
         [&](const Reply& r, const DeviceSim&) {
             // Raw bytes are read because parseFrame would want 20 + 237 = 257 bytes and give
             // nothing for these 20.
             ASSERT_GE(r.bytes.size(), 18u);
             EXPECT_EQ(r.bytes[16], 237);
             EXPECT_EQ(r.bytes[17], 0);
             EXPECT_EQ(r.bytes.size(), 20u);  // the bytes sent are still the 'a' frame
         }},
        {"leading noise",
         {FaultKind::LeadingNoise},
         [&](const Reply& r, const DeviceSim&) {
             const auto f = frameOf(r);
             EXPECT_EQ(f.noise, 3u);
             EXPECT_EQ(Bytes(r.bytes.begin(), r.bytes.begin() + 3), (Bytes{0x00, 0x55, 0xAA}));
             EXPECT_EQ(f.command, 'a');
         }},
        {"leading noise, given bytes",
         {FaultKind::LeadingNoise, {}, 1, 0, -1, {0x6A, 0x01, 0x6A}},
         [&](const Reply& r, const DeviceSim&) {
             // The last noise byte equals the first magic byte, so four 6A stand in a row and only
             // the last three belong to the frame.
             EXPECT_EQ(Bytes(r.bytes.begin(), r.bytes.begin() + 4),
                       (Bytes{0x6A, 0x01, 0x6A, 0x6A}));
             EXPECT_EQ(r.bytes.size(), 23u);
         }},
        {"delay",
         {FaultKind::Delay},
         [&](const Reply& r, const DeviceSim&) {
             EXPECT_EQ(r.delayMs, 100);
             EXPECT_EQ(frameOf(r).command, 'a');
         }},
        {"delay, given",
         {FaultKind::Delay, {}, 1, 0, 7},
         [&](const Reply& r, const DeviceSim&) { EXPECT_EQ(r.delayMs, 7); }},
        {"babble",
         {FaultKind::Babble},
         [&](const Reply& r, const DeviceSim& sim) {
             EXPECT_TRUE(r.silent);
             EXPECT_FALSE(r.close);
             EXPECT_TRUE(r.bytes.empty());
             // Plain silence sets the three flags above in the same way; the gap and the bytes are
             // what mark babble.
             EXPECT_EQ(r.babbleGapMs, 50);
             EXPECT_EQ(r.babble, Bytes{0x00});
             EXPECT_TRUE(untouched(sim));
         }},
        {"babble, given bytes and gap",
         {FaultKind::Babble, {}, 1, 0, 7, {0x6A, 0x6A}},
         [&](const Reply& r, const DeviceSim&) {
             EXPECT_EQ(r.babbleGapMs, 7);
             EXPECT_EQ(r.babble, (Bytes{0x6A, 0x6A}));
         }},
        {"hold",
         {FaultKind::Hold},
         [&](const Reply& r, const DeviceSim&) {
             EXPECT_TRUE(r.held);
             EXPECT_FALSE(r.silent);
             EXPECT_EQ(frameOf(r).command, 'a');  // carried out; its reply waits
         }},
        {"split",
         {FaultKind::SplitBytes},
         [&](const Reply& r, const DeviceSim&) {
             EXPECT_EQ(r.splitGapMs, 2);
             EXPECT_EQ(frameOf(r).command, 'a');
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceSim sim;
        sim.faults().add(c.rule);
        const Reply r = sim.answer(groupWrite(), Transport::Direct);
        c.check(r, sim);
        EXPECT_EQ(sim.requests().at(0).faults, std::vector<FaultKind>{c.rule.kind});
        // The row is used up: the next request is answered normally.
        const Reply next = sim.answer(groupWrite(), Transport::Direct);
        // A gap of -1 means the effect is off, since 0 is a real gap, as the combining test shows
        // for splitGapMs.
        EXPECT_FALSE(next.silent);
        EXPECT_EQ(next.delayMs, 0);
        EXPECT_EQ(next.splitGapMs, -1);
        EXPECT_EQ(next.babbleGapMs, -1);
        EXPECT_FALSE(next.held);
        EXPECT_EQ(next.bytes.size(), 20u);
        EXPECT_TRUE(simtest::parseFrame(next.bytes)->checksumOk);
    }
}

TEST(Faults, RowsMatchCountAndSkip) {
    DeviceSim sim;
    // Names 3 and 4 refused (after letting name 2 through); every status poll silent.
    sim.faults().add({FaultKind::Refuse, {.dataClass = 4, .block = 7}, 2, 1});
    FaultRule silentPolls{FaultKind::Silence, {.block = 13}, FaultRule::kEvery};
    sim.faults().add(silentPolls);

    // Each round adds the name reply's command, then '-' for a silent poll. Index 2 uses the skip
    // and gives c, 3 and 4 use the count and give b, and 5 finds the row spent and gives c. The
    // polls have another block, so they use up neither skip nor count.
    std::string got;
    for (std::uint16_t i = 2; i <= 5; ++i) {
        const Reply r = sim.answer(nameRead(i), Transport::Direct);
        got += static_cast<char>(simtest::parseFrame(r.bytes)->command);
        SimFrame poll = nameRead(0);
        poll.block = 13;
        got += sim.answer(poll, Transport::Direct).silent ? '-' : '?';
    }
    EXPECT_EQ(got, "c-b-b-c-");
    EXPECT_EQ(sim.faults().active(), 1u);  // the poll row stays
    sim.faults().clear();
    EXPECT_EQ(sim.faults().active(), 0u);
}

TEST(Faults, RowsHittingOneRequestCombine) {
    DeviceSim sim;
    // All four rows hit the same request, and each must leave its own mark without undoing
    // another's: two noise bytes in front, index 10, split gap 0 and delay 5, with the 12-byte
    // payload still whole.
    sim.faults().add({FaultKind::WrongIndex, {.index = 9}});
    sim.faults().add({FaultKind::LeadingNoise, {.index = 9}, 1, 0, 2});
    sim.faults().add({FaultKind::SplitBytes, {.index = 9}, 1, 0, 0});
    sim.faults().add({FaultKind::Delay, {.index = 9}, 1, 0, 5});
    const Reply r = sim.answer(nameRead(9), Transport::Direct);
    const auto f = simtest::parseFrame(r.bytes);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->noise, 2u);
    EXPECT_EQ(f->index, 10);
    EXPECT_EQ(f->payload.size(), 12u);
    EXPECT_EQ(r.splitGapMs, 0);
    EXPECT_EQ(r.delayMs, 5);
    EXPECT_EQ(sim.requests().at(0).faults.size(), 4u);
}

TEST(Faults, RefusedOrSilentStatusKeepsItsEvents) {
    DeviceSim sim;
    sim.update(
        [](devsim::DeviceState& s) { s.status.pulseEvents(devsim::StatusBlock::VoteStarted); });
    sim.faults().add({FaultKind::Silence});
    // The skip lets this row pass the first poll, which the silence row takes, and hit the second.
    // The third poll finds both rows used up. If a silenced or refused poll had cleared the
    // pending event, bit 5 would be missing from the third reply.
    sim.faults().add({FaultKind::Refuse, {}, 1, 1});
    SimFrame poll = nameRead(0);
    poll.block = 13;
    EXPECT_TRUE(sim.answer(poll, Transport::Direct).silent);
    EXPECT_EQ(simtest::parseFrame(sim.answer(poll, Transport::Direct).bytes)->command, 'b');
    const auto f = simtest::parseFrame(sim.answer(poll, Transport::Direct).bytes);
    EXPECT_EQ(f->payload.at(6), 1u << 5);  // delivered by the first poll answered
}
