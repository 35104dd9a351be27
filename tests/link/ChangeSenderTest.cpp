// The change-sender, the frame builders, the snapshots and channel copies, the defaults and
// the shared message boxes. Expected frames are worked out by hand from the frame table.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "LinkTestSupport.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/ChangeSender.h"
#include "link/ConferenceGlobals.h"
#include "link/DspSnapshots.h"
#include "link/FrameBuilders.h"
#include "link/LinkMessageBoxes.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/MeetingBlock.h"
#include "model/ProgramStore.h"
#include "platform/sys/MessageBox.h"

using linktest::Bytes;
using linktest::frameBytes;

namespace {

// The status poll on link 4: XOR 6B^B2^04^04^0D^08 = DC.
const Bytes kPollTcp = {0x6A, 0x6A, 0x6A, 0x6B, 0xB2, 0x04, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x04, 0x0D, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xDC, 0xCC};
// Input 0, group 7, payload 01..08 on link 4: XOR by hand = D8.
const Bytes kInput0Group7 = {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x04, 0x00, 0x00, 0x00, 0x00,
                             0x00, 0x00, 0x01, 0x00, 0x00, 0x07, 0x08, 0x00, 0x01, 0x02,
                             0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xD8, 0xCC};

// Cuts the record to its frame, as the record continues with bookkeeping bytes such as LR_IN_PLACE
// that are not part of the frame.
Bytes sent(const LinkFrameRecord& r) {
    return Bytes(r.bytes, r.bytes + r.frameLength());
}

// The parts of a built frame that vary between the tests: where it writes and what it carries.
struct Sent {
    int block, group;
    Bytes payload;
};

// Starts the sender tests on the TCP link with default meeting settings. The base SetUp runs
// first, so that the link type and the defaults chosen here are the ones that stay.
class SenderTest : public linktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ConferenceLinkType = LINK_TCP;
        SetMeetingDefaults();
    }
    // Runs the change-sender once; the frame it built, if any.
    std::optional<Sent> next() {
        // Needs LinkReadyFlag clear: once it is set, an idle pass builds a status poll, which is a
        // read and would fail the checks below instead of giving nullopt.
        if (!SyncChangedDspParameters()) return std::nullopt;
        const LinkFrameRecord& r = SendRecordNet;
        EXPECT_EQ(r[LR_IN_PLACE], 1);
        EXPECT_EQ(r[FO_COMMAND], CMD_WRITE);
        EXPECT_EQ(r[FO_CLASS], DC_WRITE_GROUP);
        EXPECT_EQ(r[r.frameLength() - 1], 0xCC);
        return Sent{r[FO_BLOCK], r[FO_GROUP],
                    Bytes(r.bytes + FO_PAYLOAD, r.bytes + FO_PAYLOAD + r.payloadLength())};
    }
};

TEST_F(SenderTest, NothingChangedPollsOnlyOnceReady) {
    EXPECT_EQ(SyncChangedDspParameters(), 0);
    EXPECT_EQ(SendRecordNet[FO_COMMAND], 0);
    LinkReadyFlag = 1;
    // The second round shows that the poll repeats on a later idle pass, even though LR_IN_PLACE
    // is still 1 from the first.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(SyncChangedDspParameters(), 1);
        EXPECT_EQ(sent(SendRecordNet), kPollTcp);
        EXPECT_EQ(SendRecordNet[LR_IN_PLACE], 1);
    }
}

