/*
 * Holds the state shared by the conference link threads and the window, and turns status payloads
 * into a status area plus a queue of one-shot events. StoreDeviceStatus overwrites the area with
 * the newest payload and queues its events; TakeDeviceStatus hands both to the window and empties
 * the queue. After either step the event words inside the area are rewritten from what is still
 * pending, so a plain copy shows the same events. Area, queue and player bits change together
 * under LinkLock.
 */
#include "link/ConferenceGlobals.h"

#include <algorithm>
#include <cstdlib>
#include <cstddef>
#include <cstring>

#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/ClientSocket.h"
#include "link/DspEditorLink.h"
#include "link/SendProgress.h"

#ifndef ZQ_USB_VENDOR_ID
#error "ZQ_USB_VENDOR_ID is set by the build (CMake cache variable of the same name)"
#endif

std::atomic<BYTE> LinkReadyFlag{0};
std::atomic<int> StatusHandshakeFlag{0};
std::atomic<int> SignInRunning{0};
std::atomic<int> VoteRunning{0};
std::atomic<int> MessageLanguageFlag{0};
std::atomic<int> UsbOpen{0};
std::atomic<HWND> g_hMeetMainWnd{nullptr};

CString ConferenceIp("192.168.1.100");
// The environment is read once, during static initialisation. The function uses only a
// compile-time constant and the C library, so it needs no other global to be built first.
std::atomic<int> ConferencePort{ConferencePortFromEnvironment()};
CString TcpIp("192.168.1.100");
CString WifiIp("192.168.1.100");
CString CameraWifiIp("192.168.0.88");
std::atomic<int> WifiPort{CClientSocket::kDefaultPort};
CString CameraTcpIp("192.168.0.88");
std::atomic<int> TcpPort{CClientSocket::kDefaultPort};
CString SerialPortName;

const WORD UsbVendorId = ZQ_USB_VENDOR_ID;

BYTE DeviceStatusFrame[kDeviceStatusSize] = {};
BYTE DeviceIdentity[kDeviceIdentitySize] = {};

std::atomic<IDspEditor*> g_pDSPMainDlg{nullptr};
std::atomic<ISendProgress*> g_pSendProgress{nullptr};

int ConferencePortFromEnvironment() {
    const char* text = std::getenv("ZQ4760_CONFERENCE_PORT");
    if (!text || !*text) return kDefaultConferencePort;
    char* end = nullptr;
    const long port = std::strtol(text, &end, 10);
    // strtol leaves end at the first character it did not use, so "8899x" and "abc" both give the
    // default. An overflowing number comes back as LONG_MAX or LONG_MIN and fails the range test.
    if (*end != '\0' || port < 1 || port > 65535) return kDefaultConferencePort;
    return static_cast<int>(port);
}

namespace {

// Event frames the main window has not taken yet, oldest first (under LinkLock).
WORD PendingEvents[kPendingStatusEventsMax] = {};
int PendingEventCount = 0;
// The player's one-shot events not taken yet, folded (under LinkLock).
WORD PendingPlayerEvents = 0;

// The opposite pairs among the event bits: sign-in start/stop, sign-in result show/hide,
// vote start/stop, vote result show/hide.
constexpr WORD kOppositePairs[] = {0x0006, 0x0018, 0x0060, 0x0180};
// The player's one-shot bits: playing off/on and recording off/on (pairs), source reported and
// play mode reported. The values those two report (offsets 12 and 13) are the device's current
// source and mode, carried by every frame, so the newest frame's are the ones to take. Its
// other bits (Bluetooth ready, U disk being read) describe the newest frame.
constexpr WORD kPlayerPairs[] = {0x0003, 0x000C};
// Both pairs plus bits 4 and 5, which have no opposite and simply accumulate until taken.
constexpr WORD kPlayerEventBits = 0x003F;

// ORs the two words, then lets newer decide each pair it touches. With pair 0x0006, older 0x0002
// and newer 0x0004, the OR gives 0x0006 and the pair step leaves 0x0004. A pair absent from newer
// keeps its older bits.
template <std::size_t N>
WORD foldPairs(WORD older, WORD newer, const WORD (&pairs)[N]) {
    WORD out = static_cast<WORD>(older | newer);
    for (WORD pair : pairs)
        if (newer & pair) out = static_cast<WORD>((out & ~pair) | (newer & pair));
    return out;
}

// Event words are stored low byte first; offset + 1 must still lie inside the area.
WORD wordAt(int offset) {
    return static_cast<WORD>(DeviceStatusFrame[offset] | DeviceStatusFrame[offset + 1] << 8);
}

void putWord(int offset, WORD v) {
    DeviceStatusFrame[offset] = static_cast<BYTE>(v & 0xFF);
    DeviceStatusFrame[offset + 1] = static_cast<BYTE>(v >> 8);
}

// Rebuilds the area's event words from the pending state; the caller holds LinkLock. With an empty
// queue the fold is 0, so the same call also clears them.
void putPendingFold() {
    WORD fold = 0;
    for (int i = 0; i < PendingEventCount; ++i) fold = FoldStatusEvents(fold, PendingEvents[i]);
    putWord(kDeviceStatusEventOffset, fold);
    // Only bits 0..5 are replaced; the higher bits stay as the newest frame set them.
    const WORD player = wordAt(kDeviceStatusPlayerEventOffset);
    putWord(kDeviceStatusPlayerEventOffset,
            static_cast<WORD>((player & ~kPlayerEventBits) | PendingPlayerEvents));
}

}  // namespace

