// The simulated device's factory state, read back as the PC reads it, against the device's
// tables written out here: every code inside its range, the band and crossover records worked
// out by hand, the fresh meeting block byte by byte. And the demo figures' walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "SimTestClient.h"
#include "sim/DemoMotion.h"
#include "sim/DeviceSim.h"

using devsim::DeviceSim;
using devsim::SimFrame;
using devsim::StatusBlock;
using simtest::Bytes;

namespace {

// A read of one block, as the PC asks for it; the payload of the 'c' reply.
Bytes readBlock(DeviceSim& sim, std::uint8_t cls, std::uint8_t block, std::uint16_t index = 0) {
    SimFrame q;
    q.command = 0xB2;
    q.link = 4;
    q.index = index;
    q.dataClass = cls;
    q.block = block;
    q.payload.assign(8, 0);
    const auto f = simtest::parseFrame(sim.answer(q, devsim::Transport::Direct).bytes);
    EXPECT_TRUE(f.has_value());
    EXPECT_EQ(f ? f->command : 0, 'c');
    return f ? f->payload : Bytes{};
}

unsigned u16(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}

// A field of a channel record and the codes the device accepts for it.
struct Field {
    const char* name;
    std::size_t at;
    int width;
    unsigned low, high;
};

const Field kInputFields[] = {
    {"gain", 8, 2, 0, 920},           {"mute", 10, 1, 0, 1},
    {"polarity", 11, 1, 0, 1},        {"delay", 12, 2, 0, 32},
    {"delay on", 14, 1, 0, 1},        {"gate threshold", 16, 1, 0, 120},
    {"gate on", 17, 1, 0, 1},         {"AGC threshold", 24, 2, 0, 1000},
    {"AGC target", 26, 2, 0, 1000},   {"AGC attack", 28, 2, 0, 1006},
    {"AGC release", 30, 2, 50, 5000}, {"AGC ratio", 32, 2, 1, 191},
    {"AGC on", 36, 1, 0, 1},
};
const Field kOutputFields[] = {
    {"gain", 8, 2, 0, 920},
    {"mute", 10, 1, 0, 1},
    {"polarity", 11, 1, 0, 1},
    {"delay", 12, 2, 0, 32},
    {"delay on", 14, 1, 0, 1},
    {"compressor threshold", 104, 2, 400, 1000},
    {"compressor attack", 106, 2, 0, 1006},
    {"compressor release", 108, 2, 50, 5000},
    {"compressor ratio", 110, 2, 1, 191},
    {"compressor on", 114, 1, 0, 1},
};

// Band j of a fresh channel, flat at its default frequency index (3, 27, ..., 147): index,
// gain code 200 (0 dB), bandwidth code 25 (0.30 octave), shelf slope 0, peak.
Bytes flatBand(int j) {
    const std::uint8_t index = static_cast<std::uint8_t>(3 + 24 * j);
    return {index, 0x00, 0xC8, 0x00, 0x19, 0x00, 0x00, 0x00};
}
// High-pass off at 0, low-pass off at 240, both Butterworth (2), 24 dB/oct (2).
const Bytes kCrossoverOff = {0x00, 0x00, 0x02, 0x02, 0xF0, 0x00, 0x02, 0x02};

std::string text(const Bytes& b, std::size_t at, std::size_t n) {
    return std::string(b.begin() + static_cast<std::ptrdiff_t>(at),
                       b.begin() + static_cast<std::ptrdiff_t>(at + n));
}

void checkFields(const Bytes& rec, const Field* fields, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Field& f = fields[i];
        const unsigned v = f.width == 2 ? u16(rec, f.at) : rec[f.at];
        EXPECT_GE(v, f.low) << f.name;
        EXPECT_LE(v, f.high) << f.name;
    }
}

void checkFilterBank(const Bytes& rec, std::size_t bands, std::size_t bandOn,
                     std::size_t crossover) {
    for (int j = 0; j < 7; ++j) {
        EXPECT_EQ(Bytes(rec.begin() + bands + 8 * j, rec.begin() + bands + 8 * j + 8), flatBand(j))
            << "band " << j;
        EXPECT_EQ(rec[bandOn + j], 1) << "band " << j << " on";
    }
    EXPECT_EQ(rec[bandOn + 7], 1) << "EQ on";
    EXPECT_EQ(Bytes(rec.begin() + crossover, rec.begin() + crossover + 8), kCrossoverOff);
}

}  // namespace

TEST(FactoryState, ChannelsAreNamedUnlinkedAndInsideEveryRange) {
    DeviceSim sim;
    const char* const inputs[] = {"INA   ", "INB   ", "INC   ", "IND   ",
                                  "INE   ", "INF   ", "ING   ", "INH   "};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("input " + std::to_string(i));
        const Bytes rec = readBlock(sim, 2, static_cast<std::uint8_t>(i));
        ASSERT_EQ(rec.size(), 112u);
        EXPECT_EQ(text(rec, 0, 6), inputs[i]);
        EXPECT_EQ(rec[6], i);  // its own link group
        checkFields(rec, kInputFields, std::size(kInputFields));
        checkFilterBank(rec, 40, 96, 104);
    }
    for (int o = 0; o < 8; ++o) {
        SCOPED_TRACE("output " + std::to_string(o));
        const Bytes rec = readBlock(sim, 2, static_cast<std::uint8_t>(8 + o));
        ASSERT_EQ(rec.size(), 120u);
        EXPECT_EQ(text(rec, 0, 6), "OUT" + std::to_string(o + 1) + "  ");
        EXPECT_EQ(rec[6], o);
        checkFields(rec, kOutputFields, std::size(kOutputFields));
        for (int i = 0; i < 8; ++i) {
            EXPECT_LE(rec[16 + i], 1) << "route of input " << i;
            EXPECT_LE(rec[24 + i], 120) << "crosspoint of input " << i;
        }
        EXPECT_EQ(rec[16 + o], 1) << "each output carries its own input";
        checkFilterBank(rec, 32, 88, 96);
    }
}

