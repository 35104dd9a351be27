// The conference engine's per-link frame records and its queue of outgoing frames.
#pragma once

#include <memory>

#include "frame/OwnedQueue.h"
#include "platform/sys/Types.h"

// Bytes 0..529 hold one frame in place; 530..555 are control bytes.
constexpr int LR_SIZE = 556;
constexpr int LR_FRAME_BYTES = 530;
constexpr int LR_CHECKSUM = 530;       // checksum of the frame
constexpr int LR_END = 531;            // end byte of the frame
constexpr int LR_RX_POS = 532;         // receive: frame bytes assembled so far
constexpr int LR_RX_SYNC = 533;        // receive: three 0x6A seen
constexpr int LR_RX_BAD = 534;         // receive: the reply failed its checks
constexpr int LR_PROGRESS = 538;       // send: u16 progress position (0 = none)
constexpr int LR_LAST_OF_BATCH = 541;  // send: last frame of a transfer
constexpr int LR_FAILURES = 543;       // send: the link thread's failure count
constexpr int LR_USB_OFFSET = 548;     // send: USB bytes already written
constexpr int LR_USB_LAST = 549;       // send: USB last chunk written
constexpr int LR_IN_PLACE = 553;       // send: built in place by the change-sender

// The largest frame the program builds is 140 bytes (a 120-byte output block).
constexpr int LARGEST_BUILT_FRAME = 140;

struct LinkFrameRecord {
    BYTE bytes[LR_SIZE];

    BYTE& operator[](int i) { return bytes[i]; }
    BYTE operator[](int i) const { return bytes[i]; }
    BYTE* frame() { return bytes; }
    const BYTE* frame() const { return bytes; }
    // Payload length L from bytes 16-17, and the whole frame's length L + 20.
    int payloadLength() const { return bytes[16] | (bytes[17] << 8); }
    int frameLength() const { return payloadLength() + 20; }
    WORD progress() const {
        return static_cast<WORD>(bytes[LR_PROGRESS] | (bytes[LR_PROGRESS + 1] << 8));
    }
    void setProgress(WORD p) {
        bytes[LR_PROGRESS] = static_cast<BYTE>(p & 0xFF);
        bytes[LR_PROGRESS + 1] = static_cast<BYTE>(p >> 8);
    }
    void zero();
    void zeroFrom(int first);
};
static_assert(sizeof(LinkFrameRecord) == LR_SIZE);

// One frame of the conference engine's queue.
class CSendDataDSP {
public:
    // A zeroed record with the magic in bytes 0..3 and 0xCC in control byte 531.
    CSendDataDSP();
    LinkFrameRecord record;
};

// FIFO of outgoing conference frames; element 0 is the head. The queue owns its frames:
// popping or clearing deletes them.
class CSendDataQueueDSP : public OwnedQueue<CSendDataDSP> {};

// The six per-link records, chosen by ConferenceLinkType: serial 2 and 5, USB 1, network 3 and 4.
extern LinkFrameRecord SendRecordSerial, ReceiveRecordSerial;
extern LinkFrameRecord SendRecordUsb, ReceiveRecordUsb;
extern LinkFrameRecord SendRecordNet, ReceiveRecordNet;

// The USB output report: byte 0 the report id 0, bytes 1..64 one chunk of SendRecordUsb.
constexpr int HID_REPORT_SIZE = 65;
constexpr int HID_CHUNK = 64;
extern BYTE HidReport[HID_REPORT_SIZE];

// The send and receive records of a link type; null for 0 and unknown values.
LinkFrameRecord* SendRecordFor(int linkType);
LinkFrameRecord* ReceiveRecordFor(int linkType);

// Once at start: magic and zeros into the send records, zeroed receive records,
// SerialDeviceAddress := 1.
void ResetFrameBuffers();
// Zeroes the receive record of the current ConferenceLinkType (nothing for 0 and 1).
void ClearLinkRecord();
// For link 1..5: zeroes its receive record and, with alsoSend, bytes 4..555 of its send record.
void ClearLinkRecords(int link, int alsoSend);
// Fills HidReport with the next chunk of SendRecordUsb and advances the offset; sets the
// last-chunk byte with the final chunk.
void NextHidChunk();
