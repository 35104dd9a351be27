/*
 * Owns the send and receive records shared by all links, and cuts USB frames into HID reports.
 * Callers pick a record by link type; both serial types share one pair and both network types
 * another, so two links of a pair cannot hold separate frames. Sending by USB means calling
 * NextHidChunk repeatedly: its progress lives in the USB send record itself.
 */
#include "frame/LinkFrameRecord.h"

#include <algorithm>
#include <cstring>

#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"

LinkFrameRecord SendRecordSerial, ReceiveRecordSerial;
LinkFrameRecord SendRecordUsb, ReceiveRecordUsb;
LinkFrameRecord SendRecordNet, ReceiveRecordNet;
BYTE HidReport[HID_REPORT_SIZE];

void LinkFrameRecord::zero() {
    std::memset(bytes, 0, sizeof bytes);
}

void LinkFrameRecord::zeroFrom(int first) {
    // A start outside the record is ignored, which also keeps the size from going negative.
    if (first >= 0 && first < LR_SIZE)
        std::memset(bytes + first, 0, static_cast<size_t>(LR_SIZE - first));
}

namespace {
void writeMagic(LinkFrameRecord& r) {
    r[0] = r[1] = r[2] = FRAME_MAGIC_LEAD;
    r[3] = FRAME_MAGIC_LAST;
}
}  // namespace

CSendDataDSP::CSendDataDSP() {
    record.zero();
    writeMagic(record);
    record[LR_END] = FRAME_END;
}

LinkFrameRecord* SendRecordFor(int linkType) {
    switch (linkType) {
        case LINK_USB:
            return &SendRecordUsb;
        case LINK_SERIAL:
        case LINK_SERIAL2:
            return &SendRecordSerial;
        case LINK_WIFI:
        case LINK_TCP:
            return &SendRecordNet;
        default:
            return nullptr;
    }
}

LinkFrameRecord* ReceiveRecordFor(int linkType) {
    switch (linkType) {
        case LINK_USB:
            return &ReceiveRecordUsb;
        case LINK_SERIAL:
        case LINK_SERIAL2:
            return &ReceiveRecordSerial;
        case LINK_WIFI:
        case LINK_TCP:
            return &ReceiveRecordNet;
        default:
            return nullptr;
    }
}

void ResetFrameBuffers() {
    for (LinkFrameRecord* r : {&SendRecordSerial, &SendRecordUsb, &SendRecordNet}) {
        r->zero();
        // Only send records get the magic back; receive records stay all zero.
        writeMagic(*r);
    }
    for (LinkFrameRecord* r : {&ReceiveRecordSerial, &ReceiveRecordUsb, &ReceiveRecordNet})
        r->zero();
    SerialDeviceAddress = 1;
}

void ClearLinkRecord() {
    const int link = ConferenceLinkType;
    // The USB thread keeps its own receive state; only serial and network records are cleared.
    if (link == LINK_USB) return;
    if (LinkFrameRecord* r = ReceiveRecordFor(link)) r->zero();
}

void ClearLinkRecords(int link, int alsoSend) {
    LinkFrameRecord* rx = ReceiveRecordFor(link);
    LinkFrameRecord* tx = SendRecordFor(link);
    // An unknown link type has no records, so nothing is cleared.
    if (!rx || !tx) return;
    rx->zero();
    // Starting at byte 4 keeps the magic, so the send record is ready for the next header.
    if (alsoSend) tx->zeroFrom(4);
}

void NextHidChunk() {
    // Clearing first leaves byte 0 at zero and fills the rest of a short last chunk with zeros.
    std::memset(HidReport, 0, sizeof HidReport);
    LinkFrameRecord& r = SendRecordUsb;
    // The length field is bounded by the record, so a bad length never reads past it.
    const int total = std::min(r.frameLength(), LR_FRAME_BYTES);
    const int offset = r[LR_USB_OFFSET];
    // The offset is one byte; a chunk that would move it past 255 must be the last one.
    if (offset + HID_CHUNK < total && offset + HID_CHUNK <= 0xFF) {
        std::memcpy(HidReport + 1, r.bytes + offset, HID_CHUNK);
        r[LR_USB_OFFSET] = static_cast<BYTE>(offset + HID_CHUNK);
    } else {
        // An offset already past the end gives n = 0: an empty report, still marked as last.
        const int n = std::clamp(total - offset, 0, HID_CHUNK);
        std::memcpy(HidReport + 1, r.bytes + offset, static_cast<size_t>(n));
        // Neither this mark nor the offset is reset here, so a new frame must start with both at
        // zero.
        r[LR_USB_LAST] = 1;
    }
}
