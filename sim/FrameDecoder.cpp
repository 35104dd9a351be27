/*
 * Collects bytes in one buffer and, on each next(), drops what precedes a possible magic, then
 * checks length, end byte and checksum before copying the fields out. The length comes first
 * because the positions of the other two depend on it.
 */
#include "sim/FrameDecoder.h"

#include <algorithm>

namespace devsim {

FrameDecoder::FrameDecoder(std::size_t maxPayload) : m_maxPayload(maxPayload) {}

void FrameDecoder::push(std::span<const std::uint8_t> bytes) {
    m_buf.insert(m_buf.end(), bytes.begin(), bytes.end());
}

bool FrameDecoder::takeLeadingZero() {
    if (m_buf.empty() || m_buf.front() != 0) return false;
    dropFront(1);
    return true;
}

void FrameDecoder::dropFront(std::size_t n) {
    m_buf.erase(m_buf.begin(), m_buf.begin() + static_cast<std::ptrdiff_t>(n));
}

DecodeStatus FrameDecoder::next(SimFrame& out) {
    // Find the magic; a partial magic at the end is kept for the next push.
    std::size_t start = 0;
    // Near the end of the buffer fewer than four bytes are compared, so a tail holding just the
    // first two magic bytes counts as a match and stays. Without a match the whole buffer is
    // dropped.
    while (start < m_buf.size()) {
        const std::size_t avail = std::min<std::size_t>(4, m_buf.size() - start);
        if (std::equal(m_buf.begin() + static_cast<std::ptrdiff_t>(start),
                       m_buf.begin() + static_cast<std::ptrdiff_t>(start + avail), kMagic))
            break;
        ++start;
    }
    m_skipped += start;
    dropFront(start);
    if (m_buf.size() < kHeaderSize) return DecodeStatus::NeedMore;

    // Low byte first: 0x2C 0x01 gives 300.
    const std::size_t len = m_buf[16] | (static_cast<std::size_t>(m_buf[17]) << 8);
    // Tested before waiting for the payload; otherwise a damaged length of 0xFFFF would stall
    // decoding until 65535 more bytes came. Dropping one byte breaks the magic, so the next call
    // moves on.
    if (len > m_maxPayload) {
        dropFront(1);
        return DecodeStatus::BadLength;
    }
    if (m_buf.size() < len + kFrameOverhead) return DecodeStatus::NeedMore;

    if (m_buf[kHeaderSize + len + 1] != kEndByte) {
        dropFront(1);
        return DecodeStatus::BadEnd;
    }
    if (m_buf[kHeaderSize + len] != frameChecksum(m_buf.data(), len)) {
        dropFront(1);
        return DecodeStatus::BadChecksum;
    }

    out.command = m_buf[4];
    out.link = m_buf[5];
    out.reserved6 = m_buf[6];
    out.device = m_buf[9];
    out.index = static_cast<std::uint16_t>(m_buf[10] | (m_buf[11] << 8));
    out.dataClass = m_buf[12];
    out.block = m_buf[13];
    out.sub = m_buf[14];
    out.group = m_buf[15];
    out.payload.assign(m_buf.begin() + kHeaderSize,
                       m_buf.begin() + static_cast<std::ptrdiff_t>(kHeaderSize + len));
    dropFront(len + kFrameOverhead);
    return DecodeStatus::Ok;
}

}  // namespace devsim
