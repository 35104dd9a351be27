// The conference link end to end against the simulated device: over loopback TCP and over
// the simulated HID interface, with the same conversation on both.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>

#include "LinkTestSupport.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/CMyCommand.h"
#include "link/CNetPort.h"
#include "link/CUsbPort.h"
#include "link/ConferenceGlobals.h"
#include "link/DspEditorLink.h"
#include "link/DspSnapshots.h"
#include "link/FrameBuilders.h"
#include "link/LinkLifecycle.h"
#include "link/LinkMessages.h"
#include "link/LinkTrace.h"
#include "link/SendProgress.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/MeetingBlock.h"
#include "model/ProgramStore.h"
#include "model/TrafficLog.h"
#include "platform/sys/MessageBox.h"
#include "sim/ConferenceServer.h"
#include "sim/DeviceSim.h"
#include "sim/FakeHidDevice.h"
#include "tests/support/TempFolder.h"

using devsim::DeviceSim;
using devsim::DeviceState;
using devsim::FaultKind;
using devsim::FaultRule;
using devsim::LoggedRequest;
using devsim::RequestMatch;

using linktest::Bytes;
using linktest::countOf;
using linktest::pumpFor;
using linktest::pumpUntil;

namespace {

// One request as the device saw it: command, class, block, index.
struct Seen {
    int command, dataClass, block, index;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{cmd " << std::hex << s.command << std::dec << ", class " << s.dataClass
              << ", block " << s.block << ", index " << s.index << "}";
}

Seen seen(const LoggedRequest& r) {
    return {r.frame.command, r.frame.dataClass, r.frame.block, r.frame.index};
}
bool isPoll(const LoggedRequest& r) {
    return seen(r) == Seen{0xB2, 4, 13, 0};
}

// The 54 reads of a full load, in order.
std::vector<Seen> fullLoad() {
    std::vector<Seen> v = {{0xB2, 4, 8, 0}};
    for (int i = 0; i <= 30; ++i) v.push_back({0xB2, 4, 7, i});
    for (int b : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 26, 24})
        v.push_back({0xB2, 2, b, 0});
    return v;
}

class ProgressProbe : public ISendProgress {
public:
    void StoreProgress(int position) override {
        last = position;
        ++calls;
    }
    std::atomic<int> last{0};
    std::atomic<int> calls{0};
};

class EditorProbe : public IDspEditor {
public:
    void RefreshAll() override {}
    void RefreshStatus() override {}
    void ShowTransfer(int, int) override {}
    void SetProgress(int position) override { last = position; }
    std::atomic<int> last{0};
};

// The conference link under test: TCP to the simulated device's server, or the simulated HID
// interface through the USB port.
class Transport {
public:
    virtual ~Transport() = default;
    virtual int linkType() const = 0;
    virtual BOOL open() = 0;
    virtual BOOL start() = 0;
    virtual void close() = 0;
    virtual int running() const = 0;
    DeviceSim sim;
};

class TcpTransport : public Transport {
public:
    explicit TcpTransport(const ConferenceLinkTiming& t) : port(t) {
        EXPECT_TRUE(server.start());
        ConferencePort = server.port();
    }
    int linkType() const override { return LINK_TCP; }
    BOOL open() override { return port.Connect(); }
    BOOL start() override { return port.StartThread(); }
    void close() override { port.Close(); }
    int running() const override { return port.IsRunning(); }
    devsim::ConferenceServer server{sim};
    CNetPort port;
};

class HidTransport : public Transport {
public:
    explicit HidTransport(const ConferenceLinkTiming& t) {
        auto transport = std::make_unique<linktest::SimHidTransport>(device);
        hid = transport.get();
        port = std::make_unique<CUsbPort>(std::move(transport), t);
    }
    int linkType() const override { return LINK_USB; }
    BOOL open() override { return port->Open(); }
    BOOL start() override { return port->StartThread(); }
    void close() override { port->Close(); }
    int running() const override { return port->IsRunning(); }
    devsim::FakeHidDevice device{sim};
    linktest::SimHidTransport* hid = nullptr;
    std::unique_ptr<CUsbPort> port;
};

enum class Kind { Tcp, Hid };

class LinkTest : public linktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        model = std::make_unique<CDSPAudioData>();
        g_pDSPAudioData = model.get();
        ResetDspDefaults();
        command = std::make_unique<CMyCommand>();
    }
    void TearDown() override {
        if (link) link->close();
        link.reset();
        command.reset();
        g_pDSPAudioData = nullptr;
        model.reset();
        EngineTest::TearDown();
    }

    void make(Kind kind, const ConferenceLinkTiming& t = linktest::shortTiming()) {
        if (kind == Kind::Tcp)
            link = std::make_unique<TcpTransport>(t);
        else
            link = std::make_unique<HidTransport>(t);
        ConferenceLinkType = link->linkType();
    }
    DeviceSim& sim() { return link->sim; }

    // What the conference window does on its connect request.
    void openLink() {
        ASSERT_TRUE(link->open());
        PrepareLinkOpen(*command, batch);
        ASSERT_TRUE(link->start());
    }
    // ... and on WM_MEET_VERSION_CHECKED.
    long awaitVersion() {
        const RecordedMessage* m = pumpUntil(recorder, WM_MEET_VERSION_CHECKED);
        if (!m) return -100;
        return static_cast<long>(m->wParam);
    }
    void connectAndLoad() {
        openLink();
        ASSERT_EQ(awaitVersion(), VERSION_ACCEPTED);
        EXPECT_EQ(AcceptDeviceVersion(*command, batch), 54);
        ASSERT_TRUE(pumpUntil(recorder, WM_MEET_PROGRAM_LOADED));
    }
    std::size_t indexOfRequest(const std::vector<LoggedRequest>& log, const Seen& s,
                               std::size_t from = 0) {
        for (std::size_t i = from; i < log.size(); ++i)
            if (seen(log[i]) == s) return i;
        return log.size();
    }
    int countRequests(const Seen& s) {
        int n = 0;
        for (const auto& r : sim().requests()) n += seen(r) == s ? 1 : 0;
        return n;
    }

    std::unique_ptr<CDSPAudioData> model;
    std::unique_ptr<CMyCommand> command;
    std::unique_ptr<Transport> link;
    int batch = 0;
};

