// The hex text of one received byte stream for the traffic log, chunk by chunk, with the
// password bytes masked even where a frame is cut across chunks: a header that ends in one
// chunk masks the password bytes of its frame in the chunks that follow, and a header cut
// across chunks is still recognised. One object per stream (a socket, a serial port); not
// thread-safe.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

class TrafficLogStream {
public:
    // The next chunk as the log shows it: each byte as two upper-case hex digits followed by
    // one blank; a password byte as "**".
    CString Hex(const BYTE* bytes, int count);
    // A new stream begins (a new connection): nothing carries over.
    void Reset();

private:
    std::uint64_t m_position = 0;  // stream offset of the next byte
    std::vector<BYTE> m_tail;      // the last bytes seen, fewer than a header
    // Stream offsets [first, end) of password bytes still to come.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> m_masked;
};
