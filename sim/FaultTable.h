// Faults the simulated device injects, one row per rule. A row applies to the requests it
// matches, after letting `skip` of them through, for `count` of them (kEvery: all). Several
// rows may hit one request; their effects combine.
//
//   sim.faults().add({FaultKind::Silence});                                  // next request
//   sim.faults().add({FaultKind::Refuse, {.dataClass = 4, .block = 13}, 3});  // next 3 polls
//   sim.faults().add({FaultKind::Delay, {}, FaultRule::kEvery, 0, 200});     // all, 200 ms late
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "sim/SimFrame.h"

namespace devsim {

enum class FaultKind {
    Silence,          // the request is dropped unanswered and not carried out
    Delay,            // the reply goes out value ms late (default 100)
    Refuse,           // reply 'b'; the request is not carried out
    BadChecksum,      // the reply's checksum is inverted
    WrongIndex,       // the reply's index is value (default: the request's + 1)
    WrongLink,        // the reply's link byte is value (default: the request's + 1)
    SplitBytes,       // the reply goes out one byte at a time, value ms apart (default 2);
                      // over HID one frame byte per report
    LeadingNoise,     // noise bytes before the reply: `noise`, or value bytes (default 3)
    CloseConnection,  // the request is not answered and the connection is dropped
    OversizedLength,  // the reply's length field reads value (default 0xFFFF)
    Babble,           // no reply and not carried out: instead `noise` (default one zero byte)
                      // goes out every value ms (default 50) until the PC's next request or
                      // the end of the connection; over HID each time as one report
    Hold,             // the reply is held back until the PC's next request arrives and goes
                      // out just before that request's own reply: late, after the PC gave up
                      // waiting and sent again. The end of the connection (TCP) or a reopen
                      // of the device (HID) drops it
};

// -1 in a field matches anything.
struct RequestMatch {
    int command = -1;
    int dataClass = -1;
    int block = -1;
    int index = -1;

    bool matches(const SimFrame& request) const;
};

struct FaultRule {
    static constexpr int kEvery = -1;

    FaultKind kind = FaultKind::Silence;
    RequestMatch match{};
    int count = 1;
    int skip = 0;
    int value = -1;  // see FaultKind; -1 takes the kind's default
    std::vector<std::uint8_t> noise{};
};

// Thread-safe.
class FaultTable {
public:
    void add(FaultRule rule);
    void clear();
    // Rows still able to fire.
    std::size_t active() const;
    // The rows that hit this request; uses up one of each row's count.
    std::vector<FaultRule> take(const SimFrame& request);

private:
    mutable std::mutex m_mutex;
    std::vector<FaultRule> m_rules;
};

}  // namespace devsim
