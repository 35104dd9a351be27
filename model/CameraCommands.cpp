#include "model/CameraCommands.h"

#include <algorithm>
#include <array>

namespace {

// One byte of a command template: a literal or a named field.
struct Field {
    enum Kind : BYTE { Lit, Pan, Tilt, Value } kind = Lit;
    BYTE lit = 0;
};

constexpr Field L(BYTE b) {
    return {Field::Lit, b};
}
constexpr Field kPan{Field::Pan, 0};
constexpr Field kTilt{Field::Tilt, 0};
constexpr Field kValue{Field::Value, 0};

constexpr int kViscaMaxBody = 7;

struct CommandRow {
    PtzCommand command;
    bool hasPelco;
    std::array<Field, 4> pelcoD;  // command 1, command 2, data 1, data 2
    std::array<Field, 4> pelcoP;  // data 1..4
    int viscaBody;                // bytes between the header and FF; 0: no VISCA form
    std::array<Field, kViscaMaxBody> visca;
    bool valueIsViscaPreset;
};

// Pelco-D and Pelco-P put the pan and tilt motions into the same bits (command 2 / data 2):
// right 0x02, left 0x04, up 0x08, down 0x10, zoom tele 0x20, zoom wide 0x40. Focus differs:
// Pelco-D has focus near in command 1 bit 0 and focus far in command 2 bit 7; Pelco-P has
// focus far in data 1 bit 0 and focus near in bit 1. Presets: 0x03 set, 0x07 go to.
// VISCA drives pan-tilt with 01 06 01 VV WW pp tt (pp 01 left, 02 right, 03 stop; tt 01 up,
// 02 down, 03 stop); CAM_Zoom 01 04 07 and CAM_Focus 01 04 08 take 02, 03 or 00 (stop);
// CAM_Memory 01 04 3F takes 01 set or 02 recall and the preset.
// clang-format off
constexpr CommandRow kCommands[] = {
    {PtzCommand::Up,        true, {L(0), L(0x08), kPan, kTilt}, {L(0), L(0x08), kPan, kTilt},
     7, {L(1), L(6), L(1), kPan, kTilt, L(3), L(1)}, false},
    {PtzCommand::Down,      true, {L(0), L(0x10), kPan, kTilt}, {L(0), L(0x10), kPan, kTilt},
     7, {L(1), L(6), L(1), kPan, kTilt, L(3), L(2)}, false},
    {PtzCommand::Left,      true, {L(0), L(0x04), kPan, kTilt}, {L(0), L(0x04), kPan, kTilt},
     7, {L(1), L(6), L(1), kPan, kTilt, L(1), L(3)}, false},
    {PtzCommand::Right,     true, {L(0), L(0x02), kPan, kTilt}, {L(0), L(0x02), kPan, kTilt},
     7, {L(1), L(6), L(1), kPan, kTilt, L(2), L(3)}, false},
    {PtzCommand::UpLeft,    true, {L(0), L(0x0C), kPan, kTilt}, {L(0), L(0x0C), kPan, kTilt},
     7, {L(1), L(6), L(1), kPan, kTilt, L(1), L(1)}, false},
    {PtzCommand::UpRight,   true, {L(0), L(0x0A), kPan, kTilt}, {L(0), L(0x0A), kPan, kTilt},
     7, {L(1), L(6), L(1), kPan, kTilt, L(2), L(1)}, false},
    {PtzCommand::DownLeft,  true, {L(0), L(0x14), kPan, kTilt}, {L(0), L(0x14), kPan, kTilt},
     7, {L(1), L(6), L(1), kPan, kTilt, L(1), L(2)}, false},
    {PtzCommand::DownRight, true, {L(0), L(0x12), kPan, kTilt}, {L(0), L(0x12), kPan, kTilt},
     7, {L(1), L(6), L(1), kPan, kTilt, L(2), L(2)}, false},
    {PtzCommand::Stop,      true, {L(0), L(0x00), kPan, kTilt}, {L(0), L(0x00), kPan, kTilt},
     7, {L(1), L(6), L(1), kPan, kTilt, L(3), L(3)}, false},
    {PtzCommand::ZoomTele,  true, {L(0), L(0x20), L(0), L(0)}, {L(0), L(0x20), L(0), L(0)},
     4, {L(1), L(4), L(7), L(2)}, false},
    {PtzCommand::ZoomWide,  true, {L(0), L(0x40), L(0), L(0)}, {L(0), L(0x40), L(0), L(0)},
     4, {L(1), L(4), L(7), L(3)}, false},
    {PtzCommand::FocusFar,  true, {L(0), L(0x80), L(0), L(0)}, {L(0x01), L(0), L(0), L(0)},
     4, {L(1), L(4), L(8), L(2)}, false},
    {PtzCommand::FocusNear, true, {L(0x01), L(0), L(0), L(0)}, {L(0x02), L(0), L(0), L(0)},
     4, {L(1), L(4), L(8), L(3)}, false},
    // On Pelco one stop ends every motion, so the zoom and focus stops are the stop itself.
    {PtzCommand::ZoomStop,  true, {L(0), L(0x00), kPan, kTilt}, {L(0), L(0x00), kPan, kTilt},
     4, {L(1), L(4), L(7), L(0)}, false},
    {PtzCommand::FocusStop, true, {L(0), L(0x00), kPan, kTilt}, {L(0), L(0x00), kPan, kTilt},
     4, {L(1), L(4), L(8), L(0)}, false},
    {PtzCommand::PresetSet,    true, {L(0), L(0x03), L(0), kValue}, {L(0), L(0x03), L(0), kValue},
     5, {L(1), L(4), L(0x3F), L(1), kValue}, true},
    {PtzCommand::PresetRecall, true, {L(0), L(0x07), L(0), kValue}, {L(0), L(0x07), L(0), kValue},
     5, {L(1), L(4), L(0x3F), L(2), kValue}, true},
    {PtzCommand::ViscaExtra,   false, {}, {}, 5, {L(1), L(6), L(0x35), L(0), kValue}, false},
    {PtzCommand::PanTiltReset, false, {}, {}, 3, {L(1), L(6), L(5)}, false},
};
// clang-format on

const CommandRow* findRow(PtzCommand command) {
    for (const CommandRow& row : kCommands)
        if (row.command == command) return &row;
    return nullptr;
}

BYTE fieldValue(const Field& f, BYTE pan, BYTE tilt, BYTE value) {
    switch (f.kind) {
        case Field::Pan:
            return pan;
        case Field::Tilt:
            return tilt;
        case Field::Value:
            return value;
        case Field::Lit:
            break;
    }
    return f.lit;
}

}  // namespace

