// Reply assembly, validation and dispatch of the command object, fed with raw byte tables
// (no transport).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "LinkTestSupport.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/CMyCommand.h"
#include "link/ChangeSender.h"
#include "link/ConferenceGlobals.h"
#include "link/FrameBuilders.h"
#include "link/LinkMessages.h"
#include "model/DspChannelRecords.h"
#include "model/Globals.h"
#include "model/MeetingBlock.h"
#include "model/ProgramStore.h"
#include "platform/sys/PostCore.h"

using linktest::Bytes;
using linktest::frameBytes;

namespace {

// 'a' to a request with index 0 on link 4, worked out by hand: XOR 6B^61^04^04^0D = 07.
const Bytes kAcceptedTcp = {0x6A, 0x6A, 0x6A, 0x6B, 0x61, 0x04, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x04, 0x0D, 0x00, 0x00, 0x00, 0x00, 0x07, 0xCC};
// The identity "KVR-DV1.00" (11 bytes, zero-padded) on link 4; XOR by hand = 6D.
const Bytes kIdentityTcp = {0x6A, 0x6A, 0x6A, 0x6B, 0x63, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0x04, 0x01, 0x00, 0x00, 0x0B, 0x00, 0x4B, 0x56, 0x52, 0x2D,
                            0x44, 0x56, 0x31, 0x2E, 0x30, 0x30, 0x00, 0x6D, 0xCC};

Bytes slice(const Bytes& b, std::size_t from, std::size_t to) {
    return Bytes(b.begin() + static_cast<long>(from), b.begin() + static_cast<long>(to));
}
Bytes cat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Bytes withByte(Bytes b, std::size_t at, std::uint8_t v) {
    b[at] = v;
    return b;
}

class ReplyTest : public linktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ConferenceLinkType = LINK_TCP;
        command = std::make_unique<CMyCommand>();
        // A queued poll, taken by the link thread into its send record.
        command->Add(BuildDspCommandFrame(CMD_READ, 13, 0, 0, 0));
        command->CopyHead(SendRecordNet);
    }
    void TearDown() override {
        command.reset();
        EngineTest::TearDown();
    }
    int feed(const Bytes& b) {
        return command->OnReceive(LINK_TCP, b.data(), static_cast<int>(b.size()));
    }
    // Puts the request the reply answers into the send record: its class, block, index and
    // batch mark.
    void awaiting(std::uint8_t dataClass, std::uint8_t block, std::uint16_t index = 0,
                  bool lastOfBatch = false) {
        SendRecordNet[FO_CLASS] = dataClass;
        SendRecordNet[FO_BLOCK] = block;
        SendRecordNet[FO_INDEX] = static_cast<BYTE>(index & 0xFF);
        SendRecordNet[FO_INDEX + 1] = static_cast<BYTE>(index >> 8);
        SendRecordNet[LR_LAST_OF_BATCH] = lastOfBatch ? 1 : 0;
    }
    std::unique_ptr<CMyCommand> command;
};

struct AssemblyCase {
    const char* name;
    std::vector<Bytes> chunks;
    int acceptedAt;  // index of the chunk that completes an accepted reply; -1: none
    bool bad;        // the bad-reply byte at the end
};

