// SearchNetDevices: finds conference units on the network for the connection dialog. One UDP
// probe "KVR" goes out; every answer of exactly 12 bytes (the device's name) is listed with
// its sender's address, in order of arrival. The search ends when the network has been quiet
// for the quiet time, at the overall deadline, or when the list is full, whichever is first,
// so a host that keeps answering cannot hold the dialog.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

struct Public_NetIP_Data {
    static constexpr int kDataSize = 12;
    CString ip;                 // the sender's dotted IPv4 address
    BYTE data[kDataSize] = {};  // the answer as received (the device's name)
};

// Results of the last search, in order of arrival; emptied when a search starts.
extern std::vector<std::unique_ptr<Public_NetIP_Data>> NetSearchResults;

struct NetSearchOptions {
    std::string address = "255.255.255.255";
    int port = 8866;
    // Ends the search when nothing arrives for this long: one second and 200 microseconds.
    std::chrono::microseconds quiet{1'000'200};
    int deadlineMs = 3000;  // ends it in any case
    int maxEntries = 64;
};

// The defaults, with ZQ4760_DISCOVERY_ADDR and ZQ4760_DISCOVERY_PORT applied when set.
NetSearchOptions DefaultNetSearchOptions();

// Runs one search on the calling thread and fills NetSearchResults. Returns the number of
// entries; a probe that cannot be sent leaves the list empty.
int SearchNetDevices(const NetSearchOptions& options = DefaultNetSearchOptions());