TEST_F(SenderTest, GroupWriteFrameBytes) {
    // In the checksum 1 to 7 cancel out, so the payload adds just 08: 6B ^ B1 ^ 04 ^ 01 ^ 07 ^ 08
    // ^ 08 = D8.
    const BYTE group[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Groups are 8 bytes long, so offset 56 is the start of group 7.
    std::memcpy(DspDeviceImage.Input(0).data() + 56, group, 8);
    ASSERT_EQ(SyncChangedDspParameters(), 1);
    EXPECT_EQ(sent(SendRecordNet), kInput0Group7);
    // Building the frame already copies the group to the mirror, so the next pass sees no
    // difference.
    EXPECT_EQ(DspDeviceImage, DspDeviceImageMirror);
}

TEST_F(SenderTest, SerialLinkCarriesTheDeviceAddress) {
    ConferenceLinkType = LINK_SERIAL;  // SerialDeviceAddress is 1 after ResetFrameBuffers
    // Outputs follow the eight inputs in the block numbers, so output 1 is block 9. The mute byte
    // lies in group 1.
    DspDeviceImage.Output(1).SetMute(1);
    ASSERT_EQ(SyncChangedDspParameters(), 1);
    EXPECT_EQ(SendRecordSerial[FO_LINK], LINK_SERIAL);
    EXPECT_EQ(SendRecordSerial[FO_DEVICE], 1);
    EXPECT_EQ(SendRecordSerial[FO_BLOCK], 9);
    EXPECT_EQ(SendRecordSerial[FO_GROUP], 1);
}

// A pass sends one changed group, and the rest wait for later passes. The edits are made in
// roughly the reverse of the expected order, so the block order and not the order of editing
// decides what goes first.
TEST_F(SenderTest, LowerChannelFirstThenOutputsThenMeeting) {
    MeetingBlock.SetByte(mb::kCurrentMode, 3);
    DspDeviceImage.Output(0).SetDelay(9);               // group 1
    DspDeviceImage.Input(5).SetGain(7);                 // group 1
    DspDeviceImage.Input(2).Band(2).SetGainCode(0x30);  // bytes 56..63: group 7
    const std::pair<int, int> expected[] = {{2, 7}, {5, 1}, {8, 1}, {22, 0}};
    for (const auto& [block, group] : expected) {
        auto s = next();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->block, block);
        EXPECT_EQ(s->group, group);
    }
    // Four changes took four passes; a fifth frame would mean that one of them was not copied to
    // the mirror.
    EXPECT_FALSE(next());
}

// A change of one byte and the frame it must cause. Mode records are 14 bytes long from offset 8,
// so record 4 starts at 8 + 4 * 14 = 64 and goes out as group 5, one more than its number. The
// lock bytes from 114 to 141 travel together, so two different offsets give the same frame.
struct MeetingCase {
    const char* name;
    int offset;  // the byte changed in the block
    int block, group;
    int payloadFirst, payloadLength;  // the bytes the frame carries
};

// One change each; the groups of the meeting block and what they carry.
const MeetingCase kMeetingCases[] = {
    {"MIC1 level", 78, 20, 0, 78, 10},
    {"attendance", 1, 22, 0, 0, 8},
    {"mode record 0, open mics", 10, 22, 1, 8, 14},
    {"mode record 4, time limit", 8 + 56 + 12, 22, 5, 64, 14},
    {"microphone-ID password", 101, 23, 0, 98, 8},
    {"lock item 13", 127, 26, 0, 114, 28},
    {"lock password", 141, 26, 0, 114, 28},
    {"screen output", 111, 24, 0, 106, 8},
};

TEST_F(SenderTest, MeetingGroups) {
    for (const MeetingCase& c : kMeetingCases) {
        SCOPED_TRACE(c.name);
        // Adding 1 makes the byte differ from the mirror whatever its default is; 255 would wrap
        // to 0 and still differ.
        MeetingBlock.SetByte(c.offset, static_cast<BYTE>(MeetingBlock.GetByte(c.offset) + 1));
        auto s = next();
        ASSERT_TRUE(s);
        EXPECT_EQ(s->block, c.block);
        EXPECT_EQ(s->group, c.group);
        // The mirror holds the new byte by now, so it serves as the expected payload.
        EXPECT_EQ(s->payload, Bytes(MeetingBlockMirror.data() + c.payloadFirst,
                                    MeetingBlockMirror.data() + c.payloadFirst + c.payloadLength));
        // The next case relies on this: a difference left over here would be sent in place of its
        // own change.
        EXPECT_EQ(MeetingBlock, MeetingBlockMirror);
        EXPECT_FALSE(next());
    }
}

