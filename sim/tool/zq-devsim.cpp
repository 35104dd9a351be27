// zq-devsim: the simulated conference unit as a stand-alone program.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "sim/CameraTcpPeer.h"
#include "sim/ConferenceServer.h"
#include "sim/DemoMotion.h"
#include "sim/DemoSession.h"
#include "sim/DeviceSim.h"
#include "sim/DiscoveryResponder.h"
#include "sim/SeededDevice.h"
#include "sim/ServicePeer.h"
#include "sim/ToolOptions.h"

namespace {

// Observer of the simulated device: one line per request, with the request's payload length before
// the arrow and the reply's after it. A request without a reply shows '-' in place of the reply
// character, and injected faults follow in brackets.
void printRequest(const devsim::LoggedRequest& r) {
    const auto& f = r.frame;
    std::string faults;
    for (auto k : r.faults) faults += std::string(" [") + devsim::faultName(k) + "]";
    const char reply = r.reply ? static_cast<char>(r.reply) : '-';
    std::printf("%s %02X class %u block %u index %u sub %u group %u L %zu -> %c L %zu%s\n",
                f.command == devsim::kCmdWrite  ? "write"
                : f.command == devsim::kCmdRead ? "read "
                                                : "cmd  ",
                f.command, f.dataClass, f.block, f.index, f.sub, f.group, f.payload.size(), reply,
                r.replyLength, faults.c_str());
    // Output to a pipe or file is block buffered, so without the flush a waiting test would not
    // see the line in time.
    std::fflush(stdout);
}

}  // namespace

// Brings the links up one after another, then waits for a stop signal. Exit code 2 means a bad
// command line, 1 a link that did not start, and 0 help or a normal stop.
int main(int argc, char** argv) {
    devsim::ToolOptions options;
    std::string error;
    if (!options.parse(argc, argv, &error)) {
        std::fprintf(stderr, "zq-devsim: %s\n%s", error.c_str(), devsim::ToolOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(devsim::ToolOptions::usage(), stdout);
        return 0;
    }

    // Block the stop signals before any thread starts, so only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // New threads inherit the mask of the thread that creates them, so this one call covers the
    // threads started later. An unblocked SIGINT or SIGTERM would end the process by default and
    // skip the orderly stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    devsim::DeviceSim sim;
    if (options.seeded)
        sim.update([](devsim::DeviceState& s) {
            devsim::seedDistinct(s);
            return 0;
        });
    // Set before the server starts, so the first request is printed too.
    sim.setObserver(printRequest);
    devsim::ConferenceServer conference(sim, options.bindAddress, options.conferencePort);
    if (!conference.start(&error)) {
        std::fprintf(stderr, "zq-devsim: conference link: %s\n", error.c_str());
        return 1;
    }
    // Prints the port from the server rather than from the options: with port 0 only the running
    // server knows the number it was given.
    std::printf("zq-devsim: conference link on %s:%u (TCP)\n", options.bindAddress.c_str(),
                conference.port());
    std::fflush(stdout);

    devsim::CameraTcpPeer camera(options.bindAddress, options.cameraPort);
    camera.core().setViscaReplies(true);
    if (!camera.start(&error)) {
        std::fprintf(stderr, "zq-devsim: camera link: %s\n", error.c_str());
        return 1;
    }
    std::printf("zq-devsim: camera link on %s:%u (TCP)\n", options.bindAddress.c_str(),
                camera.port());

    // One device answers a probe with its 12-byte name.
    devsim::DiscoveryResponder discovery(options.bindAddress, options.discoveryPort);
    // The name starts as 12 zero bytes. The model text has 10 characters, sizeof model counts 11
    // with its terminator, so 10 are copied and the last two bytes stay zero.
    devsim::DiscoveryResponder::Datagram name(12, 0);
    const char model[] = "KVR-DV1.00";
    std::copy(model, model + sizeof model - 1, name.begin());
    discovery.addDevice({name});
    if (!discovery.start(&error)) {
        std::fprintf(stderr, "zq-devsim: discovery: %s\n", error.c_str());
        return 1;
    }
    std::printf("zq-devsim: discovery on %s:%u (UDP)\n", options.bindAddress.c_str(),
                discovery.port());
    std::fflush(stdout);

    // The service panel's port, with requests to show: tea, pen and paper, other, two at once.
    devsim::ServicePeer service(options.bindAddress, options.servicePort);
    for (const devsim::ServiceReport r :
         {devsim::ServiceReport{5, 0x09}, {13, 0x12}, {27, 0x24}, {40, 0x2D}})
        service.addReport(r);
    // The observer gets the reply as text, and the filter below compares the whole string, so a
    // change to the wording of that reply would let the quiet polls through.
    service.setObserver([](const devsim::ServiceLogEntry& e, const std::string& reply) {
        if (reply == "report 0 00") return;  // the panel polls without pause: quiet polls unsaid
        if (e.type == devsim::kServiceTypeClear)
            std::printf("service clear %u -> %s\n", e.mic, reply.c_str());
        else
            std::printf("service poll -> %s\n", reply.c_str());
        std::fflush(stdout);
    });
    if (!service.start(&error)) {
        std::fprintf(stderr, "zq-devsim: service link: %s\n", error.c_str());
        return 1;
    }
    std::printf("zq-devsim: service link on %s:%u (TCP)\n", options.bindAddress.c_str(),
                service.port());
    std::fflush(stdout);

    // --demo: the figures move once a second until the tool stops.
    std::jthread demo;
    if (options.demo) {
        demo = std::jthread([&sim](std::stop_token stop) {
            devsim::DemoMotion motion;
            devsim::DemoSession session;
            std::mutex mutex;
            // The _any variant is needed because its waits accept a stop token; a plain
            // condition_variable has no such overload.
            std::condition_variable_any tick;
            std::unique_lock lock(mutex);
            while (!stop.stop_requested()) {
                // The predicate is constantly false, so the wait ends only after the full second
                // or on a stop request, which wakes it at once. Nothing else notifies tick, and
                // the mutex guards no data.
                tick.wait_for(lock, stop, std::chrono::seconds(1), [] { return false; });
                if (stop.stop_requested()) break;
                // Both steps run inside one update, motion first, so session works on the status
                // that motion has just moved.
                sim.update([&motion, &session](devsim::DeviceState& s) {
                    motion.step(s.status);
                    session.step(s.meeting, s.status);
                });
            }
        });
        std::printf("zq-devsim: demo figures move once a second; a sign-in or vote counts up\n");
        std::fflush(stdout);
    }

    int sig = 0;
    // Takes a blocked signal that is pending or still to come, so a Ctrl-C during start-up is not
    // lost but ends the program here.
    sigwait(&stopSignals, &sig);
    // Assigning an empty jthread requests a stop and joins the old thread, so the demo has made
    // its last change to sim before the links close.
    demo = {};
    service.stop();
    discovery.stop();
    camera.stop();
    conference.stop();
    std::printf("zq-devsim: stopped\n");
    return 0;
}
