// The camera window's producer: every camera frame of both cameras against bytes worked out
// by hand from the published Pelco-D, Pelco-P and VISCA formats, the microphone frames, and
// the order in which NextSendData serves what is pending.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/LinkGlobals.h"
#include "frame/SendData.h"
#include "model/AudioData.h"
#include "model/CameraSelection.h"
#include "model/DSPAudioData.h"
#include "model/MeetingBlock.h"
#include "model/MicTables.h"

namespace {

using Bytes = std::vector<BYTE>;

// Copies the bytes, so the result outlives the frame. A null frame gives an empty vector, which
// the tests read as "nothing served".
Bytes BytesOf(const CSendData* d) {
    if (!d) return {};
    return Bytes(d->GetData(), d->GetData() + d->GetLength());
}

// Comparing text instead of vectors makes a failed check print both frames readably: {0xFF, 0x01}
// becomes "FF 01 ".
std::string Hex(const Bytes& b) {
    std::string s;
    // Exactly enough for two digits, the blank and the terminating zero.
    char buf[4];
    for (BYTE v : b) {
        std::snprintf(buf, sizeof buf, "%02X ", v);
        s += buf;
    }
    return s;
}

// The producer reads process-wide tables and selections as well as its own members, so SetUp puts
// those globals back before each test. Without that, a protocol, link type or program name set by
// one test would change the frames of the next.
class ProducerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetCurrentMicSelection();
        SetMicConfigDefaults();
        ResetMicPayloadTable();
        CameraProgramNames = {};
        CameraLinkType = 0;
        DspDeviceImage.Clear();
        DspDeviceImageMirror.Clear();
        // Image and mirror get the same contents, so no DSP frame turns up after the camera frames
        // and the "nothing more" checks hold.
        m_model.PackImage(DspDeviceImage);
        m_model.PackImage(DspDeviceImageMirror);
        SetMeetingDefaults();
        p.m_pDSPAudioData = &m_model;
    }
    // The frame table test also calls this between its cases, so it has to stay harmless when run
    // more than once.
    void TearDown() override {
        ResetCurrentMicSelection();
        CameraLinkType = 0;
    }

    // Protocol 0 is Pelco-P, 1 is Pelco-D and 2 is VISCA. The protocols go into the global
    // selection, the addresses into the producer. Call it before raising a preset set, because
    // that request keeps the camera that is selected when it is raised.
    void Cameras(int protocolA, BYTE addressA, int protocolB, BYTE addressB) {
        CurrentMicSelection.cameraA_protocol = protocolA;
        CurrentMicSelection.cameraB_protocol = protocolB;
        p.SetCameraAAddress(addressA);
        p.SetCameraBAddress(addressB);
    }

    // Serves one frame and notes its type in last, or -1 when there is none. The bytes are copied
    // because the frame is released when this returns.
    Bytes Next() {
        auto f = p.NextSendData();
        last = f ? f->GetType() : -1;
        return BytesOf(f.get());
    }

    CDSPAudioData m_model;
    CAudioData p;
    int last = -1;  // type of the last frame served
};

// One press (and, where the pad does it, the release) and the frame(s) it must produce.
struct FrameCase {
    const char* name;
    // Protocol codes as in Cameras(): 0 Pelco-P, 1 Pelco-D, 2 VISCA.
    int protocolA;
    BYTE addressA;
    int protocolB;
    BYTE addressB;
    // Run on a new producer once protocols and addresses are set; it may raise several requests
    // before the first frame is fetched.
    std::function<void(CAudioData&)> raise;
    // In serving order and complete: the test fails if another frame follows the last one listed.
    std::vector<Bytes> frames;
    // Holds for all frames of the case. It follows the frame and not the selected protocol: the
    // VISCA extra and reset are ST_VISCA on a Pelco camera too.
    int type;
};

