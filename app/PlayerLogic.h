// The decisions of the player page, apart from its window: what the device's status says about
// the player, how times and track names are shown, and what each button does to the player
// bytes of the meeting block. Pure functions; CMeetPlayerDlg moves their results into its
// controls and the block.
#pragma once

#include <array>
#include <optional>

#include "app/DeviceStatus.h"
#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

// The player's part of the device status area (138 bytes).
struct PlayerStatus {
    // Bits of flags.
    enum Flag : int {
        kPaused = 0,
        kPlaying = 1,
        kRecordingStopped = 2,
        kRecordingStarted = 3,
        kSourceReported = 4,
        kPlayModeReported = 5,
        kBluetoothReady = 6,
        kUDiskReading = 7,
    };
    static constexpr int kNameSize = 64;
    static constexpr int kNoSource = 10;  // the device has no usable source

    int media = 0;   // 2 a U disk, 4 USB Audio
    int source = 0;  // 0 U disk, 1 USB Audio, 2 Bluetooth, 10 none
    int playMode = 0;
    int elapsedMinutes = 0;
    int elapsedSeconds = 0;
    int totalMinutes = 0;
    int totalSeconds = 0;
    int playbackLeft = 0;
    int playbackRight = 0;
    int recordLeft = 0;
    int recordRight = 0;
    int nameCoding = 0;  // 2 8-bit text, 3 UTF-16 little-endian
    int trackNumber = 0;
    WORD flags = 0;
    int nameLength = 0;  // as the device sent it; may exceed the name field
    std::array<BYTE, kNameSize> name{};

    bool Flag(int bit) const { return bit >= 0 && bit < 16 && ((flags >> bit) & 1) != 0; }
};

// Reads the player fields of a copy of the status area.
PlayerStatus ReadPlayerStatus(const DeviceStatus& status);

// "m:s" without leading zeros ("3:7").
CString FormatPlayTime(int minutes, int seconds);
// Total minus elapsed, in seconds; never below 0.
int RemainingSeconds(const PlayerStatus& s);
// The remaining time as FormatPlayTime shows it; a track already past its end shows "0:0".
CString FormatRemaining(const PlayerStatus& s);

// The track name by its coding: 2 the 8-bit text (GBK) of nameLength bytes, 3 nameLength / 2
// characters of two bytes, low byte first. A length beyond the 64-byte field is cut to it; a
// zero character ends the name. Other codings: no name (the line is left alone).
std::optional<CString> DecodeTrackName(const PlayerStatus& s);
// The 8-bit text of nameLength bytes whatever the coding (the recording line shows it).
CString TrackNameAs8Bit(const PlayerStatus& s);
// "%d:" then the name.
CString FormatTrackLine(int trackNumber, const CString& name);
// The line while recording: "正在录音\n" then the name.
CString FormatRecordingLine(const PlayerStatus& s);

// ---- buttons ----

// The player bytes of the meeting block (91, 92, 93, 95) as the page reads them.
struct PlayerControls {
    int source = 0;
    int playMode = 0;
    int recording = 0;
    int playing = 0;
};

// What the page knows of the device when a button is pressed.
struct PlayerContext {
    bool linkOpen = false;
    int reportedSource = 0;  // status byte 12 of the last status
    int media = 0;           // status byte 11
    bool bluetoothReady = false;
    bool uDiskReading = false;  // flag 7 of the last status, with a link open
};

// The U disk counts as being read only with a link open and flag 7 set.
bool IsUDiskBeingRead(bool linkOpen, const PlayerStatus& last);

// A source button 0 (U disk, 1000), 1 (USB Audio, 1004), 2 (Bluetooth, 1010).
struct SourceDecision {
    int newSource = -1;             // -1: byte 91 stays
    const char* message = nullptr;  // shown when set
};
SourceDecision ChooseSource(int button, const PlayerControls& c, const PlayerContext& x);

// Play/pause (2455) and record (2453).
struct ToggleDecision {
    int newValue = -1;           // -1: the byte stays
    int buttonOn = -1;           // -1: the button's on state stays
    bool disableButton = false;  // until the device reports the record state
    const char* message = nullptr;
};
ToggleDecision TogglePlay(const PlayerControls& c, const PlayerContext& x);
ToggleDecision ToggleRecord(const PlayerControls& c, const PlayerContext& x);

// The next play mode: 0..4 cycling; 0 after 4 and after any value beyond.
int NextPlayMode(int mode);
// The face of play mode m: 13007 + m for 0..4; a mode outside shows mode 0's face.
UINT PlayModeFace(int mode);

// Messages of the page.
namespace playermsg {
inline constexpr char kUDiskReading[] = "U盘读取中！";
inline constexpr char kInsertUDisk[] = "请插入U盘，同时请移出USB Audio。";
inline constexpr char kRecordingNoSoundCard[] = "正在录音中，不可以选择声卡";
inline constexpr char kConnectUsbAudio[] = "请连接USB Audio到电脑，同时请移出U盘。";
inline constexpr char kRecordingNoBluetooth[] = "正在录音，不可以选择蓝牙";
inline constexpr char kRecordUDiskOnly[] = "只有U盘模式才可以录音";
}  // namespace playermsg