const AssemblyCase kAssemblyCases[] = {
    {"whole reply", {kAcceptedTcp}, 0, false},
    {"split in three",
     {slice(kAcceptedTcp, 0, 5), slice(kAcceptedTcp, 5, 15), slice(kAcceptedTcp, 15, 20)},
     2,
     false},
    {"leading noise", {cat({0x00, 0x55, 0xAA, 0xFF}, kAcceptedTcp)}, 0, false},
    {"6A xx 6A 6A synchronises",
     {cat({0x6A, 0x11, 0x6A, 0x6A}, slice(kAcceptedTcp, 3, 20))},
     0,
     false},
    {"bad checksum", {withByte(kAcceptedTcp, 18, 0x08)}, -1, true},
    {"end byte not CC", {withByte(kAcceptedTcp, 19, 0xCD)}, -1, true},
    {"wrong index", {frameBytes(0x61, 4, 1, 4, 13, {})}, -1, true},
    {"wrong link byte", {frameBytes(0x61, 3, 0, 4, 13, {})}, -1, false},
    {"refused", {frameBytes(0x62, 4, 0, 4, 13, {})}, -1, true},
    {"unknown reply code", {frameBytes(0x65, 4, 0, 4, 13, {})}, -1, false},
    // Data of a class no request asks for cannot answer the poll that is out.
    {"unknown data class", {frameBytes(0x63, 4, 0, 9, 13, {1, 2})}, -1, true},
    // An impossible length is dropped at once; the real reply behind it is still found.
    {"oversized length, then a reply",
     {cat({0x6A, 0x6A, 0x6A, 0x6B, 0x61, 0x04, 0, 0, 0, 0, 0, 0, 0x04, 0x0D, 0, 0, 0xFF, 0xFF},
          kAcceptedTcp)},
     0,
     false},
    {"status longer than its area", {frameBytes(0x63, 4, 0, 4, 13, Bytes(139, 0x11))}, -1, false},
    {"identity longer than 11 bytes", {frameBytes(0x63, 4, 0, 4, 1, Bytes(12, 0x41))}, -1, false},
};

TEST_F(ReplyTest, AssemblesAndChecksReplies) {
    for (const AssemblyCase& c : kAssemblyCases) {
        SCOPED_TRACE(c.name);
        ClearLinkRecords(LINK_TCP, 0);
        int acceptedAt = -1;
        for (std::size_t i = 0; i < c.chunks.size(); ++i)
            if (feed(c.chunks[i])) acceptedAt = static_cast<int>(i);
        EXPECT_EQ(acceptedAt, c.acceptedAt);
        EXPECT_EQ(ReceiveRecordNet[LR_RX_BAD] != 0, c.bad);
        if (acceptedAt >= 0) {
            // Accepted: the head is gone and both records are clear for the next frame.
            EXPECT_EQ(command->GetCount(), 0);
            EXPECT_EQ(ReceiveRecordNet[LR_RX_POS], 0);
            command->Add(BuildDspCommandFrame(CMD_READ, 13, 0, 0, 0));
            command->CopyHead(SendRecordNet);
        } else {
            EXPECT_EQ(command->GetCount(), 1);
        }
    }
}

TEST_F(ReplyTest, ByteByByteCompletesOnTheEndByte) {
    awaiting(4, 1);
    for (std::size_t i = 0; i + 1 < kIdentityTcp.size(); ++i)
        ASSERT_EQ(feed({kIdentityTcp[i]}), 0) << "byte " << i;
    EXPECT_EQ(feed({kIdentityTcp.back()}), 1);
    PumpPostedMessages();
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].msg, WM_MEET_VERSION_CHECKED);
}

TEST_F(ReplyTest, BytesAfterTheEndByteAreDropped) {
    EXPECT_EQ(feed(cat(kAcceptedTcp, slice(kAcceptedTcp, 0, 10))), 1);
    EXPECT_EQ(ReceiveRecordNet[LR_RX_POS], 0);
    EXPECT_EQ(ReceiveRecordNet[LR_RX_SYNC], 0);
}

TEST_F(ReplyTest, RefusedRecordIgnoresBytesUntilCleared) {
    EXPECT_EQ(feed(frameBytes(0x62, 4, 0, 4, 13, {})), 0);
    EXPECT_EQ(feed(kAcceptedTcp), 0);
    EXPECT_EQ(ReceiveRecordNet[FO_COMMAND], 0x62);  // still the refused frame
    EXPECT_EQ(command->GetCount(), 1);
    ClearLinkRecords(LINK_TCP, 0);
    EXPECT_EQ(feed(kAcceptedTcp), 1);
}

TEST_F(ReplyTest, ReplyToInPlaceFrameKeepsTheQueue) {
    LinkReadyFlag = 1;
    ASSERT_EQ(SyncChangedDspParameters(), 1);  // the status poll, built in the send record
    EXPECT_EQ(feed(kAcceptedTcp), 1);
    EXPECT_EQ(command->GetCount(), 1);
}

