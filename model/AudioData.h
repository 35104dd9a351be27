// The camera window's command producer: the one source of what the camera window's link sends
// on its own initiative. Windows raise request flags here; the send timer asks NextSendData
// for one frame whenever its queue is empty. The producer owns the 96 microphone records and
// falls back to the DSP model's change frames when no request is pending.
// User-interface thread only (the DSP model takes LinkLock itself).
#pragma once

#include <array>
#include <memory>

#include "frame/SendData.h"
#include "model/CMICRoute.h"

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

    int GetRequest(CameraRequest r) const;
    void SetRequest(CameraRequest r, int value);

    // One new frame for the send queue, owned by the caller, or null when nothing is owed (or
    // no model is set): the first changed DSP channel group, else the first changed
    // meeting-block group. The camera and microphone requests go ahead of both once their
    // frames are built here.
    std::unique_ptr<CSendData> NextSendData();

private:
    static bool validRequest(CameraRequest r) {
        return static_cast<int>(r) >= 0 && r < CameraRequest::Count;
    }

    CMICRoute m_micRoute;
    std::array<int, static_cast<int>(CameraRequest::Count)> m_requests{};
};
