/*
 * Fits camera addresses and presets to the limits of a protocol and translates the camera window's
 * buttons into producer requests. Choosing a microphone copies its table row into
 * CurrentMicSelection, corrects the values and hands them to the producer. Saving runs the other
 * way: the record is checked, requested as a preset, written to the database and then copied into
 * the table row. The drive buttons leave the record alone; a control id is decoded into a camera
 * and a movement, and the matching request is raised at once.
 */
#include "camera/CameraFields.h"

#include <algorithm>

#include "camera/ConfigDb.h"
#include "model/AudioData.h"
#include "model/CameraCommands.h"
#include "model/CameraSelection.h"
#include "model/Globals.h"
#include "model/MicTables.h"
#include "platform/sys/MessageBox.h"
#include "res/zq4760/CameraWindowIds.h"

namespace {

// Both Pelco limits are the largest value a BYTE can hold, so the casts made for the producer lose
// nothing.
constexpr int kPelcoAddressCount = 255;
constexpr int kPelcoPresetMax = 255;

// The pad, zoom and focus buttons of camera A, in id order from 1018 and from 1031, and the
// request each raises on a press.
enum class Drive {
    UpLeft,
    Up,
    UpRight,
    Left,
    Centre,
    Right,
    DownLeft,
    Down,
    DownRight,
    FocusNear,
    FocusFar,
    ZoomTele,
    ZoomWide,
    None
};

// The order must follow the control ids, since the distance from the first id is the index: 1022 -
// 1018 = 4 is Centre.
constexpr Drive kPad[] = {Drive::UpLeft,   Drive::Up,     Drive::UpRight,
                          Drive::Left,     Drive::Centre, Drive::Right,
                          Drive::DownLeft, Drive::Down,   Drive::DownRight};
constexpr Drive kLens[] = {Drive::FocusNear, Drive::FocusFar, Drive::ZoomTele, Drive::ZoomWide};

// The camera (0 A, 1 B) and the drive of a button id; Drive::None for another id.
Drive driveOf(UINT id, int& camera) {
    // The camera is set even when the id turns out to be no drive button, so callers must look at
    // the returned drive before relying on it. Camera B's ids are shifted down to camera A's, and
    // both share the two tables.
    camera = id >= IDC_CAM_B_PAD_FIRST ? kCameraB : kCameraA;
    const UINT a = camera == kCameraB ? id - kCameraBOffset : id;
    if (a >= IDC_CAM_A_PAD_FIRST && a <= IDC_CAM_A_PAD_LAST) return kPad[a - IDC_CAM_A_PAD_FIRST];
    if (a >= IDC_CAM_A_FOCUS_NEAR && a <= IDC_CAM_A_ZOOM_WIDE)
        return kLens[a - IDC_CAM_A_FOCUS_NEAR];
    return Drive::None;
}

// Corrects addresses and presets in the shared record itself, not in a copy. The protocols are
// taken as they stand, and a number other than PTZ_VISCA gets the Pelco limits.
void fitToProtocols() {
    MicConfigRecord& s = CurrentMicSelection;
    s.cameraA_id = AddressForProtocol(s.cameraA_id, s.cameraA_protocol);
    s.cameraB_id = AddressForProtocol(s.cameraB_id, s.cameraB_protocol);
    s.cameraA_presetid = PresetForProtocol(s.cameraA_presetid, s.cameraA_protocol);
    s.cameraB_presetid = PresetForProtocol(s.cameraB_presetid, s.cameraB_protocol);
}

}  // namespace

int CameraAddressCount(int protocol) {
    return protocol == PTZ_VISCA ? kViscaMaxAddress : kPelcoAddressCount;
}

// An address out of range becomes 1 instead of the nearest limit: under Pelco, 300 gives 1 and not
// 255.
int AddressForProtocol(int address, int protocol) {
    return address >= 1 && address <= CameraAddressCount(protocol) ? address : 1;
}

int CameraPresetMax(int protocol) {
    return protocol == PTZ_VISCA ? kViscaMaxPreset : kPelcoPresetMax;
}

