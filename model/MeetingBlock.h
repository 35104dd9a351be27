// The meeting settings block: current mode, the five mode records, source levels, player
// controls, microphone-ID mode and password, sign-in, vote and screen output, lock items and
// lock password, in exactly the byte order the device exchanges them (142 bytes,
// little-endian words). MeetingBlock is what the pages edit; MeetingBlockMirror is what the
// device is known to have, and the change-senders send the groups in which the two differ.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <type_traits>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

constexpr int kMeetingBlockSize = 142;
constexpr int kMeetingModeCount = 5;
constexpr int kMeetingPasswordWidth = 6;

// Byte offsets in the block.
namespace mb {
constexpr int kCurrentMode = 0;  // 0..4: report, FIFO, queue, apply, discussion
constexpr int kAttendance = 1;   // expected attendees 0..96
constexpr int kSettingsViewOpen = 2;
constexpr int kModeRecords = 8;  // five ModeRecord of 14 bytes
constexpr int kMic1Level = 78;   // u16 level codes 0..800
constexpr int kMic2Level = 80;
constexpr int kAuxLevel = 82;
constexpr int kRecordLevel = 84;
constexpr int kAuxOn = 86;
constexpr int kRecordInputOn = 87;
constexpr int kPlaybackLevel = 88;  // u16 0..30
constexpr int kPlayerSource = 91;   // 0 U disk, 1 USB Audio, 2 Bluetooth
constexpr int kPlayMode = 92;
constexpr int kRecording = 93;
constexpr int kTrackStep = 94;  // one-shot: 1 previous, 2 next
constexpr int kPlaying = 95;
constexpr int kPlayerChangeMask = 96;  // u16; used in the mirror only
constexpr int kMicIdMode = 98;
constexpr int kMicIdPassword = 99;  // 6-byte blank-padded text
constexpr int kSignInRunning = 106;
constexpr int kSignInOnScreen = 107;
constexpr int kVoteRunning = 108;
constexpr int kVoteOnScreen = 109;
constexpr int kScreenContent = 110;  // 1 sign-in, 2 vote, 3 cast 1, 4 cast 2
constexpr int kScreenOn = 111;
constexpr int kLockItems = 114;     // 16 bytes, 1 locked
constexpr int kLockPassword = 136;  // 6-byte blank-padded text

constexpr int ModeRecordOffset(int r) {
    return kModeRecords + 14 * r;
}
}  // namespace mb

// The rules of one meeting mode, 14 bytes. Bytes 0 and 1 are never compared when sending.
class ModeRecord {
public:
    static constexpr std::size_t kSize = 14;
    enum : int {
        kModeNumber = 0,
        kDelegateMicsOpen = 2,  // 1..96
        kChairmanDucking = 3,   // dB: 9, 6, 3 or 0
        kHostDucking = 4,
        kDelegateDucking = 5,
        kChairmanTime = 6,    // u16 s; not written by the program
        kHostTime = 8,        // u16 s; not written by the program
        kDelegateTime = 10,   // u16 s: 30..900 in steps of 30
        kTimeLimitMode = 12,  // 0 close automatically, 1 by hand, 2 no limit
    };

    BYTE GetByte(int offset) const { return m_b[offset]; }
    void SetByte(int offset, BYTE v) { m_b[offset] = v; }
    WORD GetWord(int offset) const {
        return static_cast<WORD>(m_b[offset] | (m_b[offset + 1] << 8));
    }
    void SetWord(int offset, WORD v) {
        m_b[offset] = static_cast<BYTE>(v & 0xFF);
        m_b[offset + 1] = static_cast<BYTE>(v >> 8);
    }

    BYTE* data() { return m_b; }
    const BYTE* data() const { return m_b; }
    bool operator==(const ModeRecord&) const = default;

private:
    BYTE m_b[kSize]{};
};

// The 142 bytes. Offsets outside the block read 0 and are not written.
class MeetingBlockImage {
public:
    static constexpr std::size_t kSize = kMeetingBlockSize;

    BYTE GetByte(int offset) const { return inside(offset, 1) ? data()[offset] : 0; }
    void SetByte(int offset, BYTE v) {
        if (inside(offset, 1)) data()[offset] = v;
    }
    WORD GetWord(int offset) const {
        return inside(offset, 2) ? static_cast<WORD>(data()[offset] | (data()[offset + 1] << 8))
                                 : 0;
    }
    void SetWord(int offset, WORD v) {
        if (!inside(offset, 2)) return;
        data()[offset] = static_cast<BYTE>(v & 0xFF);
        data()[offset + 1] = static_cast<BYTE>(v >> 8);
    }
    // A blank-padded text field (the passwords); read back trimmed.
    CString GetText(int offset, int width) const;
    BOOL SetText(int offset, int width, const CString& text);

