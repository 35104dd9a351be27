// The camera window's program transfer (one name row and 96 microphone parameter frames) over
// the fake HID device and over a serial pseudo-terminal.
//
// The floor is the window's timer: one frame per tick, 97 ticks (HID 50 ms: 4.85 s; serial
// 200 ms: 19.4 s). The "paced" runs drive the ticks at those periods, as the window does; the
// "engine" runs tick back to back to show what the engine itself costs per transfer. The
// 9600-baud line would need 97 x 32 bytes x 10 bits / 9600 = 3.23 s, below the serial floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "camera/CameraLink.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "model/AudioData.h"
#include "model/CameraSelection.h"
#include "model/DSPAudioData.h"
#include "model/MicTables.h"
#include "platform/sys/PostCore.h"
#include "sim/CameraHidPeer.h"
#include "sim/CameraSerialPeer.h"
#include "tests/camlink/CamlinkSupport.h"

namespace {

constexpr int kTransferFrames = 97;
constexpr int kFrameBytes = 32;

class BenchView : public ICameraLinkView, public IMessageTarget {
public:
    BenchView() : m_hwnd(RegisterMessageTarget(this)) {}
    ~BenchView() override { UnregisterMessageTarget(m_hwnd); }
    HWND GetLinkWindow() override { return m_hwnd; }
    void StartLinkTimer(UINT, UINT) override {}
    void StopLinkTimer(UINT) override {}
    void SetConnectChecked(bool) override {}
    void SetLinkBar(int) override {}
    void EnableLinkWindow(bool) override {}
    bool HasTransferIndicator() override { return true; }
    void SetTransferProgress(int) override {}
    void HideTransferIndicator() override {}
    LRESULT OnPostedMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        LRESULT r = 0;
        if (link) link->HandleMessage(msg, wParam, lParam, &r);
        return r;
    }
    CameraLink* link = nullptr;

private:
    HWND m_hwnd;
};

// One engine with its producer; the transport is opened by the benchmark.
struct Engine {
    Engine() {
        SetMicConfigDefaults();
        producer.m_pDSPAudioData = &model;
        objects.producer = &producer;
        objects.command = &command;
        view.link = &link;
        CameraProgramName = "Bench";
    }
    ~Engine() { link.CloseOpenLink(); }

    // Queues the transfer and ticks until the queue is empty, each tick `periodMs` after the
    // last (0: back to back). Returns the ticks.
    int Transfer(UINT timer, int periodMs) {
        HidLinkOpen = 1;
        link.SaveProgramToDevice(0);
        int ticks = 0;
        auto next = std::chrono::steady_clock::now();
        while (command.Count() > 0) {
            if (periodMs > 0) {
                next += std::chrono::milliseconds(periodMs);
                std::this_thread::sleep_until(next);
            }
            link.Tick(timer);
            PumpPostedMessages();
            ++ticks;
        }
        return ticks;
    }

    CDSPAudioData model;
    CAudioData producer;
    CCommand command;
    CameraLinkObjects objects;
    BenchView view;
    CameraLink link{objects, view};
};

void run(benchmark::State& state, bool hid, int periodMs) {
    camlink_test::ScopedTrafficLog log("bench");
    // The transports outlive the engine, which closes its link when it goes.
    camlink_test::FakeHidBackend backend;
    devsim::CameraHidPeer device(0x1234, 0x4606);
    devsim::CameraSerialPeer serial;
    Engine e;
    UINT timer = kHidLinkTimer;
    if (hid) {
        backend.Add(&device);
        CameraLinkType = LINK_USB;
        if (!e.link.OpenHid(0x1234, 0x4606)) return state.SkipWithError("HID open failed");
    } else {
        if (!serial.start()) return state.SkipWithError("no pseudo-terminal");
        SerialPortInfo info;
        info.name = "benchserial";
        info.devicePath = CString(serial.terminalPath());
        CSerialPort::AddExtraPort(info);
        CameraLinkType = LINK_SERIAL;
        if (!e.link.OpenSerial("benchserial")) return state.SkipWithError("serial open failed");
        timer = kSerialLinkTimer;
    }
    devsim::CameraPeerCore& core = hid ? device.core() : serial.core();
    std::size_t expected = 0;
    int ticks = 0;
    for (auto _ : state) {
        ticks = e.Transfer(timer, periodMs);
        expected += kTransferFrames;
        if (!core.waitForFrames(expected, 5000)) state.SkipWithError("frames lost");
    }
    const double period = hid ? kHidTickMs : kSerialTickMs;
    state.counters["ticks"] = ticks;
    state.counters["floor_s"] = kTransferFrames * period / 1000.0;
    if (!hid) state.counters["baud9600_s"] = kTransferFrames * kFrameBytes * 10 / 9600.0;
    if (!hid) CSerialPort::RemoveExtraPort("benchserial");
    CameraLinkType = 0;
}

void BM_Transfer97_Hid_Engine(benchmark::State& state) {
    run(state, true, 0);
}
void BM_Transfer97_Serial_Engine(benchmark::State& state) {
    run(state, false, 0);
}
void BM_Transfer97_Hid_Paced(benchmark::State& state) {
    run(state, true, static_cast<int>(kHidTickMs));
}
void BM_Transfer97_Serial_Paced(benchmark::State& state) {
    run(state, false, static_cast<int>(kSerialTickMs));
}

}  // namespace

BENCHMARK(BM_Transfer97_Hid_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Transfer97_Serial_Engine)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Transfer97_Hid_Paced)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Transfer97_Serial_Paced)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
