#include "DspTestSupport.h"

#include <iomanip>

#include "frame/DeviceFrame.h"
#include "sim/SeededDevice.h"
#include "tests/app/AppTestSupport.h"

namespace dsptest {

std::ostream& operator<<(std::ostream& os, const Write& w) {
    os << "{class " << w.dataClass << ", block " << w.block << ", index " << w.index << ", group "
       << w.group << ", bytes";
    for (std::uint8_t b : w.bytes)
        os << ' ' << std::hex << std::setw(2) << std::setfill('0') << int(b) << std::dec;
    return os << "}";
}

bool waitQuiet(const devsim::DeviceSim& sim, std::size_t from, int limitMs) {
    // The first poll logged after this call may have been built before the caller's last
    // change; the second one was built after it.
    const std::size_t start = sim.requestCount();
    const auto polls = [&sim, from, start] {
        const std::vector<devsim::LoggedRequest> log = sim.requests();
        int n = 0;
        for (std::size_t k = from; k < log.size(); ++k) {
            const devsim::SimFrame& f = log[k].frame;
            if (f.command == CMD_WRITE)
                n = 0;
            else if (k >= start && f.command == CMD_READ && f.dataClass == DC_SYSTEM &&
                     f.block == 13)
                ++n;
        }
        return n;
    };
    return apptest::pumpUntil([&] { return polls() >= 2; }, limitMs);
}

std::vector<Write> writesSince(const devsim::DeviceSim& sim, std::size_t from) {
    std::vector<Write> out;
    const std::vector<devsim::LoggedRequest> log = sim.requests();
    for (std::size_t k = from; k < log.size(); ++k) {
        const devsim::SimFrame& f = log[k].frame;
        if (f.command != CMD_WRITE) continue;
        out.push_back({f.dataClass, f.block, f.index, f.group, f.payload});
    }
    return out;
}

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

Bytes groupOf(const Bytes& record, int g) {
    return Bytes(record.begin() + 8 * g, record.begin() + 8 * g + 8);
}

}  // namespace dsptest