TEST_F(ReplyTest, UsbReplyMustRepeatByteSix) {
    ConferenceLinkType = LINK_USB;
    command->CopyHead(SendRecordUsb);
    Bytes reply = frameBytes(0x61, 1, 0, 4, 13, {});
    reply[6] = 1;
    reply[18] ^= 1;  // keep the checksum right: byte 6 is inside it
    EXPECT_EQ(command->OnReceive(LINK_USB, reply.data(), static_cast<int>(reply.size())), 0);
    EXPECT_EQ(ReceiveRecordUsb[LR_RX_BAD], 1);
}

TEST_F(ReplyTest, NoRecordForOtherLinks) {
    for (int link : {0, 6, -1}) EXPECT_EQ(command->OnReceive(link, kAcceptedTcp.data(), 20), 0);
    EXPECT_EQ(command->OnReceive(LINK_TCP, kAcceptedTcp.data(), 0), 0);
}

struct IdentityCase {
    const char* name;
    Bytes payload;
    long result;
    const char* series;
};

Bytes text(const char* s, std::size_t width) {
    Bytes b(width, 0);
    std::memcpy(b.data(), s, std::min(std::strlen(s), width));
    return b;
}

const IdentityCase kIdentityCases[] = {
    {"accepted", text("KVR-DV1.00", 11), 0, "KVR-SV1"},
    {"software older", text("KVR-DV2.00", 11), 2, "KVR-SV2"},
    {"device older", text("KVR-DV0.90", 11), 1, "KVR-SV0"},
    {"foreign device", text("ABC-XY1.00", 11), -1, "KVR-SV1"},
    // The model text may stand anywhere in the 11 bytes; the number is read at byte 6.
    {"model later in the bytes", text("xxKVR-DV1.0", 11), 1, "KVR-SVD"},
    // A short identity is zero-padded: nothing of the previous one shows through.
    {"short identity", text("KVR-D", 5), -1, "KVR-SV"},
};

TEST_F(ReplyTest, IdentityGivesTheVersionResult) {
    for (const IdentityCase& c : kIdentityCases) {
        SCOPED_TRACE(c.name);
        std::memcpy(DeviceIdentity, "KVR-DV1.00", 10);
        recorder.messages.clear();
        ClearLinkRecords(LINK_TCP, 0);
        awaiting(4, 1);
        ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 4, 1, c.payload)), 1);
        command->Add(BuildDspCommandFrame(CMD_READ, 13, 0, 0, 0));
        command->CopyHead(SendRecordNet);
        PumpPostedMessages();
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0].msg, WM_MEET_VERSION_CHECKED);
        EXPECT_EQ(static_cast<long>(recorder.messages[0].wParam), c.result);
        EXPECT_EQ(recorder.messages[0].lParam, 0);
        EXPECT_EQ(GetRequiredSoftwareSeries(), c.series);
        BYTE id[kDeviceIdentitySize];
        CopyDeviceIdentity(id);
        EXPECT_EQ(Bytes(id, id + c.payload.size()), c.payload);
        for (std::size_t i = c.payload.size(); i < kDeviceIdentitySize; ++i) EXPECT_EQ(id[i], 0);
    }
}

