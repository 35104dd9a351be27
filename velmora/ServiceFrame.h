// The service protocol: 11-byte frames both ways over TCP, and the program-wide records and
// state of the service link.
//
//   byte  0 1  2  3     4  5 6  7       8             9         10
//   poll  6A 6A 00 02    08 00 00 00      00            XOR 0..8  CC
//   clear 6A 6A 00 01    08 00 00 00      microphone    XOR 0..8  CC
//   reply 6A 6A -- type  -- -- -- mic id  request flags XOR 0..8  CC
//
// Reply types: 1 a clear acknowledged, 2 a service report (microphone id 0: no request); any
// other type is ignored. Bytes 2 and 4 to 6 of a reply are not looked at.
//
// Threads: the window thread (InitServiceFrames, RequestServiceClear) and the link worker
// (the rest). Every function that touches the records takes ServiceLock itself, for as long
// as it works on them and never across I/O or a pause.
#pragma once

#include <atomic>
#include <deque>

#include "platform/sys/CString.h"
#include "platform/sys/Sync.h"
#include "platform/sys/Types.h"

constexpr int SERVICE_FRAME_BYTES = 11;
constexpr int SERVICE_RECEIVE_CHUNK = 50;  // bytes one receive call may return
constexpr int SERVICE_DEFAULT_PORT = 8888;

// Byte positions of a frame.
constexpr int SF_SYNC1 = 0;
constexpr int SF_SYNC2 = 1;
constexpr int SF_TYPE = 3;
constexpr int SF_LENGTH = 4;
constexpr int SF_MIC_ID = 7;  // a report's microphone id
constexpr int SF_DATA = 8;    // a report's request flags; a clear's microphone id
constexpr int SF_CHECKSUM = 9;
constexpr int SF_END = 10;

constexpr BYTE SERVICE_SYNC = 0x6A;
constexpr BYTE SERVICE_END = 0xCC;
constexpr BYTE SERVICE_TYPE_CLEAR = 1;  // a clear, or its acknowledgement
constexpr BYTE SERVICE_TYPE_POLL = 2;   // a poll, or a service report

// Request flags of a report: the three services and the bits that mark each as valid.
constexpr int SERVICE_TEA = 0x01;
constexpr int SERVICE_PEN_PAPER = 0x02;
constexpr int SERVICE_OTHER = 0x04;
constexpr int SERVICE_TEA_VALID = 0x08;
constexpr int SERVICE_PEN_PAPER_VALID = 0x10;
constexpr int SERVICE_OTHER_VALID = 0x20;
constexpr int SERVICE_VALID_MASK = 0x38;

// Posted to the panel window by the link worker.
constexpr UINT WM_SERVICE_REQUEST = WM_USER + 110;  // wParam microphone id, lParam flags
constexpr UINT WM_NET_FAILED = WM_USER + 111;       // the link gave up

// One frame with its state. The poll record uses frame and retries, the clear record frame
// and pending, the receive record frame, index, synced and bad.
struct ServiceFrameRecord {
    BYTE frame[SERVICE_FRAME_BYTES] = {};
    BYTE index = 0;    // next byte position while a reply is assembled
    BYTE synced = 0;   // both start bytes of a reply seen
    BYTE bad = 0;      // the last complete reply failed the test
    BYTE retries = 0;  // failed tries of the current request
    BYTE pending = 0;  // clears wait to be sent or acknowledged
};

extern ServiceFrameRecord ServicePollRecord;
extern ServiceFrameRecord ServiceClearRecord;
extern ServiceFrameRecord ServiceReceiveRecord;
// Microphones whose clears wait, oldest first. The head's clear replaces the poll until the
// device acknowledges that clear.
extern std::deque<BYTE> ServiceClearQueue;
// The frame last prepared for sending is the clear of the queue's head.
extern bool ServiceClearSent;
extern CRITICAL_SECTION ServiceLock;

// The device: address text and port. The panel window writes ServiceIp before each connect;
// VELMORA_SERVICE_ADDR and VELMORA_SERVICE_PORT replace the defaults (ApplyServiceOverrides).
extern CString ServiceIp;
extern int ServicePort;
// The window that receives the link's messages.
extern std::atomic<HWND> ServicePanelWnd;

// Replaces ServiceIp and ServicePort by the environment's VELMORA_SERVICE_ADDR (a dotted IPv4
// address) and VELMORA_SERVICE_PORT (1..65535) where they are set and valid.
void ApplyServiceOverrides();

// Byte 9 := XOR of bytes 0 to 8, byte 10 := 0xCC. Returns 1.
int FinishServiceFrame(BYTE* frame);
// Once, at window start: the poll frame, the clear frame from it (type 1), no clear pending,
// an empty receive record, the connection state 0.
void InitServiceFrames();
void ResetReceiveRecord();
// Window thread: queues the clear of a microphone (its low byte goes on the wire).
void RequestServiceClear(int micId);
// Worker, the prepare step: retries := 0, and the frame to send is the head's clear when a
// clear waits, else the poll.
void PrepareServiceFrame(BYTE* out);
// Worker: counts a failed try of the current request; returns the count.
int CountServiceFailure();

enum class AssembleResult { Incomplete, Good, Bad };
// Feeds the bytes of one receive call to the receive record. A complete frame is tested
// (CheckServiceFrame): Good clears the record, Bad leaves it (bad = 1). Bytes after a complete
// frame in the same chunk are dropped.
AssembleResult AssembleServiceBytes(const BYTE* bytes, int count);
// Tests the complete frame of the receive record and acts on it: an acknowledgement retires
// the clear that was sent, a report with a microphone id posts WM_SERVICE_REQUEST.
BOOL CheckServiceFrame();
