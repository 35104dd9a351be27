/*
 * Copies the device's status into a PlayerStatus, turns that into display texts, and decides what
 * a button press does. The button functions take the block's bytes and the device's state and
 * return a decision in which -1 means no change and a null message means silence. The caller
 * carries it out, so nothing is altered here.
 */
#include "app/PlayerLogic.h"

#include <algorithm>
#include <cstring>

#include "platform/sys/Gbk.h"
#include "res/zq4760/MeetMediaIds.h"

namespace {

// The name bytes the device sent, cut to the field.
int nameBytes(const PlayerStatus& s) {
    // A reported length of 200 becomes 64, which keeps the readers below inside the array.
    return std::clamp(s.nameLength, 0, PlayerStatus::kNameSize);
}

CString eightBitName(const PlayerStatus& s) {
    const int n = nameBytes(s);
    // Without a zero byte the search ends at name + n, so a full 64-byte field needs no
    // terminator.
    const BYTE* end = std::find(s.name.data(), s.name.data() + n, BYTE{0});
    return GbkToUtf8(s.name.data(), static_cast<int>(end - s.name.data()));
}

CString sixteenBitName(const PlayerStatus& s) {
    // An odd length loses its last byte: 7 bytes give 3 units.
    int units = nameBytes(s) / 2;
    // Both bytes of a unit must be zero to end the name, since one zero byte is normal: "A" is 41
    // 00.
    for (int i = 0; i < units; ++i)
        if (s.name[2 * i] == 0 && s.name[2 * i + 1] == 0) {
            units = i;
            break;
        }
    return Utf16LeToUtf8(s.name.data(), units * 2);
}

}  // namespace

PlayerStatus ReadPlayerStatus(const DeviceStatus& status) {
    PlayerStatus s;
    s.media = status.Byte(ds::kPlayerMedia);
    s.source = status.Byte(ds::kPlayerSource);
    s.playMode = status.Byte(ds::kPlayMode);
    s.elapsedMinutes = status.Byte(ds::kElapsedMinutes);
    s.elapsedSeconds = status.Byte(ds::kElapsedSeconds);
    s.totalMinutes = status.Byte(ds::kTotalMinutes);
    s.totalSeconds = status.Byte(ds::kTotalSeconds);
    s.playbackLeft = status.Byte(ds::kPlaybackLevelLeft);
    s.playbackRight = status.Byte(ds::kPlaybackLevelRight);
    s.recordLeft = status.Byte(ds::kRecordLevelLeft);
    s.recordRight = status.Byte(ds::kRecordLevelRight);
    s.nameCoding = status.Byte(ds::kTrackNameCoding);
    s.trackNumber = status.Word(ds::kTrackNumber);
    s.flags = status.Word(ds::kPlayerEvents);
    s.nameLength = status.Byte(ds::kTrackNameLength);
    // The whole field is copied whatever the length says; the decoders do the cutting.
    for (int i = 0; i < PlayerStatus::kNameSize; ++i) s.name[i] = status.Byte(ds::kTrackName + i);
    return s;
}

CString FormatPlayTime(int minutes, int seconds) {
    CString text;
    text.Format("%d:%d", minutes, seconds);
    return text;
}

int RemainingSeconds(const PlayerStatus& s) {
    // With 3:20 in total and 1:15 elapsed this is 200 - 75 = 125 seconds, shown as "2:5".
    const int total = s.totalMinutes * 60 + s.totalSeconds;
    const int elapsed = s.elapsedMinutes * 60 + s.elapsedSeconds;
    return std::max(0, total - elapsed);
}

CString FormatRemaining(const PlayerStatus& s) {
    const int left = RemainingSeconds(s);
    return FormatPlayTime(left / 60, left % 60);
}

std::optional<CString> DecodeTrackName(const PlayerStatus& s) {
    switch (s.nameCoding) {
        case 2:
            return eightBitName(s);
        case 3:
            return sixteenBitName(s);
        default:
            return std::nullopt;
    }
}

