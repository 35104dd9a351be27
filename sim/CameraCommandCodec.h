// The cameras behind the device, as the simulated device hears them: camera commands in the
// published Pelco-D, Pelco-P and VISCA formats, decoded here from those formats alone (written
// apart from the programs' own command table).
//
//   Pelco-D: FF, address, command 1, command 2, data 1, data 2, sum of bytes 1..5
//   Pelco-P: A0, address - 1, data 1..4, AF, XOR of bytes 0..6
//   VISCA:   8x (x = address), message, FF; replies z0 41 FF (ACK), z0 51 FF (completion),
//            z = address + 8
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace devsim {

enum class CameraProtocol { PelcoD, PelcoP, Visca };

enum class CameraAction {
    Stop,          // pan and tilt stopped (Pelco: every motion)
    Move,          // pan and/or tilt
    Zoom,          // zoom > 0 tele, < 0 wide
    Focus,         // focus > 0 far, < 0 near
    ZoomStop,      // VISCA
    FocusStop,     // VISCA
    PresetSet,     // value = preset
    PresetRecall,  // value = preset
    ViscaExtra,    // 8x 01 06 35 00 nn FF, value = nn
    PanTiltReset,  // 8x 01 06 05 FF
    Unknown,
};

struct CameraCommand {
    CameraProtocol protocol = CameraProtocol::PelcoD;
    int address = 0;  // the camera's address (Pelco-P: the address byte + 1)
    CameraAction action = CameraAction::Unknown;
    int pan = 0;   // -1 left, +1 right
    int tilt = 0;  // +1 up, -1 down
    int zoom = 0;
    int focus = 0;
    int panSpeed = 0;
    int tiltSpeed = 0;
    int value = 0;
    std::vector<std::uint8_t> bytes;
};

// Decode a whole, checked command; the bytes must hold one (7 for Pelco-D, 8 for Pelco-P,
// VISCA up to its FF).
CameraCommand decodePelcoD(std::span<const std::uint8_t> f);
CameraCommand decodePelcoP(std::span<const std::uint8_t> f);
CameraCommand decodeVisca(std::span<const std::uint8_t> f);

// ACK and completion of a VISCA command for the camera at `address`.
std::vector<std::uint8_t> viscaReplies(int address);

// Splits the camera link's byte stream, which carries device frames and camera commands one
// after another, in pieces of any size. A camera command comes out decoded; every other byte
// (device frames whole, report padding, noise) comes out as device bytes for the frame
// decoder, which skips what is not a frame.
class CameraStreamSplitter {
public:
    enum class Piece { NeedMore, DeviceBytes, Camera };

    void push(std::span<const std::uint8_t> bytes);
    // Call until NeedMore.
    Piece next(std::vector<std::uint8_t>& deviceBytes, CameraCommand& command);

private:
    // Bytes at the front that form a command, 0 when they do not, -1 when more are needed.
    long commandLength() const;
    // Bytes at the front that form a whole device frame, 0 when they do not, -1: more needed.
    long deviceFrameLength() const;

    std::vector<std::uint8_t> m_buf;
};

}  // namespace devsim
