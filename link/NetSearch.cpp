/*
 * Sends one probe and gathers the answers into the global NetSearchResults, blocking the caller
 * until the search ends. Each search empties the list first, so pointers to entries of an earlier
 * search are invalid from then on. DefaultNetSearchOptions supplies target and limits, and the
 * environment can replace the address and the port.
 */
#include "link/NetSearch.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/sys/UdpSocket.h"

std::vector<std::unique_ptr<Public_NetIP_Data>> NetSearchResults;

namespace {
constexpr std::uint8_t kProbe[] = {'K', 'V', 'R'};
// Larger than any answer kept, so an oversized datagram shows its size instead of being cut
// to one that looks valid.
constexpr std::size_t kReceiveSize = 64;
}  // namespace

NetSearchOptions DefaultNetSearchOptions() {
    NetSearchOptions options;
    if (const char* addr = std::getenv("ZQ4760_DISCOVERY_ADDR"); addr && *addr)
        options.address = addr;
    if (const char* port = std::getenv("ZQ4760_DISCOVERY_PORT"); port && *port) {
        const int value = std::atoi(port);
        // atoi gives 0 for text that is no number, so such a value, like 70000, keeps the default
        // port.
        if (value > 0 && value <= 65535) options.port = value;
    }
    return options;
}

int SearchNetDevices(const NetSearchOptions& options) {
    using Clock = std::chrono::steady_clock;
    NetSearchResults.clear();

    UdpSocket socket;
    if (!socket.Open() || !socket.SendTo(options.address, options.port, kProbe, sizeof kProbe))
        return 0;

    const auto deadline = Clock::now() + std::chrono::milliseconds(options.deadlineMs);
    std::uint8_t buffer[kReceiveSize];
    while (static_cast<int>(NetSearchResults.size()) < options.maxEntries) {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) break;
        std::string sender;
        // The shorter limit rules: with 400 ms left and a quiet time of about one second, this
        // waits 400 ms.
        const IoResult r =
            socket.ReceiveFrom(buffer, sizeof buffer, std::min(left, options.quiet), &sender);
        if (r.status == IoStatus::Timeout || r.status == IoStatus::Closed) break;
        // An answer of another size is skipped, yet the quiet wait starts anew; the deadline still
        // ends the loop.
        if (r.status != IoStatus::Ok || r.count != Public_NetIP_Data::kDataSize) continue;
        auto entry = std::make_unique<Public_NetIP_Data>();
        entry->ip = CString(sender);
        std::memcpy(entry->data, buffer, Public_NetIP_Data::kDataSize);
        NetSearchResults.push_back(std::move(entry));
    }
    return static_cast<int>(NetSearchResults.size());
}
