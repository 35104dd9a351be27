#include "model/TrafficLogStream.h"

#include <algorithm>
#include <string>

#include "frame/DeviceFrame.h"
#include "frame/FixedField.h"

namespace {

struct PasswordField {
    BYTE block;
    int payloadOffset;  // first password byte within the frame's payload
};

// Microphone-ID password: block 23 carries meeting bytes 98..105, password 99..104.
// Lock password: block 26 carries bytes 114..141, password 136..141.
constexpr PasswordField kPasswordFields[] = {{23, 1}, {26, 22}};
constexpr int kPasswordWidth = 6;

bool isFrameStart(const BYTE* b) {
    return b[0] == FRAME_MAGIC_LEAD && b[1] == FRAME_MAGIC_LEAD && b[2] == FRAME_MAGIC_LEAD &&
           b[3] == FRAME_MAGIC_LAST;
}

}  // namespace

CString TrafficLogStream::Hex(const BYTE* bytes, int count) {
    if (!bytes || count <= 0) return CString();

    // Every header that ends in this chunk, including one begun in the bytes kept from the
    // last: its password bytes all lie after it, here or in later chunks.
    std::vector<BYTE> window(m_tail);
    window.insert(window.end(), bytes, bytes + count);
    const std::uint64_t windowStart = m_position - m_tail.size();
    for (std::size_t p = 0; p + FRAME_HEADER_SIZE <= window.size(); ++p) {
        const BYTE* h = window.data() + p;
        if (!isFrameStart(h)) continue;
        if (h[FO_CLASS] != DC_WRITE_GROUP && h[FO_CLASS] != DC_LIVE_BLOCK) continue;
        const int length = FramePayloadLength(h);
        for (const PasswordField& f : kPasswordFields) {
            if (h[FO_BLOCK] != f.block || length <= f.payloadOffset) continue;
            const std::uint64_t first = windowStart + p + FO_PAYLOAD + f.payloadOffset;
            const int width = std::min(kPasswordWidth, length - f.payloadOffset);
            m_masked.emplace_back(first, first + static_cast<std::uint64_t>(width));
        }
    }

    std::string out;
    out.reserve(static_cast<std::size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        const std::uint64_t at = m_position + static_cast<std::uint64_t>(i);
        const bool masked = std::any_of(m_masked.begin(), m_masked.end(), [at](const auto& r) {
            return at >= r.first && at < r.second;
        });
        out += masked ? std::string("**") : ByteToHex(bytes[i]).str();
        out += ' ';
    }

    m_position += static_cast<std::uint64_t>(count);
    std::erase_if(m_masked, [this](const auto& r) { return r.second <= m_position; });
    const std::size_t keep = std::min<std::size_t>(window.size(), FRAME_HEADER_SIZE - 1);
    m_tail.assign(window.end() - static_cast<std::ptrdiff_t>(keep), window.end());
    return CString(std::move(out));
}

void TrafficLogStream::Reset() {
    m_position = 0;
    m_tail.clear();
    m_masked.clear();
}
