/*
 * Fills a device state with values that can be told apart, written straight into the channel
 * records at fixed byte offsets. The order matters: the factory state goes in first because it
 * would overwrite the rest, and the programs are copied only once the live channels are complete.
 * After that only gains and names differ between the live settings and the programs.
 */
#include "sim/SeededDevice.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "sim/FactoryState.h"

namespace devsim {

namespace {

constexpr std::string_view kInputNames[8] = {"ABCDEF", "Podium", "Chair", "Guest1",
                                             "Guest2", "Wless",  "Aux",   "Music"};
constexpr std::string_view kOutputNames[8] = {"Hall",  "Stage", "Rec",   "Lobby",
                                              "Monit", "Zone6", "Zone7", "Line"};
constexpr std::uint8_t kInputGroups[8] = {0, 1, 2, 1, 4, 0, 1, 7};
constexpr std::uint8_t kOutputGroups[8] = {0, 1, 2, 1, 4, 5, 1, 7};
constexpr std::size_t kInputBands = 40, kInputCrossover = 104;
constexpr std::size_t kOutputBands = 32, kOutputCrossover = 96;
constexpr std::size_t kMeetingLockItems = 114;
constexpr std::size_t kGain = 8;
// "报告厅" in GBK.
constexpr std::string_view kHallName = "\xB1\xA8\xB8\xE6\xCC\xFC";

// Low byte first: 600 is 0x0258 and is stored as 0x58, 0x02.
void put16(std::uint8_t* p, int v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// Name (blank-padded), link group, gain and mute.
void putHead(std::uint8_t* r, std::string_view name, std::uint8_t group, int gain, bool muted) {
    // Exactly six bytes are written: a shorter name such as "Aux" gets three blanks, a longer one
    // would be cut. Byte 7 of the record is left as it was.
    for (std::size_t k = 0; k < 6; ++k)
        r[k] = k < name.size() ? static_cast<std::uint8_t>(name[k]) : ' ';
    r[6] = group;
    put16(r + 8, gain);
    r[10] = muted ? 1 : 0;
}

// Frequency, gain and bandwidth of the seven bands; salt makes the channels differ.
void putBands(std::uint8_t* bands, int channel, int salt) {
    for (int k = 0; k < 7; ++k) {
        std::uint8_t* b = bands + 8 * k;
        // Runs from 20 for the first band to 212 for the seventh.
        put16(b, 20 + 32 * k);
        // The remainder less 5 lies in -5..5, so the gain lies in 140..260 around 200. For input 1
        // (salt 3) at band 2, 13 % 11 is 2, less 5 is -3, which gives 164. As 11 is prime and
        // neither salt is a multiple of it, the eight channels get eight different gains in any
        // one band.
        put16(b + 2, 200 + 12 * ((channel * salt + k * 5) % 11 - 5));
        put16(b + 4, 95);
    }
}

}  // namespace

void seedDistinct(DeviceState& s) {
    ApplyFactoryState(s);
    for (int i = 0; i < 8; ++i) {
        std::uint8_t* r = s.inputs[static_cast<std::size_t>(i)].data();
        putHead(r, kInputNames[i], kInputGroups[i], 600 + 25 * i, i == 4);
        r[11] = static_cast<std::uint8_t>(i % 2);  // polarity
        put16(r + 12, i);                          // delay
        r[14] = static_cast<std::uint8_t>(i % 2);  // delay on
        putBands(r + kInputBands, i, 3);
    }
    put16(s.inputs[1].data() + kInputCrossover, 40);
    put16(s.inputs[1].data() + kInputCrossover + 4, 200);
    for (int o = 0; o < 8; ++o) {
        std::uint8_t* r = s.outputs[static_cast<std::size_t>(o)].data();
        putHead(r, kOutputNames[o], kOutputGroups[o], 720 + 20 * o, o == 7);
        for (int i = 0; i < 8; ++i) {
            // The modulo wraps the last output round: output 7 takes inputs 7 and 0.
            r[16 + i] = (i == o || i == (o + 1) % 8) ? 1 : 0;
            // Between 85 (input 7, output 7) and 120 (input 0, output 0), so it fits the byte.
            r[24 + i] = static_cast<std::uint8_t>(120 - 4 * i - o);
        }
        putBands(r + kOutputBands, o, 7);
    }
    put16(s.outputs[2].data() + kOutputCrossover, 60);
    put16(s.outputs[2].data() + kOutputCrossover + 4, 180);
    s.meeting[kMeetingLockItems + 3] = 1;

    for (int p = 1; p <= static_cast<int>(DeviceState::kPrograms); ++p) {
        DeviceState::Program& prog = s.programs[static_cast<std::size_t>(p - 1)];
        prog.inputs = s.inputs;
        prog.outputs = s.outputs;
        for (int c = 0; c < 8; ++c) {
            // Programs are 10 apart and channels at most 7, so no two stored input gains are
            // equal. They run from 210 to 507, below the live gains, which start at 600; the
            // output gains run from 310 to 607, below the live 720.
            put16(prog.inputs[static_cast<std::size_t>(c)].data() + kGain, 200 + 10 * p + c);
            put16(prog.outputs[static_cast<std::size_t>(c)].data() + kGain, 300 + 10 * p + c);
        }
        char name[16];
        std::snprintf(name, sizeof name, "Prog%02d", p);
        prog.name = DeviceState::makeName(name);
    }
    // Must follow the loop, which gives every slot its "ProgNN" name. Program numbers start at 1
    // and slots at 0, so this is program 4.
    s.programs[3].name = DeviceState::makeName(kHallName);
    s.programs[11].name = DeviceState::makeName("Conference12");
    s.programInfo[0] = 6;  // the selector shows device program 4
    s.currentName = s.programs[3].name;
}

}  // namespace devsim