// clang-format off
const FrameCase kFrameCases[] = {
    // Pelco-D: FF, address, command 1, command 2, pan, tilt, sum of bytes 1..5.
    {"D up A1 speed 30", 1, 1, 1, 2, [](CAudioData& a) { a.RequestUpA(30, 30); },
     {{0xFF, 0x01, 0x00, 0x08, 0x1E, 0x1E, 0x45}}, ST_PELCOD},
    {"D down A1", 1, 1, 1, 2, [](CAudioData& a) { a.RequestDownA(30, 30); },
     {{0xFF, 0x01, 0x00, 0x10, 0x1E, 0x1E, 0x4D}}, ST_PELCOD},
    {"D left A1", 1, 1, 1, 2, [](CAudioData& a) { a.RequestLeftA(30, 30); },
     {{0xFF, 0x01, 0x00, 0x04, 0x1E, 0x1E, 0x41}}, ST_PELCOD},
    {"D right A1", 1, 1, 1, 2, [](CAudioData& a) { a.RequestRightA(30, 30); },
     {{0xFF, 0x01, 0x00, 0x02, 0x1E, 0x1E, 0x3F}}, ST_PELCOD},
    {"D up-left A1", 1, 1, 1, 2, [](CAudioData& a) { a.RequestUpLeftA(30, 30); },
     {{0xFF, 0x01, 0x00, 0x0C, 0x1E, 0x1E, 0x49}}, ST_PELCOD},
    {"D up-right A1", 1, 1, 1, 2, [](CAudioData& a) { a.RequestUpRightA(30, 30); },
     {{0xFF, 0x01, 0x00, 0x0A, 0x1E, 0x1E, 0x47}}, ST_PELCOD},
    {"D down-left A1", 1, 1, 1, 2, [](CAudioData& a) { a.RequestDownLeftA(30, 30); },
     {{0xFF, 0x01, 0x00, 0x14, 0x1E, 0x1E, 0x51}}, ST_PELCOD},
    {"D down-right A1", 1, 1, 1, 2, [](CAudioData& a) { a.RequestDownRightA(30, 30); },
     {{0xFF, 0x01, 0x00, 0x12, 0x1E, 0x1E, 0x4F}}, ST_PELCOD},
    {"D stop after a release A1", 1, 1, 1, 2, [](CAudioData& a) { a.RequestStopA(0, 0); },
     {{0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01}}, ST_PELCOD},
    {"D zoom tele A1", 1, 1, 1, 2, [](CAudioData& a) { a.SetZoomTeleA(1); },
     {{0xFF, 0x01, 0x00, 0x20, 0x00, 0x00, 0x21}}, ST_PELCOD},
    {"D zoom wide A1", 1, 1, 1, 2, [](CAudioData& a) { a.SetZoomWideA(1); },
     {{0xFF, 0x01, 0x00, 0x40, 0x00, 0x00, 0x41}}, ST_PELCOD},
    // Published Pelco-D: focus far is command 2 bit 7, focus near command 1 bit 0.
    {"D focus far A1", 1, 1, 1, 2, [](CAudioData& a) { a.SetFocusFarA(1); },
     {{0xFF, 0x01, 0x00, 0x80, 0x00, 0x00, 0x81}}, ST_PELCOD},
    {"D focus near A1", 1, 1, 1, 2, [](CAudioData& a) { a.SetFocusNearA(1); },
     {{0xFF, 0x01, 0x01, 0x00, 0x00, 0x00, 0x02}}, ST_PELCOD},
    {"D zoom press and release A1", 1, 1, 1, 2,
     [](CAudioData& a) { a.SetZoomTeleA(1); a.RequestStopA(0, 0); },
     {{0xFF, 0x01, 0x00, 0x20, 0x00, 0x00, 0x21}, {0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01}},
     ST_PELCOD},
    {"D preset set 5 A1", 1, 1, 1, 2, [](CAudioData& a) { a.RequestPresetSetA(5); },
     {{0xFF, 0x01, 0x00, 0x03, 0x00, 0x05, 0x09}}, ST_PELCOD},
    {"D go to preset 5 B2", 0, 1, 1, 2, [](CAudioData& a) { a.RequestPresetRecallB(5); },
     {{0xFF, 0x02, 0x00, 0x07, 0x00, 0x05, 0x0E}}, ST_PELCOD},
    {"D go to preset 255 A1", 1, 1, 1, 2, [](CAudioData& a) { a.RequestPresetRecallA(255); },
     {{0xFF, 0x01, 0x00, 0x07, 0x00, 0xFF, 0x07}}, ST_PELCOD},
    {"D checksum wraps A255 speed 63", 1, 255, 1, 2, [](CAudioData& a) { a.RequestUpA(63, 63); },
     {{0xFF, 0xFF, 0x00, 0x08, 0x3F, 0x3F, 0x85}}, ST_PELCOD},
    {"D up B2", 0, 1, 1, 2, [](CAudioData& a) { a.RequestUpB(30, 30); },
     {{0xFF, 0x02, 0x00, 0x08, 0x1E, 0x1E, 0x46}}, ST_PELCOD},
    {"D focus far B2", 0, 1, 1, 2, [](CAudioData& a) { a.SetFocusFarB(1); },
     {{0xFF, 0x02, 0x00, 0x80, 0x00, 0x00, 0x82}}, ST_PELCOD},

    // Pelco-P: A0, camera address - 1, data 1..4, AF, XOR of bytes 0..6.
    {"P up A1 speed 30", 0, 1, 0, 3, [](CAudioData& a) { a.RequestUpA(30, 30); },
     {{0xA0, 0x00, 0x00, 0x08, 0x1E, 0x1E, 0xAF, 0x07}}, ST_PELCOP},
    {"P down A1", 0, 1, 0, 3, [](CAudioData& a) { a.RequestDownA(30, 30); },
     {{0xA0, 0x00, 0x00, 0x10, 0x1E, 0x1E, 0xAF, 0x1F}}, ST_PELCOP},
    {"P left A1", 0, 1, 0, 3, [](CAudioData& a) { a.RequestLeftA(30, 30); },
     {{0xA0, 0x00, 0x00, 0x04, 0x1E, 0x1E, 0xAF, 0x0B}}, ST_PELCOP},
    {"P right A1", 0, 1, 0, 3, [](CAudioData& a) { a.RequestRightA(30, 30); },
     {{0xA0, 0x00, 0x00, 0x02, 0x1E, 0x1E, 0xAF, 0x0D}}, ST_PELCOP},
    {"P up-left A1", 0, 1, 0, 3, [](CAudioData& a) { a.RequestUpLeftA(30, 30); },
     {{0xA0, 0x00, 0x00, 0x0C, 0x1E, 0x1E, 0xAF, 0x03}}, ST_PELCOP},
    {"P up-right A1", 0, 1, 0, 3, [](CAudioData& a) { a.RequestUpRightA(30, 30); },
     {{0xA0, 0x00, 0x00, 0x0A, 0x1E, 0x1E, 0xAF, 0x05}}, ST_PELCOP},
    {"P down-left A1", 0, 1, 0, 3, [](CAudioData& a) { a.RequestDownLeftA(30, 30); },
     {{0xA0, 0x00, 0x00, 0x14, 0x1E, 0x1E, 0xAF, 0x1B}}, ST_PELCOP},
    {"P down-right A1", 0, 1, 0, 3, [](CAudioData& a) { a.RequestDownRightA(30, 30); },
     {{0xA0, 0x00, 0x00, 0x12, 0x1E, 0x1E, 0xAF, 0x1D}}, ST_PELCOP},
    {"P stop after a release A1", 0, 1, 0, 3, [](CAudioData& a) { a.RequestStopA(0, 0); },
     {{0xA0, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAF, 0x0F}}, ST_PELCOP},
    {"P zoom tele A1", 0, 1, 0, 3, [](CAudioData& a) { a.SetZoomTeleA(1); },
     {{0xA0, 0x00, 0x00, 0x20, 0x00, 0x00, 0xAF, 0x2F}}, ST_PELCOP},
    {"P zoom wide A1", 0, 1, 0, 3, [](CAudioData& a) { a.SetZoomWideA(1); },
     {{0xA0, 0x00, 0x00, 0x40, 0x00, 0x00, 0xAF, 0x4F}}, ST_PELCOP},
    {"P focus far A1", 0, 1, 0, 3, [](CAudioData& a) { a.SetFocusFarA(1); },
     {{0xA0, 0x00, 0x01, 0x00, 0x00, 0x00, 0xAF, 0x0E}}, ST_PELCOP},
    {"P focus near A1", 0, 1, 0, 3, [](CAudioData& a) { a.SetFocusNearA(1); },
     {{0xA0, 0x00, 0x02, 0x00, 0x00, 0x00, 0xAF, 0x0D}}, ST_PELCOP},
    {"P preset set 5 A1", 0, 1, 0, 3, [](CAudioData& a) { a.RequestPresetSetA(5); },
     {{0xA0, 0x00, 0x00, 0x03, 0x00, 0x05, 0xAF, 0x09}}, ST_PELCOP},
    {"P go to preset 5 A1", 0, 1, 0, 3, [](CAudioData& a) { a.RequestPresetRecallA(5); },
     {{0xA0, 0x00, 0x00, 0x07, 0x00, 0x05, 0xAF, 0x0D}}, ST_PELCOP},
    {"P up B3", 0, 1, 0, 3, [](CAudioData& a) { a.RequestUpB(30, 30); },
     {{0xA0, 0x02, 0x00, 0x08, 0x1E, 0x1E, 0xAF, 0x05}}, ST_PELCOP},
    {"P camera address 0 wraps to FF", 0, 0, 0, 3, [](CAudioData& a) { a.RequestStopA(0, 0); },
     {{0xA0, 0xFF, 0x00, 0x00, 0x00, 0x00, 0xAF, 0xF0}}, ST_PELCOP},

    // VISCA: 8x, command, FF; pan speed 01..18, tilt 01..14.
    {"V up A1 speed 10", 2, 1, 2, 2, [](CAudioData& a) { a.RequestUpA(10, 10); },
     {{0x81, 0x01, 0x06, 0x01, 0x0A, 0x0A, 0x03, 0x01, 0xFF}}, ST_VISCA},
    {"V up A1 speed 63 clamped", 2, 1, 2, 2, [](CAudioData& a) { a.RequestUpA(63, 63); },
     {{0x81, 0x01, 0x06, 0x01, 0x18, 0x14, 0x03, 0x01, 0xFF}}, ST_VISCA},
    {"V up A1 speed 30 clamped", 2, 1, 2, 2, [](CAudioData& a) { a.RequestUpA(30, 30); },
     {{0x81, 0x01, 0x06, 0x01, 0x18, 0x14, 0x03, 0x01, 0xFF}}, ST_VISCA},
    {"V down A1", 2, 1, 2, 2, [](CAudioData& a) { a.RequestDownA(10, 10); },
     {{0x81, 0x01, 0x06, 0x01, 0x0A, 0x0A, 0x03, 0x02, 0xFF}}, ST_VISCA},
    {"V left A1", 2, 1, 2, 2, [](CAudioData& a) { a.RequestLeftA(10, 10); },
     {{0x81, 0x01, 0x06, 0x01, 0x0A, 0x0A, 0x01, 0x03, 0xFF}}, ST_VISCA},
    {"V right A1", 2, 1, 2, 2, [](CAudioData& a) { a.RequestRightA(10, 10); },
     {{0x81, 0x01, 0x06, 0x01, 0x0A, 0x0A, 0x02, 0x03, 0xFF}}, ST_VISCA},
    {"V up-left A1", 2, 1, 2, 2, [](CAudioData& a) { a.RequestUpLeftA(10, 10); },
     {{0x81, 0x01, 0x06, 0x01, 0x0A, 0x0A, 0x01, 0x01, 0xFF}}, ST_VISCA},
    {"V up-right A1", 2, 1, 2, 2, [](CAudioData& a) { a.RequestUpRightA(10, 10); },
     {{0x81, 0x01, 0x06, 0x01, 0x0A, 0x0A, 0x02, 0x01, 0xFF}}, ST_VISCA},
    {"V down-left A1", 2, 1, 2, 2, [](CAudioData& a) { a.RequestDownLeftA(10, 10); },
     {{0x81, 0x01, 0x06, 0x01, 0x0A, 0x0A, 0x01, 0x02, 0xFF}}, ST_VISCA},
    {"V down-right A1", 2, 1, 2, 2, [](CAudioData& a) { a.RequestDownRightA(10, 10); },
     {{0x81, 0x01, 0x06, 0x01, 0x0A, 0x0A, 0x02, 0x02, 0xFF}}, ST_VISCA},
    {"V stop after a release A1", 2, 1, 2, 2, [](CAudioData& a) { a.RequestStopA(0, 0); },
     {{0x81, 0x01, 0x06, 0x01, 0x01, 0x01, 0x03, 0x03, 0xFF}}, ST_VISCA},
    {"V zoom tele, released", 2, 1, 2, 2,
     [](CAudioData& a) { a.SetZoomTeleA(1); a.RequestStopA(0, 0); },
     {{0x81, 0x01, 0x04, 0x07, 0x02, 0xFF}, {0x81, 0x01, 0x04, 0x07, 0x00, 0xFF}}, ST_VISCA},
    {"V zoom wide, released", 2, 1, 2, 2,
     [](CAudioData& a) { a.SetZoomWideA(1); a.RequestStopA(0, 0); },
     {{0x81, 0x01, 0x04, 0x07, 0x03, 0xFF}, {0x81, 0x01, 0x04, 0x07, 0x00, 0xFF}}, ST_VISCA},
    {"V focus far, released", 2, 1, 2, 2,
     [](CAudioData& a) { a.SetFocusFarA(1); a.RequestStopA(0, 0); },
     {{0x81, 0x01, 0x04, 0x08, 0x02, 0xFF}, {0x81, 0x01, 0x04, 0x08, 0x00, 0xFF}}, ST_VISCA},
    {"V focus near, released", 2, 1, 2, 2,
     [](CAudioData& a) { a.SetFocusNearA(1); a.RequestStopA(0, 0); },
     {{0x81, 0x01, 0x04, 0x08, 0x03, 0xFF}, {0x81, 0x01, 0x04, 0x08, 0x00, 0xFF}}, ST_VISCA},
    {"V preset set 3 A1", 2, 1, 2, 2, [](CAudioData& a) { a.RequestPresetSetA(3); },
     {{0x81, 0x01, 0x04, 0x3F, 0x01, 0x03, 0xFF}}, ST_VISCA},
    {"V preset recall 3 B2", 2, 1, 2, 2, [](CAudioData& a) { a.RequestPresetRecallB(3); },
     {{0x82, 0x01, 0x04, 0x3F, 0x02, 0x03, 0xFF}}, ST_VISCA},
    {"V preset 127 is the last", 2, 1, 2, 2, [](CAudioData& a) { a.RequestPresetSetA(127); },
     {{0x81, 0x01, 0x04, 0x3F, 0x01, 0x7F, 0xFF}}, ST_VISCA},
    {"V up B7 speed 1", 2, 1, 2, 7, [](CAudioData& a) { a.RequestUpB(1, 1); },
     {{0x87, 0x01, 0x06, 0x01, 0x01, 0x01, 0x03, 0x01, 0xFF}}, ST_VISCA},
    {"V zoom tele B2", 2, 1, 2, 2, [](CAudioData& a) { a.SetZoomTeleB(1); },
     {{0x82, 0x01, 0x04, 0x07, 0x02, 0xFF}}, ST_VISCA},
    {"V extra and reset A1", 2, 1, 2, 2,
     [](CAudioData& a) { a.RequestViscaExtraA(0); a.SetPanTiltResetA(1); },
     {{0x81, 0x01, 0x06, 0x35, 0x00, 0x00, 0xFF}, {0x81, 0x01, 0x06, 0x05, 0xFF}}, ST_VISCA},
    {"V extra B3 whatever its protocol", 0, 1, 1, 3, [](CAudioData& a) { a.RequestViscaExtraB(0); },
     {{0x83, 0x01, 0x06, 0x35, 0x00, 0x00, 0xFF}}, ST_VISCA},
    {"V reset B3 whatever its protocol", 0, 1, 1, 3, [](CAudioData& a) { a.SetPanTiltResetB(1); },
     {{0x83, 0x01, 0x06, 0x05, 0xFF}}, ST_VISCA},
};
// clang-format on