// Presets go to the nearest limit, unlike addresses: under Pelco, 300 gives 255 and 0 gives 1.
int PresetForProtocol(int preset, int protocol) {
    return std::clamp(preset, 1, CameraPresetMax(protocol));
}

// Tells whether a preset can really be stored, by building the frame as a trial and checking that
// it is not empty. The range checks come first because the casts to BYTE would wrap: address 257
// would turn into 1 and pass as another camera.
bool CanSendPresetSet(int protocol, int address, int preset) {
    if (protocol < PTZ_PELCO_P || protocol > PTZ_VISCA) return false;
    if (address < 1 || address > CameraAddressCount(protocol)) return false;
    if (preset < 1 || preset > CameraPresetMax(protocol)) return false;
    PtzArgs args;
    args.address = CAudioData::frameAddressOf(protocol, static_cast<BYTE>(address));
    args.value = static_cast<BYTE>(preset);
    return !BuildPtzFrame(protocol, PtzCommand::PresetSet, args).empty();
}

CString UnsendablePresetText() {
    return LanguageFlag == 1 ? "Address or preset out of the protocol's range!"
                             : "地址或预置位超出协议范围!";
}

void LoadSelectionIntoProducer(CAudioData& producer) {
    // Fitting comes before the casts below, so they see values of at least 1 and at most the
    // protocol's maximum.
    fitToProtocols();
    const MicConfigRecord& s = CurrentMicSelection;
    producer.SetCameraAAddress(static_cast<BYTE>(s.cameraA_id));
    producer.SetCameraBAddress(static_cast<BYTE>(s.cameraB_id));
    // Stored, not sent: the preset fields do the same.
    producer.SetCameraPreset(kCameraA, static_cast<BYTE>(s.cameraA_presetid));
    producer.SetCameraPreset(kCameraB, static_cast<BYTE>(s.cameraB_presetid));
}

// An index outside the table returns FALSE before anything is changed. Otherwise the row's values
// are copied and may be corrected for their protocols; the corrections stay in the selection, and
// the table row keeps its own values.
BOOL SelectMicForCameras(int index, CAudioData& producer) {
    if (index < 0 || index >= kMicCount) return FALSE;
    const MicConfigRecord& rec = MicConfigTable[static_cast<size_t>(index)];
    MicConfigRecord& s = CurrentMicSelection;
    s.mic_id = MicIdFromIndex(index);
    s.cameraA_id = rec.cameraA_id;
    s.cameraA_protocol = rec.cameraA_protocol;
    s.cameraA_presetid = rec.cameraA_presetid;
    s.cameraB_id = rec.cameraB_id;
    s.cameraB_protocol = rec.cameraB_protocol;
    s.cameraB_presetid = rec.cameraB_presetid;
    LoadSelectionIntoProducer(producer);
    return TRUE;
}

// Nothing is requested or written until the values pass CanSendPresetSet. The table row is updated
// last, so a failed database write returns FALSE with the row as it was, although the preset
// request has been raised by then.
BOOL SaveCameraPreset(int camera, HWND owner, CAudioData& producer) {
    MicConfigRecord& s = CurrentMicSelection;
    const bool b = camera == kCameraB;
    const int address = b ? s.cameraB_id : s.cameraA_id;
    // A row marked configured promises a preset the camera holds: no frame, no mark.
    if (!CanSendPresetSet(b ? s.cameraB_protocol : s.cameraA_protocol, address,
                          b ? s.cameraB_presetid : s.cameraA_presetid)) {
        MessageBox(owner, UnsendablePresetText(), "提示", MB_OK);
        return FALSE;
    }
    // The frame goes to the camera the row names.
    b ? producer.SetCameraBAddress(static_cast<BYTE>(address))
      : producer.SetCameraAAddress(static_cast<BYTE>(address));
    if (b) {
        producer.RequestPresetSetB(static_cast<BYTE>(s.cameraB_presetid));
        s.cameraB_config_status = 1;
        if (!ConfigDb::SaveCameraB(owner)) return FALSE;
    } else {
        producer.RequestPresetSetA(static_cast<BYTE>(s.cameraA_presetid));
        s.cameraA_config_status = 1;
        if (!ConfigDb::SaveCameraA(owner)) return FALSE;
    }
    const int index = MicIndexFromId(s.mic_id);
    // A microphone id without an index has no row to update.
    if (index >= 0) {
        MicConfigRecord& rec = MicConfigTable[static_cast<size_t>(index)];
        // Only the saved camera's fields go into the row. Changes made to the other camera but not
        // yet saved stay in the selection.
        if (b) {
            rec.cameraB_id = s.cameraB_id;
            rec.cameraB_protocol = s.cameraB_protocol;
            rec.cameraB_presetid = s.cameraB_presetid;
        } else {
            rec.cameraA_id = s.cameraA_id;
            rec.cameraA_protocol = s.cameraA_protocol;
            rec.cameraA_presetid = s.cameraA_presetid;
        }
    }
    // The producer reloads after the row has changed, so it picks up the new values.
    producer.ReloadMicsFromTable();
    return TRUE;
}

