/*
 * Checks the simulator's frame encoder and its stream decoder against byte arrays written by hand
 * and against the test client's separate encoder. Most decoder tests go through decodeAll, which
 * pushes a stream piece by piece and collects what next() reports; the last two drive a
 * FrameDecoder directly to look at its buffer. The two constant frames are the shared material:
 * tests copy them and damage single bytes to reach each error status.
 */
#include <gtest/gtest.h>

#include "SimTestClient.h"
#include "sim/FrameDecoder.h"
#include "sim/SimFrame.h"

using devsim::DecodeStatus;
using devsim::FrameDecoder;
using devsim::SimFrame;
using simtest::Bytes;

namespace {

// The status poll on the USB link (read, class 4, block 13, L = 8, zero payload), by hand.
const Bytes kStatusPoll = {0x6A, 0x6A, 0x6A, 0x6B, 0xB2, 0x01, 0x00, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x04, 0x0D, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,
                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD9, 0xCC};

// An 'a' reply on link 4, index 3, class 1, block 2, group 5, L = 0. XOR of bytes 3..17:
// 6B ^ 61 ^ 04 ^ 03 ^ 01 ^ 02 ^ 05 = 0x0B.
const Bytes kAcceptL0 = {0x6A, 0x6A, 0x6A, 0x6B, 0x61, 0x04, 0x00, 0x00, 0x00, 0x00,
                         0x03, 0x00, 0x01, 0x02, 0x00, 0x05, 0x00, 0x00, 0x0B, 0xCC};

Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Everything the decoder gives for a stream fed in pieces of `piece` bytes.
struct Outcome {
    std::vector<DecodeStatus> statuses;  // without NeedMore
    std::vector<SimFrame> frames;
};
// Calls next() until NeedMore after each push, because one piece can complete several frames and
// an error status does not end the stream. The piece size must be above zero or the loop would not
// advance; the last piece may be shorter, so 20 bytes in pieces of 7 arrive as 7, 7 and 6.
Outcome decodeAll(const Bytes& stream, std::size_t piece) {
    FrameDecoder d;
    Outcome o;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        d.push({stream.data() + at, std::min(piece, stream.size() - at)});
        SimFrame f;
        for (DecodeStatus st; (st = d.next(f)) != DecodeStatus::NeedMore;) {
            o.statuses.push_back(st);
            if (st == DecodeStatus::Ok) o.frames.push_back(f);
        }
    }
    return o;
}

}  // namespace

TEST(SimFrame, TestClientAndEncoderBothGiveTheStatusPoll) {
    simtest::Request poll;  // read, class 4, block 13, zero payload
    poll.link = 1;
    // The checksum by hand: 6B ^ B2 ^ 01 ^ 04 ^ 0D ^ 08 = D9.
    EXPECT_EQ(simtest::requestBytes(poll), kStatusPoll);

    SimFrame f;
    f.command = 0xB2;
    f.link = 1;
    f.dataClass = 4;
    f.block = 13;
    f.payload.assign(8, 0);
    EXPECT_EQ(devsim::encodeFrame(f), kStatusPoll);
}

TEST(SimFrame, EmptyPayloadIsTwentyBytes) {
    SimFrame f;
    f.command = 0x61;
    f.link = 4;
    f.index = 3;
    f.dataClass = 1;
    f.block = 2;
    f.group = 5;
    EXPECT_EQ(devsim::encodeFrame(f), kAcceptL0);
}