TEST_F(ProducerTest, EveryCameraFrameHasItsPublishedBytes) {
    for (const FrameCase& c : kFrameCases) {
        SCOPED_TRACE(c.name);
        // Puts the global selection back, so nothing but the fields set below carries the case.
        ProducerTest::TearDown();
        // A new producer for each case keeps stored speeds, unserved requests and stops still owed
        // from reaching the next one.
        CAudioData fresh;
        fresh.m_pDSPAudioData = &m_model;
        CurrentMicSelection.cameraA_protocol = c.protocolA;
        CurrentMicSelection.cameraB_protocol = c.protocolB;
        fresh.SetCameraAAddress(c.addressA);
        fresh.SetCameraBAddress(c.addressB);
        c.raise(fresh);
        // One call serves one frame, so a press with its release takes two calls, the press first.
        for (const Bytes& want : c.frames) {
            auto got = fresh.NextSendData();
            // A null here ends the whole test and not just this case, which protects the
            // dereferences that follow.
            ASSERT_NE(got, nullptr);
            // Worked sums: Pelco-D up at speed 30 is 01 + 00 + 08 + 1E + 1E = 45. With address 255
            // and speed 63 it is FF + 00 + 08 + 3F + 3F = 185, of which the low byte 85 is sent.
            EXPECT_EQ(Hex(BytesOf(got.get())), Hex(want));
            EXPECT_EQ(got->GetType(), c.type);
            // Camera frames carry flag 0, unlike the meeting block frame, which carries 1.
            EXPECT_EQ(got->GetFlag(), 0);
            EXPECT_EQ(got->GetPending(), 1);
        }
        EXPECT_EQ(fresh.NextSendData(), nullptr) << "nothing more owed";
    }
}