// A late reply to an earlier frame carries the index of the frame that is out now (0 for most
// frames): its class and block tell it apart, and it is refused as a reply to another frame.
TEST_F(ReplyTest, DataForAnotherRequestIsNotTakenForTheOneOut) {
    const struct {
        const char* name;
        BYTE outClass;  // the frame out: a read of a system block (4) or a live block (2)
        BYTE outBlock;
        Bytes late;  // the late reply
        Bytes own;   // the reply to the frame that is out
    } cases[] = {
        {"block 0 while the identity is asked", 4, 1, frameBytes(0x63, 4, 0, 4, 0, Bytes(8, 0x11)),
         frameBytes(0x63, 4, 0, 4, 1, text("KVR-DV1.00", 11))},
        {"block 24 while the status is polled", 4, 13,
         frameBytes(0x63, 4, 0, 2, 24, Bytes(8, 0x22), 0, 2),
         frameBytes(0x63, 4, 0, 4, 13, Bytes(138, 0))},
        {"program information while the current name is asked", 4, 7,
         frameBytes(0x63, 4, 0, 4, 8, Bytes(8, 0x33)),
         frameBytes(0x63, 4, 0, 4, 7, text("Live", 12))},
        {"input 4 while input 3 is asked", 2, 3,
         frameBytes(0x63, 4, 0, 2, 4, Bytes(112, 0x44), 0, 2),
         frameBytes(0x63, 4, 0, 2, 3, Bytes(112, 0x55), 0, 2)},
        {"a stored program's input 3 while the live one is asked", 2, 3,
         frameBytes(0x63, 4, 0, 3, 3, Bytes(112, 0x66), 0, 3),
         frameBytes(0x63, 4, 0, 2, 3, Bytes(112, 0x55), 0, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        command->ClearAll();
        PumpPostedMessages();
        recorder.messages.clear();
        StatusHandshakeFlag = 0;
        command->Add(c.outClass == 4 ? BuildDspCommandFrame(CMD_READ, c.outBlock, 0, 0, 0)
                                     : BuildDspBlockFrame(CMD_READ, 2, c.outBlock, 0));
        command->CopyHead(SendRecordNet);
        const DspImage imageBefore = DspDeviceImage;
        const DspImage mirrorBefore = DspDeviceImageMirror;
        const MeetingBlockImage meetingBefore = MeetingBlockMirror;
        const std::array<BYTE, 8> infoBefore = LoadProgramInfo();

        EXPECT_EQ(feed(c.late), 0);
        EXPECT_EQ(ReceiveRecordNet[LR_RX_BAD], 1);
        EXPECT_EQ(command->GetCount(), 1);  // still waiting for its own reply
        EXPECT_EQ(DspDeviceImage, imageBefore);
        EXPECT_EQ(DspDeviceImageMirror, mirrorBefore);
        EXPECT_EQ(MeetingBlockMirror, meetingBefore);
        EXPECT_EQ(LoadProgramInfo(), infoBefore);
        PumpPostedMessages();
        EXPECT_TRUE(recorder.messages.empty());  // no version verdict, no load

        // The link thread clears the record and sends again: its own reply is taken.
        ClearLinkRecords(LINK_TCP, 0);
        EXPECT_EQ(feed(c.own), 1);
        EXPECT_EQ(command->GetCount(), 0);
    }

    // Replies without data name no request; they keep being taken by the index.
    command->Add(BuildDspCommandFrame(CMD_READ, 1, 0, 0, 0));
    command->CopyHead(SendRecordNet);
    EXPECT_EQ(feed(frameBytes(0x61, 4, 0, 4, 0, {})), 1);

    // On its own, the check of a reply refuses data of an unknown class without calling it bad.
    LinkFrameRecord record{};
    const Bytes odd = frameBytes(0x63, 4, 0, 9, 13, {1, 2});
    std::memcpy(record.bytes, odd.data(), odd.size() - 2);
    record[LR_CHECKSUM] = odd[odd.size() - 2];
    record[LR_END] = 0xCC;
    EXPECT_EQ(command->CheckReply(record), 0);
    EXPECT_EQ(record[LR_RX_BAD], 0);
}

TEST_F(ReplyTest, StatusIsPostedOnlyWhileTheWindowWaitsForIt) {
    Bytes status(138);
    for (std::size_t i = 0; i < status.size(); ++i) status[i] = static_cast<std::uint8_t>(i + 1);
    StatusHandshakeFlag = 1;
    ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 4, 13, status)), 1);
    EXPECT_EQ(StatusHandshakeFlag, 0);
    BYTE area[kDeviceStatusSize];
    CopyDeviceStatus(area);
    EXPECT_EQ(Bytes(area, area + kDeviceStatusSize), status);

    // No request outstanding: the area follows, no second message.
    command->Add(BuildDspCommandFrame(CMD_READ, 13, 0, 0, 0));
    command->CopyHead(SendRecordNet);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 4, 13, {0xEE, 0xEF})), 1);
    PumpPostedMessages();
    EXPECT_EQ(linktest::countOf(recorder, WM_MEET_DEVICE_STATUS), 1);
    CopyDeviceStatus(area);
    EXPECT_EQ(area[0], 0xEE);
    EXPECT_EQ(area[1], 0xEF);
    EXPECT_EQ(area[2], 3);  // a shorter status leaves the rest as it was
}

