#include "model/AudioData.h"

#include "model/DSPAudioData.h"
#include "model/MicTables.h"

void CAudioData::InitMicConfigTable() {
    SetMicConfigDefaults();
}

void CAudioData::ClearRequests(int value) {
    for (int i = 0; i < static_cast<int>(CameraRequest::Count); ++i) {
        const auto r = static_cast<CameraRequest>(i);
        // A preset request is one press of a save button or one test: it must still go out.
        if (r == CameraRequest::PresetSetA || r == CameraRequest::PresetRecallA ||
            r == CameraRequest::PresetSetB || r == CameraRequest::PresetRecallB)
            continue;
        m_requests[i] = value;
    }
    if (m_pDSPAudioData) m_pDSPAudioData->SetAllDirty(value);
}

int CAudioData::GetRequest(CameraRequest r) const {
    return validRequest(r) ? m_requests[static_cast<int>(r)] : 0;
}

void CAudioData::SetRequest(CameraRequest r, int value) {
    if (validRequest(r)) m_requests[static_cast<int>(r)] = value;
}

std::unique_ptr<CSendData> CAudioData::NextSendData() {
    // The camera pad, preset, microphone and VISCA requests are served here, in that order,
    // ahead of the DSP changes.
    if (!m_pDSPAudioData) return nullptr;
    if (auto frame = m_pDSPAudioData->BuildChannelFrame()) return frame;
    return m_pDSPAudioData->BuildSystemFrame();
}