TEST_F(SenderTest, ModeRecordNumberBytesAreNotCompared) {
    // Bytes 0 and 1 of a mode record may differ from the mirror without causing a frame.
    MeetingBlock.Mode(2).SetByte(0, 9);
    MeetingBlock.Mode(2).SetByte(1, 9);
    EXPECT_FALSE(next());
    // A compared byte triggers the frame for record 2, which is group 3.
    MeetingBlock.Mode(2).SetByte(ModeRecord::kDelegateDucking, 3);
    auto s = next();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->group, 3);
    // Sent whole from the mirror: bytes 0 and 1 as the device knows them.
    EXPECT_EQ(s->payload[0], 2);
    // The 9 in the working block does not reach the device, because the payload is taken from the
    // mirror.
    EXPECT_EQ(s->payload[1], 0);
    EXPECT_EQ(s->payload[5], 3);
}

TEST_F(SenderTest, PlayerControlsCarryTheirChangeMask) {
    // Muting would replace the level with 0 in the frame, so it is switched off to see the 12.
    PlaybackMuteFlag = 0;
    MeetingBlock.SetWord(mb::kPlaybackLevel, 12);
    ASSERT_TRUE(next());  // the level alone: mask 0
    EXPECT_EQ(SendRecordNet[FO_PAYLOAD + 8], 0);

    // Two controls change before one pass, so a single frame has to report both.
    MeetingBlock.SetByte(mb::kPlayerSource, 2);
    MeetingBlock.SetByte(mb::kPlaying, 1);
    auto s = next();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->block, 21);
    EXPECT_EQ(s->payload.size(), 10u);
    // The level did not change this time but is still carried, since the group goes out whole.
    EXPECT_EQ(s->payload[0], 12);
    EXPECT_EQ(s->payload[3], 2);
    EXPECT_EQ(s->payload[7], 1);
    // The mask is a word with its low byte first. The two changes set one bit each, 1 | 4 = 5.
    EXPECT_EQ(s->payload[8] | (s->payload[9] << 8), 0x0005);
    // If the mask stayed set, a later frame would report these changes again.
    EXPECT_EQ(MeetingBlockMirror.GetWord(mb::kPlayerChangeMask), 0);  // spent with the frame
    EXPECT_FALSE(next());
}

TEST_F(SenderTest, MutedPlaybackGoesOutAsZero) {
    PlaybackMuteFlag = 1;
    MeetingBlock.SetWord(mb::kPlaybackLevel, 20);
    auto s = next();
    ASSERT_TRUE(s);
    // Muting affects just the frame. The working block keeps 20, so the level is still known when
    // muting ends.
    EXPECT_EQ(s->payload[0], 0);
    EXPECT_EQ(MeetingBlock.GetWord(mb::kPlaybackLevel), 20);
}

TEST_F(SenderTest, TrackStepIsSentOnce) {
    // The step is a one-time command, not a setting, so it must not remain in the block.
    MeetingBlock.SetByte(mb::kTrackStep, 2);
    auto s = next();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->block, 21);
    EXPECT_EQ(s->payload[6], 2);
    // Cleared on both sides: clearing one alone would leave a difference and cause another frame,
    // and with both at 0 the same step can be given again.
    EXPECT_EQ(MeetingBlock.GetByte(mb::kTrackStep), 0);
    EXPECT_EQ(MeetingBlockMirror.GetByte(mb::kTrackStep), 0);
    EXPECT_FALSE(next());
}

// While g_pDSPAudioData points to a model, the sender packs it into DspDeviceImage before
// comparing. An edit made in the model alone therefore reaches the device, and the packed value
// wins over what the image held.
TEST_F(SenderTest, ModelIsPackedBeforeComparing) {
    CDSPAudioData model;
    g_pDSPAudioData = &model;
    // The image and its mirror both start from the packed model; otherwise its initial values
    // would go out as changes.
    model.PackImage(DspDeviceImage);
    DspDeviceImageMirror = DspDeviceImage;
    MeetingBlockMirror = MeetingBlock;
    EXPECT_FALSE(next());
    {
        // The model is edited under the link lock, which the closing brace releases before the
        // next pass runs.
        LinkLockGuard lock;
        model.GetOut(3)->GetEQ().GetAt(1)->SetGainCode(0x41);
        DspDeviceImage.Output(3).Band(1).SetGainCode(0);  // only the model holds the edit
    }
    auto s = next();
    ASSERT_TRUE(s);
    // Output 3 is block 8 + 3 = 11.
    EXPECT_EQ(s->block, 11);
    EXPECT_EQ(s->group, 5);  // band 1 of an output: bytes 40..47
    // The gain code is byte 2 of the band. Without packing, the 0 written to the image would show
    // here.
    EXPECT_EQ(s->payload[2], 0x41);
    // The model is a local variable, so the global pointer must not outlive it.
    g_pDSPAudioData = nullptr;
}

