/*
 * Covers the global send and receive records, the cutting of a USB frame into HID reports, and the
 * queue that owns outgoing frames. NextHidChunk takes the next 64 bytes of SendRecordUsb into
 * HidReport and sets LR_USB_LAST in the record with the final piece. The records are globals that
 * keep their contents between tests, so ResetFrameBuffers has to run before a new frame is loaded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/DeviceFrame.h"
#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"

namespace {

// Puts a frame of the given total length into SendRecordUsb: bytes i hold i & 0xFF.
void loadUsbFrame(int total) {
    // The reset writes the four magic bytes, which is why the fill starts at 4, and clears the
    // last-chunk flag left by the frame before.
    ResetFrameBuffers();
    for (int i = 4; i < total; ++i) SendRecordUsb[i] = static_cast<BYTE>(i & 0xFF);
    // 18 header bytes, the checksum and the end byte are not payload: a total of 140 gives L =
    // 120, stored low byte first.
    const int L = total - 20;
    SendRecordUsb[16] = static_cast<BYTE>(L & 0xFF);
    SendRecordUsb[17] = static_cast<BYTE>(L >> 8);
}

struct Chunk {
    std::vector<BYTE> report;
    bool last;
};

std::vector<Chunk> allChunks() {
    std::vector<Chunk> chunks;
    // The limit of 20 keeps a missing last flag from looping forever.
    while (!SendRecordUsb[LR_USB_LAST] && chunks.size() < 20) {
        NextHidChunk();
        // The report is copied because the next call reuses HidReport.
        chunks.push_back(
            {{HidReport, HidReport + HID_REPORT_SIZE}, SendRecordUsb[LR_USB_LAST] != 0});
    }
    return chunks;
}

}  // namespace

TEST(LinkFrameRecord, HidChunking) {
    struct Case {
        int total;
        std::vector<int> chunkSizes;  // frame bytes per report, worked out by hand
    };
    const Case cases[] = {
        {44, {44}},           // offset 0 + 64 is not less than 44: last at once
        {128, {64, 64}},      // a multiple of 64 ends with a full chunk carrying the flag
        {140, {64, 64, 12}},  // the largest built frame
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        loadUsbFrame(c.total);
        const std::vector<Chunk> chunks = allChunks();
        ASSERT_EQ(chunks.size(), c.chunkSizes.size());
        int offset = 0;
        for (size_t k = 0; k < chunks.size(); ++k) {
            const Chunk& ch = chunks[k];
            EXPECT_EQ(ch.report[0], 0);  // report id
            EXPECT_EQ(ch.last, k + 1 == chunks.size());
            for (int i = 0; i < 64; ++i) {
                const int src = offset + i;
                // Past the end of the frame the report must be zero, not left over from the chunk
                // before: the third report of 140 bytes has 12 frame bytes and 52 zeros.
                const BYTE want = i < c.chunkSizes[k] ? SendRecordUsb[src] : 0;
                ASSERT_EQ(ch.report[1 + i], want) << "chunk " << k << " byte " << i;
            }
            offset += c.chunkSizes[k];
        }
    }
}

TEST(LinkFrameRecord, HidChunkingBoundsABadLength) {
    ResetFrameBuffers();
    // The length 65535 would need over a thousand reports; chunking has to stop by itself within
    // five.
    SendRecordUsb[16] = 0xFF;
    SendRecordUsb[17] = 0xFF;
    const std::vector<Chunk> chunks = allChunks();
    ASSERT_FALSE(chunks.empty());
    EXPECT_TRUE(chunks.back().last);
    EXPECT_LE(chunks.size(), 5u);
}

TEST(LinkFrameRecord, ResetAndClear) {
    ReceiveRecordNet[100] = 9;
    SendRecordSerial[200] = 9;
    ResetFrameBuffers();
    EXPECT_EQ(SerialDeviceAddress, 1);
    for (const LinkFrameRecord* r : {&ReceiveRecordSerial, &ReceiveRecordUsb, &ReceiveRecordNet})
        for (int i = 0; i < LR_SIZE; ++i) ASSERT_EQ((*r)[i], 0);
    for (const LinkFrameRecord* r : {&SendRecordSerial, &SendRecordUsb, &SendRecordNet}) {
        EXPECT_EQ((*r)[0], 0x6A);
        EXPECT_EQ((*r)[3], 0x6B);
        for (int i = 4; i < LR_SIZE; ++i) ASSERT_EQ((*r)[i], 0);
    }

    // Both records are filled with a non-zero value, so a byte the clearing skips is noticed.
    for (int i = 0; i < LR_SIZE; ++i) SendRecordNet[i] = ReceiveRecordNet[i] = 0x33;
    SendRecordNet[0] = SendRecordNet[1] = SendRecordNet[2] = 0x6A;
    SendRecordNet[3] = 0x6B;
    // Clears the send record from byte 4 on and the receive record from byte 0.
    ClearLinkRecords(LINK_TCP, 1);
    EXPECT_EQ(SendRecordNet[3], 0x6B);  // the magic stays
    EXPECT_EQ(SendRecordNet[4], 0);
    EXPECT_EQ(SendRecordNet[555], 0);
    EXPECT_EQ(ReceiveRecordNet[0], 0);

    ReceiveRecordSerial[10] = 1;
    ReceiveRecordUsb[10] = 1;
    // The second serial link shares ReceiveRecordSerial with the first.
    ConferenceLinkType = LINK_SERIAL2;
    ClearLinkRecord();
    EXPECT_EQ(ReceiveRecordSerial[10], 0);
    ConferenceLinkType = LINK_USB;
    ClearLinkRecord();
    EXPECT_EQ(ReceiveRecordUsb[10], 1);  // USB keeps its own receive state
    ConferenceLinkType = LINK_NONE;
    ClearLinkRecords(0, 1);  // nothing happens for an unknown link
}

TEST(LinkFrameRecord, QueueIsFifoAndOwnsFrames) {
    CSendDataQueueDSP q;
    for (int i = 0; i < 3; ++i) {
        auto f = std::make_unique<CSendDataDSP>();
        f->record[FO_BLOCK] = static_cast<BYTE>(i);
        // The queue takes ownership here; f is null afterwards.
        q.Add(std::move(f));
    }
    EXPECT_EQ(q.GetSize(), 3);
    EXPECT_EQ(q.Head()->record[FO_BLOCK], 0);
    // A new CSendDataDSP already carries the magic bytes and the end byte, as the test sets
    // nothing but the block.
    EXPECT_EQ(q.Head()->record[0], 0x6A);
    EXPECT_EQ(q.Head()->record[3], 0x6B);
    EXPECT_EQ(q.Head()->record[LR_END], 0xCC);
    q.PopHead();
    EXPECT_EQ(q.Head()->record[FO_BLOCK], 1);
    // An index past the end gives null, as Head does on an empty queue.
    EXPECT_EQ(q.GetAt(5), nullptr);
    q.RemoveAll();
    EXPECT_EQ(q.Head(), nullptr);
    q.PopHead();  // popping an empty queue is harmless
}