TEST_F(ReplyTest, StatusEventsWaitUntilTheWindowTakesThem) {
    // Frame one starts a sign-in (bit 1) and is posted; frame two starts a vote (bit 5) before
    // the window has handled frame one. The window's one take sees both; the next sees none.
    auto statusWithEvents = [](WORD events, BYTE present) {
        Bytes s(138, 0);
        s[6] = static_cast<std::uint8_t>(events & 0xFF);
        s[7] = static_cast<std::uint8_t>(events >> 8);
        s[4] = present;
        return s;
    };
    StatusHandshakeFlag = 1;
    ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 4, 13, statusWithEvents(0x0002, 3))), 1);
    command->Add(BuildDspCommandFrame(CMD_READ, 13, 0, 0, 0));
    command->CopyHead(SendRecordNet);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 4, 13, statusWithEvents(0x0120, 4))), 1);

    BYTE area[kDeviceStatusSize];
    WORD events[kPendingStatusEventsMax];
    ASSERT_EQ(TakeDeviceStatus(area, events), 2);
    EXPECT_EQ(events[0], 0x0002);
    EXPECT_EQ(events[1], 0x0120);
    EXPECT_EQ(area[6], 0x22);
    EXPECT_EQ(area[7], 0x01);
    EXPECT_EQ(area[4], 4);  // the other bytes are the newest frame's
    CopyDeviceStatus(area);
    EXPECT_EQ(area[6], 0);
    EXPECT_EQ(area[7], 0);

    command->Add(BuildDspCommandFrame(CMD_READ, 13, 0, 0, 0));
    command->CopyHead(SendRecordNet);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 4, 13, statusWithEvents(0x0004, 5))), 1);
    ASSERT_EQ(TakeDeviceStatus(area, events), 1);
    EXPECT_EQ(events[0], 0x0004);
    EXPECT_EQ(area[6], 0x04);
    EXPECT_EQ(area[7], 0);
}

