/*
 * Keeps two 142-byte images and uses the difference between them as the record of what the device
 * still has to be told. Operator edits change the live image alone, values taken over from the
 * device change both, and TakeMeetingChanges reports differing bytes and marks them by copying
 * them into the mirror. A reply stored by WriteMeetingMirror reaches the live image only through
 * SyncMeetingMirror(0). The group tables say which ranges are compared and which are sent.
 */
#include "model/MeetingBlock.h"

#include <cstring>

#include "frame/FixedField.h"
#include "frame/LinkGlobals.h"
#include "model/Globals.h"

// The defaults are written under LinkLock, where a refused text's message box must not show.
static_assert(sizeof(DefaultPassword) - 1 <= kMeetingPasswordWidth);

MeetingBlockImage MeetingBlock;
MeetingBlockImage MeetingBlockMirror;
std::atomic<int> PlaybackMuteFlag{1};

CString MeetingBlockImage::GetText(int offset, int width) const {
    if (!inside(offset, width)) return CString();
    return StringFromBytes(data() + offset, width);
}

BOOL MeetingBlockImage::SetText(int offset, int width, const CString& text) {
    if (!inside(offset, width)) return FALSE;
    return CopyToFixedField(data() + offset, width, text);
}

BYTE GetMeetingByte(int offset) {
    LinkLockGuard lock;
    return MeetingBlock.GetByte(offset);
}

WORD GetMeetingWord(int offset) {
    LinkLockGuard lock;
    return MeetingBlock.GetWord(offset);
}

void SetMeetingByte(int offset, BYTE v) {
    LinkLockGuard lock;
    MeetingBlock.SetByte(offset, v);
}

void SetMeetingWord(int offset, WORD v) {
    LinkLockGuard lock;
    MeetingBlock.SetWord(offset, v);
}

CString GetMeetingText(int offset, int width) {
    MeetingBlockImage copy;
    {
        LinkLockGuard lock;
        copy = MeetingBlock;
    }
    return copy.GetText(offset, width);
}

std::string GetMeetingFieldBytes(int offset, int width) {
    // Comes before the copy because it also bounds width to 142, the size of the buffer below.
    if (!MeetingBlockImage::inside(offset, width)) return std::string();
    BYTE field[kMeetingBlockSize];
    {
        LinkLockGuard lock;
        std::memcpy(field, MeetingBlock.data() + offset, static_cast<size_t>(width));
    }
    return FieldBytes(field, width);
}

BOOL SetMeetingText(int offset, int width, const CString& text) {
    if (!MeetingBlockImage::inside(offset, width)) return FALSE;
    // Convert outside the lock: a refused text shows a message box, which must not hold it.
    BYTE field[kMeetingBlockSize];
    if (!CopyToFixedField(field, width, text)) return FALSE;
    LinkLockGuard lock;
    std::memcpy(MeetingBlock.data() + offset, field, static_cast<size_t>(width));
    return TRUE;
}

// Both images change under one lock; with two, a change-sender could run in between, find the byte
// different and send the device its own value back.
void SetMeetingByteFromDevice(int offset, BYTE v) {
    LinkLockGuard lock;
    MeetingBlock.SetByte(offset, v);
    MeetingBlockMirror.SetByte(offset, v);
}

void SetMeetingWordFromDevice(int offset, WORD v) {
    LinkLockGuard lock;
    MeetingBlock.SetWord(offset, v);
    MeetingBlockMirror.SetWord(offset, v);
}

namespace {

BOOL readRange(const MeetingBlockImage& image, int first, int count, BYTE* out) {
    if (!out || !MeetingBlockImage::inside(first, count)) return FALSE;
    LinkLockGuard lock;
    std::memcpy(out, image.data() + first, static_cast<size_t>(count));
    return TRUE;
}

}  // namespace

BOOL ReadMeetingBlock(int first, int count, BYTE* out) {
    return readRange(MeetingBlock, first, count, out);
}

BOOL ReadMeetingMirror(int first, int count, BYTE* out) {
    return readRange(MeetingBlockMirror, first, count, out);
}

int WriteMeetingMirror(int first, const BYTE* data, int count) {
    if (!data || first < 0 || first >= kMeetingBlockSize || count <= 0) return 0;
    // Limits the copy to what is left of the block: first 136 with count 20 writes 6 bytes.
    // Comparing with the remainder avoids the sum first + count, which could overflow.
    const int n = count < kMeetingBlockSize - first ? count : kMeetingBlockSize - first;
    LinkLockGuard lock;
    std::memcpy(MeetingBlockMirror.data() + first, data, static_cast<size_t>(n));
    return n;
}

// Direction 0 also overwrites operator edits that TakeMeetingChanges has not yet picked up. Either
// way the images end up equal and nothing is pending.
void SyncMeetingMirror(int toMirror) {
    LinkLockGuard lock;
    if (toMirror)
        MeetingBlockMirror = MeetingBlock;
    else
        MeetingBlock = MeetingBlockMirror;
}