TEST_F(ProducerTest, ChecksumsOfStagedFrames) {
    // The last byte is the place of the checksum and stays 0. Bytes 1 to 5 add up to 0x185, cut to
    // 0x85; the leading FF at byte 0 is not counted.
    const BYTE d[7] = {0xFF, 0xFF, 0x00, 0x08, 0x3F, 0x3F, 0x00};
    EXPECT_EQ(PelcoDChecksum(d), 0x85);
    // The two 1E bytes cancel in the XOR, leaving A0 ^ AF = 0F and 0F ^ 08 = 07. Unlike the
    // Pelco-D sum, this one includes the first byte.
    const BYTE pp[8] = {0xA0, 0x00, 0x00, 0x08, 0x1E, 0x1E, 0xAF, 0x00};
    EXPECT_EQ(PelcoPChecksum(pp), 0x07);
    // The XOR starts at the 6B in byte 3 and leaves out the closing CC. Had the three 6A bytes
    // been included, a single 6A would remain in the result.
    const BYTE f[20] = {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0, 0, 0, 0x01,
                        0,    0,    0x04, 0x0D, 0,    0,    0, 0, 0, 0xCC};
    EXPECT_EQ(DeviceFrameXor(f, 20), 0x6B ^ 0xB1 ^ 0x01 ^ 0x01 ^ 0x04 ^ 0x0D);
}