TEST(FrameBuilders, ReadAndWriteFrames) {
    // This test has no fixture, so it resets the shared engine state itself before choosing a
    // link.
    linktest::resetEngineState();
    ConferenceLinkType = LINK_TCP;
    // Read of live block 24 (class 2; group repeats the class): XOR by hand = CD.
    const Bytes read24 = {0x6A, 0x6A, 0x6A, 0x6B, 0xB2, 0x04, 0x00, 0x00, 0x00, 0x00,
                          0x00, 0x00, 0x02, 0x18, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00,
                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xCD, 0xCC};
    EXPECT_EQ(sent(BuildDspBlockFrame(CMD_READ, 2, 24, 0)->record), read24);
    // Read of the program information: XOR by hand = D9.
    const Bytes readInfo = {0x6A, 0x6A, 0x6A, 0x6B, 0xB2, 0x04, 0x00, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x04, 0x08, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD9, 0xCC};
    EXPECT_EQ(sent(BuildDspCommandFrame(CMD_READ, 8, 0, 0, 0)->record), readInfo);
    // Name of program 3 "ABC": XOR by hand = 92.
    SetProgramName(3, "ABC");
    const Bytes name3 = {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x04, 0x00, 0x00, 0x00, 0x00, 0x03,
                         0x00, 0x04, 0x07, 0x00, 0x00, 0x0C, 0x00, 0x41, 0x42, 0x43, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x92, 0xCC};
    EXPECT_EQ(sent(BuildDspCommandFrame(CMD_WRITE, 7, 0, 3, 0)->record), name3);

    // The value argument becomes the first payload byte of a read, and the other seven fill up the
    // 8 bytes.
    auto value = BuildDspCommandFrame(CMD_READ, 0, 0x5A, 0, 0);
    EXPECT_EQ(value->record[FO_PAYLOAD], 0x5A);
    EXPECT_EQ(value->record.payloadLength(), 8);

    SetProgramInfoByte(1, 7);
    // For this block a write takes its payload from the stored program information, while the
    // program number goes into the index field.
    auto info = BuildDspCommandFrame(CMD_WRITE, 8, 0, 4, 0);
    EXPECT_EQ(info->record[FO_PAYLOAD + 1], 7);
    EXPECT_EQ(info->record[FO_INDEX], 4);

    // The value 0x33 must not appear in the payload, as a write to block 6 carries eight zeros.
    auto del = BuildDspCommandFrame(CMD_WRITE, 6, 0x33, 2, 0);
    EXPECT_EQ(Bytes(del->record.bytes + FO_PAYLOAD, del->record.bytes + FO_PAYLOAD + 8),
              Bytes(8, 0));
}

TEST(FrameBuilders, WholeBlocks) {
    linktest::resetEngineState();
    ConferenceLinkType = LINK_USB;
    // Giving byte i the value i makes a shifted or shortened copy visible.
    for (int i = 0; i < 120; ++i) DspDeviceImage.Output(1).data()[i] = static_cast<BYTE>(i);
    auto out = BuildDspBlockFrame(CMD_WRITE, 2, 9, 0);
    // An output record is 120 bytes long, which with the 20 bytes around it makes 140, the largest
    // frame built.
    ASSERT_EQ(out->record.frameLength(), 140);
    const Bytes whole = sent(out->record);
    EXPECT_EQ(whole, frameBytes(0xB1, 1, 0, 2, 9,
                                Bytes(DspDeviceImage.Output(1).data(),
                                      DspDeviceImage.Output(1).data() + 120),
                                0, 2));

    // Programs count from 1 and slots from 0, so slot 29 is read below as program 30.
    ProgramStore.slots[29].inputs[4].SetGain(0x1234);
    auto stored = BuildDspBlockFrame(CMD_WRITE, 3, 4, 30);
    // An input record has 112 bytes, 8 fewer than an output record.
    EXPECT_EQ(stored->record.payloadLength(), 112);
    // The gain is a word at byte 8 with the low byte first, so 0x1234 puts 0x34 here.
    EXPECT_EQ(stored->record[FO_PAYLOAD + 8], 0x34);
    EXPECT_EQ(stored->record[FO_GROUP], 3);
    // A program that does not exist indexes nothing: a record of zeros.
    auto none = BuildDspBlockFrame(CMD_WRITE, 3, 4, 31);
    EXPECT_EQ(Bytes(none->record.bytes + FO_PAYLOAD, none->record.bytes + FO_PAYLOAD + 112),
              Bytes(112, 0));
}