class BothLinks : public LinkTest, public ::testing::WithParamInterface<Kind> {};

// A device with settings of its own, so the load shows where each one lands.
void furnish(DeviceSim& sim) {
    sim.update([](DeviceState& s) {
        s.inputs[3][0] = 'V';
        s.inputs[3][1] = 'O';
        s.inputs[3][8] = 0x23;  // gain 0x0123
        s.inputs[3][9] = 0x01;
        s.outputs[7][12] = 0x56;  // delay 0x0456
        s.outputs[7][13] = 0x04;
        s.outputs[7][42] = 0x50;  // band 1 gain code
        s.meeting[0] = 2;
        s.meeting[8 + 14 + 2] = 5;
        s.meeting[88] = 7;
        s.meeting[114 + 3] = 1;
        s.currentName = DeviceState::makeName("Live");
        s.programs[4].name = DeviceState::makeName("Prog 5");
        s.programInfo = {0, 5, 9, 0, 0, 0, 0, 0};
        s.status.setSignInCounts(40, 31);
        return 0;
    });
}

TEST_P(BothLinks, FullLoadEditAndStatusPoll) {
    make(GetParam());
    furnish(sim());
    ProgressProbe progress;
    SetSendProgress(&progress);
    connectAndLoad();

    // Block 0, the identity, then the 54 reads in order and nothing in between.
    std::vector<LoggedRequest> log = sim().requests();
    ASSERT_GE(log.size(), 56u);
    EXPECT_EQ(seen(log[0]), (Seen{0xB2, 4, 0, 0}));
    EXPECT_EQ(seen(log[1]), (Seen{0xB2, 4, 1, 0}));
    const std::vector<Seen> load = fullLoad();
    for (std::size_t i = 0; i < load.size(); ++i)
        EXPECT_EQ(seen(log[2 + i]), load[i]) << "read " << i;
    EXPECT_EQ(progress.last, 54);

    // The device's state arrived: image, model, meeting block, names, information.
    const DeviceState device = sim().state();
    {
        LinkLockGuard lock;
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(std::memcmp(DspDeviceImage.Input(c).data(), device.inputs[c].data(), 112), 0)
                << c;
            EXPECT_EQ(std::memcmp(DspDeviceImage.Output(c).data(), device.outputs[c].data(), 120),
                      0)
                << c;
        }
        EXPECT_EQ(std::memcmp(MeetingBlock.data(), device.meeting.data(), 142), 0);
        EXPECT_EQ(model->GetIn(3)->GetGain(), 0x0123);
        EXPECT_EQ(model->GetOut(7)->GetDelay(), 0x0456);
    }
    EXPECT_EQ(GetProgramName(0), "Live");
    EXPECT_EQ(GetProgramName(5), "Prog 5");
    EXPECT_EQ(GetProgramInfoByte(1), 5);

    // Ready: only status polls from now on, and the window hears of the first one.
    ASSERT_TRUE(pumpUntil(recorder, WM_MEET_DEVICE_STATUS));
    const std::size_t loaded = sim().requestCount();
    ASSERT_TRUE(sim().waitForRequests(loaded + 5, 5000));
    log = sim().requests();
    for (std::size_t i = 2 + load.size(); i < log.size(); ++i) EXPECT_TRUE(isPoll(log[i])) << i;
    BYTE status[kDeviceStatusSize];
    CopyDeviceStatus(status);
    EXPECT_EQ(status[3], 40);
    EXPECT_EQ(status[4], 31);
    EXPECT_EQ(countOf(recorder, WM_MEET_DEVICE_STATUS), 1);  // the window has not asked again

    // One EQ gain edited in the model: exactly one write frame of its 8-byte group.
    {
        LinkLockGuard lock;
        model->GetIn(2)->GetEQ().GetAt(4)->SetGainCode(0x77);
    }
    const std::size_t before = sim().requestCount();
    ASSERT_TRUE(sim().waitForRequests(before + 12, 5000));
    log = sim().requests();
    std::vector<LoggedRequest> writes;
    for (std::size_t i = before; i < log.size(); ++i) {
        if (log[i].frame.command == 0xB1)
            writes.push_back(log[i]);
        else
            EXPECT_TRUE(isPoll(log[i])) << i;
    }
    ASSERT_EQ(writes.size(), 1u);
    const devsim::SimFrame& w = writes[0].frame;
    EXPECT_EQ(w.dataClass, 1);
    EXPECT_EQ(w.block, 2);
    EXPECT_EQ(w.group, 5 + 4);  // band 4: record bytes 72..79
    ASSERT_EQ(w.payload.size(), 8u);
    EXPECT_EQ(w.payload[2], 0x77);
    EXPECT_EQ(writes[0].reply, 'a');
    EXPECT_EQ(sim().state().inputs[2][72 + 2], 0x77);

    // The window applied the status: the next one is posted.
    StatusHandshakeFlag = 1;
    const std::size_t statusSeen = recorder.messages.size();
    ASSERT_TRUE(pumpUntil(recorder, WM_MEET_DEVICE_STATUS, 5000, statusSeen));
    EXPECT_EQ(StatusHandshakeFlag, 0);

    link->close();
    EXPECT_EQ(link->running(), 0);
    EXPECT_EQ(countOf(recorder, WM_MEET_LINK_LOST), 0);
    SetSendProgress(nullptr);
}

