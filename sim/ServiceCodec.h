// The service panel's protocol as the simulated device speaks it: 11-byte frames, written here
// independently of the program's code.
//
//   6A 6A 00 type 08 00 00 mic data XOR(0..8) CC
//
// From the panel: type 2 a poll (mic and data 0), type 1 a clear (data = the microphone).
// From the device: type 2 a service report (mic = microphone id, data = request flags), type 1
// the acknowledgement of a clear.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace devsim {

constexpr std::size_t kServiceFrameSize = 11;
constexpr std::uint8_t kServiceTypeClear = 1;
constexpr std::uint8_t kServiceTypeReport = 2;

using ServiceFrameBytes = std::array<std::uint8_t, kServiceFrameSize>;

// A complete frame: start bytes, XOR of bytes 0..8 in byte 9, 0xCC in byte 10.
ServiceFrameBytes makeServiceFrame(std::uint8_t type, std::uint8_t mic, std::uint8_t data);

struct ServiceRequest {
    std::uint8_t type = 0;
    std::uint8_t mic = 0;   // byte 7
    std::uint8_t data = 0;  // byte 8: a clear's microphone
};

// Cuts the panel's byte stream into frames: looks for 6A 6A, takes 11 bytes, and keeps only
// frames whose checksum and end byte are right (a wrong one is dropped and the search goes
// on after its start bytes).
class ServiceRequestReader {
public:
    std::vector<ServiceRequest> feed(std::span<const std::uint8_t> bytes);
    int rejected() const { return m_rejected; }

private:
    std::vector<std::uint8_t> m_buffer;
    int m_rejected = 0;
};

}  // namespace devsim