class SnapshotTest : public linktest::EngineTest {};

TEST_F(SnapshotTest, SnapshotBothWays) {
    DspDeviceImage.Input(1).SetLinkGroup(4);
    MeetingBlock.SetByte(mb::kCurrentMode, 2);
    // With 0 the working copies are written to the mirrors; with 1, below, the mirrors are copied
    // back over the working copies.
    SnapshotAll(0);
    EXPECT_EQ(DspDeviceImageMirror, DspDeviceImage);
    EXPECT_EQ(MeetingBlockMirror, MeetingBlock);

    // These edits exist in the working copies alone, so restoring has to undo them.
    DspDeviceImage.Input(1).SetLinkGroup(6);
    MeetingBlock.SetByte(mb::kCurrentMode, 4);
    // The mirror gets a playback level other than zero while the mute flag is set; restoring that
    // level also clears the flag.
    MeetingBlockMirror.SetWord(mb::kPlaybackLevel, 3);
    PlaybackMuteFlag = 1;
    SnapshotAll(1);
    EXPECT_EQ(DspDeviceImage.Input(1).GetLinkGroup(), 4);
    // InputLinkGroups repeats the link groups outside the records and has to follow the restored
    // record.
    EXPECT_EQ(InputLinkGroups[1], 4);
    EXPECT_EQ(MeetingBlock.GetByte(mb::kCurrentMode), 2);
    EXPECT_EQ(PlaybackMuteFlag, 0);

    DspDeviceImage.Output(2).SetMute(1);
    MeetingBlock.SetByte(mb::kCurrentMode, 1);
    SnapshotChannels(0);
    EXPECT_EQ(DspDeviceImageMirror.Output(2).GetMute(), 1);
    // The working block already says 1. The mirror keeps the 2 of the earlier snapshot, so the
    // mode change is still waiting to be sent.
    EXPECT_EQ(MeetingBlockMirror.GetByte(mb::kCurrentMode), 2);  // channels only
}

// A copy takes over the settings of the source, including its link group, but the target keeps its
// own name in bytes 0 to 5 and its own mute state.
TEST_F(SnapshotTest, CopyInputKeepsNameAndMute) {
    InputChannelRecord& from = DspDeviceImage.Input(2);
    InputChannelRecord& to = DspDeviceImage.Input(5);
    std::memcpy(from.data(), "SRC   ", 6);
    std::memcpy(to.data(), "DEST  ", 6);
    from.SetLinkGroup(2);
    to.SetLinkGroup(5);
    from.SetMute(0);
    to.SetMute(1);
    from.SetDelay(300);
    CopyInputChannel(2, 5);
    EXPECT_EQ(std::memcmp(to.data(), "DEST  ", 6), 0);
    EXPECT_EQ(to.GetMute(), 1);
    EXPECT_EQ(to.GetLinkGroup(), 2);
    EXPECT_EQ(to.GetDelay(), 300);
    EXPECT_EQ(DspDeviceImageMirror.Input(5), to);  // nothing left for the change-sender
    CopyInputChannel(2, 8);                        // no such channel: nothing happens
}