TEST_P(BothLinks, SilentDeviceIsRetriedTwiceThenLost) {
    make(GetParam());
    sim().faults().add({FaultKind::Silence, {.dataClass = 4, .block = 0}, FaultRule::kEvery});
    openLink();
    const RecordedMessage* lost = pumpUntil(recorder, WM_MEET_LINK_LOST);
    ASSERT_TRUE(lost);
    EXPECT_EQ(static_cast<int>(lost->wParam), link->linkType());
    EXPECT_EQ(countRequests({0xB2, 4, 0, 0}), 3);
    EXPECT_EQ(countRequests({0xB2, 4, 1, 0}), 0);
    EXPECT_EQ(countOf(recorder, WM_MEET_VERSION_CHECKED), 0);
    if (GetParam() == Kind::Tcp) {
        EXPECT_EQ(static_cast<TcpTransport&>(*link).server.connections(), 3);
        for (int i = 0; i < 2000 && link->running(); ++i) pumpFor(5);
        EXPECT_EQ(link->running(), 0);  // the TCP thread stops by itself
    }
}

struct RetryCase {
    const char* name;
    FaultRule fault;
};

// Each fault hits the identity reply once; the frame goes out again and is accepted.
const RetryCase kRetryCases[] = {
    {"bad checksum", {FaultKind::BadChecksum, {.dataClass = 4, .block = 1}}},
    {"wrong index", {FaultKind::WrongIndex, {.dataClass = 4, .block = 1}}},
    {"wrong link byte", {FaultKind::WrongLink, {.dataClass = 4, .block = 1}}},
    {"refused", {FaultKind::Refuse, {.dataClass = 4, .block = 1}}},
    {"oversized length", {FaultKind::OversizedLength, {.dataClass = 4, .block = 1}}},
    {"oversized by one", {FaultKind::OversizedLength, {.dataClass = 4, .block = 1}, 1, 0, 12}},
};

