/*
 * Checks the 142-byte meeting settings, which are held twice: as the working copy MeetingBlock and
 * as MeetingBlockMirror. An operator edit changes only the working copy, and its difference from
 * the mirror marks it as pending. TakeMeetingChanges reports such differences for one range of
 * bytes and copies them to the mirror, so a change is found once. Values from the device go into
 * both copies and never become pending. Two senders walk their own group tables over these same
 * globals, so the fixture resets them before each test.
 */
#include "model/MeetingBlock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/sys/MessageBox.h"

namespace {

class MeetingBlockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both copies and the flag are blanked before the defaults go in, so what a test finds was
        // written by SetMeetingDefaults. Taking the message log empties it, which the password
        // test needs to count its one message.
        MeetingBlock = MeetingBlockImage();
        MeetingBlockMirror = MeetingBlockImage();
        PlaybackMuteFlag = 0;
        SetMeetingDefaults();
        MessageBoxLog::Take();
    }
};

struct ByteCase {
    int offset;
    BYTE value;
};

// Every non-zero byte of a fresh block, worked out from the layout: mode record r at 8 + 14r
// (number, -, delegates, ducking x3, times, time-limit mode at +12), passwords at 99 and 136.
const ByteCase kDefaultBytes[] = {
    // mode 0: number 0, 1 delegate, 9/9/9 dB, time-limit mode 2
    {10, 1},
    {11, 9},
    {12, 9},
    {13, 9},
    {20, 2},
    // mode 1..4: number r, 1 delegate, 9/9/9 dB, time-limit mode 0
    {22, 1},
    {24, 1},
    {25, 9},
    {26, 9},
    {27, 9},
    {36, 2},
    {38, 1},
    {39, 9},
    {40, 9},
    {41, 9},
    {50, 3},
    {52, 1},
    {53, 9},
    {54, 9},
    {55, 9},
    {64, 4},
    {66, 1},
    {67, 9},
    {68, 9},
    {69, 9},
    // microphone-ID password "480913"
    {99, '4'},
    {100, '8'},
    {101, '0'},
    {102, '9'},
    {103, '1'},
    {104, '3'},
    // lock password "480913"
    {136, '4'},
    {137, '8'},
    {138, '0'},
    {139, '9'},
    {140, '1'},
    {141, '3'},
};

TEST_F(MeetingBlockTest, DefaultsLayDownEveryByteAndLeaveNothingPending) {
    // The array starts at zero, so a byte missing from the table is expected to be 0 and not
    // merely skipped.
    BYTE expected[142] = {};
    for (const ByteCase& c : kDefaultBytes) expected[c.offset] = c.value;
    for (int i = 0; i < 142; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(MeetingBlock.data()[i], expected[i]);
    }
    EXPECT_EQ(PlaybackMuteFlag.load(), 1);
    EXPECT_TRUE(MeetingBlock == MeetingBlockMirror);
    EXPECT_EQ(GetMeetingText(mb::kMicIdPassword, 6), "480913");
    EXPECT_EQ(GetMeetingText(mb::kLockPassword, 6), "480913");
}

struct GroupCase {
    const char* name;
    int offset;                            // the one byte the page changes
    int conferenceBlock, conferenceGroup;  // -1: that sender finds nothing
    int cameraBlock, cameraGroup;
};

// From the group table: conference 20, 22/0 (0..7), 22/1..5 (record bytes 2..13), 23, 21
// (88..95), 26, 24; camera 20, 22/0 (0, 1), 22/1..5, 23, 21 (88..97).
const GroupCase kGroupCases[] = {
    {"MIC2 level high byte", 81, 20, 0, 20, 0},
    {"attendance", 1, 22, 0, 22, 0},
    {"settings view open", 2, 22, 0, -1, -1},
    {"mode 3 delegate ducking", 55, 22, 4, 22, 4},
    {"mode 4 time-limit mode", 76, 22, 5, 22, 5},
    {"mode 2 number byte", 36, -1, -1, -1, -1},
    {"mode 2 reserved byte 1", 37, -1, -1, -1, -1},
    {"microphone-ID password", 100, 23, 0, 23, 0},
    {"track step", 94, 21, 0, 21, 0},
    {"player change mask", 96, -1, -1, 21, 0},
    {"lock item 13", 127, 26, 0, -1, -1},
    {"lock password", 141, 26, 0, -1, -1},
    {"vote on screen", 109, 24, 0, -1, -1},
};

// Walks the groups in table order and stops at the first one with a change, leaving later groups
// pending. The find is consumed, since taking the changes also updates the mirror.
void firstChangedGroup(const MeetingGroup* groups, int count, int& block, int& group) {
    block = group = -1;
    for (int i = 0; i < count; ++i) {
        if (TakeMeetingChanges(groups[i])) {
            block = groups[i].block;
            group = groups[i].group;
            return;
        }
    }
}