    // Mode record r = 0..4.
    ModeRecord& Mode(int r) { return m_modes[r]; }
    const ModeRecord& Mode(int r) const { return m_modes[r]; }

    BYTE* data() { return reinterpret_cast<BYTE*>(this); }
    const BYTE* data() const { return reinterpret_cast<const BYTE*>(this); }
    static constexpr std::size_t size() { return kSize; }
    bool operator==(const MeetingBlockImage&) const = default;

    static constexpr bool inside(int offset, int count) {
        return offset >= 0 && count >= 0 && offset + count <= kMeetingBlockSize;
    }

private:
    BYTE m_head[8]{};                       // 0..7
    ModeRecord m_modes[kMeetingModeCount];  // 8..77
    BYTE m_tail[64]{};                      // 78..141
};

static_assert(sizeof(ModeRecord) == 14 && alignof(ModeRecord) == 1);
static_assert(sizeof(MeetingBlockImage) == 142 && alignof(MeetingBlockImage) == 1);
static_assert(std::is_trivially_copyable_v<MeetingBlockImage> &&
              std::is_standard_layout_v<MeetingBlockImage>);

// The live block and the last-sent copy. Code that touches them directly holds LinkLock;
// the functions below take it themselves.
extern MeetingBlockImage MeetingBlock;
extern MeetingBlockImage MeetingBlockMirror;

// 1 while the playback is muted; the conference change-sender then sends the first byte of
// the player-control group as 0, while the playback level stays in the block.
extern std::atomic<int> PlaybackMuteFlag;

// --- Locked access for the pages and the reply dispatcher -------------------------------

// An edit by the operator: the block only, so the change-sender sends it.
BYTE GetMeetingByte(int offset);
WORD GetMeetingWord(int offset);
void SetMeetingByte(int offset, BYTE v);
void SetMeetingWord(int offset, WORD v);
CString GetMeetingText(int offset, int width);
// The same field's bytes, unconverted (FieldBytes): a password is compared as these.
std::string GetMeetingFieldBytes(int offset, int width);
// CopyToFixedField into the block ("char Len error" and FALSE when the text is too long).
BOOL SetMeetingText(int offset, int width, const CString& text);
// A value taken over from the device: block and mirror, so it is not sent back.
void SetMeetingByteFromDevice(int offset, BYTE v);
void SetMeetingWordFromDevice(int offset, WORD v);

// Copies count bytes of the block (or of the mirror) from first into out. FALSE, and nothing
// copied, when the range is not inside the block.
BOOL ReadMeetingBlock(int first, int count, BYTE* out);
BOOL ReadMeetingMirror(int first, int count, BYTE* out);
// A device reply: fills the mirror from first with at most count bytes, never past the end
// of the block. Returns the number of bytes written.
int WriteMeetingMirror(int first, const BYTE* data, int count);

// Non-zero: the block is copied into the mirror; zero: the mirror back into the block.
void SyncMeetingMirror(int toMirror);

// Lays down the defaults: mode 0, five mode records with one delegate microphone, ducking
// 9 dB, time-limit mode 2 for mode 0, both passwords DefaultPassword, levels 0,
// PlaybackMuteFlag 1; then the mirror := the block, so nothing is pending.
void SetMeetingDefaults();

// --- Groups in which the block travels (data class 1, sub 0) -------------------------------

struct MeetingGroup {
    BYTE block;
    BYTE group;
    int compareFirst;  // the bytes that decide whether the group is sent
    int compareCount;
    int payloadFirst;  // the bytes the frame carries
    int payloadCount;
};

// The conference change-sender's order: 20, 22/0, 22/1..5, 23, 21, 26, 24.
constexpr int kConferenceMeetingGroupCount = 11;
extern const MeetingGroup ConferenceMeetingGroups[kConferenceMeetingGroupCount];
// The camera window's change-sender: 20, 22/0 (bytes 0 and 1 only), 22/1..5, 23, 21 (88..97).
constexpr int kCameraMeetingGroupCount = 9;
extern const MeetingGroup CameraMeetingGroups[kCameraMeetingGroupCount];

// Copies every byte of first..first+count-1 in which the block differs from the mirror into
// the mirror. Returns a mask with bit i set when byte first+i differed (count at most 32);
// 0 when nothing differed or the range is not inside the block.
DWORD TakeMeetingChanges(int first, int count);
inline DWORD TakeMeetingChanges(const MeetingGroup& g) {
    return TakeMeetingChanges(g.compareFirst, g.compareCount);
}
