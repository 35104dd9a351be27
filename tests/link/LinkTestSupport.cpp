/*
 * Supports the link tests at three points: the bytes of a frame, the globals the engine works on
 * and the messages it posts. The fixture resets the globals before and after each test and makes
 * its recorder the main window, and the pump helpers then run the message queue until
 * recorder.messages holds what the test waits for. The simulated transport passes reports to and
 * from the device, while its atomic switches and counters let a test steer and watch it from
 * another thread.
 */
#include "LinkTestSupport.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "link/DspEditorLink.h"
#include "link/SendProgress.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/Globals.h"
#include "model/MeetingBlock.h"
#include "model/ProgramStore.h"
#include "platform/sys/MessageBox.h"
#include "platform/sys/PostCore.h"

namespace linktest {

Bytes frameBytes(std::uint8_t command, std::uint8_t link, std::uint16_t index,
                 std::uint8_t dataClass, std::uint8_t block, const Bytes& payload, std::uint8_t sub,
                 std::uint8_t group) {
    const auto n = static_cast<std::uint16_t>(payload.size());
    const std::uint8_t header[18] = {0x6A,
                                     0x6A,
                                     0x6A,
                                     0x6B,
                                     command,
                                     link,
                                     0,
                                     0,
                                     0,
                                     0,
                                     static_cast<std::uint8_t>(index & 0xFF),
                                     static_cast<std::uint8_t>(index >> 8),
                                     dataClass,
                                     block,
                                     sub,
                                     group,
                                     static_cast<std::uint8_t>(n & 0xFF),
                                     static_cast<std::uint8_t>(n >> 8)};
    Bytes f;
    f.reserve(sizeof header + payload.size() + 2);
    for (std::uint8_t b : header) f.push_back(b);
    for (std::uint8_t b : payload) f.push_back(b);
    std::uint8_t x = 0;
    // Starts at 3, so the 6B counts and the three 6A before it do not. Command 62, link 4, class
    // 4, block 0D and no payload give 6B^62^04^04^0D = 04, in a frame of 20 bytes.
    for (std::size_t i = 3; i < f.size(); ++i) x ^= f[i];
    f.push_back(x);
    f.push_back(0xCC);
    return f;
}

ConferenceLinkTiming shortTiming() {
    ConferenceLinkTiming t;
    t.waitMs = 400;
    t.connectTimeoutMs = 2000;
    t.receiveTimeoutMs = 400;  // from the send: a reply split byte by byte must fit
    t.reconnectPauseMs = 20;
    t.netIdlePauseMs = 2;
    t.netReceivePauseMs = 1;
    t.netTurnPauseMs = 1;
    t.netCloseResetGapMs = 0;
    t.netReconnectResetGapMs = 0;
    t.usbIdlePauseMs = 1;
    t.usbTurnPauseMs = 2;
    t.usbProgressTurnPauseMs = 1;
    t.usbResetGapMs = 0;
    t.stopCheckMs = 5;
    return t;
}

ConferenceLinkTiming windowTiming() {
    ConferenceLinkTiming t = shortTiming();
    t.waitMs = 5000;
    t.receiveTimeoutMs = 5000;
    return t;
}

void resetEngineState() {
    LinkLockGuard lock;
    ConferenceLinkType = 0;
    ResetFrameBuffers();
    DspDeviceImage.Clear();
    DspDeviceImageMirror.Clear();
    MeetingBlock = MeetingBlockImage();
    MeetingBlockMirror = MeetingBlockImage();
    PlaybackMuteFlag = 1;
    ProgramStore = ProgramStoreImage{};
    ProgramInfo.fill(0);
    ClearDeviceStatus();
    std::memset(DeviceIdentity, 0, sizeof DeviceIdentity);
    // An identity reply can change the series (KVR-DV2.00 leaves KVR-SV2), so it has to be put
    // back for the next test.
    SetRequiredSoftwareSeries("KVR-SV1");
    LinkReadyFlag = 0;
    StatusHandshakeFlag = 0;
    SignInRunning = 0;
    VoteRunning = 0;
    MessageLanguageFlag = 0;
    TransferActive = 0;
    UsbOpen = 0;
    g_pDSPAudioData = nullptr;
    g_pDSPMainDlg = nullptr;
    g_pSendProgress = nullptr;
    g_hMeetMainWnd = nullptr;
    ConferenceIp = "127.0.0.1";
}

void EngineTest::SetUp() {
    resetEngineState();
    DiscardPostedMessages();
    MessageBoxLog::Take();
    // Has to come after resetEngineState, which sets this handle to null.
    g_hMeetMainWnd = recorder.hwnd();
}

void EngineTest::TearDown() {
    // Cleared first, so that code reading the handle from here on no longer finds the recorder,
    // which goes away with the fixture.
    g_hMeetMainWnd = nullptr;
    DiscardPostedMessages();
    resetEngineState();
}

const RecordedMessage* pumpUntil(MessageRecorder& recorder, unsigned msg, int timeoutMs,
                                 std::size_t from) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        PumpPostedMessages();
        for (std::size_t i = from; i < recorder.messages.size(); ++i)
            if (recorder.messages[i].msg == msg) return &recorder.messages[i];
        // Checked after the pump and the scan, so a message that came during the last sleep is
        // still found, and a time-out of 0 still makes one full pass.
        if (std::chrono::steady_clock::now() >= deadline) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void pumpFor(int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        PumpPostedMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Picks up what was posted during the last sleep; with ms at 0 it is the one pump made.
    PumpPostedMessages();
}

int countOf(const MessageRecorder& recorder, unsigned msg) {
    int n = 0;
    for (const auto& m : recorder.messages) n += m.msg == msg ? 1 : 0;
    return n;
}

bool SimHidTransport::Open(WORD vendorId, WORD productId, WORD releaseNumber) {
    // Dropped before the checks, so a refused reopen leaves the transport closed even if it was
    // open before.
    m_open = false;
    if (!present || vendorId != UsbVendorId || productId != 0x4606 || releaseNumber != 0x0200)
        return false;
    m_device.reconnect();
    ++opens;
    m_open = true;
    return true;
}

IoStatus SimHidTransport::Write(const BYTE* report) {
    if (!m_open) return IoStatus::Closed;
    if (m_device.write(report) != kReportSize) return IoStatus::Failed;
    ++reportsWritten;
    return IoStatus::Ok;
}

IoResult SimHidTransport::Read(BYTE* out, int timeoutMs) {
    if (!m_open) return {IoStatus::Closed, 0};
    if (holdReads) {
        ++heldReads;
        // Waits out the time-out as a silent device would, so the caller's timing stays real; a
        // negative time-out counts as 0.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(timeoutMs, 0)));
        return {IoStatus::Timeout, 0};
    }
    const int n = m_device.read(out, timeoutMs);
    if (n < 0) return {IoStatus::Failed, 0};
    if (n == 0) return {IoStatus::Timeout, 0};
    // Reached only by reads that brought data, so closed, held, failed and timed-out reads do not
    // use up the count. Only the reported length shrinks, 65 to 64; the last byte is still in out.
    if (shortReads > 0) {
        --shortReads;
        return {IoStatus::Ok, n - 1};
    }
    return {IoStatus::Ok, n};
}

}  // namespace linktest
