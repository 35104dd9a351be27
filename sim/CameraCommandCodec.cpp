/*
 * Cuts a mixed byte stream into device frames and camera commands and turns the commands into one
 * common structure. Bytes are appended with push, and next looks at the front of the buffer: the
 * first byte selects a length check, whose result is a whole piece, a rejection or a wait for
 * more. Checksums and end bytes are tested there, so the decoders test only length and meaning.
 * What a decoder cannot interpret keeps the action Unknown, with the raw bytes still attached.
 */
#include "sim/CameraCommandCodec.h"

#include <algorithm>

#include "sim/SimFrame.h"

namespace devsim {

namespace {

constexpr std::uint8_t kPelcoDSync = 0xFF;
constexpr std::uint8_t kPelcoPStart = 0xA0;
constexpr std::uint8_t kPelcoPEnd = 0xAF;
// Same value as the Pelco-D sync byte; only its position tells them apart. At the front of the
// buffer it opens a Pelco-D command, inside a VISCA command it ends it.
constexpr std::uint8_t kViscaEnd = 0xFF;
constexpr std::size_t kPelcoDLength = 7;
constexpr std::size_t kPelcoPLength = 8;
constexpr std::size_t kViscaMaxLength = 16;
constexpr std::size_t kMaxDevicePayload = 510;

// If both flags are set, plus wins: Pelco motion bits 0x06 give pan +1.
int direction(bool plus, bool minus) {
    return plus ? 1 : (minus ? -1 : 0);
}

// Pelco-D command 2 and Pelco-P data 2 share their motion bits; bit 0 marks the extended
// commands (preset set 03, go to preset 07).
void decodePelcoMotion(CameraCommand& c, std::uint8_t motion, int focus, std::uint8_t speed1,
                       std::uint8_t speed2, bool otherBits) {
    // Extended commands reuse the motion bits as a command number, so they must leave before those
    // bits are read as directions. Otherwise preset set, 03, would also pan right.
    if (motion & 0x01) {
        c.value = speed2;
        c.action = motion == 0x03   ? CameraAction::PresetSet
                   : motion == 0x07 ? CameraAction::PresetRecall
                                    : CameraAction::Unknown;
        return;
    }
    c.pan = direction(motion & 0x02, motion & 0x04);
    c.tilt = direction(motion & 0x08, motion & 0x10);
    c.zoom = direction(motion & 0x20, motion & 0x40);
    c.focus = focus;
    c.panSpeed = speed1;
    c.tiltSpeed = speed2;
    // Only one action is named, in the order move, zoom, focus, but every direction stays filled
    // in. Motion 0x22 gives Move with pan +1 and zoom +1.
    if (c.pan || c.tilt)
        c.action = CameraAction::Move;
    else if (c.zoom)
        c.action = CameraAction::Zoom;
    else if (c.focus)
        c.action = CameraAction::Focus;
    else
        c.action = otherBits ? CameraAction::Unknown : CameraAction::Stop;
}

}  // namespace

// For example FF 01 00 02 20 00 23 is address 1, pan right at speed 0x20. Input that is too short
// returns with address 0 and action Unknown.
CameraCommand decodePelcoD(std::span<const std::uint8_t> f) {
    CameraCommand c;
    c.protocol = CameraProtocol::PelcoD;
    c.bytes.assign(f.begin(), f.end());
    if (f.size() < kPelcoDLength) return c;
    c.address = f[1];
    const std::uint8_t command1 = f[2];
    const std::uint8_t command2 = f[3];
    // Focus near is command 1 bit 0, focus far command 2 bit 7.
    const int focus = direction(command2 & 0x80, command1 & 0x01);
    // Bit 7 is masked off because it is already counted as focus. Remaining command 1 bits turn
    // what would be a Stop into Unknown, so an unsupported command is not mistaken for a halt.
    decodePelcoMotion(c, static_cast<std::uint8_t>(command2 & 0x7F), focus, f[4], f[5],
                      (command1 & 0xFE) != 0);
    return c;
}

CameraCommand decodePelcoP(std::span<const std::uint8_t> f) {
    CameraCommand c;
    c.protocol = CameraProtocol::PelcoP;
    c.bytes.assign(f.begin(), f.end());
    if (f.size() < kPelcoPLength) return c;
    c.address = f[1] + 1;
    const std::uint8_t data1 = f[2];
    // Focus far is data 1 bit 0, focus near bit 1.
    const int focus = direction(data1 & 0x01, data1 & 0x02);
    decodePelcoMotion(c, f[3], focus, f[4], f[5], (data1 & 0xFC) != 0);
    return c;
}

CameraCommand decodeVisca(std::span<const std::uint8_t> f) {
    CameraCommand c;
    c.protocol = CameraProtocol::Visca;
    c.bytes.assign(f.begin(), f.end());
    // Guarantees at least one message byte between the address and the terminator, which the
    // iterator range below relies on.
    if (f.size() < 3) return c;
    c.address = f[0] & 0x0F;
    const std::vector<std::uint8_t> m(f.begin() + 1, f.end() - 1);  // the message
    // The size is compared first, so std::equal cannot run past the message, and a longer message
    // with the same head does not match. The size counts operands but neither address byte nor FF:
    // 7 for a 9-byte pan-tilt command.
    auto is = [&](std::initializer_list<std::uint8_t> head, std::size_t size) {
        return m.size() == size && std::equal(head.begin(), head.end(), m.begin());
    };
    if (is({0x01, 0x06, 0x01}, 7)) {  // Pan-tiltDrive VV WW pp tt
        c.panSpeed = m[3];
        c.tiltSpeed = m[4];
        c.pan = direction(m[5] == 0x02, m[5] == 0x01);
        c.tilt = direction(m[6] == 0x01, m[6] == 0x02);
        // Speeds and directions are stored even when this fails; only the action then stays
        // Unknown. Operands 03 01 mean no pan and tilt up, hence Move; 03 03 is Stop.
        const bool valid = m[5] >= 0x01 && m[5] <= 0x03 && m[6] >= 0x01 && m[6] <= 0x03;
        if (valid)
            c.action = m[5] == 0x03 && m[6] == 0x03 ? CameraAction::Stop : CameraAction::Move;
    } else if (is({0x01, 0x04, 0x07}, 4) || is({0x01, 0x04, 0x08}, 4)) {  // CAM_Zoom, CAM_Focus
        const bool zoom = m[2] == 0x07;
        // Only operands 02 and 03 give a direction. Any other non-zero operand, such as 25, leaves
        // the action Unknown.
        const int dir = direction(m[3] == 0x02, m[3] == 0x03);
        if (m[3] == 0x00)
            c.action = zoom ? CameraAction::ZoomStop : CameraAction::FocusStop;
        else if (dir) {
            c.action = zoom ? CameraAction::Zoom : CameraAction::Focus;
            (zoom ? c.zoom : c.focus) = dir;
        }
    } else if (is({0x01, 0x04, 0x3F}, 5)) {  // CAM_Memory
        c.value = m[4];
        if (m[3] == 0x01) c.action = CameraAction::PresetSet;
        if (m[3] == 0x02) c.action = CameraAction::PresetRecall;
    } else if (is({0x01, 0x06, 0x35, 0x00}, 5)) {
        c.value = m[4];
        c.action = CameraAction::ViscaExtra;
    } else if (is({0x01, 0x06, 0x05}, 3)) {  // Pan-tiltReset
        c.action = CameraAction::PanTiltReset;
    }
    return c;
}

std::vector<std::uint8_t> viscaReplies(int address) {
    // Address 1 gives 0x90, so the replies are 90 41 FF and 90 51 FF.
    const auto z = static_cast<std::uint8_t>(((address + 8) & 0x0F) << 4);
    return {z, 0x41, 0xFF, z, 0x51, 0xFF};
}

void CameraStreamSplitter::push(std::span<const std::uint8_t> bytes) {
    m_buf.insert(m_buf.end(), bytes.begin(), bytes.end());
}

long CameraStreamSplitter::deviceFrameLength() const {
    // Compares only the bytes that have arrived, so a wrong prefix is rejected at once and a
    // partial match waits.
    const std::size_t avail = std::min<std::size_t>(4, m_buf.size());
    if (!std::equal(m_buf.begin(), m_buf.begin() + static_cast<std::ptrdiff_t>(avail), kMagic))
        return 0;
    if (m_buf.size() < kHeaderSize) return -1;
    const std::size_t len = m_buf[16] | (static_cast<std::size_t>(m_buf[17]) << 8);
    // Rejecting an oversized length keeps a false header from holding up the stream while it waits
    // for that many bytes.
    if (len > kMaxDevicePayload) return 0;
    if (m_buf.size() < len + kFrameOverhead) return -1;
    return static_cast<long>(len + kFrameOverhead);
}

// Reads the first byte unchecked, so the buffer must not be empty; the loop in next ensures this.
long CameraStreamSplitter::commandLength() const {
    const std::uint8_t first = m_buf[0];
    if (first == kPelcoDSync) {
        if (m_buf.size() < kPelcoDLength) return -1;
        unsigned sum = 0;
        for (std::size_t i = 1; i <= 5; ++i) sum += m_buf[i];
        return (sum & 0xFF) == m_buf[6] ? static_cast<long>(kPelcoDLength) : 0;
    }
    if (first == kPelcoPStart) {
        if (m_buf.size() < kPelcoPLength) return -1;
        std::uint8_t x = 0;
        for (std::size_t i = 0; i <= 6; ++i) x ^= m_buf[i];
        return m_buf[6] == kPelcoPEnd && x == m_buf[7] ? static_cast<long>(kPelcoPLength) : 0;
    }
    if (first > 0x80 && first < 0x90) {
        // VISCA message bytes are below 0x80; the first 0xFF ends the command.
        for (std::size_t i = 1; i < std::min(m_buf.size(), kViscaMaxLength); ++i) {
            // An FF directly after the address is rejected, which keeps decodeVisca above its
            // three-byte minimum.
            if (m_buf[i] == kViscaEnd) return i >= 2 ? static_cast<long>(i + 1) : 0;
            if (m_buf[i] & 0x80) return 0;
        }
        // With 16 bytes buffered and no terminator among them, waiting ends and the front byte is
        // given up.
        return m_buf.size() < kViscaMaxLength ? -1 : 0;
    }
    return 0;
}

// Each call removes one piece and fills only the output that matches the returned kind; on
// NeedMore both outputs and the buffer stay untouched.
CameraStreamSplitter::Piece CameraStreamSplitter::next(std::vector<std::uint8_t>& deviceBytes,
                                                       CameraCommand& command) {
    while (!m_buf.empty()) {
        const long n = m_buf[0] == kMagic[0] ? deviceFrameLength() : commandLength();
        if (n < 0) return Piece::NeedMore;
        // A byte that starts nothing goes to the frame decoder as noise.
        const std::size_t take = n > 0 ? static_cast<std::size_t>(n) : 1;
        const std::span<const std::uint8_t> piece(m_buf.data(), take);
        Piece kind = Piece::DeviceBytes;
        if (n > 0 && m_buf[0] != kMagic[0]) {
            kind = Piece::Camera;
            command = m_buf[0] == kPelcoDSync    ? decodePelcoD(piece)
                      : m_buf[0] == kPelcoPStart ? decodePelcoP(piece)
                                                 : decodeVisca(piece);
        } else {
            deviceBytes.assign(piece.begin(), piece.end());
        }
        // Erase last: piece is a view into this buffer. After a rejection only one byte goes, so a
        // command starting right behind a noise byte is still found.
        m_buf.erase(m_buf.begin(), m_buf.begin() + static_cast<std::ptrdiff_t>(take));
        return kind;
    }
    return Piece::NeedMore;
}

}  // namespace devsim
