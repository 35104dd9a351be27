// The model's change frames: the first DSP group or meeting-block group that differs from its
// mirror, copied into the mirror and returned as a write frame. Expected frames are worked out
// by hand from the frame layout: 6A 6A 6A 6B, command, link, 0 0 0, device, index (2),
// class, block, sub, group, L (2), payload, XOR of bytes 3..17+L, CC.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "frame/LinkGlobals.h"
#include "model/DSPAudioData.h"
#include "model/MeetingBlock.h"

namespace {

std::vector<BYTE> bytesOf(const CSendData& d) {
    return std::vector<BYTE>(d.GetData(), d.GetData() + d.GetLength());
}

std::pair<int, int> blockAndGroup(const CSendData& d) {
    return {d.GetData()[13], d.GetData()[15]};
}

class DspChangeFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        DspDeviceImage.Clear();
        DspDeviceImageMirror.Clear();
        m_model.PackImage(DspDeviceImage);
        m_model.PackImage(DspDeviceImageMirror);
        MeetingBlock = MeetingBlockImage();  // bytes the defaults do not write, too
        SetMeetingDefaults();
    }

    CDSPAudioData m_model;
};

TEST_F(DspChangeFrameTest, NothingDiffersGivesNoFrame) {
    EXPECT_EQ(m_model.BuildChannelFrame(), nullptr);
    EXPECT_EQ(m_model.BuildSystemFrame(), nullptr);
}

TEST_F(DspChangeFrameTest, InputDelayGoesOutAsBlock3Group1) {
    m_model.GetIn(3)->SetDelay(20);
    auto frame = m_model.BuildChannelFrame();
    ASSERT_NE(frame, nullptr);
    const std::vector<BYTE> want = {
        0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x03, 0x00,
        0x01, 0x08, 0x00,
        // record bytes 8..15: gain 0, mute 1, polarity 0, delay 20, delay off, reserved
        0x00, 0x00, 0x01, 0x00, 0x14, 0x00, 0x00, 0x00, 0xC4, 0xCC};
    EXPECT_EQ(bytesOf(*frame), want);
    EXPECT_EQ(frame->GetLength(), 28);
    EXPECT_EQ(frame->GetFlag(), 1);
    EXPECT_EQ(frame->GetType(), 0);
    EXPECT_EQ(frame->GetPending(), 1);
    EXPECT_TRUE(DspDeviceImage == DspDeviceImageMirror);
    EXPECT_EQ(m_model.BuildChannelFrame(), nullptr);
}

TEST_F(DspChangeFrameTest, GroupsGoOutInChannelAndGroupOrder) {
    m_model.GetOut(0)->SetCrosspointGain(0, 9);  // output 0 byte 24: block 8, group 3
    m_model.GetOut(0)->SetRouteOn(7, 1);         // output 0 byte 23: block 8, group 2
    m_model.GetIn(5)->SetAgcOn(1);               // input 5 byte 36: block 5, group 4
    m_model.GetIn(2)->SetGain(1);                // input 2 byte 8: block 2, group 1
    m_model.GetOut(7)->SetCompOn(1);             // output 7 byte 114: block 15, group 14

    const std::vector<std::pair<int, int>> want = {{2, 1}, {5, 4}, {8, 2}, {8, 3}, {15, 14}};
    std::vector<std::pair<int, int>> got;
    while (auto frame = m_model.BuildChannelFrame()) got.push_back(blockAndGroup(*frame));
    EXPECT_EQ(got, want);
}

TEST_F(DspChangeFrameTest, TheModelIsPackedBeforeComparing) {
    // A filter edit reaches the image only through the pack that the builder does itself.
    CFilter* band = m_model.GetIn(6)->GetFilter(1);  // band 1: record bytes 48..55, group 6
    band->SetGainCode(260);
    band->ApplyGainCode();
    auto frame = m_model.BuildChannelFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(blockAndGroup(*frame), std::make_pair(6, 6));
    EXPECT_EQ(frame->GetData()[18 + 2], 0x04);  // gain code 260 = 0x0104, little-endian
    EXPECT_EQ(frame->GetData()[18 + 3], 0x01);
}

