// Incremental frame decoder: bytes go in as they arrive, in pieces of any size, and whole
// frames come out. Anything before the magic is skipped; a frame that fails a check gives up
// only its first byte, so a real frame hidden inside a broken one is still found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/SimFrame.h"

namespace devsim {

enum class DecodeStatus {
    NeedMore,     // no complete frame buffered yet
    Ok,           // a frame was taken out
    BadLength,    // length field above the limit; dropped without waiting for its payload
    BadChecksum,  // end byte right, checksum wrong; dropped
    BadEnd,       // byte after the checksum is not the end byte; dropped
};

class FrameDecoder {
public:
    // Largest payload that fits the link's 530-byte frame area.
    static constexpr std::size_t kDefaultMaxPayload = 510;

    explicit FrameDecoder(std::size_t maxPayload = kDefaultMaxPayload);

    void push(std::span<const std::uint8_t> bytes);
    // Call until NeedMore. On Ok, out holds the frame; on a Bad* status the broken frame
    // start is dropped and decoding may continue with the next call.
    DecodeStatus next(SimFrame& out);

    // Drops what is buffered (the tail of a report after its frame is padding).
    void clear() { m_buf.clear(); }
    // Removes one buffered zero byte at the front; false when the front is not a zero or
    // nothing is buffered.
    bool takeLeadingZero();
    std::size_t buffered() const { return m_buf.size(); }
    // Bytes skipped while looking for the magic, since construction.
    std::uint64_t skippedBytes() const { return m_skipped; }

private:
    void dropFront(std::size_t n);

    std::size_t m_maxPayload;
    std::vector<std::uint8_t> m_buf;
    std::uint64_t m_skipped = 0;
};

}  // namespace devsim
