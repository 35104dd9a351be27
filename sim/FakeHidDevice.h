// The conference link over USB HID, as an in-process fake of the device's HID interface.
// Reports are 65 bytes: byte 0 is the report id (0), bytes 1..64 carry frame bytes.
//
// PC to device: a request frame is written as consecutive reports of 64 frame bytes, the last
// one zero-padded (the padding after a frame's end byte is ignored). Device to PC: a reply is
// read the same way, 64 bytes per report, the last report zero-padded; a split fault puts one
// frame byte in each report (the padding then lands inside the frame, as a badly split device
// would send it). A CloseConnection fault makes the device vanish: reads and writes fail until
// reconnect(), which stands for the PC opening the device again. A held reply is queued, whole,
// when the next request is written, before that request's own reply. A babbling device gives one
// report of its babble bytes (zero-padded) each gap, after any reply still queued, until the
// next request or reconnect().
//
// Thread-safe: one thread may block in read() while another writes. A DeviceSim observer must
// not write to the fake it is called from.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "sim/DeviceSim.h"
#include "sim/FrameDecoder.h"

namespace devsim {

class FakeHidDevice {
public:
    static constexpr int kReportSize = 65;

    explicit FakeHidDevice(DeviceSim& sim);

    // Takes one output report. Returns 65, or -1 when the device is gone or the report id is
    // not 0. A frame completed by this report is answered at once (replies queue for read).
    int write(const std::uint8_t* report65);
    // Gives the next input report. Returns 65, 0 when none is due within timeoutMs (negative:
    // wait without limit), or -1 when the device is gone.
    int read(std::uint8_t* out65, int timeoutMs);

    // The device is present again, with nothing queued either way.
    void reconnect();
    bool connected() const;
    // Input reports queued, due or not.
    std::size_t queuedReports() const;

private:
    using Clock = std::chrono::steady_clock;
    struct Report {
        Clock::time_point due;
        std::uint8_t bytes[kReportSize];
    };
    void queueReply(const Reply& reply);

    DeviceSim& m_sim;
    std::mutex m_writeMutex;     // guards the decoder
    mutable std::mutex m_mutex;  // guards the input queue and the connected state
    std::condition_variable m_changed;
    FrameDecoder m_decoder;
    std::deque<Report> m_in;
    std::vector<std::uint8_t> m_held;  // a held reply: queued when the next request comes
    bool m_connected = true;
    std::vector<std::uint8_t> m_babble;  // empty: not babbling
    std::chrono::milliseconds m_babbleGap{0};
    Clock::time_point m_nextBabble{};
};

}  // namespace devsim