TEST_F(DspChangeFrameTest, BytesTheEditorWritesDirectlyAreSentToo) {
    DspDeviceImage.Output(4).SetBandOn(2, 1);  // byte 90: group 11
    auto frame = m_model.BuildChannelFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(blockAndGroup(*frame), std::make_pair(12, 11));
    EXPECT_EQ(DspDeviceImageMirror.Output(4).GetBandOn(2), 1);
}

TEST_F(DspChangeFrameTest, MeetingLevelGoesOutAsBlock20) {
    MeetingBlock.SetWord(mb::kMic1Level, 0x0123);
    auto frame = m_model.BuildSystemFrame();
    ASSERT_NE(frame, nullptr);
    const std::vector<BYTE> want = {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0x00, 0x00, 0x00, 0x01,
                                    0x00, 0x00, 0x01, 0x14, 0x00, 0x00, 0x0A, 0x00, 0x23, 0x01,
                                    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // bytes 78..87
                                    0xE7, 0xCC};
    EXPECT_EQ(bytesOf(*frame), want);
    EXPECT_EQ(frame->GetLength(), 30);
    EXPECT_EQ(frame->GetFlag(), 1);
    EXPECT_EQ(frame->GetType(), 0);
    EXPECT_TRUE(MeetingBlock == MeetingBlockMirror);
    EXPECT_EQ(m_model.BuildSystemFrame(), nullptr);
}

TEST_F(DspChangeFrameTest, AttendanceAloneGoesOutAsBlock22Group0) {
    MeetingBlock.SetByte(mb::kAttendance, 12);
    auto frame = m_model.BuildSystemFrame();
    ASSERT_NE(frame, nullptr);
    const std::vector<BYTE> want = {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0x00, 0x00, 0x00,
                                    0x01, 0x00, 0x00, 0x01, 0x16, 0x00, 0x00, 0x08, 0x00,
                                    0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // bytes 0..7
                                    0xC9, 0xCC};
    EXPECT_EQ(bytesOf(*frame), want);
    EXPECT_TRUE(MeetingBlock == MeetingBlockMirror);
    EXPECT_EQ(m_model.BuildSystemFrame(), nullptr);
}

TEST_F(DspChangeFrameTest, TrackStepIsSentOnceThenReadsZero) {
    MeetingBlock.SetByte(mb::kTrackStep, 2);
    auto frame = m_model.BuildSystemFrame();
    ASSERT_NE(frame, nullptr);
    const std::vector<BYTE> want = {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0x00, 0x00, 0x00, 0x01,
                                    0x00, 0x00, 0x01, 0x15, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00,
                                    0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,  // bytes 88..97
                                    0xC6, 0xCC};
    EXPECT_EQ(bytesOf(*frame), want);
    EXPECT_EQ(MeetingBlock.GetByte(mb::kTrackStep), 0);
    EXPECT_EQ(MeetingBlockMirror.GetByte(mb::kTrackStep), 0);
    EXPECT_EQ(m_model.BuildSystemFrame(), nullptr);
}

TEST_F(DspChangeFrameTest, MeetingGroupsGoOutInTheCameraSendersOrder) {
    MeetingBlock.SetByte(mb::kPlayerSource, 1);                     // 21
    MeetingBlock.SetByte(mb::kMicIdMode, 1);                        // 23
    MeetingBlock.Mode(2).SetByte(ModeRecord::kDelegateDucking, 3);  // 22 / 3
    MeetingBlock.Mode(4).SetWord(ModeRecord::kDelegateTime, 60);    // 22 / 5
    MeetingBlock.SetByte(mb::kCurrentMode, 4);                      // 22 / 0
    MeetingBlock.SetByte(mb::kAuxOn, 1);                            // 20

    const std::vector<std::pair<int, int>> want = {{20, 0}, {22, 0}, {22, 3},
                                                   {22, 5}, {23, 0}, {21, 0}};
    std::vector<std::pair<int, int>> got;
    std::vector<int> lengths;
    while (auto frame = m_model.BuildSystemFrame()) {
        got.push_back(blockAndGroup(*frame));
        lengths.push_back(frame->GetLength() - 20);
    }
    EXPECT_EQ(got, want);
    EXPECT_EQ(lengths, (std::vector<int>{10, 8, 14, 14, 8, 10}));
}

