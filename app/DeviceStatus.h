// One copy of the device's status area, taken once per status message, so the steps that
// apply it all see the same frame while the link thread keeps writing the area.
#pragma once

#include <array>

#include "link/ConferenceGlobals.h"
#include "platform/sys/Types.h"

// Offsets in the status area (u16 fields little-endian).
namespace ds {
constexpr int kVoteAgree = 0;
constexpr int kVoteOppose = 1;
constexpr int kVoteAbstain = 2;
constexpr int kSignInExpected = 3;
constexpr int kSignInPresent = 4;
constexpr int kMeetingMode = 5;
constexpr int kEventFlags = 6;   // u16
constexpr int kModeSeconds = 8;  // u16
constexpr int kModeMicCount = 10;
constexpr int kPlayerMedia = 11;
constexpr int kPlayerSource = 12;
constexpr int kPlayMode = 13;
constexpr int kElapsedMinutes = 15;
constexpr int kElapsedSeconds = 16;
constexpr int kTotalMinutes = 17;
constexpr int kTotalSeconds = 18;
constexpr int kPlaybackLevelLeft = 19;
constexpr int kPlaybackLevelRight = 20;
constexpr int kRecordLevelLeft = 21;
constexpr int kRecordLevelRight = 22;
constexpr int kTrackNameCoding = 23;
constexpr int kTrackNumber = 24;   // u16
constexpr int kPlayerEvents = 26;  // u16
constexpr int kTrackNameLength = 28;
constexpr int kTrackName = 29;  // 64 bytes
constexpr int kGateActiveBits = 93;
constexpr int kAgcActiveBits = 94;
constexpr int kCompActiveBits = 95;
constexpr int kInputLevels = 96;
constexpr int kAgcLevels = 104;
constexpr int kCompLevels = 112;
constexpr int kOutputLevels = 120;
constexpr int kTemperature = 128;
constexpr int kLoad = 129;
constexpr int kHeadCountValid = 130;
constexpr int kHeadCount = 131;

// Event bits of the u16 at kEventFlags: one-shot requests of the frame that carries them.
enum Event : int {
    kModeChanged = 0,
    kSignInStarted = 1,
    kSignInStopped = 2,
    kShowSignInResult = 3,
    kHideSignInResult = 4,
    kVoteStarted = 5,
    kVoteStopped = 6,
    kShowVoteResult = 7,
    kHideVoteResult = 8,
};
}  // namespace ds

struct DeviceStatus {
    // Offsets outside the area read 0.
    BYTE Byte(int offset) const;
    WORD Word(int offset) const;
    // The same status with `events` as its event flags.
    DeviceStatus WithEvents(WORD events) const;

    std::array<BYTE, kDeviceStatusSize> bytes{};
    // Taken only: the event flags of each frame since the last take, oldest first (the
    // flags at kEventFlags are all of them folded together).
    std::array<WORD, kPendingStatusEventsMax> frameEvents{};
    int frameEventCount = 0;
};

// The status handler's read: the area as it is now, and its pending events, which count as
// taken afterwards (TakeDeviceStatus, under LinkLock).
DeviceStatus TakeDeviceStatus();
// Every other read (a test a page makes for a button): a copy that takes nothing.
DeviceStatus ReadDeviceStatus();

// Event bit 0..15 of the status: (u16 at offset 6 >> bit) & 1; 0 for any other bit.
int IsStatusEvent(const DeviceStatus& status, int bit);
