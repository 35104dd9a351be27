/*
 * Sends hand-built request frames to a simulated device in memory and checks both the parsed reply
 * and the state it leaves behind. A request goes through answer, whose bytes are parsed back into
 * a frame: 'a' accepts a write, 'c' carries data and 'b' refuses. To catch stray writes, the whole
 * stored state is laid out as one row of bytes and compared with that of a new device. Most tests
 * make their own device, and the order of requests matters within a test, because writes persist,
 * one read of the status clears its one-shot events and the log grows with each request.
 */
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "SimTestClient.h"
#include "sim/DeviceSim.h"
#include "sim/FactoryState.h"

using devsim::DeviceSim;
using devsim::DeviceState;
using devsim::FaultKind;
using devsim::FaultRule;
using devsim::SimFrame;
using devsim::Transport;
using simtest::Bytes;
using simtest::ParsedFrame;

namespace {

// The index carries the program number, with 0 for none. The default payload is eight zero bytes
// because a read with an empty payload is refused. Group and sub come after the payload, so
// request(0xB1, 1, 3, 0, data, 1) writes group 1 of input 3.
SimFrame request(std::uint8_t cmd, std::uint8_t cls, std::uint8_t block, std::uint16_t index = 0,
                 Bytes payload = Bytes(8, 0), std::uint8_t group = 0, std::uint8_t sub = 0) {
    SimFrame f;
    f.command = cmd;
    f.link = 4;
    f.index = index;
    f.dataClass = cls;
    f.block = block;
    f.sub = sub;
    f.group = group;
    f.payload = std::move(payload);
    return f;
}
// 0xB2 reads and 0xB1 writes; group and sub stay 0.
SimFrame readOf(std::uint8_t cls, std::uint8_t block, std::uint16_t index = 0) {
    return request(0xB2, cls, block, index);
}

// Bytes 1, 2, 3, ... : every byte nonzero, every position distinct.
Bytes pattern(std::size_t n, std::uint8_t first = 1) {
    Bytes b(n);
    // The remainder is taken before first is added. The promise of nonzero, distinct bytes depends
    // on the arguments: 120 bytes from 0x11 end at 0x88, but a much longer run from there would
    // wrap through 0.
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(first + i % 250);
    return b;
}

// Everything the device stores except the identity and the status block, in one row.
Bytes flatten(const DeviceState& s) {
    Bytes out;
    // Generic because the stored arrays differ in length. The order of the calls below is free,
    // but both sides of a comparison must come from this function for their positions to match.
    const auto add = [&out](const auto& a) { out.insert(out.end(), a.begin(), a.end()); };
    for (const auto& r : s.inputs) add(r);
    for (const auto& r : s.outputs) add(r);
    add(s.meeting);
    add(s.currentName);
    for (const auto& p : s.programs) {
        for (const auto& r : p.inputs) add(r);
        for (const auto& r : p.outputs) add(r);
        add(p.name);
    }
    add(s.programInfo);
    add(s.systemBlock0);
    return out;
}
// Bytes that differ from a fresh device's, over everything flatten covers.
std::size_t changedFromFactory(const DeviceState& s) {
    const Bytes now = flatten(s);
    // A default-constructed state is the factory state, so it serves as the baseline.
    const Bytes fresh = flatten(DeviceState{});
    std::size_t n = 0;
    // Each differing byte adds 1. A byte overwritten with its factory value isn't counted, so a
    // test that expects an exact count must write values that differ from the factory's at every
    // position.
    for (std::size_t i = 0; i < now.size(); ++i) n += now[i] != fresh[i];
    return n;
}

ParsedFrame replyOf(DeviceSim& sim, const SimFrame& req) {
    const devsim::Reply r = sim.answer(req, Transport::Direct);
    // These checks don't end the test, since a function that returns a value can't use the fatal
    // ones. If parsing fails, the caller gets an empty frame and its own checks fail too.
    EXPECT_FALSE(r.silent);
    auto f = simtest::parseFrame(r.bytes);
    EXPECT_TRUE(f.has_value());
    return f.value_or(ParsedFrame{});
}

using Where = std::function<Bytes(const DeviceState&)>;
template <class A>
Bytes slice(const A& a, std::size_t from, std::size_t n) {
    // Copies into a vector so that parts of fixed arrays can be compared with payloads. There is
    // no range check: from + n must not pass the end of a.
    return Bytes(a.begin() + from, a.begin() + from + n);
}

}  // namespace

