// The simulated cameras' own decoding of the published camera command formats, and the
// splitting of the camera link's stream into device frames and camera commands.
#include <gtest/gtest.h>

#include <vector>

#include "sim/CameraCommandCodec.h"
#include "sim/CameraPeerCore.h"
#include "sim/SimFrame.h"

namespace {

using devsim::CameraAction;
using devsim::CameraCommand;
using devsim::CameraProtocol;
using Bytes = std::vector<std::uint8_t>;

// One row: the complete bytes of a command and everything the decoder must report for it. The
// directions are signs: right, up, tele and far are +1, their opposites -1, and 0 means the axis
// takes no part. The address is the camera's number, which the formats carry differently: Pelco-D
// sends it as it is, Pelco-P sends one less (0x03 is camera 4), and VISCA adds it to 0x80 (0x83 is
// camera 3).
struct DecodeCase {
    const char* name;
    Bytes bytes;
    CameraProtocol protocol;
    int address;
    CameraAction action;
    // The value is the preset number for PresetSet and PresetRecall, and 0 in the rows of other
    // actions.
    int pan, tilt, zoom, focus, value;
};

// clang-format off
const DecodeCase kDecodeCases[] = {
    {"D up-left 1", {0xFF, 0x01, 0x00, 0x0C, 0x20, 0x10, 0x3D}, CameraProtocol::PelcoD, 1, CameraAction::Move, -1, 1, 0, 0, 0},
    {"D down-right 9", {0xFF, 0x09, 0x00, 0x12, 0x01, 0x01, 0x1D}, CameraProtocol::PelcoD, 9, CameraAction::Move, 1, -1, 0, 0, 0},
    {"D stop", {0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01}, CameraProtocol::PelcoD, 1, CameraAction::Stop, 0, 0, 0, 0, 0},
    {"D zoom wide", {0xFF, 0x02, 0x00, 0x40, 0x00, 0x00, 0x42}, CameraProtocol::PelcoD, 2, CameraAction::Zoom, 0, 0, -1, 0, 0},
    {"D focus far", {0xFF, 0x01, 0x00, 0x80, 0x00, 0x00, 0x81}, CameraProtocol::PelcoD, 1, CameraAction::Focus, 0, 0, 0, 1, 0},
    {"D focus near", {0xFF, 0x01, 0x01, 0x00, 0x00, 0x00, 0x02}, CameraProtocol::PelcoD, 1, CameraAction::Focus, 0, 0, 0, -1, 0},
    {"D iris open", {0xFF, 0x01, 0x02, 0x00, 0x00, 0x00, 0x03}, CameraProtocol::PelcoD, 1, CameraAction::Unknown, 0, 0, 0, 0, 0},
    {"D set preset 200", {0xFF, 0x03, 0x00, 0x03, 0x00, 0xC8, 0xCE}, CameraProtocol::PelcoD, 3, CameraAction::PresetSet, 0, 0, 0, 0, 200},
    {"D go to preset 5", {0xFF, 0x02, 0x00, 0x07, 0x00, 0x05, 0x0E}, CameraProtocol::PelcoD, 2, CameraAction::PresetRecall, 0, 0, 0, 0, 5},
    {"P right 1", {0xA0, 0x00, 0x00, 0x02, 0x10, 0x00, 0xAF, 0x1D}, CameraProtocol::PelcoP, 1, CameraAction::Move, 1, 0, 0, 0, 0},
    {"P zoom tele 4", {0xA0, 0x03, 0x00, 0x20, 0x00, 0x00, 0xAF, 0x2C}, CameraProtocol::PelcoP, 4, CameraAction::Zoom, 0, 0, 1, 0, 0},
    {"P focus near", {0xA0, 0x00, 0x02, 0x00, 0x00, 0x00, 0xAF, 0x0D}, CameraProtocol::PelcoP, 1, CameraAction::Focus, 0, 0, 0, -1, 0},
    {"P go to preset 9", {0xA0, 0x00, 0x00, 0x07, 0x00, 0x09, 0xAF, 0x01}, CameraProtocol::PelcoP, 1, CameraAction::PresetRecall, 0, 0, 0, 0, 9},
    {"V down-left 3", {0x83, 0x01, 0x06, 0x01, 0x05, 0x06, 0x01, 0x02, 0xFF}, CameraProtocol::Visca, 3, CameraAction::Move, -1, -1, 0, 0, 0},
    {"V up", {0x81, 0x01, 0x06, 0x01, 0x18, 0x14, 0x03, 0x01, 0xFF}, CameraProtocol::Visca, 1, CameraAction::Move, 0, 1, 0, 0, 0},
    {"V stop", {0x81, 0x01, 0x06, 0x01, 0x01, 0x01, 0x03, 0x03, 0xFF}, CameraProtocol::Visca, 1, CameraAction::Stop, 0, 0, 0, 0, 0},
    {"V zoom tele", {0x82, 0x01, 0x04, 0x07, 0x02, 0xFF}, CameraProtocol::Visca, 2, CameraAction::Zoom, 0, 0, 1, 0, 0},
    {"V zoom stop", {0x82, 0x01, 0x04, 0x07, 0x00, 0xFF}, CameraProtocol::Visca, 2, CameraAction::ZoomStop, 0, 0, 0, 0, 0},
    {"V focus near", {0x81, 0x01, 0x04, 0x08, 0x03, 0xFF}, CameraProtocol::Visca, 1, CameraAction::Focus, 0, 0, 0, -1, 0},
    {"V focus stop", {0x81, 0x01, 0x04, 0x08, 0x00, 0xFF}, CameraProtocol::Visca, 1, CameraAction::FocusStop, 0, 0, 0, 0, 0},
    {"V memory set 3", {0x81, 0x01, 0x04, 0x3F, 0x01, 0x03, 0xFF}, CameraProtocol::Visca, 1, CameraAction::PresetSet, 0, 0, 0, 0, 3},
    {"V memory recall 7", {0x87, 0x01, 0x04, 0x3F, 0x02, 0x07, 0xFF}, CameraProtocol::Visca, 7, CameraAction::PresetRecall, 0, 0, 0, 0, 7},
    {"V extra", {0x81, 0x01, 0x06, 0x35, 0x00, 0x00, 0xFF}, CameraProtocol::Visca, 1, CameraAction::ViscaExtra, 0, 0, 0, 0, 0},
    {"V pan-tilt reset", {0x81, 0x01, 0x06, 0x05, 0xFF}, CameraProtocol::Visca, 1, CameraAction::PanTiltReset, 0, 0, 0, 0, 0},
    {"V home (unknown here)", {0x81, 0x01, 0x06, 0x04, 0xFF}, CameraProtocol::Visca, 1, CameraAction::Unknown, 0, 0, 0, 0, 0},
};
// clang-format on

TEST(CameraCommandCodecTest, DecodesThePublishedFormats) {
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new splitter, so bytes left over from a failed row can't spoil the next
        // one.
        devsim::CameraStreamSplitter s;
        s.push(c.bytes);
        Bytes device;
        CameraCommand got;
        // A fatal check, since the fields of got mean nothing unless a camera command came out.
        ASSERT_EQ(s.next(device, got), devsim::CameraStreamSplitter::Piece::Camera);
        EXPECT_EQ(got.protocol, c.protocol);
        EXPECT_EQ(got.address, c.address);
        EXPECT_EQ(got.action, c.action);
        EXPECT_EQ(got.pan, c.pan);
        EXPECT_EQ(got.tilt, c.tilt);
        EXPECT_EQ(got.zoom, c.zoom);
        EXPECT_EQ(got.focus, c.focus);
        EXPECT_EQ(got.value, c.value);
        // The raw bytes are kept beside the decoded fields, start byte and checksum or terminator
        // included.
        EXPECT_EQ(got.bytes, c.bytes);
        // Nothing may remain after the command. A VISCA terminator left behind would matter in
        // particular: 0xFF is also the byte that starts a Pelco-D command.
        EXPECT_EQ(s.next(device, got), devsim::CameraStreamSplitter::Piece::NeedMore);
    }
}