TEST_F(MeetingBlockTest, EachSenderFindsTheGroupThatComparesTheChangedByte) {
    for (const GroupCase& c : kGroupCases) {
        SCOPED_TRACE(c.name);
        int block, group;

        SetMeetingDefaults();
        // An exclusive or with a non-zero value changes the byte whatever it held: the password
        // character '8' (0x38) becomes 0x62.
        SetMeetingByte(c.offset, static_cast<BYTE>(GetMeetingByte(c.offset) ^ 0x5A));
        firstChangedGroup(ConferenceMeetingGroups, kConferenceMeetingGroupCount, block, group);
        EXPECT_EQ(block, c.conferenceBlock);
        EXPECT_EQ(group, c.conferenceGroup);
        if (block >= 0) {
            EXPECT_EQ(MeetingBlockMirror.GetByte(c.offset), MeetingBlock.GetByte(c.offset));
        }

        // The conference pass may have moved the edit into the mirror, so the camera pass needs
        // fresh defaults and an edit of its own.
        SetMeetingDefaults();
        SetMeetingByte(c.offset, static_cast<BYTE>(GetMeetingByte(c.offset) ^ 0x5A));
        firstChangedGroup(CameraMeetingGroups, kCameraMeetingGroupCount, block, group);
        EXPECT_EQ(block, c.cameraBlock);
        EXPECT_EQ(group, c.cameraGroup);
        // A second pass finds nothing more.
        firstChangedGroup(CameraMeetingGroups, kCameraMeetingGroupCount, block, group);
        EXPECT_EQ(block, -1);
    }
}

TEST_F(MeetingBlockTest, ChangeMaskNamesEachDifferingByte) {
    // Bytes 91 and 95 are 0 by default, so both values differ from the mirror. Bit n of the mask
    // stands for byte 88 + n.
    SetMeetingByte(mb::kPlayerSource, 2);
    SetMeetingByte(mb::kPlaying, 1);
    // Group 21 of the conference sender compares 88..95: bytes 91 and 95 are bits 3 and 7.
    EXPECT_EQ(TakeMeetingChanges(ConferenceMeetingGroups[8]), 0x88u);
    EXPECT_TRUE(MeetingBlock == MeetingBlockMirror);
}

TEST_F(MeetingBlockTest, OperatorEditsPendDeviceValuesDoNot) {
    SetMeetingByte(mb::kCurrentMode, 3);
    // A word is stored low byte first, so 0x0115 puts 0x15 at byte 88 and 0x01 at 89, in both
    // copies.
    SetMeetingWordFromDevice(mb::kPlaybackLevel, 0x0115);
    SetMeetingByteFromDevice(mb::kSignInRunning, 1);

    EXPECT_EQ(MeetingBlock.GetByte(0), 3);
    EXPECT_EQ(MeetingBlockMirror.GetByte(0), 0);
    EXPECT_EQ(MeetingBlockMirror.GetByte(88), 0x15);
    EXPECT_EQ(MeetingBlockMirror.GetByte(89), 0x01);
    EXPECT_EQ(MeetingBlock.GetWord(88), 0x0115);
    EXPECT_EQ(MeetingBlockMirror.GetByte(106), 1);

    SyncMeetingMirror(0);  // the mirror back over the block drops the edit
    EXPECT_EQ(GetMeetingByte(0), 0);
    // With argument 1 the copy runs the other way, from block to mirror, so the edit stays and is
    // no longer pending.
    SetMeetingByte(mb::kCurrentMode, 4);
    SyncMeetingMirror(1);
    EXPECT_EQ(MeetingBlockMirror.GetByte(0), 4);
}

TEST_F(MeetingBlockTest, NothingIsReadOrWrittenOutsideTheBlock) {
    const MeetingBlockImage before = MeetingBlock;
    const MeetingBlockImage mirrorBefore = MeetingBlockMirror;
    SetMeetingByte(-1, 7);
    SetMeetingByte(142, 7);
    // Byte 141 is the last one. A word there would need byte 142 too, so it is refused as a whole
    // and not half written.
    SetMeetingWord(141, 0x0707);
    SetMeetingByteFromDevice(500, 7);
    EXPECT_EQ(GetMeetingByte(142), 0);
    EXPECT_EQ(GetMeetingWord(141), 0);
    // The field length counts, not the text: 139 + 6 passes the end although "123" would fit.
    EXPECT_FALSE(SetMeetingText(139, 6, "123"));
    EXPECT_EQ(TakeMeetingChanges(130, 13), 0u);
    BYTE out[16];
    EXPECT_FALSE(ReadMeetingBlock(136, 7, out));
    // Has to be checked before the mirror write below, which does change the mirror.
    EXPECT_TRUE(MeetingBlock == before);
    EXPECT_TRUE(MeetingBlockMirror == mirrorBefore);

    // A reply longer than the rest of the block fills the mirror to its end and stops.
    std::vector<BYTE> reply(40, 0xAB);
    // Unlike the calls above, this one shortens its range: 142 - 114 = 28 of the 40 bytes are
    // written, and that count is returned.
    EXPECT_EQ(WriteMeetingMirror(114, reply.data(), static_cast<int>(reply.size())), 28);
    EXPECT_EQ(MeetingBlockMirror.GetByte(141), 0xAB);
    EXPECT_EQ(MeetingBlockMirror.GetByte(113), mirrorBefore.GetByte(113));
}

TEST_F(MeetingBlockTest, PasswordTooLongIsRefusedAndShortOneIsBlankPadded) {
    EXPECT_FALSE(SetMeetingText(mb::kLockPassword, 6, "1234567"));
    EXPECT_EQ(MessageBoxLog::Take().size(), 1u);
    EXPECT_EQ(GetMeetingText(mb::kLockPassword, 6), "480913");

    EXPECT_TRUE(SetMeetingText(mb::kMicIdPassword, 6, "abc"));
    // The blanks replace the old '9', '1' and '3', so no rest of the former password stays behind
    // a shorter one.
    const BYTE want[] = {'a', 'b', 'c', ' ', ' ', ' '};
    EXPECT_EQ(std::memcmp(MeetingBlock.data() + 99, want, 6), 0);
    EXPECT_EQ(MeetingBlockMirror.GetByte(99), '4');  // pending for the sender
}

}  // namespace
