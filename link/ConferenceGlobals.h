// State shared by the conference window and the conference link threads.
#pragma once

#include <atomic>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

// 0 from link open until the device identity is accepted, then 1; gates the status poll.
extern std::atomic<BYTE> LinkReadyFlag;
// 1: the conference window is ready for the next status message. The engine takes it back
// (atomic exchange) before it posts, so at most one status message is ever outstanding.
extern std::atomic<int> StatusHandshakeFlag;
// 1 while a sign-in or a vote runs (every busy check tests them).
extern std::atomic<int> SignInRunning;
extern std::atomic<int> VoteRunning;
// 0 shows the Chinese text of the shared message boxes, 1 the English twin.
extern std::atomic<int> MessageLanguageFlag;
// 1 while the USB link's device is open.
extern std::atomic<int> UsbOpen;

// Where the engine posts its messages: the conference window, set by whoever owns it
// (null: posts are dropped).
extern std::atomic<HWND> g_hMeetMainWnd;

// The conference TCP endpoint. The window copies TcpIp (link 4) or WifiIp (link 3) into
// ConferenceIp before it connects; written on the user-interface thread only.
extern CString ConferenceIp;
extern std::atomic<int> ConferencePort;
extern CString TcpIp;
extern CString WifiIp;
constexpr int kDefaultConferencePort = 8899;
// ZQ4760_CONFERENCE_PORT when it holds a port number 1..65535, else 8899; ConferencePort
// starts with it.
int ConferencePortFromEnvironment();

// The camera window's endpoints (WiFi link 3, TCP link 4), chosen in the connection dialog.
extern CString CameraWifiIp;
extern std::atomic<int> WifiPort;
extern CString CameraTcpIp;
extern std::atomic<int> TcpPort;
// The link text of the status panel: "USB" for a USB link, empty after a network or WiFi
// choice. User-interface thread only.
extern CString SerialPortName;

// USB identification of the device: the vendor id is a build setting.
extern const WORD UsbVendorId;
constexpr WORD kUsbProductId = 0x4606;
constexpr WORD kUsbReleaseNumber = 0x0200;

// The device status block (payload of system block 13) and the identity bytes of the last
// identity reply. The link thread writes them under LinkLock; read them through the copies.
constexpr int kDeviceStatusSize = 138;
constexpr int kDeviceIdentitySize = 11;
extern BYTE DeviceStatusFrame[kDeviceStatusSize];
extern BYTE DeviceIdentity[kDeviceIdentitySize];

// A status payload into the area (link thread, under LinkLock). The device's event flags
// (u16 at offset 6) are one-shot requests: each frame's flags are kept, in the order the frames
// came, until the main window takes them, so an event is never lost to a frame that arrives
// before the window has handled the last one, and of two opposite events (a start and a stop,
// a show and a hide) the later one is applied last. The area's flags are all the pending
// ones folded together (the later of two opposite events kept). The player's one-shot events
// (bits 0..5 of the u16 at offset 26: play, record, source and play mode reported) are kept
// until taken the same way, folded; the source and mode they report are the newest frame's.
// Bytes past the area are not written.
constexpr int kDeviceStatusEventOffset = 6;
constexpr int kDeviceStatusPlayerEventOffset = 26;
// Frames with events kept apart; more fold into the newest kept one.
constexpr int kPendingStatusEventsMax = 16;
void StoreDeviceStatus(const BYTE* payload, int length);
// Copies under LinkLock, for the user-interface thread; the pending events stay pending.
void CopyDeviceStatus(BYTE out[kDeviceStatusSize]);
// The main window's status step: a copy, and the pending event flags frame by frame, oldest
// first (returns their count); after it the events count as taken.
int TakeDeviceStatus(BYTE out[kDeviceStatusSize], WORD events[kPendingStatusEventsMax]);
// Forgets the pending events (a link that closes takes them with it).
void DropDeviceStatusEvents();
// The area to zeros, no events pending.
void ClearDeviceStatus();
// Two event-flag words as one, `newer` after `older`: of two opposite events the later wins;
// a frame that carries both of a pair (the start and the stop) keeps both.
WORD FoldStatusEvents(WORD older, WORD newer);
void CopyDeviceIdentity(BYTE out[kDeviceIdentitySize]);
