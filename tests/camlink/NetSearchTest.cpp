// SearchNetDevices over loopback against the simulated discovery responder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "link/NetSearch.h"
#include "sim/DiscoveryResponder.h"

namespace {

using Datagram = devsim::DiscoveryResponder::Datagram;

Datagram Name(const char* text, size_t size = 12) {
    Datagram d(size, ' ');
    std::memcpy(d.data(), text, std::min(size, std::strlen(text)));
    return d;
}

std::string Data(const Public_NetIP_Data& entry) {
    return std::string(reinterpret_cast<const char*>(entry.data), Public_NetIP_Data::kDataSize);
}

// A search for `answers` good answers: the last of them ends it, however late a busy machine
// sends them. With none to come it listens briefly: nothing can arrive late.
NetSearchOptions Loopback(const devsim::DiscoveryResponder& responder, int answers) {
    NetSearchOptions o;
    o.address = "127.0.0.1";
    o.port = responder.port();
    if (answers > 0) {
        o.maxEntries = answers;
        o.quiet = std::chrono::seconds(10);
        o.deadlineMs = 10000;
    } else {
        o.quiet = std::chrono::milliseconds(200);
    }
    return o;
}

// The responder works on threads of its own, which a search without answers does not wait
// for: true once pred holds, false after a generous deadline.
template <class Pred>
bool eventually(Pred pred) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return pred();
}

struct SearchCase {
    const char* name;
    std::vector<std::vector<Datagram>> devices;  // answers of each device, in order
    std::vector<std::string> want;               // entries' data, in order
};

const SearchCase kCases[] = {
    {"no device", {}, {}},
    {"a device that does not answer", {{}}, {}},
    {"one device", {{Name("KVR-DV1 A")}}, {"KVR-DV1 A   "}},
    {"two devices, in order of arrival",
     {{Name("KVR-DV1 A")}, {Name("KVR-DV1 B")}},
     {"KVR-DV1 A   ", "KVR-DV1 B   "}},
    {"a device answering twice is listed twice",
     {{Name("KVR-DV1 A"), Name("KVR-DV1 A")}},
     {"KVR-DV1 A   ", "KVR-DV1 A   "}},
    {"11 and 13 bytes are ignored",
     {{Name("KVR-DV1 S", 11), Name("KVR-DV1 L", 13), Name("KVR-DV1 OK")}},
     {"KVR-DV1 OK  "}},
    {"empty and oversized datagrams are ignored",
     {{Datagram{}, Datagram(200, 'x'), Name("KVR-DV1 OK")}},
     {"KVR-DV1 OK  "}},
};

TEST(NetSearchTest, CollectsTheTwelveByteAnswers) {
    for (const SearchCase& c : kCases) {
        SCOPED_TRACE(c.name);
        devsim::DiscoveryResponder responder;
        for (const auto& answers : c.devices) responder.addDevice(answers);
        // Where answers are listed, one more device answers last: its answer ends the search
        // once every answer before it has arrived, and an entry too many pushes it out.
        std::vector<std::string> want = c.want;
        if (!want.empty()) {
            responder.addDevice({Name("KVR-DV1 END")});
            want.push_back("KVR-DV1 END ");
        }
        std::string error;
        ASSERT_TRUE(responder.start(&error)) << error;

        const int n = SearchNetDevices(Loopback(responder, static_cast<int>(want.size())));
        EXPECT_TRUE(eventually([&] { return responder.probes() > 0; }));
        EXPECT_EQ(responder.probes(), 1);
        ASSERT_EQ(n, static_cast<int>(want.size()));
        ASSERT_EQ(NetSearchResults.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(Data(*NetSearchResults[i]), want[i]);
            EXPECT_EQ(NetSearchResults[i]->ip, "127.0.0.1");
        }
    }
}

TEST(NetSearchTest, TheProbeIsTheThreeLettersKVR) {
    devsim::DiscoveryResponder responder;
    ASSERT_TRUE(responder.start());
    SearchNetDevices(Loopback(responder, 0));
    // The responder counts a datagram as a probe only when it is exactly "KVR".
    EXPECT_TRUE(eventually([&] { return responder.probes() > 0; }));
    EXPECT_EQ(responder.probes(), 1);
    EXPECT_EQ(responder.strayDatagrams(), 0);
}

TEST(NetSearchTest, EachSearchStartsFromAnEmptyList) {
    devsim::DiscoveryResponder first;
    first.addDevice({Name("KVR-DV1 A"), Name("KVR-DV1 B")});
    ASSERT_TRUE(first.start());
    ASSERT_EQ(SearchNetDevices(Loopback(first, 2)), 2);

    devsim::DiscoveryResponder second;
    second.addDevice({Name("KVR-DV1 C")});
    ASSERT_TRUE(second.start());
    ASSERT_EQ(SearchNetDevices(Loopback(second, 1)), 1);
    EXPECT_EQ(Data(*NetSearchResults[0]), "KVR-DV1 C   ");

    // Nobody listening at all: the list is emptied all the same.
    NetSearchOptions gone = Loopback(second, 0);
    second.stop();
    EXPECT_EQ(SearchNetDevices(gone), 0);
    EXPECT_TRUE(NetSearchResults.empty());
}

TEST(NetSearchTest, AProbeThatCannotBeSentFindsNothing) {
    NetSearchOptions o;
    o.address = "not an address";
    o.quiet = std::chrono::milliseconds(10);
    EXPECT_EQ(SearchNetDevices(o), 0);
    o.address = "127.0.0.1";
    o.port = 0;
    EXPECT_EQ(SearchNetDevices(o), 0);
}

TEST(NetSearchTest, AFloodOfWrongSizesEndsAtTheDeadline) {
    // The network never falls quiet, and no answer counts: only the deadline ends the search.
    devsim::DiscoveryResponder responder;
    responder.setFlood(Name("KVR-DV1 F", 13));
    ASSERT_TRUE(responder.start());
    NetSearchOptions o = Loopback(responder, 0);
    o.quiet = std::chrono::milliseconds(1000);
    o.deadlineMs = 300;
    EXPECT_EQ(SearchNetDevices(o), 0);
    EXPECT_TRUE(eventually([&] { return responder.floodSent() > 0; }));
}

TEST(NetSearchTest, AFloodOfAnswersFillsTheListToItsCap) {
    devsim::DiscoveryResponder responder;
    responder.setFlood(Name("KVR-DV1 F"));
    ASSERT_TRUE(responder.start());
    NetSearchOptions o = Loopback(responder, 20);
    EXPECT_EQ(SearchNetDevices(o), 20);
    ASSERT_EQ(NetSearchResults.size(), 20u);
    EXPECT_EQ(Data(*NetSearchResults.back()), "KVR-DV1 F   ");
}

TEST(NetSearchTest, TheEnvironmentNamesTheProbeTarget) {
    ::setenv("ZQ4760_DISCOVERY_ADDR", "127.0.0.1", 1);
    ::setenv("ZQ4760_DISCOVERY_PORT", "18866", 1);
    const NetSearchOptions o = DefaultNetSearchOptions();
    EXPECT_EQ(o.address, "127.0.0.1");
    EXPECT_EQ(o.port, 18866);
    ::setenv("ZQ4760_DISCOVERY_PORT", "70000", 1);
    EXPECT_EQ(DefaultNetSearchOptions().port, 8866);
    ::unsetenv("ZQ4760_DISCOVERY_ADDR");
    ::unsetenv("ZQ4760_DISCOVERY_PORT");
    EXPECT_EQ(DefaultNetSearchOptions().address, "255.255.255.255");
}

}  // namespace
