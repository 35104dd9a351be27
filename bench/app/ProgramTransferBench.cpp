// Wall time of the two library transfers over TCP against the simulated device at the
// device's own pacing, beside their floor: per frame the link thread's prepare, send and
// receive turns with their pauses (20 + 20 + 50 ms). Long (about 90 s): run by hand.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>

#include "app/ProgramTransfers.h"
#include "bench/support/MessageWaiter.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/CMyCommand.h"
#include "link/CNetPort.h"
#include "link/ConferenceGlobals.h"
#include "link/DspSnapshots.h"
#include "link/LinkLifecycle.h"
#include "link/LinkMessages.h"
#include "model/ProgramStore.h"
#include "platform/sys/PostCore.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"

namespace {

// Distinct bytes for every program, so a transfer that moved nothing is noticed.
void fillStore() {
    LinkLockGuard lock;
    for (int p = 0; p < kProgramCount; ++p) {
        BYTE* bytes = reinterpret_cast<BYTE*>(&ProgramStore.slots[p]);
        // The k * 13 term repeats every 256 bytes; k >> 7 shifts the pattern by 2 each time, so
        // blocks in the wrong place show up too. Byte 200 of program 2 is 74 + 2600 + 1 = 2675,
        // kept as 115.
        for (size_t k = 0; k < sizeof(ProgramSlot); ++k)
            bytes[k] = static_cast<BYTE>((p * 37 + k * 13 + (k >> 7)) & 0xFF);
    }
}

// Compares raw bytes, as fillStore writes no text: the whole name field, then 8 x 112 input and 8
// x 120 output bytes, 1856 per program besides the name. The device state is copied before
// LinkLock is taken.
bool deviceHoldsStore(devsim::DeviceSim& sim) {
    const devsim::DeviceState s = sim.state();
    LinkLockGuard lock;
    for (int p = 0; p < kProgramCount; ++p) {
        const ProgramSlot& slot = ProgramStore.slots[p];
        const auto& prog = s.programs[static_cast<size_t>(p)];
        if (std::memcmp(prog.name.data(), slot.name, kProgramNameSize) != 0) return false;
        for (int i = 0; i < 8; ++i) {
            if (std::memcmp(prog.inputs[i].data(), slot.inputs[i].data(), 112) != 0) return false;
            if (std::memcmp(prog.outputs[i].data(), slot.outputs[i].data(), 120) != 0) return false;
        }
    }
    return true;
}

// One library transfer per iteration, timed from queuing to its end.
template <class Queue, class Ended>
void runTransfer(benchmark::State& state, int frames, Queue queue, Ended ended, bool toDevice) {
    devsim::DeviceSim sim;
    devsim::ConferenceServer server(sim);
    if (!server.start()) {
        state.SkipWithError("simulated device did not start");
        return;
    }
    ResetFrameBuffers();
    ResetDspDefaults();
    MessageWaiter window;
    // Set before the link thread starts, since the waits below depend on messages reaching this
    // window.
    g_hMeetMainWnd = window.hwnd();
    ConferenceIp = "127.0.0.1";
    ConferencePort = server.port();
    ConferenceLinkType = LINK_TCP;
    const ConferenceLinkTiming t;
    for (auto _ : state) {
        // Filled while this iteration has no link thread yet, and outside the timed span.
        if (toDevice) fillStore();
        CMyCommand command;
        int batch = 0;
        CNetPort port(t);
        if (!port.Connect()) {
            state.SkipWithError("cannot open the link");
            break;
        }
        PrepareLinkOpen(command, batch);
        port.StartThread();
        // The opening's own frames must have left the queue as well: they would add to the time,
        // and the send takes an empty queue for its end.
        if (!window.await(WM_MEET_VERSION_CHECKED) || window.lastWParam != 0 ||
            !window.awaitUntil([&] { return !command.HasQueued(); })) {
            state.SkipWithError("identity not accepted");
            break;
        }
        // Forgets the opening's messages, so that only one arriving from here on can end the read.
        window.last = 0;
        const auto start = std::chrono::steady_clock::now();
        queue(command, batch);
        const bool done = window.awaitUntil([&] { return ended(window, command); });
        const auto end = std::chrono::steady_clock::now();
        // Closed after the end is stamped, so closing is not timed, and before the checks that may
        // leave the loop.
        port.Close();
        if (!done) {
            state.SkipWithError("transfer did not finish");
            break;
        }
        if (toDevice && !deviceHoldsStore(sim)) {
            state.SkipWithError("the device does not hold the programs sent");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["frames"] = frames;
    // 90 ms per frame at the default pacing: 510 frames give 45900 ms, 480 give 43200 ms.
    state.counters["floor_ms"] =
        frames * double(t.netTurnPauseMs + t.netTurnPauseMs + t.netReceivePauseMs);
    // The breaks above lead here too, so the global never keeps the handle of a window that is
    // gone after the return.
    g_hMeetMainWnd = nullptr;
    ConferenceLinkType = 0;
}

// Ends when the queue is empty, which works only because the frames are queued before the first
// test.
void BM_LibrarySendTcp(benchmark::State& state) {
    runTransfer(
        state, 510, [](CMyCommand& c, int& batch) { QueueProgramLibrarySend(c, batch); },
        [](MessageWaiter&, CMyCommand& c) { return !c.HasQueued(); }, true);
}
BENCHMARK(BM_LibrarySendTcp)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Ends on the posted message, not on the empty queue.
void BM_LibraryReadTcp(benchmark::State& state) {
    runTransfer(
        state, 480, [](CMyCommand& c, int& batch) { QueueProgramLibraryRead(c, batch); },
        [](MessageWaiter& w, CMyCommand&) { return w.last == WM_MEET_LIBRARY_READ; }, false);
}
BENCHMARK(BM_LibraryReadTcp)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