TEST_P(BothLinks, BadRepliesAreRetried) {
    for (const RetryCase& c : kRetryCases) {
        SCOPED_TRACE(c.name);
        make(GetParam());
        recorder.messages.clear();
        sim().faults().add(c.fault);
        openLink();
        EXPECT_EQ(awaitVersion(), VERSION_ACCEPTED);
        EXPECT_EQ(countRequests({0xB2, 4, 1, 0}), 2);
        EXPECT_EQ(countOf(recorder, WM_MEET_VERSION_CHECKED), 1);
        EXPECT_EQ(countOf(recorder, WM_MEET_LINK_LOST), 0);
        BYTE id[kDeviceIdentitySize];
        CopyDeviceIdentity(id);
        EXPECT_EQ(std::memcmp(id, "KVR-DV1.00", 10), 0);
        link->close();
        link.reset();
    }
}

TEST_P(BothLinks, IdentityVariantsGiveTheFourResults) {
    const std::pair<const char*, long> cases[] = {
        {"KVR-DV1.00", VERSION_ACCEPTED},
        {"KVR-DV0.90", VERSION_DEVICE_OLDER},
        {"KVR-DV2.00", VERSION_SOFTWARE_OLDER},
        {"XYZ-AB1.00", VERSION_FOREIGN_DEVICE},
    };
    for (const auto& c : cases) {
        const char* identity = c.first;
        SCOPED_TRACE(identity);
        make(GetParam());
        recorder.messages.clear();
        sim().update([&](DeviceState& s) {
            s.setIdentity(identity);
            return 0;
        });
        openLink();
        EXPECT_EQ(awaitVersion(), c.second);
        link->close();
        link.reset();
    }
}

TEST_P(BothLinks, LastFrameOfABatchEndsTheTransfer) {
    make(GetParam());
    ProgressProbe bar;
    EditorProbe editor;
    SetSendProgress(&bar);
    SetDspEditor(&editor);
    openLink();
    ASSERT_EQ(awaitVersion(), VERSION_ACCEPTED);  // not loaded: nothing else goes out

    auto frame = BuildDspBlockFrame(0xB1, 2, 15, 0);  // a whole output block, 140 bytes
    frame->record.setProgress(7);
    frame->record[LR_LAST_OF_BATCH] = 1;
    const std::vector<std::uint8_t> payload(frame->record.bytes + 18, frame->record.bytes + 138);
    auto* hid = GetParam() == Kind::Hid ? static_cast<HidTransport&>(*link).hid : nullptr;
    const int reportsBefore = hid ? hid->reportsWritten.load() : 0;
    TransferActive = 1;
    command->Add(std::move(frame));
    for (int i = 0; i < 5000 && (TransferActive || command->HasQueued()); ++i) pumpFor(2);
    EXPECT_EQ(TransferActive, 0);
    EXPECT_EQ(command->GetCount(), 0);
    EXPECT_EQ(bar.last, 7);
    EXPECT_EQ(editor.last, 7);
    const DeviceState device = sim().state();
    EXPECT_TRUE(std::equal(payload.begin(), payload.end(), device.outputs[7].begin()));
    if (hid) {
        EXPECT_EQ(hid->reportsWritten.load() - reportsBefore, 3);  // 64 + 64 + 12
    }
    link->close();
    SetDspEditor(nullptr);
    SetSendProgress(nullptr);
}

