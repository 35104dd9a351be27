/*
 * Reads, writes and copies single switch bytes in the live image. Every public function passes a
 * direction flag and a band number to one of three helpers, which check the range, take the link
 * lock and pick the record. The EQ-on byte travels the same path as a band, under the pseudo band
 * -1, so one set of helpers serves both kinds of switch.
 */
#include "model/DspEqSwitches.h"

#include "frame/LinkGlobals.h"
#include "model/DspChannelRecords.h"

namespace {

constexpr int kEqOn = -1;  // the "band" that names the EQ-on byte

// Lets -1 through as the EQ-on byte, so the public band functions have to turn it away themselves.
// One channel limit serves both directions because inputs and outputs both number eight.
bool valid(int channel, int band) {
    return channel >= 0 && channel < kDspInputCount && band >= kEqOn && band < kEqBandCount;
}

// The band-on byte of band, or the EQ-on byte for kEqOn. The caller holds LinkLock.
template <class Record>
BYTE read(const Record& r, int band) {
    return band == kEqOn ? r.GetEqOn() : r.GetBandOn(band);
}

template <class Record>
void write(Record& r, int band, BYTE v) {
    if (band == kEqOn)
        r.SetEqOn(v);
    else
        r.SetBandOn(band, v);
}

BYTE readByte(bool input, int channel, int band) {
    if (input) return read(DspDeviceImage.Input(channel), band);
    return read(DspDeviceImage.Output(channel), band);
}

void writeByte(bool input, int channel, int band, BYTE v) {
    if (input)
        write(DspDeviceImage.Input(channel), band, v);
    else
        write(DspDeviceImage.Output(channel), band, v);
}

int get(bool input, int channel, int band) {
    if (!valid(channel, band)) return -1;
    LinkLockGuard lock;
    return readByte(input, channel, band);
}

void set(bool input, int channel, int band, int on) {
    if (!valid(channel, band)) return;
    LinkLockGuard lock;
    // Only the low byte is kept, so 256 stores 0 and 257 stores 1.
    writeByte(input, channel, band, static_cast<BYTE>(on & 0xFF));
}

void copyToGroup(bool input, int channel, int band) {
    if (!valid(channel, band)) return;
    // Membership comes from these arrays, not from the records, so they must be in step with byte
    // 6. No group value is special: channels that all hold 0 copy to one another too. With groups
    // 1, 2, 1, a copy from channel 0 reaches channel 2 and skips channel 1.
    const int* groups = input ? InputLinkGroups : OutputLinkGroups;
    LinkLockGuard lock;
    const BYTE value = readByte(input, channel, band);
    for (int k = 0; k < kDspInputCount; ++k)
        if (k != channel && groups[k] == groups[channel]) writeByte(input, k, band, value);
}

}  // namespace

int GetInputBandOn(int input, int band) {
    // Without this test a band of -1 would return the EQ-on byte instead of an error.
    return band == kEqOn ? -1 : get(true, input, band);
}
int GetOutputBandOn(int output, int band) {
    return band == kEqOn ? -1 : get(false, output, band);
}
int GetInputEqOn(int input) {
    return get(true, input, kEqOn);
}
int GetOutputEqOn(int output) {
    return get(false, output, kEqOn);
}
void SetInputBandOn(int input, int band, int on) {
    if (band != kEqOn) set(true, input, band, on);
}
void SetOutputBandOn(int output, int band, int on) {
    if (band != kEqOn) set(false, output, band, on);
}
void SetInputEqOn(int input, int on) {
    set(true, input, kEqOn, on);
}
void SetOutputEqOn(int output, int on) {
    set(false, output, kEqOn, on);
}
void CopyInputBandOnToGroup(int input, int band) {
    if (band != kEqOn) copyToGroup(true, input, band);
}
void CopyOutputBandOnToGroup(int output, int band) {
    if (band != kEqOn) copyToGroup(false, output, band);
}
void CopyInputEqOnToGroup(int input) {
    copyToGroup(true, input, kEqOn);
}
void CopyOutputEqOnToGroup(int output) {
    copyToGroup(false, output, kEqOn);
}
