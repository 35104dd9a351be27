// The simulated device's core: it carries out each request on its state, builds the reply,
// applies the fault table and records what it received. Transports (ConferenceServer,
// FakeHidDevice) decode the bytes and deliver the reply; tests may also call answer() directly.
//
// What the device does:
//   writes (0xB1) -> 'a': class 1 groups into the live records and the meeting block (a change
//     of the record byte 93 reports recording started or stopped in the next status); class 2
//     whole live records (index 1..30 also stores them as that program); class 3 records of
//     program `index`; class 4 block 6 deletes program `index` (back to the factory records,
//     no name), block 7 sets a name (index 0: the current name), block 8 sets the program
//     information (when its byte 1 names the frame's index, that program is recalled into the
//     live records).
//   reads (0xB2, 8-byte payload) -> 'c' with the data: class 2 live records and meeting
//     blocks 20 to 26; class 3 records of program `index`; class 4 blocks 0, 1 (identity,
//     11 bytes), 7 (names, index 0..30), 8 (program information) and 13 (status, 138 bytes).
//   anything else, a wrong length or an index out of range -> 'b', state untouched.
// A reply repeats the request's link, byte 6, device, index, class, block, sub and group.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

#include "sim/DeviceState.h"
#include "sim/FaultTable.h"
#include "sim/SimFrame.h"

namespace devsim {

enum class Transport { Direct, Tcp, Hid };

struct LoggedRequest {
    std::uint64_t seq = 0;  // counts every request since the sim was made
    SimFrame frame;
    Transport via = Transport::Direct;
    std::uint8_t reply = 0;       // command of the reply sent ('a', 'b', 'c'); 0 when none
    std::size_t replyLength = 0;  // its payload length
    std::vector<FaultKind> faults;
    bool zeroAfter = false;  // TCP: the byte after the frame was the zero the PC must send
};

// What the transport has to do for one request.
struct Reply {
    std::uint64_t seq = 0;
    bool silent = false;              // send nothing
    bool close = false;               // send nothing and drop the connection
    int delayMs = 0;                  // wait before sending
    int splitGapMs = -1;              // >= 0: one byte at a time, this far apart
    std::vector<std::uint8_t> bytes;  // noise (if any) and the reply frame
    int babbleGapMs = -1;             // >= 0: send `babble` this often until the next request
    std::vector<std::uint8_t> babble;
    bool held = false;  // keep `bytes` until the next request, then send them before its reply
};

class DeviceSim {
public:
    DeviceSim() = default;
    DeviceSim(const DeviceSim&) = delete;
    DeviceSim& operator=(const DeviceSim&) = delete;

    // Any thread.
    Reply answer(const SimFrame& request, Transport via);

    // Runs f on the state under the lock: sim.update([](DeviceState& s) { ... });
    template <class F>
    auto update(F&& f) {
        std::lock_guard lock(m_mutex);
        return f(m_state);
    }
    DeviceState state() const;
    FaultTable& faults() { return m_faults; }

    // The request log keeps the last kRequestLogLimit requests, so a device left serving for
    // days stays the same size. requests() holds them oldest first; requestCount() counts
    // every request since the sim was made or last cleared, so while fewer than the limit
    // came, requests()[i] is request i.
    static constexpr std::size_t kRequestLogLimit = 8192;
    std::vector<LoggedRequest> requests() const;
    std::size_t requestCount() const;
    void clearRequests();
    // True once requestCount() is at least n; false after timeoutMs.
    bool waitForRequests(std::size_t n, int timeoutMs) const;
    // Called on the transport's thread after each request, outside the lock.
    void setObserver(std::function<void(const LoggedRequest&)> observer);

    // Transport reports.
    void noteZeroAfter(std::uint64_t seq);
    void noteStrayBytes(std::uint64_t n);
    void noteBadFrame();
    // Bytes the PC sent outside any frame (the zero after a TCP frame and HID padding aside).
    std::uint64_t strayBytes() const;
    // Frames from the PC dropped for a bad length, checksum or end byte.
    std::uint64_t badFrames() const;

private:
    bool carryOut(const SimFrame& request, std::vector<std::uint8_t>& data);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_loggedChanged;
    DeviceState m_state;
    FaultTable m_faults;
    std::deque<LoggedRequest> m_log;
    std::size_t m_logged = 0;  // requests since the last clear
    std::uint64_t m_nextSeq = 0;
    std::uint64_t m_stray = 0;
    std::uint64_t m_badFrames = 0;
    std::function<void(const LoggedRequest&)> m_observer;
};

const char* faultName(FaultKind kind);

}  // namespace devsim