// The gain has to agree in three places, the model, the image and the mirror, after a copy. A lock
// on either channel keeps 200 in all three, and without a lock the 100 of the source arrives in
// all three.
TEST_F(SnapshotTest, CopyInputKeepsTheGainOfALockedInput) {
    CDSPAudioData model;
    g_pDSPAudioData = &model;
    model.GetIn(0)->SetGain(100);
    model.GetIn(1)->SetGain(200);
    // Locked target, then locked source: the gain stays in the model and in the record that
    // goes out whole (and in the mirror, which says it went out).
    for (int locked : {1, 0}) {
        MeetingBlock.SetByte(mb::kLockItems + locked, 1);
        CopyInputChannel(0, 1);
        EXPECT_EQ(model.GetIn(1)->GetGain(), 200) << locked;
        EXPECT_EQ(DspDeviceImage.Input(1).GetGain(), 200) << locked;
        EXPECT_EQ(DspDeviceImageMirror.Input(1).GetGain(), 200) << locked;
        // The lock is removed so that the next round tests the other channel alone.
        MeetingBlock.SetByte(mb::kLockItems + locked, 0);
    }
    CopyInputChannel(0, 1);
    EXPECT_EQ(model.GetIn(1)->GetGain(), 100);
    EXPECT_EQ(DspDeviceImage.Input(1).GetGain(), 100);
    EXPECT_EQ(DspDeviceImageMirror.Input(1).GetGain(), 100);
    g_pDSPAudioData = nullptr;
}

TEST_F(SnapshotTest, CopyOutputKeepsRouting) {
    OutputChannelRecord& from = DspDeviceImage.Output(0);
    OutputChannelRecord& to = DspDeviceImage.Output(3);
    for (int i = 0; i < 120; ++i) {
        // The source value 0xA0 is 160, above the highest index of 119, so the value of a byte
        // tells which record it came from.
        from.data()[i] = 0xA0;
        to.data()[i] = static_cast<BYTE>(i);
    }
    CopyOutputChannel(0, 3);
    for (int i = 0; i < 120; ++i) {
        // Bytes 0 to 6, byte 10 and the 16 bytes from 16 to 31 stay with the target; the other
        // bytes come from the source.
        const bool kept = i <= 6 || i == 10 || (i >= 16 && i <= 31);
        EXPECT_EQ(to.data()[i], kept ? i : 0xA0) << "byte " << i;
    }
    EXPECT_EQ(DspDeviceImageMirror.Output(3), to);
}

TEST_F(SnapshotTest, InputLockBytes) {
    MeetingBlock.SetByte(mb::kLockItems + 7, 1);
    MeetingBlock.SetByte(mb::kLockItems + 8, 1);  // item 8 is MIC1, not an input
    EXPECT_EQ(IsInputLocked(7), 1);
    EXPECT_EQ(IsInputLocked(0), 0);
    // The lock byte of item 8 is set, yet the answer is 0, because the index is checked against
    // the eight inputs before it counts. A negative index gives 0 in the same way.
    EXPECT_EQ(IsInputLocked(8), 0);
    EXPECT_EQ(IsInputLocked(-1), 0);
}

TEST_F(SnapshotTest, Defaults) {
    // Old values are stored first, so the checks below show that the reset removes them and not
    // that they were empty anyway.
    SetProgramName(4, "Old");
    SetProgramName(0, "Cur");
    SetProgramInfoByte(0, 9);
    ResetDspDefaults();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(DspDeviceImage.Input(i).GetLinkGroup(), i);
        EXPECT_EQ(DspDeviceImage.Output(i).GetLinkGroup(), i);
        EXPECT_EQ(InputLinkGroups[i], i);
        EXPECT_EQ(OutputLinkGroups[i], i);
        // Eight bytes of each channel default to 1, at offset 96 for inputs and at 88 for outputs.
        for (int b = 96; b <= 103; ++b) EXPECT_EQ(DspDeviceImage.Input(i).data()[b], 1);
        for (int b = 88; b <= 95; ++b) EXPECT_EQ(DspDeviceImage.Output(i).data()[b], 1);
    }
    // The names run from 0 to 30, where 0 is stored beside the 30 numbered programs and is cleared
    // like them.
    for (int p = 0; p <= 30; ++p) {
        BYTE name[12];
        ASSERT_TRUE(LoadProgramNameBytes(p, name, 12));
        EXPECT_EQ(Bytes(name, name + 12), Bytes(12, 0)) << "program " << p;
    }
    EXPECT_EQ(GetProgramInfoByte(0), 0);
}