// A reply the device sends only after the link gave up waiting for it and sent the frame
// again. Over USB the frame goes out again to the same device: the late reply comes, and then
// the reply to the frame sent again, while the next frame is out; being for another request, it
// is not taken for that frame's, and the device is opened again. Over TCP the late reply goes
// to the connection closed before the reconnect.
TEST_P(BothLinks, LateReplyIsNotTakenForTheNextFrame) {
    const struct {
        const char* name;
        RequestMatch late;
    } cases[] = {
        {"block 0, read before the identity", {.dataClass = 4, .block = 0}},
        {"block 1, the identity", {.dataClass = 4, .block = 1}},
        {"block 24, the last read of the load", {.dataClass = 2, .block = 24}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The wait has to run out once; the rest of the conversation is not hurried.
        make(GetParam(), linktest::windowTiming());
        recorder.messages.clear();
        furnish(sim());
        sim().faults().add({FaultKind::Hold, c.late});
        openLink();
        ASSERT_EQ(awaitVersion(), VERSION_ACCEPTED);
        EXPECT_EQ(AcceptDeviceVersion(*command, batch), 54);
        ASSERT_TRUE(pumpUntil(recorder, WM_MEET_PROGRAM_LOADED));
        // The first status comes after anything the late reply could have set off.
        ASSERT_TRUE(pumpUntil(recorder, WM_MEET_DEVICE_STATUS));
        EXPECT_EQ(countOf(recorder, WM_MEET_VERSION_CHECKED), 1);
        EXPECT_EQ(countOf(recorder, WM_MEET_PROGRAM_LOADED), 1);
        EXPECT_EQ(countOf(recorder, WM_MEET_LINK_LOST), 0);
        // Asked twice, and the device's state is in.
        EXPECT_EQ(countRequests({0xB2, c.late.dataClass, c.late.block, 0}), 2);
        EXPECT_EQ(model->GetIn(3)->GetGain(), 0x0123);
        EXPECT_EQ(GetProgramName(0), "Live");
        if (GetParam() == Kind::Tcp) {
            EXPECT_EQ(static_cast<TcpTransport&>(*link).server.connections(), 2);
        }
        link->close();
        link.reset();
    }
}

INSTANTIATE_TEST_SUITE_P(Link, BothLinks, ::testing::Values(Kind::Tcp, Kind::Hid),
                         [](const auto& info) { return info.param == Kind::Tcp ? "Tcp" : "Hid"; });

TEST_F(LinkTest, TcpRepliesByteByByteAndAfterNoise) {
    // A 140-byte reply a byte per millisecond: on a busy machine it can take longer than the
    // short wait, and this test is about reassembly, not the wait.
    ConferenceLinkTiming t = linktest::shortTiming();
    t.receiveTimeoutMs = 3000;
    make(Kind::Tcp, t);
    sim().faults().add({FaultKind::SplitBytes, {.dataClass = 4, .block = 1}, 1, 0, 1});
    sim().faults().add({FaultKind::LeadingNoise, {.dataClass = 4, .block = 1}, 1, 0, 5});
    sim().faults().add({FaultKind::SplitBytes, {.dataClass = 2, .block = 15}, 1, 0, 1});
    connectAndLoad();
    EXPECT_EQ(countRequests({0xB2, 4, 1, 0}), 1);
    EXPECT_EQ(countRequests({0xB2, 2, 15, 0}), 1);
    EXPECT_EQ(static_cast<TcpTransport&>(*link).server.connections(), 1);
    // The device notes the zero after a frame once it has sent that frame's reply, so the
    // last requests' zeros may still be on their way to the log.
    const std::uint64_t last = sim().requests().back().seq;
    const auto zerosNoted = [&] {
        for (const auto& r : sim().requests())
            if (r.seq <= last && !r.zeroAfter) return false;
        return true;
    };
    for (int i = 0; i < 2000 && !zerosNoted(); ++i) pumpFor(5);
    for (const auto& r : sim().requests()) {
        if (r.seq > last) continue;
        EXPECT_TRUE(r.zeroAfter) << "every frame is followed by a zero";
    }
}

TEST_F(LinkTest, HidRepliesSplitAcrossReports) {
    make(Kind::Hid);
    connectAndLoad();
    // Requests are 28 bytes: one report each; the 132- and 140-byte replies took three.
    auto& hid = static_cast<HidTransport&>(*link);
    EXPECT_EQ(hid.hid->reportsWritten.load(), static_cast<int>(sim().requestCount()));
    EXPECT_EQ(hid.hid->opens.load(), 1);
}

TEST_F(LinkTest, HidBadReplyReopensTheDevice) {
    make(Kind::Hid);
    sim().faults().add({FaultKind::BadChecksum, {.dataClass = 4, .block = 1}});
    openLink();
    EXPECT_EQ(awaitVersion(), VERSION_ACCEPTED);
    EXPECT_EQ(static_cast<HidTransport&>(*link).hid->opens.load(), 2);
}

TEST_F(LinkTest, HidVanishedDeviceIsLostNotReopened) {
    make(Kind::Hid);
    auto& hid = static_cast<HidTransport&>(*link);
    sim().faults().add({FaultKind::BadChecksum, {.dataClass = 4, .block = 1}});
    // Unplugged as it answers the identity read, before its bad reply reaches the link: the
    // reopen after the bad reply finds nothing.
    sim().setObserver([&hid](const LoggedRequest& r) {
        if (r.frame.dataClass == 4 && r.frame.block == 1) hid.hid->present = false;
    });
    openLink();
    const RecordedMessage* lost = pumpUntil(recorder, WM_MEET_LINK_LOST);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->wParam, 1u);
    EXPECT_EQ(countOf(recorder, WM_MEET_VERSION_CHECKED), 0);
    EXPECT_EQ(UsbOpen, 0);
}

