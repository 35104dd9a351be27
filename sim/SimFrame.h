// The device's frame as the simulated device reads and writes it, written independently of
// the programs' own frame code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace devsim {

inline constexpr std::uint8_t kMagic[4] = {0x6A, 0x6A, 0x6A, 0x6B};
inline constexpr std::uint8_t kEndByte = 0xCC;
inline constexpr std::size_t kHeaderSize = 18;     // magic .. length field
inline constexpr std::size_t kFrameOverhead = 20;  // header, checksum, end byte

inline constexpr std::uint8_t kCmdWrite = 0xB1;
inline constexpr std::uint8_t kCmdRead = 0xB2;
inline constexpr std::uint8_t kReplyAccepted = 0x61;  // 'a'
inline constexpr std::uint8_t kReplyRefused = 0x62;   // 'b'
inline constexpr std::uint8_t kReplyData = 0x63;      // 'c'

// Header fields and payload of one frame. Bytes 7-8 are always zero on the wire.
struct SimFrame {
    std::uint8_t command = 0;
    std::uint8_t link = 0;
    std::uint8_t reserved6 = 0;  // a USB reply must repeat the request's value
    std::uint8_t device = 0;
    std::uint16_t index = 0;
    std::uint8_t dataClass = 0;
    std::uint8_t block = 0;
    std::uint8_t sub = 0;
    std::uint8_t group = 0;
    std::vector<std::uint8_t> payload;
};

// XOR of frame bytes 3 .. 17+L (the last magic byte, the header and the payload).
std::uint8_t frameChecksum(const std::uint8_t* frame, std::size_t payloadLength);

// The whole frame, payload.size() + 20 bytes. The payload must fit the 16-bit length field.
std::vector<std::uint8_t> encodeFrame(const SimFrame& frame);

}  // namespace devsim