bool IsDriveButton(UINT id) {
    int camera = 0;
    return driveOf(id, camera) != Drive::None;
}

// One speed serves as both arguments of a movement: at speed 30, Up on camera A becomes
// RequestUpA(30, 30). The centre button requests a stop on its press.
void PressDriveButton(UINT id, CAudioData& p) {
    int camera = 0;
    const Drive d = driveOf(id, camera);
    const bool b = camera == kCameraB;
    const BYTE s = p.GetPtzSpeed();
    switch (d) {
        case Drive::UpLeft:
            b ? p.RequestUpLeftB(s, s) : p.RequestUpLeftA(s, s);
            break;
        case Drive::Up:
            b ? p.RequestUpB(s, s) : p.RequestUpA(s, s);
            break;
        case Drive::UpRight:
            b ? p.RequestUpRightB(s, s) : p.RequestUpRightA(s, s);
            break;
        case Drive::Left:
            b ? p.RequestLeftB(s, s) : p.RequestLeftA(s, s);
            break;
        case Drive::Centre:
            b ? p.RequestStopB(s, s) : p.RequestStopA(s, s);
            break;
        case Drive::Right:
            b ? p.RequestRightB(s, s) : p.RequestRightA(s, s);
            break;
        case Drive::DownLeft:
            b ? p.RequestDownLeftB(s, s) : p.RequestDownLeftA(s, s);
            break;
        case Drive::Down:
            b ? p.RequestDownB(s, s) : p.RequestDownA(s, s);
            break;
        case Drive::DownRight:
            b ? p.RequestDownRightB(s, s) : p.RequestDownRightA(s, s);
            break;
        case Drive::FocusNear:
            // Focus and zoom are switched on by a flag and take no speed; releasing the button
            // ends them with the same stop request as a movement.
            b ? p.SetFocusNearB(1) : p.SetFocusNearA(1);
            break;
        case Drive::FocusFar:
            b ? p.SetFocusFarB(1) : p.SetFocusFarA(1);
            break;
        case Drive::ZoomTele:
            b ? p.SetZoomTeleB(1) : p.SetZoomTeleA(1);
            break;
        case Drive::ZoomWide:
            b ? p.SetZoomWideB(1) : p.SetZoomWideA(1);
            break;
        case Drive::None:
            break;
    }
}

void ReleaseDriveButton(UINT id, CAudioData& p) {
    int camera = 0;
    const Drive d = driveOf(id, camera);
    // The centre button already stopped the camera on its press, so its release adds nothing.
    if (d == Drive::None || d == Drive::Centre) return;
    camera == kCameraB ? p.RequestStopB(0, 0) : p.RequestStopA(0, 0);
}

// Runs on the completed click, after the stop from the press. Ids other than the two centre
// buttons are ignored.
void ClickPadCentre(UINT id, CAudioData& p) {
    int camera = 0;
    if (driveOf(id, camera) != Drive::Centre) return;
    if (camera == kCameraB) {
        p.SetPanTiltResetB(1);
        p.RequestViscaExtraB(0);
    } else {
        p.SetPanTiltResetA(1);
        p.RequestViscaExtraA(0);
    }
}