WORD FoldStatusEvents(WORD older, WORD newer) {
    return foldPairs(older, newer, kOppositePairs);
}

void StoreDeviceStatus(const BYTE* payload, int length) {
    LinkLockGuard lock;
    // A negative length copies nothing and a long one is cut to the area. After a short payload
    // the rest of the area keeps the bytes of earlier frames.
    const int n = std::clamp(length, 0, kDeviceStatusSize);
    std::memcpy(DeviceStatusFrame, payload, static_cast<size_t>(n));
    // Flags the frame does not carry are not events of this frame.
    WORD events = 0;
    // The two flag bytes are tested separately, so a 7-byte payload still delivers its low byte.
    if (n > kDeviceStatusEventOffset) events = payload[kDeviceStatusEventOffset];
    if (n > kDeviceStatusEventOffset + 1)
        events = static_cast<WORD>(events | payload[kDeviceStatusEventOffset + 1] << 8);
    // A frame without events takes no slot. Once 16 are waiting, the next one folds into entry 15,
    // so the order among the older entries is kept.
    if (events) {
        if (PendingEventCount < kPendingStatusEventsMax)
            PendingEvents[PendingEventCount++] = events;
        else
            PendingEvents[PendingEventCount - 1] =
                FoldStatusEvents(PendingEvents[PendingEventCount - 1], events);
    }
    if (n > kDeviceStatusPlayerEventOffset) {
        // One payload byte is enough here, because bits 0..5 lie in the low byte.
        const WORD player =
            static_cast<WORD>(payload[kDeviceStatusPlayerEventOffset] & kPlayerEventBits);
        PendingPlayerEvents = foldPairs(PendingPlayerEvents, player, kPlayerPairs);
    }
    // The memcpy above left only this frame's flags in the area; this puts the untaken older ones
    // back.
    putPendingFold();
}

int TakeDeviceStatus(BYTE out[kDeviceStatusSize], WORD events[kPendingStatusEventsMax]) {
    LinkLockGuard lock;
    // Must come before the reset below, so that out still carries the folded events being taken.
    std::memcpy(out, DeviceStatusFrame, kDeviceStatusSize);
    const int count = PendingEventCount;
    // Entries of events from count upward are left untouched.
    std::copy(PendingEvents, PendingEvents + count, events);
    PendingEventCount = 0;
    PendingPlayerEvents = 0;
    putPendingFold();
    return count;
}

void CopyDeviceStatus(BYTE out[kDeviceStatusSize]) {
    LinkLockGuard lock;
    std::memcpy(out, DeviceStatusFrame, kDeviceStatusSize);
}

void DropDeviceStatusEvents() {
    LinkLockGuard lock;
    PendingEventCount = 0;
    PendingPlayerEvents = 0;
    putPendingFold();
}

void ClearDeviceStatus() {
    LinkLockGuard lock;
    // Zeroing the area already clears both event words, so no new fold is needed.
    std::memset(DeviceStatusFrame, 0, kDeviceStatusSize);
    PendingEventCount = 0;
    PendingPlayerEvents = 0;
}

void CopyDeviceIdentity(BYTE out[kDeviceIdentitySize]) {
    LinkLockGuard lock;
    std::memcpy(out, DeviceIdentity, kDeviceIdentitySize);
}

void SetDspEditor(IDspEditor* editor) {
    // The lock makes the change wait for a link thread that is calling the old editor under
    // LinkLock, so the editor can be destroyed once this returns with null.
    LinkLockGuard lock;
    g_pDSPMainDlg = editor;
}

void SetSendProgress(ISendProgress* progress) {
    LinkLockGuard lock;
    g_pSendProgress = progress;
}

// The caller holds LinkLock; that keeps both loaded pointers valid during the calls, since their
// setters take the same lock.
void ReportFrameWritten(const LinkFrameRecord& record) {
    const int position = record.progress();
    if (position) {
        if (ISendProgress* bar = g_pSendProgress.load()) bar->StoreProgress(position);
        if (IDspEditor* editor = g_pDSPMainDlg.load()) editor->SetProgress(position);
    }
    // Tested apart from the position, so a last frame with position 0 still ends the transfer.
    if (record[LR_LAST_OF_BATCH]) TransferActive = 0;
}
