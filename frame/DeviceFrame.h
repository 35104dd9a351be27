// The device frame: one framed packet of every link, both ways.
//   0x6A 0x6A 0x6A 0x6B, command, link, 0, 0 0, device, u16 index, class, block, sub, group,
//   u16 L, L payload bytes, XOR of bytes 3..17+L, 0xCC   (L + 20 bytes; little-endian).
#pragma once

#include "platform/sys/Types.h"

struct LinkFrameRecord;

// Byte offsets within a frame.
constexpr int FO_MAGIC = 0;
constexpr int FO_COMMAND = 4;
constexpr int FO_LINK = 5;
constexpr int FO_RESERVED = 6;
constexpr int FO_DEVICE = 9;
constexpr int FO_INDEX = 10;
constexpr int FO_CLASS = 12;
constexpr int FO_BLOCK = 13;
constexpr int FO_SUB = 14;
constexpr int FO_GROUP = 15;
constexpr int FO_LENGTH = 16;
constexpr int FO_PAYLOAD = 18;

constexpr int FRAME_HEADER_SIZE = 18;
constexpr int FRAME_OVERHEAD = 20;  // header, checksum, end byte

constexpr BYTE FRAME_MAGIC_LEAD = 0x6A;
constexpr BYTE FRAME_MAGIC_LAST = 0x6B;
constexpr BYTE FRAME_END = 0xCC;

// Commands: requests and replies.
constexpr BYTE CMD_WRITE = 0xB1;
constexpr BYTE CMD_READ = 0xB2;
constexpr BYTE CMD_SHORT = 6;
constexpr BYTE REPLY_ACCEPTED = 0x61;    // 'a'
constexpr BYTE REPLY_REFUSED = 0x62;     // 'b'
constexpr BYTE REPLY_DATA = 0x63;        // 'c'
constexpr BYTE REPLY_ACCEPTED_D = 0x64;  // 'd'

// Data classes.
constexpr BYTE DC_WRITE_GROUP = 1;
constexpr BYTE DC_LIVE_BLOCK = 2;
constexpr BYTE DC_PROGRAM_BLOCK = 3;
constexpr BYTE DC_SYSTEM = 4;

// Link types (byte 5 of every frame).
constexpr int LINK_NONE = 0;
constexpr int LINK_USB = 1;
constexpr int LINK_SERIAL = 2;
constexpr int LINK_WIFI = 3;
constexpr int LINK_TCP = 4;
constexpr int LINK_SERIAL2 = 5;

// The fields of a frame header, for builders that write one.
struct FrameHeader {
    BYTE command = 0;
    BYTE link = 0;
    BYTE device = 0;
    WORD index = 0;
    BYTE dataClass = 0;
    BYTE block = 0;
    BYTE sub = 0;
    BYTE group = 0;
    WORD length = 0;  // payload length L
};

// Writes the magic and the header into frame[0..17]. The caller owns at least 18 bytes.
void WriteFrameHeader(BYTE* frame, const FrameHeader& h);
FrameHeader ReadFrameHeader(const BYTE* frame);
WORD FramePayloadLength(const BYTE* frame);

// XOR of bytes 3..17+L (the last magic byte, the header and the payload).
BYTE DeviceFrameChecksum(const BYTE* frame, int payloadLength);

// Writes checksum and end byte after a payload of L bytes; the frame must hold L + 20 bytes.
void SealDeviceFrame(BYTE* frame, int payloadLength);

// Sets byte 6 to 0, then checksum and end byte, into the frame and the record's control bytes.
// The record bounds the frame: a length that would not fit is clamped to the record.
int FinishDeviceFrame(LinkFrameRecord& record);
