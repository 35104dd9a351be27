#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "bench/support/MessageWaiter.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/CMyCommand.h"
#include "link/CNetPort.h"
#include "link/CUsbPort.h"
#include "link/ConferenceGlobals.h"
#include "link/DspSnapshots.h"
#include "link/LinkLifecycle.h"
#include "link/LinkMessages.h"
#include "model/DSPAudioData.h"
#include "platform/sys/PostCore.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"
#include "sim/FakeHidDevice.h"

namespace {

std::vector<BYTE> reply(BYTE command, BYTE dataClass, BYTE block, int length) {
    std::vector<BYTE> f = {0x6A,
                           0x6A,
                           0x6A,
                           0x6B,
                           command,
                           4,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0,
                           dataClass,
                           block,
                           0,
                           dataClass == 2 ? BYTE{2} : BYTE{0},
                           static_cast<BYTE>(length & 0xFF),
                           static_cast<BYTE>(length >> 8)};
    for (int i = 0; i < length; ++i) f.push_back(static_cast<BYTE>(i * 3));
    BYTE x = 0;
    for (std::size_t i = 3; i < f.size(); ++i) x ^= f[i];
    f.push_back(x);
    f.push_back(0xCC);
    return f;
}

// One reply assembled, checked and dispatched: an 'a', a status (138) and an output block (120).
void BM_ReplyAssemblyAndDispatch(benchmark::State& state) {
    ConferenceLinkType = LINK_TCP;
    ResetFrameBuffers();
    StatusHandshakeFlag = 0;
    CMyCommand command;
    std::vector<BYTE> bytes;
    switch (state.range(0)) {
        case 0:
            bytes = reply(0x61, 4, 13, 0);
            break;
        case 1:
            bytes = reply(0x63, 4, 13, 138);
            break;
        default:
            bytes = reply(0x63, 2, 15, 120);
            break;
    }
    for (auto _ : state) {
        const int accepted =
            command.OnReceive(LINK_TCP, bytes.data(), static_cast<int>(bytes.size()));
        benchmark::DoNotOptimize(accepted);
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    ConferenceLinkType = 0;
}
BENCHMARK(BM_ReplyAssemblyAndDispatch)->Arg(0)->Arg(1)->Arg(2)->ArgName("reply");

// Payload lengths of the replies to the 54 reads of a full load.
std::vector<int> fullLoadReplyLengths() {
    std::vector<int> v = {8};
    for (int i = 0; i < 31; ++i) v.push_back(12);
    for (int i = 0; i < 8; ++i) v.push_back(112);
    for (int i = 0; i < 8; ++i) v.push_back(120);
    for (int n : {10, 10, 78, 8, 28, 8}) v.push_back(n);
    return v;
}

class HidOverSim : public IHidTransport {
public:
    explicit HidOverSim(devsim::FakeHidDevice& d) : m_device(d) {}
    bool Open(WORD, WORD, WORD) override {
        m_device.reconnect();
        return m_open = true;
    }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    IoStatus Write(const BYTE* report) override {
        return m_device.write(report) == kReportSize ? IoStatus::Ok : IoStatus::Failed;
    }
    IoResult Read(BYTE* out, int timeoutMs) override {
        const int n = m_device.read(out, timeoutMs);
        if (n < 0) return {IoStatus::Failed, 0};
        if (n == 0) return {IoStatus::Timeout, 0};
        return {IoStatus::Ok, n};
    }

private:
    devsim::FakeHidDevice& m_device;
    bool m_open = false;
};

// Wall time of a full load at the device's own pacing, from the accepted identity to
// WM_MEET_PROGRAM_LOADED, with its floor: the pauses the link threads take per frame.
template <class Open>
void runFullLoad(benchmark::State& state, int linkType, Open open, double floorMs) {
    CDSPAudioData model;
    g_pDSPAudioData = &model;
    ResetFrameBuffers();
    ResetDspDefaults();
    MessageWaiter window;
    g_hMeetMainWnd = window.hwnd();
    ConferenceLinkType = linkType;
    for (auto _ : state) {
        CMyCommand command;
        int batch = 0;
        auto port = open();
        if (!port) {
            state.SkipWithError("cannot open the link");
            break;
        }
        PrepareLinkOpen(command, batch);
        port->StartThread();
        if (!window.await(WM_MEET_VERSION_CHECKED) || window.lastWParam != 0) {
            state.SkipWithError("identity not accepted");
            break;
        }
        const auto start = std::chrono::steady_clock::now();
        AcceptDeviceVersion(command, batch);
        const bool loaded = window.await(WM_MEET_PROGRAM_LOADED);
        const auto end = std::chrono::steady_clock::now();
        port->Close();
        if (!loaded) {
            state.SkipWithError("load did not finish");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["frames"] = 54;
    state.counters["floor_ms"] = floorMs;
    g_hMeetMainWnd = nullptr;
    ConferenceLinkType = 0;
    g_pDSPAudioData = nullptr;
}

void BM_FullLoadTcp(benchmark::State& state) {
    devsim::DeviceSim sim;
    devsim::ConferenceServer server(sim);
    if (!server.start()) {
        state.SkipWithError("simulated device did not start");
        return;
    }
    ConferenceIp = "127.0.0.1";
    ConferencePort = server.port();
    const ConferenceLinkTiming t;
    // Per frame: the prepare turn, the send turn and the receive turn, each with its pause.
    const double floorMs = 54.0 * (t.netTurnPauseMs + t.netTurnPauseMs + t.netReceivePauseMs);
    runFullLoad(
        state, LINK_TCP,
        [&]() -> std::unique_ptr<CNetPort> {
            auto port = std::make_unique<CNetPort>(t);
            if (!port->Connect()) return nullptr;
            return port;
        },
        floorMs);
}
BENCHMARK(BM_FullLoadTcp)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FullLoadHid(benchmark::State& state) {
    devsim::DeviceSim sim;
    devsim::FakeHidDevice device(sim);
    const ConferenceLinkTiming t;
    // Per frame: a prepare turn, a turn per 64-byte chunk and one more for the last, then a
    // start-read and a read-done turn per 65-byte report of the reply. A turn ends with the
    // batch pause while the frame is out; the turn that accepts the reply has cleared the
    // record, so it ends with the ordinary pause.
    double floorMs = 0;
    for (int length : fullLoadReplyLengths()) {
        const int turns = 1 + (1 + 1) + 2 * ((length + 20 + 63) / 64);
        floorMs += (turns - 1) * t.usbProgressTurnPauseMs + t.usbTurnPauseMs;
    }
    runFullLoad(
        state, LINK_USB,
        [&]() -> std::unique_ptr<CUsbPort> {
            auto port = std::make_unique<CUsbPort>(std::make_unique<HidOverSim>(device), t);
            if (!port->Open()) return nullptr;
            return port;
        },
        floorMs);
}
BENCHMARK(BM_FullLoadHid)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
