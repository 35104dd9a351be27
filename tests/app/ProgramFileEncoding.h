// The test's own encoder of the DSP program files, written from their byte tables, and the
// distinct program contents the tests fill the PC and the simulated device with. Nothing here
// uses the production code.
//
//   .dat8y: 06 'A' 'I' '1' '.' '0' '0', info byte 2 as lo hi, then programs 1..30, each its
//           1868 bytes in file order (12 name, 8 x 112 input, 8 x 120 output) as lo 00.
//   .dia8y: 'A' 'I' '1' '.' '0' '0', then 1868 bytes in the same order as lo 00.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace programfiles {

using Bytes = std::vector<std::uint8_t>;

constexpr int kNameBytes = 12;
constexpr int kInputBytes = 112;
constexpr int kOutputBytes = 120;
constexpr int kChannels = 8;
constexpr int kProgramBytes = kNameBytes + kChannels * kInputBytes + kChannels * kOutputBytes;
constexpr int kPrograms = 30;
constexpr int kLibraryFileSize = 7 + 2 + kPrograms * kProgramBytes * 2;  // 112089
constexpr int kProgramFileSize = 6 + kProgramBytes * 2;                  // 3742
static_assert(kProgramBytes == 1868 && kLibraryFileSize == 112089 && kProgramFileSize == 3742);

// One program in file order: name first, then the input and the output records.
struct FileProgram {
    Bytes bytes = Bytes(kProgramBytes, 0);
    bool operator==(const FileProgram&) const = default;

    const std::uint8_t* name() const { return bytes.data(); }
    const std::uint8_t* input(int i) const { return bytes.data() + kNameBytes + i * kInputBytes; }
    const std::uint8_t* output(int i) const {
        return bytes.data() + kNameBytes + kChannels * kInputBytes + i * kOutputBytes;
    }
};

// A name field: the text, then zeros.
inline Bytes nameField(const std::string& text) {
    Bytes b(kNameBytes, 0);
    std::memcpy(b.data(), text.data(), std::min<std::size_t>(text.size(), kNameBytes));
    return b;
}

// Program contents that differ between programs, seeds and positions: the name "<tag>NN" and
// record bytes from a small generator.
inline FileProgram makeProgram(int seed, const std::string& tag) {
    FileProgram p;
    char text[16];
    std::snprintf(text, sizeof text, "%s%02d", tag.c_str(), seed % 100);
    const Bytes name = nameField(text);
    std::copy(name.begin(), name.end(), p.bytes.begin());
    std::uint32_t x = 0x9E3779B9u * static_cast<std::uint32_t>(seed + 1) + 12345u;
    for (int k = kNameBytes; k < kProgramBytes; ++k) {
        x = x * 1664525u + 1013904223u;
        p.bytes[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(x >> 24);
    }
    // Frequency indices within the grid (0..240), as a device holds them: the DSP model clamps
    // others, and a recalled or loaded program goes through the model. The EQ bands of an
    // input start at byte 40, its crossover at 104; an output's at 32 and 96.
    auto index = [&p](int at) {
        p.bytes[static_cast<std::size_t>(at)] %= 241;
        p.bytes[static_cast<std::size_t>(at + 1)] = 0;
    };
    for (int c = 0; c < kChannels; ++c) {
        const int in = kNameBytes + c * kInputBytes;
        const int out = kNameBytes + kChannels * kInputBytes + c * kOutputBytes;
        for (int j = 0; j < 7; ++j) {
            index(in + 40 + 8 * j);
            index(out + 32 + 8 * j);
        }
        for (int at : {in + 104, in + 108, out + 96, out + 100}) index(at);
    }
    return p;
}

inline std::vector<FileProgram> makeLibrary(int seed, const std::string& tag) {
    std::vector<FileProgram> programs;
    for (int p = 1; p <= kPrograms; ++p) programs.push_back(makeProgram(seed * 100 + p, tag));
    return programs;
}

inline void appendWords(Bytes& out, const Bytes& bytes, std::uint8_t high = 0) {
    for (std::uint8_t b : bytes) {
        out.push_back(b);
        out.push_back(high);
    }
}

// high: the high byte written with every program byte (0 in a sound file).
inline Bytes encodeLibrary(std::uint8_t infoByte2, const std::vector<FileProgram>& programs,
                           std::uint8_t high = 0) {
    Bytes out = {6, 'A', 'I', '1', '.', '0', '0', infoByte2, high};
    for (const FileProgram& p : programs) appendWords(out, p.bytes, high);
    return out;
}

inline Bytes encodeProgram(const FileProgram& program, std::uint8_t high = 0) {
    Bytes out = {'A', 'I', '1', '.', '0', '0'};
    appendWords(out, program.bytes, high);
    return out;
}

}  // namespace programfiles
