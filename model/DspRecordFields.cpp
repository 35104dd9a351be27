/*
 * Gives access to the name and the link group in the live image, with one helper per operation
 * shared by inputs and outputs. Names pass through a local six-byte buffer, so that text
 * conversion happens outside the link lock and only the byte copy inside it. Group changes go to
 * the record and to the link-group array together.
 */
#include "model/DspRecordFields.h"

#include <cstring>

#include "frame/FixedField.h"
#include "frame/LinkGlobals.h"
#include "model/DspChannelRecords.h"

namespace {

constexpr int kNameWidth = static_cast<int>(DspChannelRecordHead::kNameSize);

bool valid(int channel) {
    return channel >= 0 && channel < kDspInputCount;
}

// Returns a reference into the live image, so the caller checks the channel first and holds the
// lock while using it.
DspChannelRecordHead& recordOf(bool input, int channel) {
    if (input) return DspDeviceImage.Input(channel);
    return DspDeviceImage.Output(channel);
}

CString getName(bool input, int channel) {
    if (!valid(channel)) return CString();
    BYTE name[kNameWidth];
    {
        LinkLockGuard lock;
        std::memcpy(name, recordOf(input, channel).Name().data(), sizeof name);
    }
    // Works on the private copy, after the inner block has released the lock.
    return StringFromBytes(name, kNameWidth);
}

BOOL setName(bool input, int channel, const CString& text) {
    if (!valid(channel)) return FALSE;
    // Into a local field first: a name that does not fit shows its message without the lock.
    BYTE name[kNameWidth];
    if (!CopyToFixedField(name, kNameWidth, text)) return FALSE;
    LinkLockGuard lock;
    std::memcpy(recordOf(input, channel).Name().data(), name, sizeof name);
    return TRUE;
}

int getGroup(bool input, int channel) {
    if (!valid(channel)) return -1;
    LinkLockGuard lock;
    return recordOf(input, channel).GetLinkGroup();
}

void setGroup(bool input, int channel, int group) {
    if (!valid(channel)) return;
    // Cut down once and stored in both places, so record and array agree: 257 becomes 1 in each.
    const BYTE byte = static_cast<BYTE>(group & 0xFF);
    // One hold covers both writes, so a group copy, which takes the same lock, can't find the
    // record changed and the array not.
    LinkLockGuard lock;
    recordOf(input, channel).SetLinkGroup(byte);
    (input ? InputLinkGroups : OutputLinkGroups)[channel] = byte;
}

}  // namespace

CString GetInputName(int input) {
    return getName(true, input);
}
CString GetOutputName(int output) {
    return getName(false, output);
}
BOOL SetInputName(int input, const CString& name) {
    return setName(true, input, name);
}
BOOL SetOutputName(int output, const CString& name) {
    return setName(false, output, name);
}
int GetInputLinkGroup(int input) {
    return getGroup(true, input);
}
int GetOutputLinkGroup(int output) {
    return getGroup(false, output);
}
void SetInputLinkGroup(int input, int group) {
    setGroup(true, input, group);
}
void SetOutputLinkGroup(int output, int group) {
    setGroup(false, output, group);
}
