// A tiny PC-side client for the simulated device, written from the frame table by hand (it
// shares nothing with the sim's codec): builds request bytes, cuts reply frames out of a byte
// stream, and talks over TCP or the fake HID device.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "sim/FakeHidDevice.h"

namespace simtest {

using Bytes = std::vector<std::uint8_t>;

struct Request {
    std::uint8_t command = 0xB2;
    std::uint8_t dataClass = 4;
    std::uint8_t block = 13;
    std::uint16_t index = 0;
    std::uint8_t sub = 0;
    std::uint8_t group = 0;
    Bytes payload = Bytes(8, 0);
    std::uint8_t link = 4;
    std::uint8_t byte6 = 0;
    std::uint8_t device = 0;
};

// 6A 6A 6A 6B, cmd, link, byte 6, 00 00, device, index lo hi, class, block, sub, group,
// L lo hi, payload, XOR of bytes 3..17+L, CC.
Bytes requestBytes(const Request& r);
std::uint8_t xorOf(const Bytes& bytes, std::size_t from, std::size_t to);  // [from, to)

struct ParsedFrame {
    std::size_t noise = 0;  // bytes before the magic
    std::uint8_t command = 0, link = 0, byte6 = 0, device = 0;
    std::uint16_t index = 0;
    std::uint8_t dataClass = 0, block = 0, sub = 0, group = 0;
    std::uint16_t lengthField = 0;
    Bytes payload;
    std::uint8_t checksum = 0, end = 0;
    bool checksumOk = false;
    Bytes raw;  // the frame's own bytes, magic to end byte
};

// The first frame in `stream`, or nothing while it is incomplete. A length field above 512
// is taken as it stands: the frame is returned with an empty payload and no checksum.
std::optional<ParsedFrame> parseFrame(const Bytes& stream);

class Client {
public:
    virtual ~Client() = default;
    virtual bool send(const Bytes& frame) = 0;
    // Bytes until one whole frame has arrived; nothing when the link fails or stays quiet.
    virtual std::optional<ParsedFrame> receive() = 0;
};

// Connects to 127.0.0.1:port; every frame is followed by one zero byte unless told otherwise.
class TcpClient : public Client {
public:
    explicit TcpClient(std::uint16_t port);
    ~TcpClient() override;
    bool connected() const { return m_fd >= 0; }
    bool send(const Bytes& frame) override { return sendRaw(frame, true); }
    bool sendRaw(const Bytes& bytes, bool zeroAfter);
    std::optional<ParsedFrame> receive() override;
    // The next n bytes as they come, frames or not; nothing when the link fails or stays quiet.
    std::optional<Bytes> receiveBytes(std::size_t n);
    // True when the device closed the connection (recv gave 0).
    bool closedByPeer();

private:
    int m_fd = -1;
    Bytes m_pending;
};

// Writes frames as 65-byte reports (report id 0, 64 frame bytes, the last zero-padded) and
// gathers bytes 1..64 of each report read.
class HidClient : public Client {
public:
    explicit HidClient(devsim::FakeHidDevice& hid) : m_hid(hid) {}
    bool send(const Bytes& frame) override;
    std::optional<ParsedFrame> receive() override;
    std::vector<Bytes> lastReports;  // the reports of the last receive()

private:
    devsim::FakeHidDevice& m_hid;
};

}  // namespace simtest