TEST(FactoryState, TheMeetingBlockIsFresh) {
    DeviceSim sim;
    // Blocks 20 to 26 as the PC reads them, laid back into the 142-byte block they cover.
    Bytes block(142, 0xEE);
    const struct {
        std::uint8_t block;
        std::size_t first;
    } slices[] = {{20, 78}, {21, 88}, {22, 0}, {23, 98}, {24, 106}, {26, 114}};
    for (const auto& s : slices) {
        const Bytes part = readBlock(sim, 2, s.block);
        std::copy(part.begin(), part.end(), block.begin() + static_cast<std::ptrdiff_t>(s.first));
    }
    Bytes want(142, 0);
    // Mode records at 8 + 14 r: number r, one delegate microphone, ducking 9/9/9 dB, times 0,
    // time-limit mode 2 for report and 0 for the others.
    for (int r = 0; r < 5; ++r) {
        const std::size_t at = 8 + 14 * static_cast<std::size_t>(r);
        want[at] = static_cast<std::uint8_t>(r);
        want[at + 2] = 1;
        want[at + 3] = want[at + 4] = want[at + 5] = 9;
        want[at + 12] = r == 0 ? 2 : 0;
    }
    const Bytes password = {'4', '8', '0', '9', '1', '3'};
    std::copy(password.begin(), password.end(), want.begin() + 99);   // microphone-ID password
    std::copy(password.begin(), password.end(), want.begin() + 136);  // lock password
    EXPECT_EQ(block, want);
}

TEST(FactoryState, ProgramsAreNamedAndRecallable) {
    DeviceSim sim;
    std::set<std::string> names;
    for (std::uint16_t n = 1; n <= 30; ++n) {
        const Bytes name = readBlock(sim, 4, 7, n);
        ASSERT_EQ(name.size(), 12u);
        const std::string t(name.begin(), std::find(name.begin(), name.end(), 0));
        if (!t.empty()) names.insert(t);
        // A stored program holds the factory channels: a recall keeps every code in range.
        EXPECT_EQ(readBlock(sim, 3, 0, n), readBlock(sim, 2, 0)) << "program " << n;
        EXPECT_EQ(readBlock(sim, 3, 15, n), readBlock(sim, 2, 15)) << "program " << n;
    }
    EXPECT_GE(names.size(), 3u);
    // 会议模式 in GBK: the name of program 1, and of the current program, which is running.
    const Bytes meeting = {0xBB, 0xE1, 0xD2, 0xE9, 0xC4, 0xA3, 0xCA, 0xBD, 0, 0, 0, 0};
    EXPECT_EQ(readBlock(sim, 4, 7, 1), meeting);
    EXPECT_EQ(readBlock(sim, 4, 7, 0), meeting);
    const Bytes info = readBlock(sim, 4, 8);
    EXPECT_EQ(info[1], 0);  // the current program is in use
}

TEST(FactoryState, StatusShowsAPlausibleTemperatureAndLoad) {
    DeviceSim sim;
    const Bytes status = readBlock(sim, 4, 13);
    ASSERT_EQ(status.size(), 138u);
    EXPECT_GE(status[128], 20);
    EXPECT_LE(status[128], 60);
    EXPECT_GE(status[129], 1);
    EXPECT_LE(status[129], 100);
}

TEST(DemoMotion, FiguresWalkWithinTheirRanges) {
    StatusBlock status;
    status.setByte(StatusBlock::Temperature, 41);
    status.setByte(StatusBlock::Load, 18);
    devsim::DemoMotion motion;
    std::set<int> temperatures, loads, inputLevels;
    for (int step = 0; step < 120; ++step) {
        const auto before = status.bytes();
        motion.step(status);
        const auto& b = status.bytes();
        EXPECT_NE(b, before) << "step " << step;
        EXPECT_LE(std::abs(b[128] - before[128]), 1);
        EXPECT_GE(b[128], devsim::DemoMotion::kMinTemperature);
        EXPECT_LE(b[128], devsim::DemoMotion::kMaxTemperature);
        EXPECT_GE(b[129], devsim::DemoMotion::kMinLoad);
        EXPECT_LE(b[129], devsim::DemoMotion::kMaxLoad);
        for (std::size_t i = 96; i < 128; ++i) EXPECT_LE(b[i], devsim::DemoMotion::kMaxLevel);
        // Everything else stays as it was.
        for (std::size_t i = 0; i < 96; ++i) ASSERT_EQ(b[i], before[i]) << "byte " << i;
        for (std::size_t i = 130; i < 138; ++i) ASSERT_EQ(b[i], before[i]) << "byte " << i;
        temperatures.insert(b[128]);
        loads.insert(b[129]);
        inputLevels.insert(b[96]);
    }
    EXPECT_GT(temperatures.size(), 2u);
    EXPECT_GT(loads.size(), 3u);
    EXPECT_GT(inputLevels.size(), 5u);
}