// Puts padding, a device frame, a VISCA command, a damaged Pelco-D command and a Pelco-P command
// on one stream. The splitter must find each start by itself and recover after the damaged part.
TEST(CameraCommandCodecTest, MixedStreamInOneBytePieces) {
    devsim::SimFrame f;
    f.command = devsim::kCmdWrite;
    f.link = 2;
    f.device = 1;
    f.dataClass = 1;
    f.block = 12;
    // The look-alike's checksum is valid (0x01 + 0x08 + 0x1E + 0x1E = 0x45), so only its place
    // inside the frame keeps it from being taken as a command.
    f.payload = {0xFF, 0x01, 0x00, 0x08, 0x1E, 0x1E, 0x45};  // a Pelco-D look-alike inside
    Bytes stream = {0x00, 0x00};                             // report padding
    const Bytes frame = devsim::encodeFrame(f);
    stream.insert(stream.end(), frame.begin(), frame.end());
    const Bytes visca = {0x81, 0x01, 0x06, 0x05, 0xFF};
    stream.insert(stream.end(), visca.begin(), visca.end());
    stream.push_back(0xFF);  // a broken Pelco-D: the checksum below is wrong
    // The sum of the bytes before the last is 0x01 + 0x08 = 0x09, but the last byte is 0x00. These
    // bytes have to be passed over without swallowing the 0xA0 that follows.
    const Bytes broken = {0x01, 0x00, 0x08, 0x00, 0x00, 0x00};
    stream.insert(stream.end(), broken.begin(), broken.end());
    // Exclusive-or checksum: 0xA0 ^ 0xAF = 0x0F, the other bytes being zero. With no movement bits
    // set the command is a stop.
    const Bytes pelcoP = {0xA0, 0x00, 0x00, 0x00, 0x00, 0x00, 0xAF, 0x0F};
    stream.insert(stream.end(), pelcoP.begin(), pelcoP.end());

    devsim::CameraPeerCore core;
    core.setFrameAnswer(devsim::CameraPeerCore::FrameAnswer::None);
    // One byte per call puts a call boundary at every position, so the core must carry partial
    // frames and commands over from call to call.
    for (std::uint8_t b : stream) core.receive({&b, 1});
    ASSERT_EQ(core.frames().size(), 1u);
    EXPECT_EQ(core.frames()[0].payload, f.payload);
    const auto commands = core.commands();
    // Two, not four: neither the look-alike in the payload nor the damaged command may be counted.
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].action, CameraAction::PanTiltReset);
    EXPECT_EQ(commands[1].protocol, CameraProtocol::PelcoP);
    EXPECT_EQ(commands[1].action, CameraAction::Stop);
}

// What receive returns is the answer for the link, and a new core gives none to camera commands.
// Replies have to be switched on, and then they apply to VISCA only.
TEST(CameraCommandCodecTest, ViscaCamerasAnswerOnlyWhenAsked) {
    devsim::CameraPeerCore core;
    const Bytes recall = {0x82, 0x01, 0x04, 0x3F, 0x02, 0x03, 0xFF};
    EXPECT_TRUE(core.receive(recall).empty());
    core.setViscaReplies(true);
    // ACK and completion from camera 2: header (2 + 8) << 4.
    EXPECT_EQ(core.receive(recall), (Bytes{0xA0, 0x41, 0xFF, 0xA0, 0x51, 0xFF}));
    // Pelco cameras never answer.
    EXPECT_TRUE(core.receive(Bytes{0xFF, 0x01, 0x00, 0x00, 0x00, 0x00, 0x01}).empty());
    // Both recalls and the Pelco-D stop are recorded: the record doesn't depend on whether a
    // command was answered.
    EXPECT_EQ(core.commands().size(), 3u);
}

}  // namespace
