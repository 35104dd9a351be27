/*
 * Lays out a header and payload in a zeroed record, lets FinishDeviceFrame complete it and
 * compares the raw bytes with vectors written out in full. Finishing has to come last, because the
 * checksum covers the header and payload already in place. recordFrame then cuts the frame out of
 * the longer record for the comparison.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/DeviceFrame.h"
#include "frame/LinkFrameRecord.h"

namespace {

std::vector<BYTE> recordFrame(const LinkFrameRecord& r, int length) {
    return {r.bytes, r.bytes + length};
}

LinkFrameRecord recordWith(const FrameHeader& h, const std::vector<BYTE>& payload) {
    LinkFrameRecord r;
    // Zeroing comes first because the expected vectors hold 0 wherever no header field or payload
    // byte is set.
    r.zero();
    WriteFrameHeader(r.bytes, h);
    for (size_t i = 0; i < payload.size(); ++i) r[FO_PAYLOAD + static_cast<int>(i)] = payload[i];
    return r;
}

}  // namespace

TEST(DeviceFrame, StatusPollMatchesGoldenVector) {
    FrameHeader h;
    h.command = CMD_READ;
    h.link = LINK_USB;
    h.dataClass = DC_SYSTEM;
    h.block = 13;
    h.length = 8;
    LinkFrameRecord r = recordWith(h, std::vector<BYTE>(8, 0));
    EXPECT_EQ(FinishDeviceFrame(r), 1);
    const std::vector<BYTE> golden = {0x6A, 0x6A, 0x6A, 0x6B, 0xB2, 0x01, 0x00, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0x04, 0x0D, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,
                                      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD9, 0xCC};
    EXPECT_EQ(recordFrame(r, 28), golden);
    EXPECT_EQ(r[LR_CHECKSUM], 0xD9);
    EXPECT_EQ(r[LR_END], 0xCC);
}

TEST(DeviceFrame, ZeroLengthFrameIsTwentyBytes) {
    FrameHeader h;
    h.command = CMD_WRITE;
    h.link = LINK_TCP;
    h.dataClass = DC_SYSTEM;
    h.block = 8;
    LinkFrameRecord r = recordWith(h, {});
    // If 0x55 survived, the checksum would be D2 ^ 55 = 87.
    r[FO_RESERVED] = 0x55;  // forced back to 0 and inside the checksum
    FinishDeviceFrame(r);
    // 6B ^ B1 ^ 04 ^ 04 ^ 08 = D2, worked by hand.
    const std::vector<BYTE> want = {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x04, 0x00, 0x00, 0x00, 0x00,
                                    0x00, 0x00, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00, 0xD2, 0xCC};
    EXPECT_EQ(recordFrame(r, 20), want);
}

TEST(DeviceFrame, LargestBuiltFrameChecksumsWholePayload) {
    FrameHeader h;
    h.command = CMD_WRITE;
    h.link = LINK_WIFI;
    h.index = 0x1E;
    h.dataClass = DC_LIVE_BLOCK;
    h.block = 15;
    h.group = 2;
    h.length = 120;
    std::vector<BYTE> payload(120);
    // Values wrap past 255: at i = 37 the sum 262 is stored as 6.
    for (int i = 0; i < 120; ++i) payload[i] = static_cast<BYTE>(i * 7 + 3);
    LinkFrameRecord r = recordWith(h, payload);
    FinishDeviceFrame(r);
    // 18 header bytes, 120 of payload, the checksum and the end byte make 140, which fixes the
    // indexes 138 and 139 below.
    ASSERT_EQ(r.frameLength(), LARGEST_BUILT_FRAME);
    BYTE x = 0;
    for (int i = 3; i < 18 + 120; ++i) x ^= r[i];  // bytes 3..17+L
    EXPECT_EQ(r[138], x);
    EXPECT_EQ(r[139], 0xCC);
    EXPECT_EQ(ReadFrameHeader(r.bytes).index, 0x1E);
    EXPECT_EQ(ReadFrameHeader(r.bytes).length, 120);
}

TEST(DeviceFrame, LengthFieldBeyondRecordNeverWritesPastIt) {
    LinkFrameRecord r;
    r.zero();
    // The length reads as 65535, so a checksum placed by it would miss the record; the marker in
    // LR_FAILURES shows a stray write.
    r[FO_LENGTH] = 0xFF;
    r[FO_LENGTH + 1] = 0xFF;
    r[LR_FAILURES] = 0x77;
    FinishDeviceFrame(r);
    EXPECT_EQ(r[LR_FAILURES], 0x77);
    EXPECT_EQ(r[LR_END], 0xCC);
}