struct BoxCase {
    const char* name;
    int language;
    // A plain function pointer is enough because the lambdas in the table capture nothing; they
    // work on the global flags.
    void (*show)();
    const char* text;  // null: no box
};

// Link kinds 2 and 5 share the serial text, and a kind outside 1 to 5 shows no box. When signing
// in and voting both run, the voting text wins and one box appears.
const BoxCase kBoxCases[] = {
    {"open first", 0, [] { ShowOpenLinkFirst(); }, "请打开连接"},
    {"open first, English", 1, [] { ShowOpenLinkFirst(); }, "Please open the Link"},
    {"USB", 0, [] { ShowOpenFailed(1); }, "不能打开USB"},
    {"USB, English", 1, [] { ShowOpenFailed(1); }, "Unable to Open USB"},
    {"serial", 0, [] { ShowOpenFailed(2); }, "不能打开串口"},
    {"second serial, English", 1, [] { ShowOpenFailed(5); }, "Unable to Open COM-Port"},
    {"WiFi", 0, [] { ShowOpenFailed(3); }, "不能打开WIFI网络"},
    {"TCP", 0, [] { ShowOpenFailed(4); }, "不能打开网络"},
    {"TCP, English", 1, [] { ShowOpenFailed(4); }, "Unable to Open NetWork"},
    {"no link", 0, [] { ShowOpenFailed(0); }, nullptr},
    {"unknown link", 0, [] { ShowOpenFailed(6); }, nullptr},
    {"idle", 0, [] { ShowBusyMessage(); }, nullptr},
    {"signing in", 0,
     [] {
         SignInRunning = 1;
         ShowBusyMessage();
     },
     "签到中，稍后！"},
    {"voting", 0,
     [] {
         VoteRunning = 1;
         ShowBusyMessage();
     },
     "表决中，稍后！"},
    {"both", 0,
     [] {
         SignInRunning = 1;
         VoteRunning = 1;
         ShowBusyMessage();
     },
     "表决中，稍后！"},
};

TEST(LinkMessageBoxes, Texts) {
    MessageBoxLog::Take();
    for (const BoxCase& c : kBoxCases) {
        SCOPED_TRACE(c.name);
        // The lambdas set these flags and leave them set, so without a reset here "signing in"
        // would still be running in the cases after it.
        SignInRunning = 0;
        VoteRunning = 0;
        MessageLanguageFlag = c.language;
        c.show();
        const auto boxes = MessageBoxLog::Take();
        if (!c.text) {
            EXPECT_TRUE(boxes.empty());
            continue;
        }
        // Stops the test here if the box is missing, since boxes[0] is read next.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, c.text);
        EXPECT_TRUE(boxes[0].caption.IsEmpty());
        EXPECT_EQ(boxes[0].type, MB_OK);
    }
    // The flags and the language are globals, so they are put back for the tests that run later.
    SignInRunning = 0;
    VoteRunning = 0;
    MessageLanguageFlag = 0;
}

// The port must be a whole number from 1 to 65535 with nothing after it. Other texts, an empty one
// and an unset variable give 8899: "65535" is accepted, while "65536" and "12ab" are not.
TEST(ConferenceEndpoint, PortFromEnvironment) {
    const std::pair<const char*, int> cases[] = {
        {nullptr, 8899}, {"", 8899},     {"9000", 9000}, {"0", 8899},
        {"65536", 8899}, {"12ab", 8899}, {"-5", 8899},   {"65535", 65535},
    };
    for (const auto& [text, port] : cases) {
        SCOPED_TRACE(text ? text : "(unset)");
        // Null stands for an unset variable, which is a different case from one set to an empty
        // text.
        if (text)
            setenv("ZQ4760_CONFERENCE_PORT", text, 1);
        else
            unsetenv("ZQ4760_CONFERENCE_PORT");
        EXPECT_EQ(ConferencePortFromEnvironment(), port);
    }
    // The environment belongs to the whole process, so the last value is removed before other
    // tests run.
    unsetenv("ZQ4760_CONFERENCE_PORT");
}

}  // namespace
