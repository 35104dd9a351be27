// Camera control frames in the published Pelco-D, Pelco-P and VISCA formats, as a table of
// command templates: each command is a row of literal bytes and named fields, and each
// protocol's framing and check byte is computed in one place. The camera window's link
// carries these frames as they are, without a device frame around them.
//
//   Pelco-D (7 bytes): FF, address, command 1, command 2, data 1, data 2, sum of bytes 1..5
//   Pelco-P (8 bytes): A0, address, data 1..4, AF, XOR of bytes 0..6
//   VISCA: 8x (x = address), the command bytes, FF
#pragma once

#include <vector>

#include "platform/sys/Types.h"

// Protocol codes, as the camera database and the windows store them.
constexpr int PTZ_PELCO_P = 0;
constexpr int PTZ_PELCO_D = 1;
constexpr int PTZ_VISCA = 2;

enum class PtzCommand {
    Up,
    Down,
    Left,
    Right,
    UpLeft,
    UpRight,
    DownLeft,
    DownRight,
    Stop,  // pan and tilt; on Pelco every motion
    ZoomTele,
    ZoomWide,
    FocusFar,
    FocusNear,
    ZoomStop,   // VISCA only: Pelco's stop ends zoom and focus too
    FocusStop,  // VISCA only
    PresetSet,
    PresetRecall,
    ViscaExtra,    // VISCA only
    PanTiltReset,  // VISCA only
};

// The values a command's fields take. The address is the frame address (Pelco-P: camera
// address minus one); value is the preset number or the VISCA extra value.
struct PtzArgs {
    BYTE address = 1;
    BYTE pan = 0;
    BYTE tilt = 0;
    BYTE value = 0;
};

// VISCA's ranges: the pan and tilt speeds are clamped into them; an address or preset outside
// gives no frame (0xFF inside a VISCA frame would end it early).
constexpr BYTE kViscaMinAddress = 1;
constexpr BYTE kViscaMaxAddress = 7;
constexpr BYTE kViscaMaxPanSpeed = 0x18;
constexpr BYTE kViscaMaxTiltSpeed = 0x14;
constexpr BYTE kViscaMinPreset = 1;
constexpr BYTE kViscaMaxPreset = 127;

// The frame of a command, or empty when the protocol code is not 0, 1 or 2, the protocol has
// no such command, or an argument is outside the protocol's range.
std::vector<BYTE> BuildPtzFrame(int protocol, PtzCommand command, const PtzArgs& args);

// Check bytes over a staged frame: Pelco-D adds bytes 1..5 (low 8 bits), Pelco-P XORs bytes
// 0..6.
BYTE PelcoDChecksum(const BYTE* frame);
BYTE PelcoPChecksum(const BYTE* frame);
