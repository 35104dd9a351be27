// The camera window's command producer: microphone table defaults, the microphone route,
// clearing requests and the DSP part of the frame chooser.
#include <gtest/gtest.h>

#include "model/AudioData.h"
#include "model/DSPAudioData.h"
#include "model/MeetingBlock.h"
#include "model/MicTables.h"

namespace {

// Each test starts with nothing pending: the device image and its mirror are packed from the same
// fresh model and the meeting data is back at its defaults, so a frame can come only from what the
// test itself changes.
class AudioDataProducerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Image and mirror are cleared before packing, so bytes that packing might leave alone
        // cannot differ between them and pass for a change.
        DspDeviceImage.Clear();
        DspDeviceImageMirror.Clear();
        m_model.PackImage(DspDeviceImage);
        m_model.PackImage(DspDeviceImageMirror);
        MeetingBlock = MeetingBlockImage();  // bytes the defaults do not write, too
        SetMeetingDefaults();
        // The producer only points at the model. m_model is declared first, so it is destroyed
        // after the producer that refers to it.
        m_producer.m_pDSPAudioData = &m_model;
    }

    CDSPAudioData m_model;
    CAudioData m_producer;
};

TEST_F(AudioDataProducerTest, InitMicConfigTableLaysDownTheDefaults) {
    // Two records are spoiled first and checked again below, so the test shows that old values are
    // overwritten and not just that the table started out right.
    MicConfigTable[13].cameraA_presetid = 44;
    MicConfigTable[95].mic_config_status = 1;
    m_producer.InitMicConfigTable();
    struct Row {
        int index;
        int micId;
    };
    // Ids run in groups of twelve: index / 12 + 1 is the hundreds, index % 12 + 1 the rest. Index
    // 13 gives 2 and 2, so 202; index 95 gives 8 and 12, so 812. Rows 11 and 12 straddle the first
    // group change.
    for (Row r : {Row{0, 101}, Row{11, 112}, Row{12, 201}, Row{13, 202}, Row{95, 812}}) {
        SCOPED_TRACE(r.index);
        const MicConfigRecord& rec = MicConfigTable[r.index];
        EXPECT_EQ(rec.mic_id, r.micId);
        EXPECT_EQ(rec.cameraA_id, 1);
        EXPECT_EQ(rec.cameraA_protocol, 0);
        EXPECT_EQ(rec.cameraA_presetid, 1);
        EXPECT_EQ(rec.cameraA_config_status, 0);
        EXPECT_EQ(rec.cameraB_id, 1);
        EXPECT_EQ(rec.cameraB_protocol, 0);
        EXPECT_EQ(rec.cameraB_presetid, 1);
        EXPECT_EQ(rec.cameraB_config_status, 0);
        EXPECT_EQ(rec.VideoMatrixSW_A, 0);
        EXPECT_EQ(rec.VideoMatrixSW_B, 0);
        EXPECT_EQ(rec.mic_config_status, 0);
    }
}

TEST_F(AudioDataProducerTest, GetMicGivesTheRecordOfAnIndex) {
    for (int i : {0, 47, 95}) {
        ASSERT_NE(m_producer.GetMic(i), nullptr);
        EXPECT_EQ(m_producer.GetMic(i)->GetIndex(), i);
    }
    EXPECT_NE(m_producer.GetMic(0), m_producer.GetMic(1));
    EXPECT_EQ(m_producer.GetMic(96), nullptr);
    EXPECT_EQ(m_producer.GetMic(-1), nullptr);
}

TEST_F(AudioDataProducerTest, ClearRequestsKeepsPresetsAndMicRequests) {
    // Walking the enum up to Count brings a newly added request into the test by itself; it is
    // then expected to be cleared unless it joins the preset list below.
    for (int i = 0; i < static_cast<int>(CameraRequest::Count); ++i)
        m_producer.SetRequest(static_cast<CameraRequest>(i), 1);
    m_producer.GetMic(30)->SetSendRequested(1);
    m_model.SetAllDirty(1);

    m_producer.ClearRequests(0);

    for (int i = 0; i < static_cast<int>(CameraRequest::Count); ++i) {
        const auto r = static_cast<CameraRequest>(i);
        const bool preset = r == CameraRequest::PresetSetA || r == CameraRequest::PresetRecallA ||
                            r == CameraRequest::PresetSetB || r == CameraRequest::PresetRecallB;
        EXPECT_EQ(m_producer.GetRequest(r), preset ? 1 : 0) << "request " << i;
    }
    EXPECT_EQ(m_producer.GetMic(30)->IsSendRequested(), 1);
    EXPECT_EQ(m_model.GetIn(3)->GetChanged(CDSPAudioInData::kGainParam), 0);
    EXPECT_EQ(m_model.GetOut(3)->GetChanged(CDSPAudioOutData::kCompOnParam), 0);
    EXPECT_EQ(m_model.GetOut(3)->GetFilter(8)->GetChanged(), 0);
}

TEST_F(AudioDataProducerTest, ClearRequestsWithoutAModelOnlyClearsFlags) {
    CAudioData producer;
    producer.SetRequest(CameraRequest::ZoomWideB, 1);
    producer.ClearRequests(0);
    EXPECT_EQ(producer.GetRequest(CameraRequest::ZoomWideB), 0);
}

TEST_F(AudioDataProducerTest, NothingPendingGivesNoFrameAndLeavesTheMirrors) {
    const DspImage mirror = DspDeviceImageMirror;
    const MeetingBlockImage meetingMirror = MeetingBlockMirror;
    EXPECT_EQ(m_producer.NextSendData(), nullptr);
    EXPECT_TRUE(DspDeviceImageMirror == mirror);
    EXPECT_TRUE(MeetingBlockMirror == meetingMirror);
}

TEST_F(AudioDataProducerTest, ChannelChangesGoBeforeMeetingChanges) {
    // Raised in the reverse of the serving order, so the result cannot come from the order of the
    // calls.
    MeetingBlock.SetByte(mb::kAuxOn, 1);
    m_model.GetOut(1)->SetMute(0);
    m_model.GetIn(6)->SetPolarity(1);

    auto first = m_producer.NextSendData();
    auto second = m_producer.NextSendData();
    auto third = m_producer.NextSendData();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(third, nullptr);
    // Byte 13 tells the frames apart: inputs use their own index, outputs count on from 8, so
    // output 1 gives 8 + 1 = 9.
    EXPECT_EQ(first->GetData()[13], 6);   // input 6
    EXPECT_EQ(second->GetData()[13], 9);  // output 1
    EXPECT_EQ(third->GetData()[13], 20);  // meeting levels and switches
    EXPECT_EQ(third->GetFlag(), 1);
    EXPECT_EQ(third->GetType(), 0);
    EXPECT_EQ(m_producer.NextSendData(), nullptr);
}

TEST_F(AudioDataProducerTest, WithoutAModelNothingIsSent) {
    CAudioData producer;
    // The change goes to the fixture's model, which this local producer does not know. The images
    // then differ, so the null below comes from the missing model and not from a lack of changes.
    m_model.GetIn(0)->SetGain(5);
    EXPECT_EQ(producer.NextSendData(), nullptr);
    EXPECT_FALSE(DspDeviceImage == DspDeviceImageMirror);
}

}  // namespace