// Serves a caller that wants text even where DecodeTrackName would return nothing.
CString TrackNameAs8Bit(const PlayerStatus& s) {
    return eightBitName(s);
}

CString FormatTrackLine(int trackNumber, const CString& name) {
    CString line;
    line.Format("%d:", trackNumber);
    return line + name;
}

CString FormatRecordingLine(const PlayerStatus& s) {
    return CString("正在录音\n") + eightBitName(s);
}

bool IsUDiskBeingRead(bool linkOpen, const PlayerStatus& last) {
    // The last status may outlive its link, so its flag counts only while the link is open.
    return linkOpen && last.Flag(PlayerStatus::kUDiskReading);
}

// In each case the order of tests sets which refusal wins: a U disk being read comes first, then a
// running recording where it matters, then the source already in use, and last the medium. At most
// one of newSource and message is set.
SourceDecision ChooseSource(int button, const PlayerControls& c, const PlayerContext& x) {
    SourceDecision d;
    switch (button) {
        case 0:  // U disk
            if (x.uDiskReading) {
                d.message = playermsg::kUDiskReading;
            } else if (x.reportedSource == PlayerStatus::kNoSource || c.source == 0) {
                // nothing to change
            } else if (x.media == 2) {
                d.newSource = 0;
            } else {
                d.message = playermsg::kInsertUDisk;
            }
            break;
        case 1:  // USB Audio
            if (x.uDiskReading) {
                d.message = playermsg::kUDiskReading;
            } else if (c.recording) {
                d.message = playermsg::kRecordingNoSoundCard;
            } else if (c.source == 1) {
                // already chosen
            } else if (x.media == 4) {
                d.newSource = 1;
            } else {
                d.message = playermsg::kConnectUsbAudio;
            }
            break;
        case 2:  // Bluetooth: no media test
            if (x.uDiskReading) {
                // refused without a word
            } else if (c.recording) {
                d.message = playermsg::kRecordingNoBluetooth;
            } else if (c.source != 2) {
                d.newSource = 2;
            }
            break;
        default:
            break;
    }
    return d;
}

// Without a link any source but USB Audio toggles at once. With a link, the U disk toggles only
// while not recording, and Bluetooth only once it is ready; in other cases the decision stays
// empty.
ToggleDecision TogglePlay(const PlayerControls& c, const PlayerContext& x) {
    ToggleDecision d;
    // USB Audio has no play control.
    if (x.uDiskReading || x.reportedSource == PlayerStatus::kNoSource || c.source == 1) return d;
    const int toggled = c.playing ? 0 : 1;
    if (!x.linkOpen || (c.source == 0 && !c.recording)) {
        d.newValue = toggled;
        d.buttonOn = toggled;
    } else if (c.source == 2 && x.bluetoothReady) {
        // A pause shows once the device reports it.
        d.newValue = toggled;
        // Starting lights the button at once, but for a pause newValue is 0 and buttonOn stays -1.
        if (toggled) d.buttonOn = 1;
    }
    return d;
}

ToggleDecision ToggleRecord(const PlayerControls& c, const PlayerContext& x) {
    ToggleDecision d;
    if (x.uDiskReading) return d;
    // The chosen source in the block decides here, not the source the device reports.
    if (c.source != 0) {
        d.message = playermsg::kRecordUDiskOnly;
        return d;
    }
    d.newValue = c.recording ? 0 : 1;
    d.buttonOn = d.newValue;
    // Without a link no report would come to enable the button again, so it stays usable.
    d.disableButton = x.linkOpen;
    return d;
}

int NextPlayMode(int mode) {
    // Mode 3 gives 4, mode 4 gives 0, and a negative mode also starts again at 0.
    return mode + 1 > 4 || mode < 0 ? 0 : mode + 1;
}

UINT PlayModeFace(int mode) {
    return IDB_PLAYER_MODE_FIRST + static_cast<UINT>(mode >= 0 && mode <= 4 ? mode : 0);
}
