// The decisions behind the camera window's fields and pad, apart from the window: address
// lists per protocol, choosing a microphone, saving a camera's preset, and the request each
// pad, zoom and focus button raises on press and release. User-interface thread only.
#pragma once

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

class CAudioData;

// The addresses a camera's address list offers: 1..255 on Pelco-P and Pelco-D, 1..7 on VISCA.
int CameraAddressCount(int protocol);
// The address a camera keeps when its protocol becomes `protocol`: its own when the new list
// holds it, else 1.
int AddressForProtocol(int address, int protocol);
// The highest preset a protocol can send (presets start at 1): 255 on Pelco, 127 on VISCA.
int CameraPresetMax(int protocol);
// The preset a camera keeps when its protocol becomes `protocol`: its own, brought into
// 1..CameraPresetMax(protocol).
int PresetForProtocol(int preset, int protocol);
// TRUE when a set-preset frame can be built for these camera values.
bool CanSendPresetSet(int protocol, int address, int preset);

// The camera values of CurrentMicSelection into the producer: both addresses, and both
// presets stored without being sent (a save still owed goes out as it was made). Each address
// and preset is first fitted to its protocol.
void LoadSelectionIntoProducer(CAudioData& producer);
// Microphone index 0..95 chosen for camera work: CurrentMicSelection takes its MIC id and its
// record's camera addresses, protocols and presets, and so does the producer. FALSE for
// another index (nothing changes).
BOOL SelectMicForCameras(int index, CAudioData& producer);

// A save button (camera 0 = A, 1 = B): the camera's set-preset request is raised, its
// configured flag set, its database row written; then, when that worked, the MicConfigTable
// record of the current MIC takes the camera's address, protocol and preset and the
// producer's microphone records are reloaded. FALSE when the database failed (its message
// shown, owned by `owner`). Camera values whose frame cannot be built are refused with a
// message of their own before anything is raised, marked or written.
BOOL SaveCameraPreset(int camera, HWND owner, CAudioData& producer);
// The refusal's text, by LanguageFlag.
CString UnsendablePresetText();

// The pad, zoom and focus buttons of both cameras (camera A 1018..1026, 1031..1034; camera B
// 1062..1070, 1075..1078).
bool IsDriveButton(UINT id);
// Left button down: the button's request, drives and the centre's stop at the pad speed.
void PressDriveButton(UINT id, CAudioData& producer);
// Left button up: the camera's stop at speed 0, except for the centre button.
void ReleaseDriveButton(UINT id, CAudioData& producer);
// A click of a pad's centre button (1022, 1066): the camera's VISCA extra (value 0) and
// pan-tilt reset.
void ClickPadCentre(UINT id, CAudioData& producer);