TEST(FrameDecoder, StreamsAndFaults) {
    Bytes badSum = kStatusPoll;
    // With L = 8 the checksum is byte 18 + 8 = 26 and the end byte is 27, so each copy breaks just
    // one of the two.
    badSum[26] ^= 0x01;
    Bytes badEnd = kStatusPoll;
    badEnd[27] = 0xCD;
    Bytes tooLong = kAcceptL0;
    tooLong[16] = 0xFF;  // L = 511, one above the limit
    tooLong[17] = 0x01;

    struct Case {
        const char* name;
        Bytes stream;
        std::vector<DecodeStatus> want;
        std::size_t frames;
    };
    const DecodeStatus Ok = DecodeStatus::Ok;
    // In the last row L = 28 makes the outer frame 48 bytes: 18 of header, the 20-byte inner frame
    // and 10 zeros. Its checksum is wrong too (B3 computed, 00 stored), yet BadEnd is expected, so
    // the end byte has to be judged first. After an error the search must resume inside the broken
    // frame, as dropping all 48 bytes would lose the inner one.
    const Case cases[] = {
        {"one frame", kStatusPoll, {Ok}, 1},
        {"two frames back to back", cat({kStatusPoll, kAcceptL0}), {Ok, Ok}, 2},
        {"noise before", cat({{0x00, 0x11, 0x6B, 0xCC}, kStatusPoll}), {Ok}, 1},
        {"partial magic in noise", cat({{0x6A, 0x6A, 0x00, 0x6A}, kStatusPoll}), {Ok}, 1},
        {"extra 6A before magic", cat({{0x6A}, kStatusPoll}), {Ok}, 1},
        {"zero byte between frames", cat({kStatusPoll, {0x00}, kAcceptL0}), {Ok, Ok}, 2},
        {"bad checksum then good", cat({badSum, kAcceptL0}), {DecodeStatus::BadChecksum, Ok}, 1},
        {"bad end then good", cat({badEnd, kAcceptL0}), {DecodeStatus::BadEnd, Ok}, 1},
        {"length over limit then good",
         cat({tooLong, kAcceptL0}),
         {DecodeStatus::BadLength, Ok},
         1},
        // A real frame hidden inside a broken frame's payload is still found.
        {"frame inside a broken one",
         cat({{0x6A, 0x6A, 0x6A, 0x6B, 0x63, 4, 0, 0, 0, 0, 0, 0, 4, 1, 0, 0, 28, 0},
              kAcceptL0,
              Bytes(10, 0x00)}),
         {DecodeStatus::BadEnd, Ok},
         1},
    };
    for (const auto& c : cases) {
        // The result must not depend on how the stream is cut; single bytes put a cut at every
        // position, inside the magic and the length as well.
        for (std::size_t piece : {std::size_t{1}, std::size_t{7}, c.stream.size()}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            const Outcome o = decodeAll(c.stream, piece);
            EXPECT_EQ(o.statuses, c.want);
            EXPECT_EQ(o.frames.size(), c.frames);
        }
    }
}

TEST(FrameDecoder, TakesFieldsApart) {
    const Outcome o = decodeAll(kAcceptL0, 3);
    ASSERT_EQ(o.frames.size(), 1u);
    const SimFrame& f = o.frames[0];
    EXPECT_EQ(f.command, 0x61);
    EXPECT_EQ(f.link, 4);
    EXPECT_EQ(f.index, 3);
    EXPECT_EQ(f.dataClass, 1);
    EXPECT_EQ(f.block, 2);
    EXPECT_EQ(f.group, 5);
    EXPECT_TRUE(f.payload.empty());

    simtest::Request r;
    r.command = 0xB1;
    // Two different bytes show the order: 01 goes out first, then 02.
    r.index = 0x0201;
    r.byte6 = 0x5A;
    r.device = 1;
    r.sub = 255;
    r.payload = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const Outcome o2 = decodeAll(simtest::requestBytes(r), 64);
    ASSERT_EQ(o2.frames.size(), 1u);
    EXPECT_EQ(o2.frames[0].index, 0x0201);
    EXPECT_EQ(o2.frames[0].reserved6, 0x5A);
    EXPECT_EQ(o2.frames[0].device, 1);
    EXPECT_EQ(o2.frames[0].sub, 255);
    EXPECT_EQ(o2.frames[0].payload, r.payload);
}

TEST(FrameDecoder, OversizedLengthIsRefusedBeforeItsPayloadArrives) {
    // Only the header of a frame claiming 0xFFFF bytes: refused at once, nothing waited for.
    Bytes header(kAcceptL0.begin(), kAcceptL0.begin() + 18);
    header[16] = header[17] = 0xFF;
    FrameDecoder d;
    d.push(header);
    SimFrame f;
    EXPECT_EQ(d.next(f), DecodeStatus::BadLength);
    // No second magic follows in the header and it ends in FF, which cannot start one, so nothing
    // is kept.
    EXPECT_EQ(d.next(f), DecodeStatus::NeedMore);
    EXPECT_EQ(d.buffered(), 0u);  // the rest of the header was skipped as noise
}

TEST(FrameDecoder, LeadingZeroAndSkippedCount) {
    FrameDecoder d;
    d.push(cat({{0x00}, {0x01, 0x02}, kAcceptL0}));
    EXPECT_TRUE(d.takeLeadingZero());
    EXPECT_FALSE(d.takeLeadingZero());
    SimFrame f;
    EXPECT_EQ(d.next(f), DecodeStatus::Ok);
    // The zero taken by takeLeadingZero is not counted as skipped; only 01 and 02 are.
    EXPECT_EQ(d.skippedBytes(), 2u);
    EXPECT_FALSE(d.takeLeadingZero());  // nothing buffered
}
