/*
 * Copies the status area and reads bytes, little-endian words and event bits from the copy, with
 * offsets checked.
 */
#include "app/DeviceStatus.h"

BYTE DeviceStatus::Byte(int offset) const {
    return offset >= 0 && offset < kDeviceStatusSize ? bytes[static_cast<std::size_t>(offset)] : 0;
}

WORD DeviceStatus::Word(int offset) const {
    // Bytes 0x01, 0x02 give 0x0201; at the last offset the high byte reads 0.
    return static_cast<WORD>(Byte(offset) | (Byte(offset + 1) << 8));
}

DeviceStatus DeviceStatus::WithEvents(WORD events) const {
    // Only the bytes are carried over; frameEvents and its count start empty.
    DeviceStatus out;
    out.bytes = bytes;
    out.bytes[ds::kEventFlags] = static_cast<BYTE>(events & 0xFF);
    out.bytes[ds::kEventFlags + 1] = static_cast<BYTE>(events >> 8);
    return out;
}

DeviceStatus TakeDeviceStatus() {
    DeviceStatus status;
    status.frameEventCount = ::TakeDeviceStatus(status.bytes.data(), status.frameEvents.data());
    return status;
}

DeviceStatus ReadDeviceStatus() {
    DeviceStatus status;
    CopyDeviceStatus(status.bytes.data());
    return status;
}

int IsStatusEvent(const DeviceStatus& status, int bit) {
    if (bit < 0 || bit > 15) return 0;
    // Flags 0x0006 give 1 for bit 1 and 0 for bit 0.
    return (status.Word(ds::kEventFlags) >> bit) & 1;
}
