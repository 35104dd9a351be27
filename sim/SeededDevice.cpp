#include "sim/SeededDevice.h"

#include <cstdint>
#include <string_view>

namespace devsim {

namespace {

constexpr std::string_view kInputNames[8] = {"ABCDEF", "Podium", "Chair", "Guest1",
                                             "Guest2", "Wless",  "Aux",   "Music"};
constexpr std::string_view kOutputNames[8] = {"Hall",  "Stage", "Rec",   "Lobby",
                                              "Monit", "Zone6", "Zone7", "Line"};
constexpr std::uint8_t kInputGroups[8] = {0, 1, 2, 1, 4, 0, 1, 7};
constexpr std::uint8_t kOutputGroups[8] = {0, 1, 2, 1, 4, 5, 1, 7};
constexpr std::size_t kMeetingLockItems = 114;

void put16(std::uint8_t* p, int v) {
    p[0] = static_cast<std::uint8_t>(v & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// Blank-padded six-byte name.
void putName(std::uint8_t* p, std::string_view name) {
    for (std::size_t k = 0; k < 6; ++k)
        p[k] = k < name.size() ? static_cast<std::uint8_t>(name[k]) : ' ';
}

// Seven bands from `bands`, their switches, the EQ switch after them, then the crossover.
void putFilters(std::uint8_t* bands, std::uint8_t* crossover, int channel, int salt, int hp,
                int lp) {
    for (int k = 0; k < 7; ++k) {
        std::uint8_t* b = bands + 8 * k;
        put16(b, 20 + 32 * k);                                         // frequency index
        put16(b + 2, 200 + 12 * ((channel * salt + k * 5) % 11 - 5));  // gain code, +-6 dB
        put16(b + 4, 95);                                              // bandwidth code: 1 octave
        b[6] = 0;                                                      // shelf slope
        b[7] = 0;                                                      // peaking
    }
    std::uint8_t* on = bands + 56;
    for (int k = 0; k < 8; ++k) on[k] = 1;  // seven band switches and the EQ switch
    put16(crossover, hp);
    crossover[2] = 2;  // Butterworth
    crossover[3] = 2;  // 24 dB/oct
    put16(crossover + 4, lp);
    crossover[6] = 2;
    crossover[7] = 2;
}

}  // namespace

void seedDistinct(DeviceState& s) {
    for (int i = 0; i < 8; ++i) {
        std::uint8_t* r = s.inputs[static_cast<std::size_t>(i)].data();
        putName(r, kInputNames[i]);
        r[6] = kInputGroups[i];
        put16(r + 8, 600 + 25 * i);
        r[10] = i == 4 ? 1 : 0;
        r[11] = static_cast<std::uint8_t>(i % 2);  // polarity
        put16(r + 12, i);                          // delay
        r[14] = static_cast<std::uint8_t>(i % 2);
        r[16] = 40;          // gate threshold
        put16(r + 24, 500);  // AGC threshold, target, response, release, ratio
        put16(r + 26, 600);
        put16(r + 28, 10);
        put16(r + 30, 500);
        put16(r + 32, 10);
        putFilters(r + 40, r + 104, i, 3, i == 1 ? 40 : 0, i == 1 ? 200 : 240);
    }
    for (int o = 0; o < 8; ++o) {
        std::uint8_t* r = s.outputs[static_cast<std::size_t>(o)].data();
        putName(r, kOutputNames[o]);
        r[6] = kOutputGroups[o];
        put16(r + 8, 720 + 20 * o);
        r[10] = o == 7 ? 1 : 0;
        for (int i = 0; i < 8; ++i) {
            r[16 + i] = (i == o || i == (o + 1) % 8) ? 1 : 0;
            r[24 + i] = static_cast<std::uint8_t>(120 - 4 * i - o);
        }
        putFilters(r + 32, r + 96, o, 7, o == 2 ? 60 : 0, o == 2 ? 180 : 240);
        put16(r + 104, 700);  // compressor threshold, attack, release, ratio
        put16(r + 106, 56);
        put16(r + 108, 500);
        put16(r + 110, 1);
    }
    s.meeting[kMeetingLockItems + 3] = 1;
}

}  // namespace devsim
