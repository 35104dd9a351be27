// Helpers of the DSP editor's tests: the device's writes decoded, waits that pump the
// user-interface thread, and the seeded device's records.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "sim/DeviceSim.h"
#include "tests/support/RequestRecord.h"

namespace dsptest {

using Bytes = std::vector<std::uint8_t>;

// One write the device received: data class, block, index, group and payload.
struct Write {
    int dataClass = 0;
    int block = 0;
    int index = 0;
    int group = 0;
    Bytes bytes;
    bool operator==(const Write&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Write& w);

// The number of the device's next request, to mark where a step begins.
inline std::size_t mark(const RequestRecord& record) {
    return record.count();
}
// Waits (pumping the user-interface thread) until the device has answered two status polls
// after the last write since `from`: by then every change made before the call has gone out.
// False after the time limit.
bool waitQuiet(const RequestRecord& record, std::size_t from, int limitMs = 10000);
// The writes (command 0xB1) the device received since `from`, in order.
std::vector<Write> writesSince(const RequestRecord& record, std::size_t from);

// The seeded record bytes of input i / output o as the device holds them.
Bytes seededInput(int i);
Bytes seededOutput(int o);
// Bytes 8g .. 8g + 7 of a record.
Bytes groupOf(const Bytes& record, int g);

}  // namespace dsptest