TEST_F(LinkTest, HidOpenFailsWithoutDevice) {
    make(Kind::Hid);
    static_cast<HidTransport&>(*link).hid->present = false;
    EXPECT_FALSE(link->open());
    EXPECT_EQ(UsbOpen, 0);
}

TEST_F(LinkTest, TcpConnectFailsWithoutDevice) {
    make(Kind::Tcp);
    auto& tcp = static_cast<TcpTransport&>(*link);
    tcp.server.stop();
    EXPECT_FALSE(link->open());
}

TEST_F(LinkTest, HidOddReportSizeGoesToTheTrace) {
    make(Kind::Hid);
    std::vector<CString> trace;
    std::mutex traceMutex;
    SetLinkTraceHandler([&](const CString& line) {
        std::lock_guard lock(traceMutex);
        trace.push_back(line);
    });
    static_cast<HidTransport&>(*link).hid->shortReads = 1;
    openLink();
    EXPECT_EQ(awaitVersion(), VERSION_ACCEPTED);
    link->close();
    SetLinkTraceHandler(nullptr);
    bool found = false;
    for (const CString& line : trace) found = found || line.Find("da yu 65") >= 0;
    EXPECT_TRUE(found);
    EXPECT_TRUE(MessageBoxLog::Take().empty());  // never a box from the link thread
}

// Holds the device's reply to the first request that matches until release(): the device
// has carried the request out, and the link is waiting for the answer. Over TCP the device's
// serving thread waits before it sends the reply; over HID (where the device answers inside
// the link's write) the transport's reads find nothing until then.
class HeldReply {
public:
    HeldReply(DeviceSim& sim, RequestMatch match, linktest::SimHidTransport* hid)
        : m_sim(sim), m_hid(hid) {
        sim.setObserver([this, match](const LoggedRequest& r) {
            if (!match.matches(r.frame)) return;
            std::unique_lock lock(m_mutex);
            if (m_held) return;
            m_held = true;
            m_changed.notify_all();
            if (m_hid) {
                m_hid->holdReads = !m_released;
                return;
            }
            ++m_inside;
            m_changed.wait(lock, [this] { return m_released; });
            --m_inside;
            m_changed.notify_all();
        });
    }
    // Lets a held reply go and waits until the device's thread has left the observer.
    ~HeldReply() {
        m_sim.setObserver(nullptr);
        release();
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_inside == 0; });
    }
    bool waitHeld() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [this] { return m_held; });
    }
    void release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        if (m_hid) m_hid->holdReads = false;
        m_changed.notify_all();
    }

private:
    DeviceSim& m_sim;
    linktest::SimHidTransport* m_hid;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false;
    bool m_released = false;
    int m_inside = 0;
};

TEST_P(BothLinks, ReplyAfterTheQueueWasClearedIsDropped) {
    ConferenceLinkTiming t = linktest::shortTiming();
    t.receiveTimeoutMs = 10000;  // longer than the test holds the reply
    t.waitMs = 10000;
    make(GetParam(), t);
    // The identity answer is held by the device while the thread waits for it; meanwhile the
    // window clears the queue and asks for the program information instead.
    static ProgressProbe written;  // outlives the link thread, which reports to it
    written.last = 0;
    SetSendProgress(&written);
    linktest::SimHidTransport* hid =
        GetParam() == Kind::Hid ? static_cast<HidTransport&>(*link).hid : nullptr;
    HeldReply held(sim(), {.dataClass = 4, .block = 1}, hid);
    openLink();
    ASSERT_TRUE(held.waitHeld());
    // The identity read, the second numbered frame, has gone out whole and the thread waits
    // for its answer (over HID: it is reading).
    const auto waiting = [&] { return written.last == 2 && (!hid || hid->heldReads > 0); };
    for (int i = 0; i < 2000 && !waiting(); ++i) pumpFor(5);
    ASSERT_TRUE(waiting());
    {
        LinkLockGuard lock;
        command->ClearAll();
        command->Add(BuildDspCommandFrame(0xB2, 8, 0, 0, 0));
    }
    sim().update([](DeviceState& s) {
        s.programInfo = {0, 3, 0, 0, 0, 0, 0, 0};
        return 0;
    });
    held.release();
    for (int i = 0; i < 2000 && GetProgramInfoByte(1) != 3; ++i) pumpFor(5);
    EXPECT_EQ(GetProgramInfoByte(1), 3);
    pumpFor(50);
    EXPECT_EQ(countOf(recorder, WM_MEET_VERSION_CHECKED), 0);  // the late identity was dropped
    EXPECT_EQ(command->GetCount(), 0);
    EXPECT_EQ(countOf(recorder, WM_MEET_LINK_LOST), 0);
}