TEST_F(ReplyTest, PendingEventsKeepTheirOrderAndTheLaterOfTwoOppositesWins) {
    // Event words of frames that pile up before one take, and the folded flags the area then
    // shows. Bits: 1/2 sign-in start/stop, 3/4 result show/hide, 5/6 vote, 7/8 vote result.
    const struct {
        const char* name;
        std::vector<WORD> frames;
        WORD folded;
    } cases[] = {
        {"stop then start", {0x0004, 0x0002}, 0x0002},
        {"start then stop", {0x0002, 0x0004}, 0x0004},
        {"hide then show", {0x0010, 0x0008}, 0x0008},
        {"vote result hide then show", {0x0100, 0x0080}, 0x0080},
        {"vote stop, quiet frame, start", {0x0040, 0x0000, 0x0020}, 0x0020},
        {"one frame with both keeps both", {0x0004, 0x0006}, 0x0006},
        {"other pairs and the mode bit stay", {0x0009, 0x0044, 0x0001}, 0x004D},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WORD> sent;
        for (WORD w : c.frames) {
            Bytes s(138, 0);
            s[6] = static_cast<std::uint8_t>(w & 0xFF);
            s[7] = static_cast<std::uint8_t>(w >> 8);
            StoreDeviceStatus(s.data(), static_cast<int>(s.size()));
            if (w) sent.push_back(w);
        }
        BYTE area[kDeviceStatusSize];
        CopyDeviceStatus(area);
        EXPECT_EQ(area[6] | area[7] << 8, c.folded);
        WORD events[kPendingStatusEventsMax];
        const int n = TakeDeviceStatus(area, events);
        EXPECT_EQ(std::vector<WORD>(events, events + n), sent);
        EXPECT_EQ(area[6] | area[7] << 8, c.folded);
    }

    // More frames than are kept apart: the last kept one folds the rest, the later still wins.
    for (int i = 0; i < kPendingStatusEventsMax + 3; ++i) {
        const WORD w = i % 2 ? 0x0002 : 0x0004;
        const BYTE s[8] = {0, 0, 0, 0, 0, 0, static_cast<BYTE>(w), 0};
        StoreDeviceStatus(s, 8);
    }
    BYTE area[kDeviceStatusSize];
    WORD events[kPendingStatusEventsMax];
    ASSERT_EQ(TakeDeviceStatus(area, events), kPendingStatusEventsMax);
    EXPECT_EQ(events[kPendingStatusEventsMax - 1], 0x0004);  // frame 18, a stop, came last
    EXPECT_EQ(area[6], 0x04);

    // The player's play and record events (bits 0..3 at offset 26) wait the same way, the later
    // of each pair kept; its other bits are the newest frame's.
    const struct {
        const char* name;
        std::vector<WORD> frames;
        WORD shown;
    } player[] = {
        {"recording started, then a quiet frame", {0x0008, 0x0000}, 0x0008},
        {"recording stopped and started again", {0x0004, 0x0008}, 0x0008},
        {"playing, paused, source reported last", {0x0002, 0x0001, 0x0010}, 0x0011},
        {"reading the U disk, then not", {0x0082, 0x0000}, 0x0002},
    };
    for (const auto& c : player) {
        SCOPED_TRACE(c.name);
        for (WORD w : c.frames) {
            Bytes s(138, 0);
            s[26] = static_cast<std::uint8_t>(w & 0xFF);
            s[27] = static_cast<std::uint8_t>(w >> 8);
            StoreDeviceStatus(s.data(), static_cast<int>(s.size()));
        }
        BYTE area[kDeviceStatusSize];
        WORD events[kPendingStatusEventsMax];
        EXPECT_EQ(TakeDeviceStatus(area, events), 0);
        EXPECT_EQ(area[26] | area[27] << 8, c.shown);
        CopyDeviceStatus(area);
        EXPECT_EQ(area[26] & 0x0F, 0);  // taken
    }

    // A short frame carries no event flags; a dropped event never comes back.
    const BYTE flagsOnly[7] = {0, 0, 0, 0, 0, 0, 0x02};
    StoreDeviceStatus(flagsOnly, 7);
    const BYTE shortFrame[5] = {1, 2, 3, 4, 5};
    StoreDeviceStatus(shortFrame, 5);
    DropDeviceStatusEvents();
    EXPECT_EQ(TakeDeviceStatus(area, events), 0);
    EXPECT_EQ(area[6], 0);
    EXPECT_EQ(area[0], 1);
}

TEST_F(ReplyTest, NamesAndProgramInformationGoToTheStore) {
    awaiting(4, 7, 3);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 3, 4, 7, text("Hall A", 12))), 1);
    EXPECT_EQ(GetProgramName(3), "Hall A");
    EXPECT_EQ(GetProgramName(0), "");

    command->Add(BuildDspCommandFrame(CMD_READ, 7, 0, 0, 0));
    command->CopyHead(SendRecordNet);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 4, 7, text("Live", 12))), 1);
    EXPECT_EQ(GetProgramName(0), "Live");

    // Program 31 does not exist: accepted, nothing stored.
    command->Add(BuildDspCommandFrame(CMD_READ, 7, 0, 0, 0));
    command->CopyHead(SendRecordNet);
    awaiting(4, 7, 31);
    const ProgramStoreImage before = ProgramStore;
    ASSERT_EQ(feed(frameBytes(0x63, 4, 31, 4, 7, text("Ghost", 12))), 1);
    EXPECT_EQ(std::memcmp(&before, &ProgramStore, sizeof before), 0);

    command->Add(BuildDspCommandFrame(CMD_READ, 8, 0, 0, 0));
    command->CopyHead(SendRecordNet);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 4, 8, {0, 5, 9, 0, 0, 0, 0, 7})), 1);
    EXPECT_EQ(LoadProgramInfo(), (std::array<BYTE, 8>{0, 5, 9, 0, 0, 0, 0, 7}));
}

