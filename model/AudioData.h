// The camera window's command producer: the one source of what the camera window's link sends
// on its own initiative. Windows raise request flags here; the send timer asks NextSendData
// for one frame whenever its queue is empty. The producer owns the 96 microphone records and
// falls back to the DSP model's change frames when no request is pending.
// User-interface thread only (the DSP model takes LinkLock itself).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "frame/SendData.h"
#include "model/CMICRoute.h"
#include "model/CameraCommands.h"

class CDSPAudioData;

// The request flags, in declaration order, which is also the serving order within each group.
// A flag is non-zero while its frame is owed.
enum class CameraRequest : int {
    // camera A pad
    UpA,
    DownA,
    LeftA,
    RightA,
    StopA,
    UpLeftA,
    UpRightA,
    DownLeftA,
    DownRightA,
    ZoomTeleA,
    ZoomWideA,
    FocusFarA,
    FocusNearA,
    // camera B pad
    UpB,
    DownB,
    LeftB,
    RightB,
    StopB,
    UpLeftB,
    UpRightB,
    DownLeftB,
    DownRightB,
    ZoomTeleB,
    ZoomWideB,
    FocusFarB,
    FocusNearB,
    // presets
    PresetSetA,
    PresetRecallA,
    PresetSetB,
    PresetRecallB,
    // VISCA extras
    ViscaExtraA,
    ViscaExtraB,
    PanTiltResetA,
    PanTiltResetB,
    Count
};

// Camera A and camera B, as the producer's per-camera values and requests are indexed.
constexpr int kCameraA = 0;
constexpr int kCameraB = 1;

// Sub index of the microphone parameter frames of a program transfer.
constexpr BYTE kMicParamValue = 177;

class CAudioData {
public:
    CAudioData() = default;
    CAudioData(const CAudioData&) = delete;
    CAudioData& operator=(const CAudioData&) = delete;

    // The application's DSP model; not owned. Set by the application object right after
    // construction and again by the conference window when it starts.
    CDSPAudioData* m_pDSPAudioData = nullptr;

    // MicConfigTable := its start-up content. Called once at start-up.
    void InitMicConfigTable();

    // Every request flag except the four preset flags := value, then, with a model set, the
    // model's changed flags := value. Pending presets and the microphones' send requests
    // survive a clear.
    void ClearRequests(int value);

    // Microphone index 0..95 of the route; null outside.
    CMICData* GetMic(int index) { return m_micRoute.GetAt(index); }
    // Each of the 96 records reloaded from MicConfigTable and MicPayloadTable.
    void ReloadMicsFromTable();
    // Every payload record: linked input 0, payload flag 1, payload word -1.
    void ResetPresetTables();

    // A flag's value; raising one (a non-zero value) that is pending already moves it last
    // within its camera's pad group.
    int GetRequest(CameraRequest r) const;
    void SetRequest(CameraRequest r, int value);

    // Values the windows set.
    void SetCameraAAddress(BYTE address) { m_address[kCameraA] = address; }
    void SetCameraBAddress(BYTE address) { m_address[kCameraB] = address; }
    BYTE GetCameraAddress(int camera) const { return m_address[cameraIndex(camera)]; }
    BYTE GetCameraPreset(int camera) const { return m_preset[cameraIndex(camera)]; }
    void SetPtzSpeed(BYTE speed) { m_padSpeed = speed; }
    BYTE GetPtzSpeed() const { return m_padSpeed; }
    BYTE GetPanSpeed() const { return m_panSpeed; }
    BYTE GetTiltSpeed() const { return m_tiltSpeed; }