TEST(DeviceSim, WritesLandWhereTheTableSaysAndNowhereElse) {
    struct Case {
        const char* name;
        std::uint8_t cls, block, group, sub;
        std::uint16_t index;
        std::size_t length;
        // Picks the expected bytes out of the state after the write, so each row names its
        // destination in terms of the stored arrays.
        Where where;
    };
    // Blocks 0 to 7 are inputs and 8 to 15 outputs, so block 15 is outputs[7]. In class 1 a
    // channel group is eight bytes at 8 times its number: group 13 starts at 104. In block 22,
    // group 0 is the head and group g is mode record g - 1 at 8 + 14 * (g - 1), which puts group 5
    // at 64. Programs count from 1 but are stored from 0, so program 30 is programs[29].
    const Case cases[] = {
        {"input 3 group 1", 1, 3, 1, 0, 0, 8, [](auto& s) { return slice(s.inputs[3], 8, 8); }},
        {"input 0 group 13", 1, 0, 13, 0, 0, 8, [](auto& s) { return slice(s.inputs[0], 104, 8); }},
        {"output 7 group 14", 1, 15, 14, 0, 0, 8,
         [](auto& s) { return slice(s.outputs[7], 112, 8); }},
        {"levels, block 20", 1, 20, 0, 0, 0, 10, [](auto& s) { return slice(s.meeting, 78, 10); }},
        {"player, block 21", 1, 21, 0, 0, 0, 10, [](auto& s) { return slice(s.meeting, 88, 10); }},
        {"head, block 22/0", 1, 22, 0, 0, 0, 8, [](auto& s) { return slice(s.meeting, 0, 8); }},
        {"mode record 0, 22/1", 1, 22, 1, 0, 0, 14,
         [](auto& s) { return slice(s.meeting, 8, 14); }},
        {"mode record 4, 22/5", 1, 22, 5, 0, 0, 14,
         [](auto& s) { return slice(s.meeting, 64, 14); }},
        {"mic-id, block 23", 1, 23, 0, 0, 0, 8, [](auto& s) { return slice(s.meeting, 98, 8); }},
        {"sign-in, block 24", 1, 24, 0, 0, 0, 8, [](auto& s) { return slice(s.meeting, 106, 8); }},
        {"locks, block 26", 1, 26, 0, 0, 0, 28, [](auto& s) { return slice(s.meeting, 114, 28); }},
        {"live input 2", 2, 2, 2, 0, 0, 112, [](auto& s) { return slice(s.inputs[2], 0, 112); }},
        {"live output 1", 2, 9, 2, 0, 0, 120, [](auto& s) { return slice(s.outputs[1], 0, 120); }},
        {"program 1 input 0", 3, 0, 3, 0, 1, 112,
         [](auto& s) { return slice(s.programs[0].inputs[0], 0, 112); }},
        {"program 30 output 7", 3, 15, 3, 0, 30, 120,
         [](auto& s) { return slice(s.programs[29].outputs[7], 0, 120); }},
        {"current name", 4, 7, 0, 0, 0, 12, [](auto& s) { return slice(s.currentName, 0, 12); }},
        {"name of program 30, sub 255", 4, 7, 0, 255, 30, 12,
         [](auto& s) { return slice(s.programs[29].name, 0, 12); }},
        {"program information", 4, 8, 0, 0, 0, 8,
         [](auto& s) { return slice(s.programInfo, 0, 8); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new device for each row, or the changes of earlier rows would be counted too.
        DeviceSim sim;
        const Bytes data = pattern(c.length, 0x11);
        const ParsedFrame r =
            replyOf(sim, request(0xB1, c.cls, c.block, c.index, data, c.group, c.sub));
        EXPECT_EQ(r.command, 'a');
        // An acceptance carries no payload.
        EXPECT_EQ(r.lengthField, 0);
        const DeviceState s = sim.state();
        // The right bytes in the right place; the count below then rules out a second copy
        // elsewhere.
        EXPECT_EQ(c.where(s), data);
        EXPECT_EQ(changedFromFactory(s), c.length);  // nothing else changed
    }
}

TEST(DeviceSim, ReadsReturnTheStoredBytes) {
    DeviceSim sim;
    // Fill everything with distinct bytes; each read must return its own part.
    sim.update([](DeviceState& s) {
        // Shared by all the fills, so the numbering runs on from one array to the next. It wraps
        // after 255, but the longest read is 120 bytes, so a read that starts a few bytes off
        // still returns different data.
        std::uint8_t v = 1;
        const auto fill = [&v](auto& a) {
            for (auto& b : a) b = v++;
        };
        for (auto& r : s.inputs) fill(r);
        for (auto& r : s.outputs) fill(r);
        fill(s.meeting);
        fill(s.currentName);
        for (auto& p : s.programs) {
            for (auto& r : p.inputs) fill(r);
            for (auto& r : p.outputs) fill(r);
            fill(p.name);
        }
        fill(s.programInfo);
        fill(s.systemBlock0);
    });
    // The expected values are cut from this copy of the state, apart from the identity, which
    // isn't filled above and is written out in its row.
    const DeviceState s = sim.state();
    struct Case {
        const char* name;
        std::uint8_t cls, block;
        std::uint16_t index;
        Bytes want;
    };
    // Block 22 differs from its writes: they address the head and the mode records one at a time,
    // while a read returns all of them together, 8 + 5 * 14 = 78 bytes.
    const Case cases[] = {
        {"live input 0", 2, 0, 0, slice(s.inputs[0], 0, 112)},
        {"live output 7", 2, 15, 0, slice(s.outputs[7], 0, 120)},
        {"block 20", 2, 20, 0, slice(s.meeting, 78, 10)},
        {"block 21", 2, 21, 0, slice(s.meeting, 88, 10)},
        {"block 22: head and mode records", 2, 22, 0, slice(s.meeting, 0, 78)},
        {"block 23", 2, 23, 0, slice(s.meeting, 98, 8)},
        {"block 24", 2, 24, 0, slice(s.meeting, 106, 8)},
        {"block 26", 2, 26, 0, slice(s.meeting, 114, 28)},
        {"program 1 input 0", 3, 0, 1, slice(s.programs[0].inputs[0], 0, 112)},
        {"program 30 output 7", 3, 15, 30, slice(s.programs[29].outputs[7], 0, 120)},
        {"system block 0", 4, 0, 0, slice(s.systemBlock0, 0, 8)},
        {"identity", 4, 1, 0, Bytes{'K', 'V', 'R', '-', 'D', 'V', '1', '.', '0', '0', 0}},
        {"current name", 4, 7, 0, slice(s.currentName, 0, 12)},
        {"name of program 30", 4, 7, 30, slice(s.programs[29].name, 0, 12)},
        {"program information", 4, 8, 0, slice(s.programInfo, 0, 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParsedFrame r = replyOf(sim, readOf(c.cls, c.block, c.index));
        EXPECT_EQ(r.command, 'c');
        // The reply must name the block it answers for, so that a caller can match it to its
        // request.
        EXPECT_EQ(r.dataClass, c.cls);
        EXPECT_EQ(r.block, c.block);
        EXPECT_EQ(r.index, c.index);
        EXPECT_TRUE(r.checksumOk);
        EXPECT_EQ(r.end, 0xCC);
        EXPECT_EQ(r.payload, c.want);
    }
}

// A refusal must be complete: reply 'b' without payload, no stored byte changed, and still an
// entry in the log.
TEST(DeviceSim, RefusesWhatItCannotCarryOut) {
    struct Case {
        const char* name;
        SimFrame req;
    };
    // Many rows lie just past a limit. An input record has 112 bytes, so its last group is 13 (13
    // * 8 + 8 = 112); an output record has 120, so its last is 14. Programs run from 1 to 30, and
    // 120 bytes would suit a live output but not a live input. Index 0 is refused for stored
    // programs, though for names it means the current one.
    const Case cases[] = {
        {"input group 14", request(0xB1, 1, 0, 0, pattern(8), 14)},
        {"output group 15", request(0xB1, 1, 15, 0, pattern(8), 15)},
        {"group of 7 bytes", request(0xB1, 1, 0, 0, pattern(7), 0)},
        {"mode record 6", request(0xB1, 1, 22, 0, pattern(14), 6)},
        {"block 25", request(0xB1, 1, 25, 0, pattern(8))},
        {"camera record on this link", request(0xB1, 1, 12, 0, pattern(14))},
        {"live input with 120 bytes", request(0xB1, 2, 0, 0, pattern(120), 2)},
        {"live block for program 31", request(0xB1, 2, 0, 31, pattern(112), 2)},
        {"stored block of program 0", request(0xB1, 3, 0, 0, pattern(112), 3)},
        {"delete program 0", request(0xB1, 4, 6, 0)},
        {"name of program 31", request(0xB1, 4, 7, 31, pattern(12))},
        {"unknown system block", request(0xB1, 4, 9, 0)},
        {"read program 31", readOf(3, 0, 31)},
        {"read program 0", readOf(3, 0, 0)},
        {"read live block 16", readOf(2, 16)},
        {"read live block 25", readOf(2, 25)},
        {"read system block 9", readOf(4, 9)},
        {"read name 31", readOf(4, 7, 31)},
        {"read with L 0", request(0xB2, 4, 13, 0, {})},
        {"unknown command", request(0x06, 4, 13)},
        {"class 5", readOf(5, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceSim sim;
        const ParsedFrame r = replyOf(sim, c.req);
        EXPECT_EQ(r.command, 'b');
        EXPECT_EQ(r.lengthField, 0);
        // Catches a request that is refused only after part of it has been stored.
        EXPECT_EQ(changedFromFactory(sim.state()), 0u);
        ASSERT_EQ(sim.requestCount(), 1u);
        EXPECT_EQ(sim.requests()[0].reply, 'b');
    }
}

TEST(DeviceSim, ReplyRepeatsTheRequestHeader) {
    DeviceSim sim;
    // The header fields set below, except the index, mean nothing to this read and mustn't stop
    // it. Their values all differ, so two fields swapped in the reply would show.
    SimFrame q = readOf(4, 7, 7);
    q.link = 1;
    q.reserved6 = 0x5A;
    q.device = 2;
    q.sub = 3;
    q.group = 4;
    const ParsedFrame r = replyOf(sim, q);
    EXPECT_EQ(r.command, 'c');
    EXPECT_EQ(r.link, 1);
    EXPECT_EQ(r.byte6, 0x5A);
    EXPECT_EQ(r.device, 2);
    EXPECT_EQ(r.index, 7);
    EXPECT_EQ(r.sub, 3);
    EXPECT_EQ(r.group, 4);
}

// The identity always fills eleven bytes. Ten characters are followed by a zero; the fifteen of
// the last row are cut after the eleventh, '-', which leaves no room for a zero, so a reader can't
// rely on finding one.
TEST(DeviceSim, IdentityVariantsAreElevenBytes) {
    const struct {
        const char* text;
        Bytes want;
    } cases[] = {
        {"KVR-DV2.00", {'K', 'V', 'R', '-', 'D', 'V', '2', '.', '0', '0', 0}},
        {"KVR-DV0.90", {'K', 'V', 'R', '-', 'D', 'V', '0', '.', '9', '0', 0}},
        {"ABC-XY1.00-long", {'A', 'B', 'C', '-', 'X', 'Y', '1', '.', '0', '0', '-'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DeviceSim sim;
        sim.update([&](DeviceState& s) { s.setIdentity(c.text); });
        EXPECT_EQ(replyOf(sim, readOf(4, 1)).payload, c.want);
    }
}

// Held values stay from read to read, while pulsed events appear in one reply and are then
// cleared. The two status reads below therefore can't be swapped or merged.
TEST(DeviceSim, StatusCarriesFiguresAndOneShotEvents) {
    DeviceSim sim;
    sim.update([](DeviceState& s) {
        s.status.setVoteCounts(10, 2, 1);
        s.status.setSignInCounts(40, 37);
        s.status.setMeetingMode(3, 0x0102, 4);
        s.status.setU16(devsim::StatusBlock::EventFlags, 1u << 0);  // stays
        // Pulsed bits are joined to the held bit 0 in the reply; they don't replace it.
        s.status.pulseEvents(devsim::StatusBlock::SignInStarted |
                             devsim::StatusBlock::HideVoteResult);
        s.status.pulsePlayerEvents(1u << 6);
        const Bytes name = {'a', 'b', 'c'};
        // The 2 is the text coding, sent in byte 23, and not a track number, which has its own
        // field at bytes 24 and 25.
        s.status.setTrackName(2, name);
        s.status.setByte(devsim::StatusBlock::HeadCount, 33);
    });
    const Bytes first = replyOf(sim, readOf(4, 13)).payload;
    ASSERT_EQ(first.size(), 138u);
    // Agree, oppose, abstain, expected, present, then the meeting mode.
    EXPECT_EQ(slice(first, 0, 6), (Bytes{10, 2, 1, 40, 37, 3}));
    // Bits 0, 1 and 8: 0x0103, little-endian.
    EXPECT_EQ(slice(first, 6, 5), (Bytes{0x03, 0x01, 0x02, 0x01, 4}));
    EXPECT_EQ(first[23], 2);
    EXPECT_EQ(slice(first, 26, 2), (Bytes{0x40, 0x00}));
    // The name starts with its length in byte 28; the 0 after the c shows that nothing follows the
    // three characters.
    EXPECT_EQ(slice(first, 28, 5), (Bytes{3, 'a', 'b', 'c', 0}));
    EXPECT_EQ(first[131], 33);

    const Bytes second = replyOf(sim, readOf(4, 13)).payload;
    EXPECT_EQ(slice(second, 6, 2), (Bytes{0x01, 0x00}));  // the pulses are gone
    EXPECT_EQ(slice(second, 26, 2), (Bytes{0x00, 0x00}));
    // Clearing the events must leave the figures alone.
    EXPECT_EQ(slice(second, 0, 6), slice(first, 0, 6));
}

TEST(DeviceSim, StatusCarriesThePlayerFigures) {
    using SB = devsim::StatusBlock;
    DeviceSim sim;
    sim.update([](DeviceState& s) {
        s.status.setPlayerMedia(2);
        s.status.setPlayerSource(0);
        s.status.setPlayMode(3);
        s.status.setPlayTimes(1, 10, 3, 5);
        s.status.setPlaybackLevels(17, 18);
        s.status.setRecordLevels(21, 22);
        // The two bytes differ so that the byte order shows: 0x02 is sent first, then 0x01.
        s.status.setTrackNumber(0x0102);
        s.status.setPlayerFlags(SB::Playing | SB::UDiskReading);  // held
        s.status.pulsePlayerEvents(SB::SourceReported);           // once
    });
    const Bytes first = replyOf(sim, readOf(4, 13)).payload;
    ASSERT_EQ(first.size(), 138u);
    // Offsets 11..28: media, source, mode, unused, 1:10 of 3:05, levels, coding, track 258,
    // flags 0x0092 little-endian, name length.
    EXPECT_EQ(slice(first, 11, 18),
              (Bytes{2, 0, 3, 0, 1, 10, 3, 5, 17, 18, 21, 22, 0, 0x02, 0x01, 0x92, 0x00, 0}));
    // The first reply joined the held 0x82 with the pulsed 0x10 to give 0x92; this one has lost
    // only the pulse.
    const Bytes second = replyOf(sim, readOf(4, 13)).payload;
    EXPECT_EQ(slice(second, 26, 2), (Bytes{0x82, 0x00}));  // the held bits stay
}

TEST(DeviceSim, StatusWritesStayInsideTheBlock) {
    devsim::StatusBlock st;
    // The low byte still goes into the last position, 137, and the high byte is dropped.
    st.setU16(137, 0xFFFF);  // second byte would be 138
    const Bytes name(100, 'x');
    st.setTrackName(2, name);  // cut to 64
    EXPECT_EQ(st.bytes()[137], 0xFF);
    // The length byte must give the shortened length, not 100. The text then fills bytes 29 to 92,
    // and byte 93, the first after it, keeps its 0.
    EXPECT_EQ(st.bytes()[28], 64);
    EXPECT_EQ(st.bytes()[29 + 63], 'x');
    EXPECT_EQ(st.bytes()[93], 0);
}

// A live write with a program number goes to two places: the running channel and the same channel
// of that program. Block 8 is output 0 and program 5 is programs[4], so 2 * 120 = 240 bytes
// change.
TEST(DeviceSim, LiveBlocksWithAProgramNumberStoreThatProgram) {
    DeviceSim sim;
    const Bytes rec = pattern(120, 7);
    EXPECT_EQ(replyOf(sim, request(0xB1, 2, 8, 5, rec, 2)).command, 'a');
    const DeviceState s = sim.state();
    EXPECT_EQ(slice(s.outputs[0], 0, 120), rec);
    EXPECT_EQ(slice(s.programs[4].outputs[0], 0, 120), rec);
    EXPECT_EQ(changedFromFactory(s), 240u);
}

// Writing program information recalls a program only when byte 1 of the payload equals the index
// of the request. The stored record has to be written first, so that a recall makes a visible
// difference to the live input.
TEST(DeviceSim, ProgramInformationNamingItsProgramRecallsIt) {
    DeviceSim sim;
    const Bytes rec = pattern(112, 3);
    replyOf(sim, request(0xB1, 3, 6, 4, rec, 3));  // program 4, input 6

    // Byte 1 names another program: stored, nothing recalled.
    replyOf(sim, request(0xB1, 4, 8, 4, {0, 3, 0, 0, 0, 0, 0, 0}));
    // Also shows that storing a record in a program leaves the live channel alone.
    EXPECT_EQ(sim.state().inputs[6], DeviceState{}.inputs[6]);

    replyOf(sim, request(0xB1, 4, 8, 4, {0, 4, 9, 0, 0, 0, 0, 0}));
    const DeviceState s = sim.state();
    EXPECT_EQ(slice(s.inputs[6], 0, 112), rec);
    // The recall doesn't replace the write: the information itself is stored too, as the 9 shows.
    EXPECT_EQ(slice(s.programInfo, 0, 3), (Bytes{0, 4, 9}));
    // Reading the live blocks for that program gives its records.
    EXPECT_EQ(replyOf(sim, readOf(2, 6, 4)).payload, rec);
}

// Fills two parts of program 3, a record and its name, and deletes it with a write to block 6
// whose index is the program number.
TEST(DeviceSim, DeleteEmptiesTheProgram) {
    DeviceSim sim;
    replyOf(sim, request(0xB1, 3, 15, 3, pattern(120), 3));
    replyOf(sim, request(0xB1, 4, 7, 3, pattern(12)));
    replyOf(sim, request(0xB1, 3, 0, 2, pattern(112), 3));  // program 2 stays
    EXPECT_EQ(replyOf(sim, request(0xB1, 4, 6, 3)).command, 'a');
    // Program 3 is a fresh unnamed slot again; program 2 keeps what was stored.
    DeviceState want;
    // Set explicitly, since the expected slot is an unnamed one whatever name the factory state
    // gives program 3.
    want.programs[2] = devsim::FactoryProgram();
    // The temporary pattern lives until the end of this statement, long enough for the copy.
    // Splitting the call so that the iterator is kept for later would leave it dangling.
    std::copy_n(pattern(112).begin(), 112, want.programs[1].inputs[0].begin());
    // Compares all that is stored, so a delete that touched the live channels, the current name or
    // another program would fail here.
    EXPECT_EQ(flatten(sim.state()), flatten(want));
}

TEST(DeviceSim, LogsEveryRequestInOrder) {
    DeviceSim sim;
    std::vector<std::uint8_t> seen;
    // Called for each request, including the one that gets no reply, as the list of blocks 13, 1,
    // 3 shows at the end.
    sim.setObserver([&seen](const devsim::LoggedRequest& r) { seen.push_back(r.frame.block); });
    sim.answer(readOf(4, 13), Transport::Direct);
    // Added after the first request, so that one is still answered normally.
    sim.faults().add({FaultKind::Silence});
    sim.answer(readOf(4, 1), Transport::Hid);
    sim.answer(request(0xB1, 1, 3, 0, pattern(8), 1), Transport::Tcp);

    const auto log = sim.requests();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].frame.block, 13);
    EXPECT_EQ(log[0].reply, 'c');
    // The length of the payload, not of the whole frame.
    EXPECT_EQ(log[0].replyLength, 138u);
    EXPECT_EQ(log[1].via, Transport::Hid);
    // 0 stands for no reply; the request is logged all the same, together with the fault that
    // silenced it.
    EXPECT_EQ(log[1].reply, 0);
    EXPECT_EQ(log[1].faults, std::vector<FaultKind>{FaultKind::Silence});
    EXPECT_EQ(log[2].frame.payload, pattern(8));
    EXPECT_EQ(log[2].frame.group, 1);
    // Sequence numbers start at 0, so the third request has 2.
    EXPECT_EQ(log[2].seq, 2u);
    EXPECT_EQ(seen, (std::vector<std::uint8_t>{13, 1, 3}));
    // Three requests are already logged, so the wait succeeds even with a limit of 0.
    EXPECT_TRUE(sim.waitForRequests(3, 0));
    sim.clearRequests();
    EXPECT_EQ(sim.requestCount(), 0u);
}