// A request that yields no frame still uses up one NextSendData call: that call returns null, the
// request is gone, and the next call serves what comes after it. A single null therefore does not
// prove that nothing is pending.
TEST_F(ProducerTest, FramesThatCannotBeBuiltDropTheirRequest) {
    struct Refused {
        const char* name;
        int protocolA;
        BYTE addressA;
        std::function<void(CAudioData&)> raise;
    };
    // Refused are protocols outside 0 to 2, VISCA addresses outside 1 to 7 and VISCA presets
    // outside 1 to 127. The last case selects Pelco-P, yet the VISCA address limit applies,
    // because the extra is a VISCA frame under any protocol.
    const Refused cases[] = {
        {"protocol 3", 3, 1, [](CAudioData& a) { a.RequestUpA(30, 30); }},
        {"protocol -1 preset", -1, 1, [](CAudioData& a) { a.RequestPresetSetA(4); }},
        {"VISCA address 8", 2, 8, [](CAudioData& a) { a.RequestUpA(30, 30); }},
        {"VISCA address 0", 2, 0, [](CAudioData& a) { a.SetZoomTeleA(1); }},
        {"VISCA preset 0", 2, 1, [](CAudioData& a) { a.RequestPresetRecallA(0); }},
        {"VISCA preset 128", 2, 1, [](CAudioData& a) { a.RequestPresetSetA(128); }},
        {"VISCA preset 255", 2, 1, [](CAudioData& a) { a.RequestPresetSetA(255); }},
        {"VISCA extra at address 9", 0, 9, [](CAudioData& a) { a.RequestViscaExtraA(0); }},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        // No model is attached, so only camera requests can produce a frame here.
        CAudioData fresh;
        CurrentMicSelection.cameraA_protocol = c.protocolA;
        fresh.SetCameraAAddress(c.addressA);
        c.raise(fresh);
        // A second, valid request shows that the refused one does not block the queue. Camera B's
        // address is never set here; the 81 expected below is its starting address 1.
        fresh.SetPanTiltResetB(1);  // served last of all camera requests
        EXPECT_EQ(fresh.NextSendData(), nullptr);
        auto next = fresh.NextSendData();
        // Were next null, BytesOf would give an empty list and the comparison would fail without a
        // crash.
        EXPECT_EQ(Hex(BytesOf(next.get())), Hex({0x81, 0x01, 0x06, 0x05, 0xFF}));
        EXPECT_EQ(fresh.NextSendData(), nullptr);
    }
    ResetCurrentMicSelection();
}

TEST_F(ProducerTest, MicrophoneDataFrame) {
    // Microphone 101: camera A address 1 on Pelco-D preset 1, camera B address 1 on Pelco-P
    // preset 1, no outputs, linked input 0, extra byte 1, over USB.
    MicConfigTable[0].cameraA_protocol = 1;
    // A change to the table reaches the producer's microphones only through this call; without it
    // the frame would not show protocol 1 for camera A.
    p.ReloadMicsFromTable();
    CameraLinkType = 1;
    p.GetMic(0)->SetSendRequested(1);
    // Bytes 18 and 19 hold the id, low byte first: 65 00 is 101. The byte before CC is the XOR
    // from byte 3 on: the header part gives D9, D9 ^ 65 = BC, and the remaining six 01 bytes
    // cancel in pairs.
    const Bytes want = {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00,
                        0x01, 0x0C, 0x00, 0x00, 0x0E, 0x00, 0x65, 0x00, 0x01, 0x01, 0x01, 0x01,
                        0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0xBC, 0xCC};
    EXPECT_EQ(Hex(Next()), Hex(want));
    EXPECT_EQ(last, ST_DIRECTSEND);
    // Serving the frame takes the request back, so the microphone is sent once for each request.
    EXPECT_EQ(p.GetMic(0)->IsSendRequested(), 0);
    EXPECT_EQ(p.MakeMicDataFrame(nullptr), nullptr);
}

TEST_F(ProducerTest, MicrophoneParameterFrames) {
    struct Case {
        // Value given to the global CameraLinkType, which the producer turns into byte 5 of the
        // frame.
        int linkType;
        int m;
        Bytes want;
    };
    // Index 0 (MIC 101) and 95 (MIC 812, low byte 0x2C) with the start-up table; a link type
    // outside 1..4 (none chosen yet, or 5) gives link byte 1; WiFi gives 3.
    const Case cases[] = {
        {1, 0, {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
                0x00, 0x04, 0x0C, 0xB1, 0x00, 0x0C, 0x00, 0x65, 0x01, 0x00, 0x01,
                0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x0A, 0xCC}},
        {1, 95, {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
                 0x00, 0x04, 0x0C, 0xB1, 0x5F, 0x0C, 0x00, 0x2C, 0x01, 0x00, 0x01,
                 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x1C, 0xCC}},
        {0, 0, {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
                0x00, 0x04, 0x0C, 0xB1, 0x00, 0x0C, 0x00, 0x65, 0x01, 0x00, 0x01,
                0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x0A, 0xCC}},
        {5, 0, {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
                0x00, 0x04, 0x0C, 0xB1, 0x00, 0x0C, 0x00, 0x65, 0x01, 0x00, 0x01,
                0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x0A, 0xCC}},
        {3, 0, {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x03, 0x00, 0x00, 0x00, 0x01, 0x00,
                0x00, 0x04, 0x0C, 0xB1, 0x00, 0x0C, 0x00, 0x65, 0x01, 0x00, 0x01,
                0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x08, 0xCC}},
    };
    for (const Case& c : cases) {
        // Packs both inputs into one number: 1095 in a failure means link type 1 and index 95.
        SCOPED_TRACE(c.linkType * 1000 + c.m);
        // The link type is read when a frame is built, so it must be set before the call. Going
        // from link byte 1 to 3 flips one bit, which turns the XOR from 0A into 08.
        CameraLinkType = c.linkType;
        auto f = p.MakeMicParamFrame(kMicParamValue, c.m);
        EXPECT_EQ(Hex(BytesOf(f.get())), Hex(c.want));
        EXPECT_EQ(f->GetType(), ST_DIRECTSEND);
    }
    // Indices run from 0 to 95; one step outside at either end gives no frame.
    EXPECT_EQ(p.MakeMicParamFrame(kMicParamValue, 96), nullptr);
    EXPECT_EQ(p.MakeMicParamFrame(kMicParamValue, -1), nullptr);
}