void SetMeetingDefaults() {
    {
        LinkLockGuard lock;
        // Bytes not written below keep their value: 2 to 7, 96 and 97, 105, 110 to 113, and bytes
        // 1 and 13 of each mode record.
        MeetingBlockImage& b = MeetingBlock;
        b.SetByte(mb::kCurrentMode, 0);
        b.SetByte(mb::kAttendance, 0);
        for (int off : {mb::kMic1Level, mb::kMic2Level, mb::kAuxLevel, mb::kRecordLevel})
            b.SetWord(off, 0);
        b.SetByte(mb::kAuxOn, 0);
        b.SetByte(mb::kRecordInputOn, 0);
        b.SetWord(mb::kPlaybackLevel, 0);
        PlaybackMuteFlag = 1;
        for (int off = 90; off <= 95; ++off) b.SetByte(off, 0);

        for (int r = 0; r < kMeetingModeCount; ++r) {
            ModeRecord& m = b.Mode(r);
            m.SetByte(ModeRecord::kModeNumber, static_cast<BYTE>(r));
            m.SetByte(ModeRecord::kDelegateMicsOpen, 1);
            m.SetByte(ModeRecord::kChairmanDucking, 9);
            m.SetByte(ModeRecord::kHostDucking, 9);
            m.SetByte(ModeRecord::kDelegateDucking, 9);
            m.SetWord(ModeRecord::kChairmanTime, 0);
            m.SetWord(ModeRecord::kHostTime, 0);
            m.SetWord(ModeRecord::kDelegateTime, 0);
            m.SetByte(ModeRecord::kTimeLimitMode, r == 0 ? 2 : 0);
        }

        for (int off = mb::kSignInRunning; off <= mb::kVoteOnScreen; ++off) b.SetByte(off, 0);
        b.SetByte(mb::kMicIdMode, 0);
        b.SetText(mb::kMicIdPassword, kMeetingPasswordWidth, DefaultPassword);
        // Runs to the end of the block and so clears the lock password at 136 too; the password
        // must be written after this loop.
        for (int off = mb::kLockItems; off < kMeetingBlockSize; ++off) b.SetByte(off, 0);
        b.SetText(mb::kLockPassword, kMeetingPasswordWidth, DefaultPassword);
    }
    SyncMeetingMirror(1);
}

namespace {

// Sent whole, but bytes 0 and 1 of a mode record are never compared.
constexpr MeetingGroup modeGroup(int r) {
    // Group 0 of block 22 is the head of the image, so record r travels as group r + 1. Record 2
    // starts at 8 + 28 = 36: bytes 38 to 49 are compared, and 36 to 49 are sent as group 3.
    return {22, static_cast<BYTE>(r + 1), mb::ModeRecordOffset(r) + 2,
            12, mb::ModeRecordOffset(r),  14};
}

}  // namespace

// Block 21 compares 88 to 95 but carries 88 to 97, so a difference in the word at 96 alone does
// not trigger it.
const MeetingGroup ConferenceMeetingGroups[kConferenceMeetingGroupCount] = {
    {20, 0, 78, 10, 78, 10},
    {22, 0, 0, 8, 0, 8},
    modeGroup(0),
    modeGroup(1),
    modeGroup(2),
    modeGroup(3),
    modeGroup(4),
    {23, 0, 98, 8, 98, 8},
    {21, 0, 88, 8, 88, 10},
    {26, 0, 114, 28, 114, 28},
    {24, 0, 106, 8, 106, 8},
};

// Without blocks 26 and 24, lock items, sign-in, vote and screen bytes do not travel by this
// table. Group 22/0 carries bytes 2 to 7, but a change in them alone sends nothing.
const MeetingGroup CameraMeetingGroups[kCameraMeetingGroupCount] = {
    {20, 0, 78, 10, 78, 10},
    {22, 0, 0, 2, 0, 8},
    modeGroup(0),
    modeGroup(1),
    modeGroup(2),
    modeGroup(3),
    modeGroup(4),
    {23, 0, 98, 8, 98, 8},
    {21, 0, 88, 10, 88, 10},
};

DWORD TakeMeetingChanges(int first, int count) {
    // The mask has one bit per byte, hence the limit of 32; the longest range in the tables is 28.
    if (count > 32 || !MeetingBlockImage::inside(first, count)) return 0;
    LinkLockGuard lock;
    DWORD mask = 0;
    BYTE* live = MeetingBlock.data() + first;
    BYTE* mirror = MeetingBlockMirror.data() + first;
    for (int i = 0; i < count; ++i) {
        if (live[i] != mirror[i]) {
            // Comparing and marking under one lock loses no edit: a byte changed later differs
            // again and shows up in the next call. With first 78, a changed byte 80 sets bit 2,
            // mask 0x4.
            mirror[i] = live[i];
            mask |= DWORD{1} << i;
        }
    }
    return mask;
}