    // Pad requests: the speeds are stored, then the flag raised. The protocol of the camera
    // (CurrentMicSelection) becomes ActivePtzProtocol.
    void RequestUpA(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::UpA, pan, tilt); }
    void RequestDownA(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::DownA, pan, tilt); }
    void RequestLeftA(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::LeftA, pan, tilt); }
    void RequestRightA(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::RightA, pan, tilt); }
    void RequestUpLeftA(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::UpLeftA, pan, tilt); }
    void RequestUpRightA(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::UpRightA, pan, tilt); }
    void RequestDownLeftA(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::DownLeftA, pan, tilt); }
    void RequestDownRightA(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::DownRightA, pan, tilt); }
    void RequestStopA(BYTE pan, BYTE tilt) { raiseStop(kCameraA, pan, tilt); }
    void RequestUpB(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::UpB, pan, tilt); }
    void RequestDownB(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::DownB, pan, tilt); }
    void RequestLeftB(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::LeftB, pan, tilt); }
    void RequestRightB(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::RightB, pan, tilt); }
    void RequestUpLeftB(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::UpLeftB, pan, tilt); }
    void RequestUpRightB(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::UpRightB, pan, tilt); }
    void RequestDownLeftB(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::DownLeftB, pan, tilt); }
    void RequestDownRightB(BYTE pan, BYTE tilt) { raiseMove(CameraRequest::DownRightB, pan, tilt); }
    void RequestStopB(BYTE pan, BYTE tilt) { raiseStop(kCameraB, pan, tilt); }

    // Zoom and focus: the value goes into the flag (the window passes 1).
    void SetZoomTeleA(int v) { raiseLens(CameraRequest::ZoomTeleA, v); }
    void SetZoomWideA(int v) { raiseLens(CameraRequest::ZoomWideA, v); }
    void SetFocusFarA(int v) { raiseLens(CameraRequest::FocusFarA, v); }
    void SetFocusNearA(int v) { raiseLens(CameraRequest::FocusNearA, v); }
    void SetZoomTeleB(int v) { raiseLens(CameraRequest::ZoomTeleB, v); }
    void SetZoomWideB(int v) { raiseLens(CameraRequest::ZoomWideB, v); }
    void SetFocusFarB(int v) { raiseLens(CameraRequest::FocusFarB, v); }
    void SetFocusNearB(int v) { raiseLens(CameraRequest::FocusNearB, v); }

    // Presets: the camera's preset number is stored, then the flag raised. A set keeps the
    // camera's protocol, address and number as they are now: a save made for one MIC still
    // reaches that camera when another MIC, protocol or number is chosen before it goes out,
    // and saves of different cameras made before a tick each go out. SetPresetSetA(0) drops
    // every set owed to camera A.
    void RequestPresetSetA(BYTE preset) { raisePresetSet(kCameraA, preset); }
    void RequestPresetSetB(BYTE preset) { raisePresetSet(kCameraB, preset); }
    // The number the next recall (or set raised by flag alone) takes; no request is raised and
    // none owed is touched: the windows' preset fields and selections store with it.
    void SetCameraPreset(int camera, BYTE preset) { m_preset[cameraIndex(camera)] = preset; }
    void RequestPresetRecallA(BYTE preset) {
        raiseValue(m_preset[kCameraA], preset, CameraRequest::PresetRecallA);
    }
    void RequestPresetRecallB(BYTE preset) {
        raiseValue(m_preset[kCameraB], preset, CameraRequest::PresetRecallB);
    }
    void SetPresetSetA(int v) { SetRequest(CameraRequest::PresetSetA, v); }
    void SetPresetSetB(int v) { SetRequest(CameraRequest::PresetSetB, v); }
    void SetPresetRecallA(int v) { SetRequest(CameraRequest::PresetRecallA, v); }
    void SetPresetRecallB(int v) { SetRequest(CameraRequest::PresetRecallB, v); }

    // VISCA extras of the pad's centre button.
    void RequestViscaExtraA(BYTE value) {
        raiseValue(m_extra[kCameraA], value, CameraRequest::ViscaExtraA);
    }
    void RequestViscaExtraB(BYTE value) {
        raiseValue(m_extra[kCameraB], value, CameraRequest::ViscaExtraB);
    }
    void SetViscaExtraA(int v) { SetRequest(CameraRequest::ViscaExtraA, v); }
    void SetViscaExtraB(int v) { SetRequest(CameraRequest::ViscaExtraB, v); }
    void SetPanTiltResetA(int v) { SetRequest(CameraRequest::PanTiltResetA, v); }
    void SetPanTiltResetB(int v) { SetRequest(CameraRequest::PanTiltResetB, v); }

    // One new frame for the send queue, owned by the caller, or null. Served in this order,
    // one frame per call: camera A's pad requests, camera B's (each group in the order its
    // requests were raised), the presets (set A, recall A, set B, recall B), the first
    // microphone with a send request, the VISCA extras (extra A, extra B, reset A, reset B),
    // then, with a model set, the first changed DSP channel group and the first changed
    // meeting-block group. The request served is cleared first (a camera owed several preset
    // sets keeps its flag until the last has gone, oldest first); when its frame cannot be
    // built (a protocol code other than 0..2, a VISCA address or preset out of range) the call
    // returns null and the request is gone.
    std::unique_ptr<CSendData> NextSendData();
    // The address byte a camera frame carries: Pelco-P counts cameras from 0.
    static BYTE frameAddressOf(int protocol, BYTE address);

    // Camera frames, typed 160 (Pelco-P), 161 (Pelco-D) or 162 (VISCA); null when the frame
    // cannot be built. Pad frames take the stored pan and tilt speeds and the frame address
    // (Pelco-P: the camera address minus one).
    std::unique_ptr<CSendData> MakeMoveFrame(int protocol, PtzCommand direction, BYTE address);
    // Stop, or on VISCA the zoom or focus stop (which = ZoomStop, FocusStop).
    std::unique_ptr<CSendData> MakeStopFrame(int protocol, BYTE address,
                                             PtzCommand which = PtzCommand::Stop);
    std::unique_ptr<CSendData> MakeZoomFrame(int protocol, bool tele, BYTE address);
    std::unique_ptr<CSendData> MakeFocusFrame(int protocol, bool far, BYTE address);
    // In the camera's protocol (CurrentMicSelection), with its stored preset number.
    std::unique_ptr<CSendData> MakePresetSetFrame(int camera, BYTE address);
    std::unique_ptr<CSendData> MakePresetRecallFrame(int camera, BYTE address);
    // Always VISCA, at the camera's own address.
    std::unique_ptr<CSendData> MakeViscaExtraFrame(int camera);
    std::unique_ptr<CSendData> MakePanTiltResetFrame(int camera);

    // Device frames of the camera window (type 1, flag 0; link byte CameraLinkType when it is
    // 1..4, else 1; device byte 1; index 0):
    // the microphone data frame of a record (class 1, block 12; null for a null record),
    std::unique_ptr<CSendData> MakeMicDataFrame(const CMICData* record);
    // the program name row n = 1..30 of CameraProgramNames (class 1, block 0xD0, sub 4; null
    // for another n),
    std::unique_ptr<CSendData> MakeTableFrame(int n);
    // the low bytes of the twelve fields of MicConfigTable record m = 0..95 (class 4,
    // block 12, sub = value, group = m; null for another m).
    std::unique_ptr<CSendData> MakeMicParamFrame(BYTE value, int m);

