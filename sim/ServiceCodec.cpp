/*
 * Builds service frames and cuts them out of a byte stream, with the same XOR used both ways. The
 * reader's buffer outlives each feed() call, so a frame split over several reads is completed
 * later, and several frames in one read all come out in order.
 */
#include "sim/ServiceCodec.h"

namespace devsim {

namespace {
constexpr std::uint8_t kStart = 0x6A;
constexpr std::uint8_t kEnd = 0xCC;

std::uint8_t xorOf(const std::uint8_t* p) {
    std::uint8_t x = 0;
    for (int i = 0; i < 9; ++i) x = static_cast<std::uint8_t>(x ^ p[i]);
    return x;
}
}  // namespace

ServiceFrameBytes makeServiceFrame(std::uint8_t type, std::uint8_t mic, std::uint8_t data) {
    ServiceFrameBytes f{kStart, kStart, 0x00, type, 0x08, 0x00, 0x00, mic, data, 0, kEnd};
    // Byte 9 itself is outside the XOR. In a type 2 frame with mic and data 0 the start bytes
    // cancel out, leaving 2 ^ 8 = 0x0A.
    f[9] = xorOf(f.data());
    return f;
}

std::vector<ServiceRequest> ServiceRequestReader::feed(std::span<const std::uint8_t> bytes) {
    m_buffer.insert(m_buffer.end(), bytes.begin(), bytes.end());
    std::vector<ServiceRequest> out;
    std::size_t pos = 0;
    // A single leftover byte stays buffered, since it may be the first of two start bytes.
    while (m_buffer.size() - pos >= 2) {
        if (m_buffer[pos] != kStart || m_buffer[pos + 1] != kStart) {
            ++pos;
            continue;
        }
        // The start of an incomplete frame also stays, as only the bytes before pos are erased.
        if (m_buffer.size() - pos < kServiceFrameSize) break;
        const std::uint8_t* f = m_buffer.data() + pos;
        if (f[10] != kEnd || f[9] != xorOf(f)) {
            ++m_rejected;
            pos += 2;
            continue;
        }
        out.push_back({f[3], f[7], f[8]});
        pos += kServiceFrameSize;
    }
    m_buffer.erase(m_buffer.begin(), m_buffer.begin() + static_cast<long>(pos));
    return out;
}

}  // namespace devsim
