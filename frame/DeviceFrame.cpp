/*
 * Builds, reads and seals device frames in buffers the caller owns. A builder writes the header,
 * then the payload, and seals last, because the checksum covers both. FinishDeviceFrame does the
 * sealing for a whole link record, taking the length from the header already in it.
 */
#include "frame/DeviceFrame.h"

#include "frame/LinkFrameRecord.h"

void WriteFrameHeader(BYTE* f, const FrameHeader& h) {
    f[0] = f[1] = f[2] = FRAME_MAGIC_LEAD;
    f[3] = FRAME_MAGIC_LAST;
    f[FO_COMMAND] = h.command;
    f[FO_LINK] = h.link;
    f[6] = f[7] = f[8] = 0;
    f[FO_DEVICE] = h.device;
    // Low byte first: index 0x0123 is stored as 23 01.
    f[FO_INDEX] = static_cast<BYTE>(h.index & 0xFF);
    f[FO_INDEX + 1] = static_cast<BYTE>(h.index >> 8);
    f[FO_CLASS] = h.dataClass;
    f[FO_BLOCK] = h.block;
    f[FO_SUB] = h.sub;
    f[FO_GROUP] = h.group;
    f[FO_LENGTH] = static_cast<BYTE>(h.length & 0xFF);
    f[FO_LENGTH + 1] = static_cast<BYTE>(h.length >> 8);
}

FrameHeader ReadFrameHeader(const BYTE* f) {
    FrameHeader h;
    h.command = f[FO_COMMAND];
    h.link = f[FO_LINK];
    h.device = f[FO_DEVICE];
    h.index = static_cast<WORD>(f[FO_INDEX] | (f[FO_INDEX + 1] << 8));
    h.dataClass = f[FO_CLASS];
    h.block = f[FO_BLOCK];
    h.sub = f[FO_SUB];
    h.group = f[FO_GROUP];
    h.length = FramePayloadLength(f);
    return h;
}

WORD FramePayloadLength(const BYTE* f) {
    return static_cast<WORD>(f[FO_LENGTH] | (f[FO_LENGTH + 1] << 8));
}

BYTE DeviceFrameChecksum(const BYTE* f, int payloadLength) {
    BYTE x = 0;
    // The first three magic bytes are left out; an empty payload still covers bytes 3..17.
    for (int i = 3; i <= FRAME_HEADER_SIZE - 1 + payloadLength; ++i) x ^= f[i];
    return x;
}

void SealDeviceFrame(BYTE* f, int payloadLength) {
    f[FO_PAYLOAD + payloadLength] = DeviceFrameChecksum(f, payloadLength);
    f[FO_PAYLOAD + payloadLength + 1] = FRAME_END;
}

int FinishDeviceFrame(LinkFrameRecord& record) {
    BYTE* f = record.bytes;
    // Must precede the sealing, since byte 6 is part of the checksum.
    f[FO_RESERVED] = 0;
    int length = FramePayloadLength(f);
    // Never write past the record's frame bytes, whatever the length field says.
    if (length > LR_FRAME_BYTES - FRAME_OVERHEAD) length = LR_FRAME_BYTES - FRAME_OVERHEAD;
    SealDeviceFrame(f, length);
    // The record repeats both bytes at fixed offsets, where they are found without knowing the
    // payload length.
    f[LR_CHECKSUM] = f[FO_PAYLOAD + length];
    f[LR_END] = FRAME_END;
    return 1;
}
