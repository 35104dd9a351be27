#include "DspTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <iomanip>

#include "dsp/CDSPMainDlg.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "link/DspSnapshots.h"
#include "link/LinkLifecycle.h"
#include "link/LinkMessages.h"
#include "model/DspChannelRecords.h"
#include "sim/SeededDevice.h"
#include "tests/link/LinkTestSupport.h"

namespace dsptest {

std::ostream& operator<<(std::ostream& os, const Write& w) {
    os << "{class " << w.dataClass << ", block " << w.block << ", index " << w.index << ", group "
       << w.group << ", bytes";
    for (std::uint8_t b : w.bytes)
        os << ' ' << std::hex << std::setw(2) << std::setfill('0') << int(b) << std::dec;
    return os << "}";
}

bool pumpUntil(const std::function<bool()>& pred, int limitMs) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < limitMs) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return pred();
}

void pumpFor(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

ConferenceStandIn::ConferenceStandIn(CMyCommand& command)
    : m_command(command), m_hwnd(RegisterMessageTarget(this)) {
    g_hMeetMainWnd = m_hwnd;
    g_pDspConferenceWindow = this;
}

ConferenceStandIn::~ConferenceStandIn() {
    if (g_pDspConferenceWindow == this) g_pDspConferenceWindow = nullptr;
    g_hMeetMainWnd = nullptr;
    UnregisterMessageTarget(m_hwnd);
}

LRESULT ConferenceStandIn::OnPostedMessage(UINT msg, WPARAM wParam, LPARAM) {
    IDspEditor* editor = g_pDSPMainDlg.load();
    switch (msg) {
        case WM_MEET_VERSION_CHECKED:
            versionResult = static_cast<int>(wParam);
            if (versionResult == VERSION_ACCEPTED) AcceptDeviceVersion(m_command, batch);
            break;
        case WM_MEET_PROGRAM_LOADED:
        case WM_MEET_DSP_REFRESH: {
            {
                LinkLockGuard lock;
                RefreshLinkGroups();
            }
            if (msg == WM_MEET_PROGRAM_LOADED) loaded = true;
            if (editor) editor->RefreshAll();
            break;
        }
        case WM_MEET_DEVICE_STATUS:
            ++statuses;
            if (editor) {
                editor->RefreshStatus();
                ++refreshes;
            }
            StatusHandshakeFlag = 1;
            break;
        case WM_MEET_LINK_LOST:
            lost = true;
            break;
        default:
            break;
    }
    return 0;
}

void ConferenceStandIn::SendInputChannel(int n) {
    QueueLiveChannelRecord(m_command, n);
}

void ConferenceStandIn::SendOutputChannel(int n) {
    QueueLiveChannelRecord(m_command, kDspInputCount + n);
}

SeededLink::SeededLink() {
    linktest::resetEngineState();
    DiscardPostedMessages();
    model = std::make_unique<CDSPAudioData>();
    g_pDSPAudioData = model.get();
    ResetDspDefaults();
    command = std::make_unique<CMyCommand>();
    window = std::make_unique<ConferenceStandIn>(*command);
    sim.update([](devsim::DeviceState& s) {
        devsim::seedDistinct(s);
        return 0;
    });
    EXPECT_TRUE(server.start());
    ConferencePort = server.port();
    ConferenceIp = "127.0.0.1";
    port = std::make_unique<CNetPort>(linktest::shortTiming());
}

SeededLink::~SeededLink() {
    close();
    window.reset();
    command.reset();
    server.stop();
    DiscardPostedMessages();
    linktest::resetEngineState();
    model.reset();
}

bool SeededLink::open() {
    ConferenceLinkType = LINK_TCP;
    if (!port->Connect()) return false;
    PrepareLinkOpen(*command, window->batch);
    if (!port->StartThread()) return false;
    if (!pumpUntil([this] { return window->loaded; })) return false;
    const int seen = window->statuses;
    return pumpUntil([this, seen] { return window->statuses > seen; });
}

void SeededLink::close() {
    if (!port) return;
    port->Close();
    command->ClearAll();
    TransferActive = 0;
    ConferenceLinkType = 0;
}

bool SeededLink::waitQuiet(std::size_t from, int limitMs) {
    // The first poll logged after this call may have been built before the caller's last
    // change; the second one was built after it.
    const std::size_t start = sim.requestCount();
    const auto polls = [this, from, start] {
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
    return pumpUntil([&] { return polls() >= 2; }, limitMs);
}

std::vector<Write> SeededLink::writesSince(std::size_t from) const {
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