TEST_P(BothLinks, CloseDuringAPendingReceive) {
    ConferenceLinkTiming t = linktest::shortTiming();
    t.receiveTimeoutMs = 60000;  // a close must not wait for these
    t.waitMs = 60000;
    make(GetParam(), t);
    sim().faults().add({FaultKind::Silence, {.dataClass = 4, .block = 0}, FaultRule::kEvery});
    openLink();
    ASSERT_TRUE(sim().waitForRequests(1, 5000));
    pumpFor(20);
    link->close();
    EXPECT_EQ(link->running(), 0);
    pumpFor(20);
    EXPECT_EQ(countOf(recorder, WM_MEET_LINK_LOST), 0);
    EXPECT_EQ(sim().requestCount(), 1u);  // no retry, no reconnect
}

// The conference link writes no frame to any log: the passwords of blocks 23 and 26, read
// back one byte per chunk and written anew, reach neither the traffic log nor the trace.
TEST_F(LinkTest, TcpPasswordsReachNoLogHoweverSplit) {
    make(Kind::Tcp);
    TempFolder folder;
    const CString previousLog = GetTrafficLogPath();
    SetTrafficLogPath(CString((folder / "traffic.log").c_str()));
    std::vector<CString> trace;
    std::mutex traceMutex;
    SetLinkTraceHandler([&](const CString& line) {
        std::lock_guard lock(traceMutex);
        trace.push_back(line);
    });
    const Bytes micPassword = {0x31, 0x32, 0x33, 0x34, 0x35, 0x36};   // "123456"
    const Bytes lockPassword = {0x41, 0x42, 0x43, 0x44, 0x45, 0x46};  // "ABCDEF"
    sim().update([&](DeviceState& s) {
        std::copy(micPassword.begin(), micPassword.end(), s.meeting.begin() + 99);
        std::copy(lockPassword.begin(), lockPassword.end(), s.meeting.begin() + 136);
        return 0;
    });
    for (int block : {23, 26}) {
        sim().faults().add({FaultKind::SplitBytes, {.dataClass = 2, .block = block}, 1, 0, 0});
    }
    connectAndLoad();
    {
        LinkLockGuard lock;
        EXPECT_EQ(std::memcmp(MeetingBlock.data() + 99, micPassword.data(), 6), 0);
        EXPECT_EQ(std::memcmp(MeetingBlock.data() + 136, lockPassword.data(), 6), 0);
        MeetingBlock.data()[101] = 0x39;  // the operator changes both passwords
        MeetingBlock.data()[140] = 0x5A;
    }
    for (int i = 0; i < 1000; ++i) {
        const DeviceState d = sim().state();
        if (d.meeting[101] == 0x39 && d.meeting[140] == 0x5A) break;
        pumpFor(5);
    }
    EXPECT_EQ(sim().state().meeting[101], 0x39);
    EXPECT_EQ(sim().state().meeting[140], 0x5A);
    link->close();
    SetLinkTraceHandler(nullptr);
    SetTrafficLogPath(previousLog);

    EXPECT_TRUE(TempFolder::ReadAll(folder / "traffic.log").empty());
    for (const CString& line : trace) {
        for (const char* clear : {"31 32", "3132", "41 42", "4142", "123", "ABC"})
            EXPECT_LT(line.Find(clear), 0) << line.GetString();
    }
}

// A device that never makes an accepted reply, however it fills the wait: each frame's wait
// counts from when the frame went out, so the link is given up within the budget of a silent
// device. Shorter waits than the other tests, so that four of them stay quick.
enum class Peer { Silent, Zeros, HeaderOnly, OtherIndex };

struct QuietPeerCase {
    Kind kind;
    Peer peer;
};

std::string quietPeerName(const QuietPeerCase& c) {
    static const char* const kPeers[] = {"Silent", "Zeros", "HeaderOnly", "OtherIndex"};
    return std::string(c.kind == Kind::Tcp ? "Tcp" : "Hid") + kPeers[static_cast<int>(c.peer)];
}

void PrintTo(const QuietPeerCase& c, std::ostream* os) {
    *os << quietPeerName(c);
}

class QuietPeers : public LinkTest, public ::testing::WithParamInterface<QuietPeerCase> {};