BYTE PelcoDChecksum(const BYTE* frame) {
    unsigned sum = 0;
    for (int i = 1; i <= 5; ++i) sum += frame[i];
    return static_cast<BYTE>(sum & 0xFF);
}

BYTE PelcoPChecksum(const BYTE* frame) {
    BYTE x = 0;
    for (int i = 0; i <= 6; ++i) x ^= frame[i];
    return x;
}

std::vector<BYTE> BuildPtzFrame(int protocol, PtzCommand command, const PtzArgs& args) {
    const CommandRow* row = findRow(command);
    if (!row) return {};
    switch (protocol) {
        case PTZ_PELCO_D: {
            if (!row->hasPelco) return {};
            std::vector<BYTE> f(7);
            f[0] = 0xFF;
            f[1] = args.address;
            for (int i = 0; i < 4; ++i)
                f[2 + i] = fieldValue(row->pelcoD[i], args.pan, args.tilt, args.value);
            f[6] = PelcoDChecksum(f.data());
            return f;
        }
        case PTZ_PELCO_P: {
            if (!row->hasPelco) return {};
            std::vector<BYTE> f(8);
            f[0] = 0xA0;
            f[1] = args.address;
            for (int i = 0; i < 4; ++i)
                f[2 + i] = fieldValue(row->pelcoP[i], args.pan, args.tilt, args.value);
            f[6] = 0xAF;
            f[7] = PelcoPChecksum(f.data());
            return f;
        }
        case PTZ_VISCA: {
            if (row->viscaBody == 0) return {};
            if (args.address < kViscaMinAddress || args.address > kViscaMaxAddress) return {};
            if (row->valueIsViscaPreset &&
                (args.value < kViscaMinPreset || args.value > kViscaMaxPreset))
                return {};
            const BYTE pan = std::clamp<BYTE>(args.pan, 1, kViscaMaxPanSpeed);
            const BYTE tilt = std::clamp<BYTE>(args.tilt, 1, kViscaMaxTiltSpeed);
            std::vector<BYTE> f;
            f.reserve(static_cast<size_t>(row->viscaBody) + 2);
            f.push_back(static_cast<BYTE>(0x80 | (args.address & 0x0F)));
            for (int i = 0; i < row->viscaBody; ++i)
                f.push_back(fieldValue(row->visca[i], pan, tilt, args.value));
            f.push_back(0xFF);
            return f;
        }
        default:
            return {};
    }
}