TEST_F(DspChangeFrameTest, AModeRecordIsSentWholeFromTheMirror) {
    MeetingBlock.Mode(1).SetByte(ModeRecord::kTimeLimitMode, 1);
    auto frame = m_model.BuildSystemFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(blockAndGroup(*frame), std::make_pair(22, 2));
    // Mode record 1 of the defaults: number 1, reserved, 1 microphone, ducking 9/9/9, times 0,
    // then the new time-limit mode and the reserved byte.
    const std::vector<BYTE> payload(frame->GetData() + 18, frame->GetData() + 32);
    EXPECT_EQ(payload, (std::vector<BYTE>{1, 0, 1, 9, 9, 9, 0, 0, 0, 0, 0, 0, 1, 0}));
}

TEST_F(DspChangeFrameTest, BytesTheCameraSenderDoesNotCompareStayPending) {
    MeetingBlock.Mode(0).SetByte(ModeRecord::kModeNumber, 7);  // never compared
    MeetingBlock.SetByte(mb::kLockItems + 13, 1);              // block 26: conference only
    MeetingBlock.SetByte(mb::kSignInRunning, 1);               // block 24: conference only
    MeetingBlock.SetByte(5, 9);                                // head byte: only 0 and 1 count
    EXPECT_EQ(m_model.BuildSystemFrame(), nullptr);
    EXPECT_EQ(MeetingBlockMirror.GetByte(mb::kLockItems + 13), 0);
    EXPECT_EQ(MeetingBlockMirror.GetByte(mb::kSignInRunning), 0);
}

TEST_F(DspChangeFrameTest, TwoLinksDrainingTogetherSendEachGroupOnce) {
    for (int c = 0; c < 8; ++c) {
        m_model.GetIn(c)->SetGain(10 + c);
        m_model.GetOut(c)->SetGain(20 + c);
        m_model.GetOut(c)->SetCompOn(1);
    }
    std::vector<std::pair<int, int>> first, second;
    auto drain = [this](std::vector<std::pair<int, int>>& out) {
        while (auto frame = m_model.BuildChannelFrame()) out.push_back(blockAndGroup(*frame));
    };
    std::thread a(drain, std::ref(first));
    std::thread b(drain, std::ref(second));
    a.join();
    b.join();

    std::vector<std::pair<int, int>> all = first;
    all.insert(all.end(), second.begin(), second.end());
    std::set<std::pair<int, int>> unique(all.begin(), all.end());
    EXPECT_EQ(all.size(), 24u);
    EXPECT_EQ(unique.size(), 24u);
    EXPECT_TRUE(DspDeviceImage == DspDeviceImageMirror);
}

TEST_F(DspChangeFrameTest, ALinkThreadNeverSeesAHalfWrittenField) {
    // The setter writes both bytes of the gain under the lock; a reader holding the lock sees
    // either the old or the new value, so high and low byte always agree here.
    std::thread editor([this] {
        for (int k = 0; k < 20000; ++k) m_model.GetIn(0)->SetGain((k & 0xFF) * 0x0101);
    });
    int torn = 0;
    for (int k = 0; k < 20000; ++k) {
        LinkLockGuard lock;
        const BYTE* gain = DspDeviceImage.Input(0).data() + 8;
        if (gain[0] != gain[1]) ++torn;
    }
    editor.join();
    EXPECT_EQ(torn, 0);
}

}  // namespace