private:
    static bool validRequest(CameraRequest r) {
        return static_cast<int>(r) >= 0 && r < CameraRequest::Count;
    }
    static int cameraIndex(int camera) { return camera == kCameraB ? kCameraB : kCameraA; }

    // What a pending stop has to end on VISCA, where pan-tilt, zoom and focus stop apart.
    enum MotionBits : int { kPanTiltMotion = 1, kZoomMotion = 2, kFocusMotion = 4 };

    void raiseMove(CameraRequest r, BYTE pan, BYTE tilt);
    void raiseStop(int camera, BYTE pan, BYTE tilt);
    void raiseLens(CameraRequest r, int v);
    void raiseValue(BYTE& slot, BYTE value, CameraRequest r);
    void raisePresetSet(int camera, BYTE preset);
    std::unique_ptr<CSendData> servePresetSet(int camera);
    void noteMotion(int camera, int bits);

    // Frame address of a camera: Pelco-P counts cameras from 0.
    BYTE frameAddress(int camera) const;
    int cameraProtocol(int camera) const;
    CameraRequest firstPadRequest(int camera) const;
    std::unique_ptr<CSendData> servePad(int camera, CameraRequest r);
    std::unique_ptr<CSendData> cameraFrame(int protocol, PtzCommand c, BYTE address, BYTE value);
    std::unique_ptr<CSendData> deviceFrame(BYTE dataClass, BYTE block, BYTE sub, BYTE group,
                                           const BYTE* payload, int length);

    CMICRoute m_micRoute;
    std::array<int, static_cast<int>(CameraRequest::Count)> m_requests{};
    // When each flag was last raised; the lowest pending stamp of a pad group goes first.
    std::array<unsigned, static_cast<int>(CameraRequest::Count)> m_raised{};
    unsigned m_raiseStamp = 0;
    // Per camera: the motion the last press started, and what the pending stop must end.
    std::array<int, 2> m_motion{kPanTiltMotion, kPanTiltMotion};
    std::array<int, 2> m_stopMotions{};

    BYTE m_padSpeed = 30;
    BYTE m_panSpeed = 0;
    BYTE m_tiltSpeed = 0;
    std::array<BYTE, 2> m_address{1, 1};
    std::array<BYTE, 2> m_preset{1, 1};
    std::array<BYTE, 2> m_extra{0, 0};
    // Preset sets owed per camera, oldest first, each with the camera as it was addressed.
    struct OwedPresetSet {
        int protocol;
        BYTE address;
        BYTE preset;
        bool operator==(const OwedPresetSet&) const = default;
    };
    std::array<std::vector<OwedPresetSet>, 2> m_owedSets;
    BYTE m_deviceByte = 1;
    WORD m_indexWord = 0;
};

// XOR of bytes 3 through length - 3 of a staged device frame of `length` bytes: its check
// byte.
BYTE DeviceFrameXor(const BYTE* frame, int length);
