/*
 * Turns the simulated device's request log into values a test can compare: waitQuiet pumps until
 * the writes have settled, then writesSince lists them. Expected payloads come from freshly seeded
 * records, cut into 8-byte groups.
 */
#include "DspTestSupport.h"

#include <algorithm>
#include <iomanip>

#include "frame/DeviceFrame.h"
#include "sim/SeededDevice.h"
#include "tests/app/AppTestSupport.h"

namespace dsptest {

std::ostream& operator<<(std::ostream& os, const Write& w) {
    os << "{class " << w.dataClass << ", block " << w.block << ", index " << w.index << ", group "
       << w.group << ", bytes";
    // The int cast makes each byte print as a number, not a character; setw lasts for one output
    // only, so it is repeated.
    for (std::uint8_t b : w.bytes)
        os << ' ' << std::hex << std::setw(2) << std::setfill('0') << int(b) << std::dec;
    return os << "}";
}

bool waitQuiet(const RequestRecord& record, std::size_t from, int limitMs) {
    // The first poll after this call may have been built before the caller's last change; the
    // second one was built after it.
    const std::size_t start = record.count();
    // Recomputed on every pass, so a late write restarts the count: with start 10 and a write
    // numbered 12, only polls from 13 on count.
    const auto quiet = [&record, from, start] {
        std::size_t pollsFrom = start;
        for (const auto& [n, r] : record.numberedSince(from))
            if (r.frame.command == CMD_WRITE) pollsFrom = std::max(pollsFrom, n + 1);
        return record.pollsFrom(pollsFrom) >= 2;
    };
    return apptest::pumpUntil(quiet, limitMs);
}

std::vector<Write> writesSince(const RequestRecord& record, std::size_t from) {
    std::vector<Write> out;
    for (const devsim::LoggedRequest& r : record.since(from)) {
        const devsim::SimFrame& f = r.frame;
        if (f.command != CMD_WRITE) continue;
        out.push_back({f.dataClass, f.block, f.index, f.group, f.payload});
    }
    return out;
}

// Seeds a new state on each call, so writes to the running device never show here.
Bytes seededInput(int i) {
    devsim::DeviceState s;
    devsim::seedDistinct(s);
    const auto& r = s.inputs[static_cast<std::size_t>(i)];
    return Bytes(r.begin(), r.end());
}

Bytes seededOutput(int o) {
    devsim::DeviceState s;
    devsim::seedDistinct(s);
    const auto& r = s.outputs[static_cast<std::size_t>(o)];
    return Bytes(r.begin(), r.end());
}

// The record must hold at least 8g + 8 bytes; group 13 is bytes 104 to 111.
Bytes groupOf(const Bytes& record, int g) {
    return Bytes(record.begin() + 8 * g, record.begin() + 8 * g + 8);
}

}  // namespace dsptest
