/*
 * Defines the shared camera state; start-up and ResetCurrentMicSelection both take the microphone
 * selection from one function, so a reset gives back the starting values.
 */
#include "model/CameraSelection.h"

namespace {

MicConfigRecord initialSelection() {
    MicConfigRecord r;
    r.mic_id = 101;
    r.cameraA_id = 1;
    r.cameraA_presetid = 1;
    r.cameraB_id = 1;
    r.cameraB_presetid = 1;
    return r;
}

}  // namespace

MicConfigRecord CurrentMicSelection = initialSelection();
std::array<CameraProgramNameRow, kCameraProgramCount + 1> CameraProgramNames{};
CString CameraProgramName;
int ActivePtzProtocol = 0;

void ResetCurrentMicSelection() {
    CurrentMicSelection = initialSelection();
}