TEST_F(ProducerTest, ProgramTableRowFrame) {
    CameraLinkType = 1;
    // Before any save: twelve zero bytes.
    const Bytes empty = {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
                         0x00, 0x01, 0xD0, 0x04, 0x00, 0x0C, 0x00, 0x00, 0x00, 0x00, 0x00,
                         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0xCC};
    // With only zeros as data, the XOR is that of the header alone: 03.
    EXPECT_EQ(Hex(BytesOf(p.MakeTableFrame(7).get())), Hex(empty));
    // Row 30 "AB" and ten blanks: 0x03 ^ 'A' ^ 'B' = 0x00 (ten blanks cancel out).
    CameraProgramNames[30] = {'A', 'B', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    // The header equals that of the empty row; only the twelve characters and the XOR differ. 'A'
    // ^ 'B' is 41 ^ 42 = 03, which cancels the header's 03.
    const Bytes named = {0x6A, 0x6A, 0x6A, 0x6B, 0xB1, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00,
                         0x00, 0x01, 0xD0, 0x04, 0x00, 0x0C, 0x00, 0x41, 0x42, 0x20, 0x20,
                         0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x00, 0xCC};
    EXPECT_EQ(Hex(BytesOf(p.MakeTableFrame(30).get())), Hex(named));
    // Rows count from 1 to 30 and the row number is itself the index into CameraProgramNames, so 0
    // and 31 are both refused.
    EXPECT_EQ(p.MakeTableFrame(0), nullptr);
    EXPECT_EQ(p.MakeTableFrame(31), nullptr);
}

// Byte 3 of a Pelco-D frame (command 2) names its motion; byte 1 the camera.
struct Served {
    BYTE camera;
    BYTE command2;
};
// Goes by length alone, and some VISCA frames have seven bytes too, so use it only where both
// cameras speak Pelco-D. A frame of another length, or none, gives zeros.
Served Of(const Bytes& f) {
    return f.size() == 7 ? Served{f[1], f[3]} : Served{0, 0};
}

TEST_F(ProducerTest, CameraAPadGoesBeforeCameraB) {
    Cameras(1, 1, 1, 2);
    // Camera B is raised first, so the order below can only come from the fixed rank of the two
    // pads.
    p.RequestUpB(30, 30);
    p.RequestUpA(30, 30);
    EXPECT_EQ(Of(Next()).camera, 1);
    EXPECT_EQ(Of(Next()).camera, 2);
    EXPECT_TRUE(Next().empty());
}

TEST_F(ProducerTest, APadGroupIsServedInTheOrderItsRequestsWereRaised) {
    Cameras(1, 1, 1, 2);
    // Up-left pressed and released within one tick: the move first, the stop last, both at
    // the speed the release stored.
    p.RequestUpLeftA(30, 30);
    // The release stores speed 0 for the camera. The waiting up-left is built only when it is
    // served, so it goes out with 00 00 as its speeds and the sum 01 + 0C = 0D.
    p.RequestStopA(0, 0);
    Bytes first = Next();
    Bytes second = Next();
    EXPECT_EQ(Hex(first), Hex({0xFF, 0x01, 0x00, 0x0C, 0x00, 0x00, 0x0D}));
    EXPECT_EQ(Hex(second), Hex({0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01}));

    // Raising a pending request again moves it last.
    p.RequestDownA(30, 30);
    // Down, left, down leaves two requests, not three: left (04) now comes first and the repeated
    // down (10) last.
    p.RequestLeftA(30, 30);
    p.RequestDownA(30, 30);
    EXPECT_EQ(Of(Next()).command2, 0x04);
    EXPECT_EQ(Of(Next()).command2, 0x10);

    // A zoom click on camera B: zoom, then the stop, whatever the flags' declaration order.
    p.RequestStopB(0, 0);
    // A stop is already pending when the zoom is raised. The second stop moves that request behind
    // the zoom; in its old place the camera would get the stop first and then keep zooming.
    p.SetZoomWideB(1);
    p.RequestStopB(0, 0);
    EXPECT_EQ(Of(Next()).command2, 0x40);
    EXPECT_EQ(Of(Next()).command2, 0x00);
    EXPECT_TRUE(Next().empty());
}

TEST_F(ProducerTest, EachCameraUsesItsOwnProtocol) {
    Cameras(1, 1, 2, 2);
    p.RequestUpA(10, 10);
    // ActivePtzProtocol follows the camera of the latest request. It is already 2 when camera A's
    // frame is built below, and that frame is still Pelco-D, so frames go by the camera's own
    // protocol.
    EXPECT_EQ(ActivePtzProtocol, 1);
    p.RequestUpB(10, 10);
    EXPECT_EQ(ActivePtzProtocol, 2);
    EXPECT_EQ(Hex(Next()), Hex({0xFF, 0x01, 0x00, 0x08, 0x0A, 0x0A, 0x1D}));
    EXPECT_EQ(last, ST_PELCOD);
    EXPECT_EQ(Hex(Next()), Hex({0x82, 0x01, 0x06, 0x01, 0x0A, 0x0A, 0x03, 0x01, 0xFF}));
    EXPECT_EQ(last, ST_VISCA);
}

// A Pelco stop frame halts everything at once, whereas VISCA has separate stops for zoom, focus
// and pan-tilt. One pending stop request may therefore have to produce several frames.
TEST_F(ProducerTest, AViscaStopEndsEveryMotionItOwes) {
    Cameras(2, 1, 2, 2);
    // Zoom pressed, released, then the centre pressed, all before the tick.
    p.SetZoomTeleA(1);
    p.RequestStopA(0, 0);
    // The second stop adds a pan-tilt stop to the zoom stop already owed; it must not replace it,
    // or the zoom would run on.
    p.RequestStopA(30, 30);
    EXPECT_EQ(Hex(Next()), Hex({0x81, 0x01, 0x04, 0x07, 0x02, 0xFF}));
    EXPECT_EQ(Hex(Next()), Hex({0x81, 0x01, 0x04, 0x07, 0x00, 0xFF}));
    // Speed 30 is above both VISCA limits, so pan is held to 18 hex (24) and tilt to 14 hex (20).
    EXPECT_EQ(Hex(Next()), Hex({0x81, 0x01, 0x06, 0x01, 0x18, 0x14, 0x03, 0x03, 0xFF}));
    EXPECT_TRUE(Next().empty());
    // After the zoom's stop went out, a centre press stops pan and tilt only.
    p.SetFocusNearA(1);
    // The focus frame is fetched before the release, so this time the motion has already gone out
    // when its stop is raised. The stop is still a focus stop.
    EXPECT_EQ(Hex(Next()), Hex({0x81, 0x01, 0x04, 0x08, 0x03, 0xFF}));
    p.RequestStopA(0, 0);
    EXPECT_EQ(Hex(Next()), Hex({0x81, 0x01, 0x04, 0x08, 0x00, 0xFF}));
    // The focus stop has been served and nothing of it is owed any more, so this press yields the
    // pan-tilt stop alone.
    p.RequestStopA(30, 30);
    EXPECT_EQ(Hex(Next()), Hex({0x81, 0x01, 0x06, 0x01, 0x18, 0x14, 0x03, 0x03, 0xFF}));
}

TEST_F(ProducerTest, CentreClickOnAPelcoDCamera) {
    Cameras(1, 1, 0, 1);
    // Press: stop at the pad speed; click: the VISCA extra and the pan-tilt reset.
    p.SetPtzSpeed(63);
    p.RequestStopA(p.GetPtzSpeed(), p.GetPtzSpeed());
    // The reset is raised before the extra but served after it: these requests have a fixed order,
    // unlike those of a pad.
    p.SetPanTiltResetA(1);
    p.RequestViscaExtraA(0);
    // Sum: 01 + 3F + 3F = 7F. A stop carries the stored speeds, too.
    EXPECT_EQ(Hex(Next()), Hex({0xFF, 0x01, 0x00, 0x00, 0x3F, 0x3F, 0x7F}));
    // Camera A is on Pelco-D, yet the extra and the reset leave as VISCA frames, with 81 made from
    // the same address 1.
    EXPECT_EQ(Hex(Next()), Hex({0x81, 0x01, 0x06, 0x35, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(Hex(Next()), Hex({0x81, 0x01, 0x06, 0x05, 0xFF}));
    EXPECT_TRUE(Next().empty());
    // Serving the stop does not use up the stored speeds.
    EXPECT_EQ(p.GetPanSpeed(), 63);
    EXPECT_EQ(p.GetTiltSpeed(), 63);
}

// Requests are raised roughly backwards, from DSP changes to pads, so that the list at the end
// shows the producer's own ranking of the groups.
TEST_F(ProducerTest, ServingOrderAcrossGroups) {
    Cameras(1, 1, 1, 2);
    // Everything at once: pads, presets, a microphone, VISCA extras and DSP changes.
    m_model.GetIn(2)->SetGain(7);
    MeetingBlock.SetByte(mb::kAuxOn, 1);
    // Index 40 is raised before index 5, but both records still hold id 101, so this test cannot
    // tell them apart; MicrophonesGoInIndexOrder does that.
    p.GetMic(40)->SetSendRequested(1);
    p.GetMic(5)->SetSendRequested(1);
    p.SetPanTiltResetB(1);
    p.RequestViscaExtraA(0);
    p.RequestPresetRecallB(9);
    p.RequestPresetSetA(8);
    p.RequestPresetRecallA(7);  // the recall's number; the set keeps its own
    p.RequestUpB(1, 1);
    p.RequestDownA(1, 1);

    std::vector<std::string> order;
    // An empty frame ends the loop. That works because every request raised here can be built; a
    // refused one would also give an empty result and end it early.
    for (Bytes f = Next(); !f.empty(); f = Next()) {
        char tag[32];
        // The FF test is needed because the VISCA extra is seven bytes long as well. D tags show
        // camera, command 2 and byte 5, which is the tilt speed or the preset. F tags show bytes
        // 12 and 13, or byte 18, the low id byte, when byte 13 is 12. V tags show bytes 0 and 3.
        if (f.size() == 7 && f[0] == 0xFF)
            std::snprintf(tag, sizeof tag, "D%d:%02X:%d", f[1], f[3], f[5]);
        else if (f[0] == 0x6A)
            std::snprintf(tag, sizeof tag, "F%d/%d", f[12], f[13] == 12 ? f[18] : f[13]);
        else
            std::snprintf(tag, sizeof tag, "V%02X:%02X", f[0], f[3]);
        order.push_back(tag);
    }
    const std::vector<std::string> want = {
        "D1:10:1", "D2:08:1",             // pads: camera A, then camera B
        "D1:03:8", "D1:07:7", "D2:07:9",  // presets: set A, recall A, recall B
        "F1/101",  "F1/101",              // two microphones (ids not loaded yet)
        "V81:35",  "V82:05",              // extra A, reset B
        "F1/2",    "F1/20",               // DSP channel, then meeting block
    };
    EXPECT_EQ(order, want);
}

TEST_F(ProducerTest, MicrophonesGoInIndexOrder) {
    // Loads the real ids, without which both frames would carry 101. Index 40 is 3 * 12 + 4, which
    // makes it the fifth microphone of group 4: 405.
    p.ReloadMicsFromTable();
    p.GetMic(40)->SetSendRequested(1);
    p.GetMic(5)->SetSendRequested(1);
    // MIC 106 (0x6A), then MIC 405 (0x0195).
    Bytes first = Next();
    Bytes second = Next();
    // Stops the test before bytes 18 and 19 of a missing or shorter frame are read.
    ASSERT_EQ(first.size(), 34u);
    ASSERT_EQ(second.size(), 34u);
    EXPECT_EQ(first[18], 0x6A);
    EXPECT_EQ(first[19], 0x00);
    EXPECT_EQ(second[18], 0x95);
    EXPECT_EQ(second[19], 0x01);
}

TEST_F(ProducerTest, ClearRequestsKeepsAPendingRecall) {
    Cameras(1, 1, 1, 2);
    p.RequestPresetRecallB(4);
    p.RequestUpA(30, 30);
    p.SetZoomTeleB(1);
    // The movement and the zoom are dropped while the recall stays, together with its preset
    // number and camera: 02 + 07 + 04 = 0D.
    p.ClearRequests(0);
    EXPECT_EQ(Hex(Next()), Hex({0xFF, 0x02, 0x00, 0x07, 0x00, 0x04, 0x0D}));
    EXPECT_TRUE(Next().empty());
}

TEST_F(ProducerTest, APresetFieldStoresItsNumberWithoutSending) {
    Cameras(1, 1, 1, 2);
    p.RequestPresetSetA(12);
    // Takes back the request but not the number, so 12 can still be read and used for a later
    // request.
    p.SetPresetSetA(0);
    EXPECT_TRUE(Next().empty());
    EXPECT_EQ(p.GetCameraPreset(kCameraA), 12);
    p.RequestPresetSetA(p.GetCameraPreset(kCameraA));
    // The kept number 12 goes out as 0C, and 01 + 03 + 0C = 10.
    EXPECT_EQ(Hex(Next()), Hex({0xFF, 0x01, 0x00, 0x03, 0x00, 0x0C, 0x10}));
}

TEST_F(ProducerTest, APresetSetGoesToTheCameraItWasRaisedFor) {
    // Saved on a Pelco-D camera at 2 with preset 5; before a tick the window moves to another
    // MIC: VISCA at 3, preset 9 stored, and a recall of 7.
    Cameras(1, 2, 1, 2);
    // The request keeps address, protocol and preset as they are now. Were they looked up when
    // serving, preset 5 would be saved on the wrong camera after the selection moves.
    p.RequestPresetSetA(5);
    Cameras(2, 3, 1, 2);
    // Changes the stored number only; the save already pending keeps its 5.
    p.SetCameraPreset(kCameraA, 9);
    EXPECT_EQ(p.GetCameraPreset(kCameraA), 9);
    // The recall's 7 takes the place of the stored 9, but neither touches the waiting save.
    p.RequestPresetRecallA(7);
    // The save still goes to address 2 in Pelco-D, although camera A is now VISCA at 3. The recall
    // after it uses the new selection.
    EXPECT_EQ(Hex(Next()), Hex({0xFF, 0x02, 0x00, 0x03, 0x00, 0x05, 0x0A}));
    EXPECT_EQ(last, ST_PELCOD);
    EXPECT_EQ(Hex(Next()), Hex({0x83, 0x01, 0x04, 0x3F, 0x02, 0x07, 0xFF}));
    EXPECT_TRUE(Next().empty());

    // Saves for two MICs of camera B before a tick each go out, oldest first; the same save
    // twice is one frame. Pelco-P counts cameras from 0.
    Cameras(2, 1, 0, 4);
    p.RequestPresetSetB(6);
    p.RequestPresetSetB(6);
    // Only the address changes, which is enough to make the next save a second entry beside the
    // one for address 4.
    p.SetCameraBAddress(1);
    p.RequestPresetSetB(8);
    // Address 4 is sent as 03. In the XOR it cancels the command's 03, leaving A0 ^ AF ^ 06 = 09;
    // the next frame has address byte 00 and gives 0F ^ 03 ^ 08 = 04.
    EXPECT_EQ(Hex(Next()), Hex({0xA0, 0x03, 0x00, 0x03, 0x00, 0x06, 0xAF, 0x09}));
    EXPECT_EQ(Hex(Next()), Hex({0xA0, 0x00, 0x00, 0x03, 0x00, 0x08, 0xAF, 0x04}));
    EXPECT_TRUE(Next().empty());

    // Clearing the flag drops what is owed.
    p.RequestPresetSetB(6);
    p.SetPresetSetB(0);
    EXPECT_TRUE(Next().empty());
}

TEST_F(ProducerTest, ReloadAndResetFollowTheTables) {
    // Index 29 would be 306 by default, so reading 305 back proves that the reload copies the
    // table and does not work the id out again.
    MicConfigTable[29] = {305, 2, 1, 7, 1, 3, 2, 9, 0, 4, 6, 1};
    MicPayloadTable[29].linkedInput = 5;
    MicPayloadTable[29].payloadFlag = 0;
    MicPayloadTable[29].payloadWord = 77;
    // Puts the payload row back to 0, 1 and -1. The configuration row set above is left as it is,
    // since the reload below still finds 305 in it.
    p.ResetPresetTables();
    EXPECT_EQ(MicPayloadTable[29].linkedInput, 0);
    EXPECT_EQ(MicPayloadTable[29].payloadFlag, 1);
    EXPECT_EQ(MicPayloadTable[29].payloadWord, -1);
    // Must come after the table edits: the microphones take over table values at this call and do
    // not follow later changes by themselves.
    p.ReloadMicsFromTable();
    const CMICData* m = p.GetMic(29);
    EXPECT_EQ(m->GetMicId(), 305);
    EXPECT_EQ(m->GetCameraAProtocol(), 1);
    EXPECT_EQ(m->GetCameraBPreset(), 9);
    EXPECT_EQ(m->GetVideoOutput(2), 6);
    EXPECT_EQ(m->GetExtraByte(), 1);
    // A row that was not edited still loads with its default id.
    EXPECT_EQ(p.GetMic(95)->GetMicId(), 812);
}

}  // namespace
