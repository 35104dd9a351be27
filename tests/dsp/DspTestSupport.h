// Fixtures of the DSP editor's tests: the seeded simulated device on loopback with a loaded
// conference link to it, the part of the conference window the editor relies on, the device's
// writes decoded, and waits that pump the user-interface thread.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "link/CMyCommand.h"
#include "link/CNetPort.h"
#include "link/DspEditorLink.h"
#include "model/DSPAudioData.h"
#include "platform/sys/PostCore.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"

class CDSPMainDlg;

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

// Pumps the user-interface thread (posts, timers, paints) until pred holds or limitMs passed.
bool pumpUntil(const std::function<bool()>& pred, int limitMs = 10000);
void pumpFor(int ms);

// What the conference window does for the engine and the editor: accepts the device's
// version and loads it, takes the link groups from the loaded records, hands each status to
// the open editor and asks for the next, and sends a channel's record for the editor.
class ConferenceStandIn : public IMessageTarget, public IDspConferenceWindow {
public:
    explicit ConferenceStandIn(CMyCommand& command);
    ~ConferenceStandIn() override;

    LRESULT OnPostedMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void SendInputChannel(int n) override;
    void SendOutputChannel(int n) override;
    // The program dialogs' calls are not needed here.
    void SendCommand(int, int, int) override {}
    void SendProgramToDevice(int) override {}
    void RecallProgram(int) override {}
    int SaveProgramFile() override { return 0; }
    int LoadProgramFile() override { return 0; }
    void ReadProgramLibraryFromDevice() override {}
    void SendProgramLibraryToDevice() override {}
    int GetSelectedProgramNumber() const override { return 0; }
    void SetSelectedProgramNumber(int) override {}

    HWND hwnd() const { return m_hwnd; }
    int versionResult = -100;
    bool loaded = false;
    bool lost = false;
    int statuses = 0;   // status messages handled
    int refreshes = 0;  // editor RefreshStatus calls made
    int batch = 0;

private:
    CMyCommand& m_command;
    HWND m_hwnd;
};

// The seeded device (sim/SeededDevice.h) served on a loopback port, the DSP model and a
// conference link over TCP, opened and loaded as the conference window does it.
class SeededLink {
public:
    SeededLink();
    ~SeededLink();
    SeededLink(const SeededLink&) = delete;
    SeededLink& operator=(const SeededLink&) = delete;

    // Opens the link and waits for the full load and the first status. False on failure.
    bool open();
    void close();

    // The device's request count, to mark where a step begins.
    std::size_t mark() const { return sim.requestCount(); }
    // Waits (pumping the user-interface thread) until the device has answered two status
    // polls after the last write since `from`: by then every change made before the call has
    // gone out. False after the time limit.
    bool waitQuiet(std::size_t from, int limitMs = 10000);
    // The writes (command 0xB1) the device received since `from`, in order.
    std::vector<Write> writesSince(std::size_t from) const;

    devsim::DeviceSim sim;
    devsim::ConferenceServer server{sim};
    std::unique_ptr<CDSPAudioData> model;
    std::unique_ptr<CMyCommand> command;
    std::unique_ptr<CNetPort> port;
    std::unique_ptr<ConferenceStandIn> window;
};

// The seeded record bytes of input i / output o as the device holds them.
Bytes seededInput(int i);
Bytes seededOutput(int o);
// Bytes 8g .. 8g + 7 of a record.
Bytes groupOf(const Bytes& record, int g);

}  // namespace dsptest