Bytes pattern(std::size_t n, std::uint8_t seed) {
    Bytes b(n);
    for (std::size_t i = 0; i < n; ++i) b[i] = static_cast<std::uint8_t>(seed + i * 7);
    return b;
}

TEST_F(ReplyTest, ChannelBlocksFillTheMirror) {
    const Bytes in3 = pattern(112, 3);
    awaiting(2, 3);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 2, 3, in3, 0, 2)), 1);
    EXPECT_EQ(
        Bytes(DspDeviceImageMirror.Input(3).data(), DspDeviceImageMirror.Input(3).data() + 112),
        in3);
    EXPECT_EQ(DspDeviceImage.Input(3), InputChannelRecord());  // the live image waits for block 24

    command->Add(BuildDspCommandFrame(CMD_READ, 13, 0, 0, 0));
    command->CopyHead(SendRecordNet);
    const Bytes out7 = pattern(120, 9);
    awaiting(2, 15);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 2, 15, out7, 0, 2)), 1);
    EXPECT_EQ(
        Bytes(DspDeviceImageMirror.Output(7).data(), DspDeviceImageMirror.Output(7).data() + 120),
        out7);
    PumpPostedMessages();
    EXPECT_TRUE(recorder.messages.empty());  // not the last of a batch
}

TEST_F(ReplyTest, LastOutputBlockOfARecallRefreshesTheEditor) {
    const Bytes out7 = pattern(120, 1);
    awaiting(2, 15, 5, true);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 5, 2, 15, out7, 0, 2)), 1);
    EXPECT_EQ(DspDeviceImage.Output(7), DspDeviceImageMirror.Output(7));
    PumpPostedMessages();
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].msg, WM_MEET_DSP_REFRESH);
    EXPECT_EQ(recorder.messages[0].wParam, 4u);
    EXPECT_EQ(recorder.messages[0].lParam, 5);
}

TEST_F(ReplyTest, StoredProgramBlocksGoToTheirSlot) {
    const Bytes in0 = pattern(112, 2);
    awaiting(3, 0, 1);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 1, 3, 0, in0, 0, 3)), 1);
    EXPECT_EQ(
        Bytes(ProgramStore.slots[0].inputs[0].data(), ProgramStore.slots[0].inputs[0].data() + 112),
        in0);

    command->Add(BuildDspBlockFrame(CMD_READ, 3, 15, 30));
    command->CopyHead(SendRecordNet);
    SendRecordNet[LR_LAST_OF_BATCH] = 1;
    const Bytes out7 = pattern(120, 4);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 30, 3, 15, out7, 0, 3)), 1);
    EXPECT_EQ(Bytes(ProgramStore.slots[29].outputs[7].data(),
                    ProgramStore.slots[29].outputs[7].data() + 120),
              out7);
    PumpPostedMessages();
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].msg, WM_MEET_LIBRARY_READ);
    EXPECT_EQ(recorder.messages[0].wParam, 4u);
    EXPECT_EQ(recorder.messages[0].lParam, 30);
}

TEST_F(ReplyTest, ThePlayerBlockDecidesTheMute) {
    // Block 21 starts at byte 88: the playback level (u16) comes first.
    const struct {
        const char* name;
        Bytes payload;
        int muteBefore;
        int muteAfter;
    } cases[] = {
        {"level 0 mutes", {0, 0, 0, 0, 1, 2, 0, 1, 0, 0}, 0, 1},
        {"level 12 unmutes", {12, 0, 0, 0, 1, 2, 0, 1, 0, 0}, 1, 0},
        {"level 256 unmutes", {0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 0},
        {"one byte leaves it", {12}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackMuteFlag = c.muteBefore;
        awaiting(2, 21);
        ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 2, 21, c.payload, 0, 2)), 1);
        EXPECT_EQ(MeetingBlockMirror.GetByte(mb::kPlaybackLevel), c.payload[0]);
        EXPECT_EQ(PlaybackMuteFlag, c.muteAfter);
        command->Add(BuildDspCommandFrame(CMD_READ, 13, 0, 0, 0));
        command->CopyHead(SendRecordNet);
    }
}