TEST_P(QuietPeers, TricklingDeviceIsLostLikeASilentOne) {
    ConferenceLinkTiming t = linktest::shortTiming();
    t.receiveTimeoutMs = 200;  // TCP: the reply's wait
    t.waitMs = 200;            // USB: the reply's wait
    const int deadlineMs = 200;
    const int babbleGapMs = 25;  // several times within each wait
    make(GetParam().kind, t);
    const auto linkByte = static_cast<std::uint8_t>(ConferenceLinkType.load());
    // The first request (system block 0, index 0) is never answered as it should be.
    const RequestMatch first{.dataClass = 4, .block = 0};
    const Bytes reply = linktest::frameBytes('c', linkByte, 0, 4, 0, Bytes(8, 1));
    // A header announcing 200 bytes that never come (alone, it never completes on TCP).
    const Bytes header(reply.begin(), reply.begin() + 16);
    Bytes longHeader = header;
    longHeader.push_back(200);
    longHeader.push_back(0);
    const Bytes otherIndex = linktest::frameBytes('c', linkByte, 1, 4, 0, Bytes(8, 1));
    switch (GetParam().peer) {
        case Peer::Silent:
            sim().faults().add({FaultKind::Silence, first, FaultRule::kEvery});
            break;
        case Peer::Zeros:  // TCP one zero byte, HID a report of 65 zero bytes
            sim().faults().add({FaultKind::Babble, first, FaultRule::kEvery, 0, babbleGapMs});
            break;
        case Peer::HeaderOnly:
            sim().faults().add(
                {FaultKind::Babble, first, FaultRule::kEvery, 0, babbleGapMs, longHeader});
            break;
        case Peer::OtherIndex:
            sim().faults().add(
                {FaultKind::Babble, first, FaultRule::kEvery, 0, babbleGapMs, otherIndex});
            break;
    }
    openLink();
    // Three waits and two reconnects (or reopens), with room for a loaded machine.
    const int budgetMs = 3 * (deadlineMs + t.reconnectPauseMs) + 5000;
    const RecordedMessage* lost = pumpUntil(recorder, WM_MEET_LINK_LOST, budgetMs);
    ASSERT_TRUE(lost);
    EXPECT_EQ(static_cast<int>(lost->wParam), linkByte);
    EXPECT_EQ(countRequests({0xB2, 4, 0, 0}), 3);
    EXPECT_EQ(countRequests({0xB2, 4, 1, 0}), 0);
    EXPECT_EQ(countOf(recorder, WM_MEET_VERSION_CHECKED), 0);
    if (GetParam().kind == Kind::Tcp) {
        EXPECT_EQ(static_cast<TcpTransport&>(*link).server.connections(), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Link, QuietPeers,
                         ::testing::Values(QuietPeerCase{Kind::Tcp, Peer::Silent},
                                           QuietPeerCase{Kind::Tcp, Peer::Zeros},
                                           QuietPeerCase{Kind::Tcp, Peer::HeaderOnly},
                                           QuietPeerCase{Kind::Tcp, Peer::OtherIndex},
                                           QuietPeerCase{Kind::Hid, Peer::Silent},
                                           QuietPeerCase{Kind::Hid, Peer::Zeros},
                                           QuietPeerCase{Kind::Hid, Peer::HeaderOnly},
                                           QuietPeerCase{Kind::Hid, Peer::OtherIndex}),
                         [](const auto& info) { return quietPeerName(info.param); });

// A reply that is slow, late or trickled byte by byte, but complete within the wait, is
// accepted the first time.
TEST_P(BothLinks, SlowValidReplyWithinTheWaitIsAccepted) {
    ConferenceLinkTiming t = linktest::shortTiming();
    t.receiveTimeoutMs = 1500;
    t.waitMs = 1500;
    const RequestMatch identity{.dataClass = 4, .block = 1};
    std::vector<std::vector<FaultRule>> slow = {{{FaultKind::Delay, identity, 1, 0, 300}}};
    if (GetParam() == Kind::Tcp) {
        // Over HID a split reply carries padding inside the frame, so it is never valid.
        slow.push_back({{FaultKind::SplitBytes, identity, 1, 0, 8},
                        {FaultKind::LeadingNoise, identity, 1, 0, 6}});
    }
    for (const auto& faults : slow) {
        make(GetParam(), t);
        recorder.messages.clear();
        for (const FaultRule& f : faults) sim().faults().add(f);
        openLink();
        EXPECT_EQ(awaitVersion(), VERSION_ACCEPTED);
        EXPECT_EQ(countRequests({0xB2, 4, 1, 0}), 1);
        EXPECT_EQ(countOf(recorder, WM_MEET_LINK_LOST), 0);
        link->close();
        link.reset();
    }
}

}  // namespace
