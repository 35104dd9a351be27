/*
 * Plays the PC's side towards the simulated device. requestBytes turns a Request into wire bytes,
 * and parseFrame cuts the first frame out of whatever has arrived. Both receive() methods repeat
 * the same loop: try parseFrame, and read more only when it gives nothing. TcpClient keeps surplus
 * bytes in m_pending for the next call, while HidClient starts each call with an empty stream.
 */
#include "SimTestClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>

namespace simtest {

namespace {
constexpr int kQuietMs = 5000;  // generous: only guards against a hang
}

std::uint8_t xorOf(const Bytes& b, std::size_t from, std::size_t to) {
    std::uint8_t x = 0;
    for (std::size_t i = from; i < to; ++i) x ^= b[i];
    return x;
}

Bytes requestBytes(const Request& r) {
    const std::size_t n = r.payload.size();
    // Bytes 7 and 8 are not assigned below and stay zero. The length field has 16 bits, so a
    // payload must not exceed 65535 bytes.
    Bytes b(n + 20, 0);
    b[0] = b[1] = b[2] = 0x6A;
    b[3] = 0x6B;
    b[4] = r.command;
    b[5] = r.link;
    b[6] = r.byte6;
    b[9] = r.device;
    b[10] = static_cast<std::uint8_t>(r.index & 0xFF);
    b[11] = static_cast<std::uint8_t>(r.index >> 8);
    b[12] = r.dataClass;
    b[13] = r.block;
    b[14] = r.sub;
    b[15] = r.group;
    b[16] = static_cast<std::uint8_t>(n & 0xFF);
    b[17] = static_cast<std::uint8_t>(n >> 8);
    std::copy(r.payload.begin(), r.payload.end(), b.begin() + 18);
    // Comes after the payload copy because it covers the payload: with n = 8 it sums bytes 3 to 25
    // and lands in byte 26.
    b[18 + n] = xorOf(b, 3, 18 + n);
    b[19 + n] = 0xCC;
    return b;
}

// A wrong checksum or end byte does not reject a frame; both are stored for the caller to judge.
// Bytes before the first full magic count as noise, so 6A 6A 6A 6A 6B gives noise 1.
std::optional<ParsedFrame> parseFrame(const Bytes& s) {
    static const Bytes kMagic = {0x6A, 0x6A, 0x6A, 0x6B};
    const auto at = std::search(s.begin(), s.end(), kMagic.begin(), kMagic.end());
    if (at == s.end()) return std::nullopt;
    const std::size_t start = static_cast<std::size_t>(at - s.begin());
    if (s.size() < start + 18) return std::nullopt;
    ParsedFrame f;
    f.noise = start;
    const auto h = [&](std::size_t i) { return s[start + i]; };
    f.command = h(4);
    f.link = h(5);
    f.byte6 = h(6);
    f.device = h(9);
    f.index = static_cast<std::uint16_t>(h(10) | (h(11) << 8));
    f.dataClass = h(12);
    f.block = h(13);
    f.sub = h(14);
    f.group = h(15);
    f.lengthField = static_cast<std::uint16_t>(h(16) | (h(17) << 8));
    // raw still gets the 18 header bytes, so that TcpClient::receive() can remove them and move
    // on.
    if (f.lengthField > 512) {
        f.raw.assign(at, at + 18);
        return f;
    }
    const std::size_t total = 20u + f.lengthField;
    if (s.size() < start + total) return std::nullopt;
    f.raw.assign(at, at + static_cast<std::ptrdiff_t>(total));
    f.payload.assign(f.raw.begin() + 18, f.raw.end() - 2);
    f.checksum = f.raw[total - 2];
    f.end = f.raw[total - 1];
    f.checksumOk = f.checksum == xorOf(f.raw, 3, total - 2);
    return f;
}

TcpClient::TcpClient(std::uint16_t port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // After a failed connect m_fd is -1, which makes the later calls report failure without
    // touching a socket.
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    timeval tv{kQuietMs / 1000, 0};
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
}

TcpClient::~TcpClient() {
    if (m_fd >= 0) ::close(m_fd);
}

bool TcpClient::sendRaw(const Bytes& bytes, bool zeroAfter) {
    Bytes out = bytes;
    if (zeroAfter) out.push_back(0);
    // MSG_NOSIGNAL turns a send on a closed connection into a false result instead of a SIGPIPE
    // that would end the test program. A partial send also counts as failure.
    return m_fd >= 0 &&
           ::send(m_fd, out.data(), out.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(out.size());
}

std::optional<ParsedFrame> TcpClient::receive() {
    for (;;) {
        if (auto f = parseFrame(m_pending)) {
            m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(
                                                                       f->noise + f->raw.size()));
            return f;
        }
        std::uint8_t buf[256];
        const ssize_t n = m_fd >= 0 ? ::recv(m_fd, buf, sizeof buf, 0) : -1;
        // Zero is a closed connection; a negative value is an error or the receive timeout.
        if (n <= 0) return std::nullopt;
        m_pending.insert(m_pending.end(), buf, buf + n);
    }
}

std::optional<Bytes> TcpClient::receiveBytes(std::size_t n) {
    while (m_pending.size() < n) {
        std::uint8_t buf[256];
        const ssize_t k = m_fd >= 0 ? ::recv(m_fd, buf, sizeof buf, 0) : -1;
        if (k <= 0) return std::nullopt;
        m_pending.insert(m_pending.end(), buf, buf + k);
    }
    Bytes out(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(n));
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(n));
    return out;
}

// Looks at the socket, not at m_pending. It can block until the receive timeout, and if data is
// waiting it consumes one byte and returns false, so replies should be read first.
bool TcpClient::closedByPeer() {
    std::uint8_t b;
    return m_fd >= 0 && ::recv(m_fd, &b, 1, 0) == 0;
}

bool HidClient::send(const Bytes& frame) {
    for (std::size_t at = 0; at < frame.size(); at += 64) {
        // Cleared anew for each report, which gives the zero report id and the padding; a 65-byte
        // frame takes two reports.
        std::uint8_t report[65] = {};
        std::copy_n(frame.begin() + static_cast<std::ptrdiff_t>(at),
                    std::min<std::size_t>(64, frame.size() - at), report + 1);
        if (m_hid.write(report) != 65) return false;
    }
    return true;
}

std::optional<ParsedFrame> HidClient::receive() {
    lastReports.clear();
    Bytes stream;
    for (;;) {
        if (auto f = parseFrame(stream)) return f;
        std::uint8_t report[65];
        if (m_hid.read(report, kQuietMs) != 65) return std::nullopt;
        lastReports.emplace_back(report, report + 65);
        stream.insert(stream.end(), report + 1, report + 65);
    }
}

}  // namespace simtest