TEST_F(ReplyTest, MeetingBlocksFillTheMirrorAndBlock24EndsTheLoad) {
    MeetingBlockMirror.SetWord(mb::kPlaybackLevel, 5);
    PlaybackMuteFlag = 1;
    awaiting(2, 20);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 2, 20, pattern(10, 1), 0, 2)), 1);
    EXPECT_EQ(Bytes(MeetingBlockMirror.data() + 78, MeetingBlockMirror.data() + 88),
              pattern(10, 1));
    EXPECT_EQ(PlaybackMuteFlag, 1);  // block 20 does not carry the playback level

    const Bytes in2 = pattern(112, 8);
    std::memcpy(DspDeviceImageMirror.Input(2).data(), in2.data(), in2.size());
    command->Add(BuildDspCommandFrame(CMD_READ, 13, 0, 0, 0));
    command->CopyHead(SendRecordNet);
    awaiting(2, 24);
    ASSERT_EQ(feed(frameBytes(0x63, 4, 0, 2, 24, pattern(8, 40), 0, 2)), 1);
    EXPECT_EQ(Bytes(MeetingBlock.data() + 106, MeetingBlock.data() + 114), pattern(8, 40));
    EXPECT_EQ(Bytes(MeetingBlock.data() + 78, MeetingBlock.data() + 88), pattern(10, 1));
    EXPECT_EQ(DspDeviceImage, DspDeviceImageMirror);
    PumpPostedMessages();
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].msg, WM_MEET_PROGRAM_LOADED);
}

struct OversizeCase {
    const char* name;
    std::uint8_t dataClass;
    std::uint8_t block;
    std::size_t length;
};

// Each one byte longer than where its data goes.
const OversizeCase kOversizeCases[] = {
    {"input record", 2, 0, 113},    {"output record", 2, 8, 121},   {"meeting from 114", 2, 26, 29},
    {"meeting from 0", 2, 22, 143}, {"program record", 3, 15, 121}, {"name", 4, 7, 13},
    {"program info", 4, 8, 9},      {"status", 4, 13, 139},         {"identity", 4, 1, 12},
};

TEST_F(ReplyTest, ReplyLongerThanItsDestinationIsBad) {
    for (const OversizeCase& c : kOversizeCases) {
        SCOPED_TRACE(c.name);
        const DspImage mirrorBefore = DspDeviceImageMirror;
        const MeetingBlockImage meetingBefore = MeetingBlockMirror;
        // As a whole record (the checker's own guard) ...
        LinkFrameRecord record{};
        const Bytes reply = frameBytes(0x63, 4, 1, c.dataClass, c.block, Bytes(c.length, 0x5A));
        std::memcpy(record.bytes, reply.data(), reply.size() - 2);
        record[LR_CHECKSUM] = reply[reply.size() - 2];
        record[LR_END] = 0xCC;
        EXPECT_EQ(command->CheckReply(record), 0);
        EXPECT_EQ(record[LR_RX_BAD], 1);
        // ... and as a byte stream, which never assembles it.
        awaiting(c.dataClass, c.block, 1);
        ClearLinkRecords(LINK_TCP, 0);
        EXPECT_EQ(feed(reply), 0);
        EXPECT_EQ(DspDeviceImageMirror, mirrorBefore);
        EXPECT_EQ(MeetingBlockMirror, meetingBefore);
        awaiting(4, 13);
    }
    PumpPostedMessages();
    EXPECT_TRUE(recorder.messages.empty());
}

}  // namespace
