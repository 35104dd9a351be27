/*
 * Builds a frame in one buffer: header fields at fixed offsets, the payload behind them, then a
 * checksum read back from the bytes already written, and the end byte.
 */
#include "sim/SimFrame.h"

namespace devsim {

std::uint8_t frameChecksum(const std::uint8_t* frame, std::size_t payloadLength) {
    std::uint8_t x = 0;
    for (std::size_t i = 3; i < kHeaderSize + payloadLength; ++i) x ^= frame[i];
    return x;
}

std::vector<std::uint8_t> encodeFrame(const SimFrame& f) {
    const std::size_t n = f.payload.size();
    std::vector<std::uint8_t> out(n + kFrameOverhead, 0);
    for (int i = 0; i < 4; ++i) out[i] = kMagic[i];
    out[4] = f.command;
    out[5] = f.link;
    out[6] = f.reserved6;
    out[9] = f.device;
    out[10] = static_cast<std::uint8_t>(f.index & 0xFF);
    out[11] = static_cast<std::uint8_t>(f.index >> 8);
    out[12] = f.dataClass;
    out[13] = f.block;
    out[14] = f.sub;
    out[15] = f.group;
    // Low byte first: a payload of 300 bytes gives 2C 01.
    out[16] = static_cast<std::uint8_t>(n & 0xFF);
    out[17] = static_cast<std::uint8_t>((n >> 8) & 0xFF);
    for (std::size_t i = 0; i < n; ++i) out[kHeaderSize + i] = f.payload[i];
    // Must follow the header and payload writes, the length bytes included, because it sums up
    // what is in the buffer.
    out[kHeaderSize + n] = frameChecksum(out.data(), n);
    out[kHeaderSize + n + 1] = kEndByte;
    return out;
}

}  // namespace devsim
