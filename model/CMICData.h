// The record of one microphone as the camera window sends it to the device: its id, the two
// cameras that follow it, its video matrix outputs and linked input, the configured states and
// the send request. It mirrors row `index` of MicConfigTable and MicPayloadTable. User-interface
// thread only.
#pragma once

#include <cstdint>

#include "model/MicTables.h"
#include "platform/sys/Types.h"

class CMICData {
public:
    CMICData() = default;

    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }

    WORD GetMicId() const { return m_rec.micId; }
    BYTE GetCameraAId() const { return m_rec.cameraAId; }
    BYTE GetCameraAProtocol() const { return m_rec.cameraAProtocol; }
    BYTE GetCameraAPreset() const { return m_rec.cameraAPreset; }
    BYTE GetCameraBId() const { return m_rec.cameraBId; }
    BYTE GetCameraBProtocol() const { return m_rec.cameraBProtocol; }
    BYTE GetCameraBPreset() const { return m_rec.cameraBPreset; }
    // Output i = 0..3; 0 for any other i.
    BYTE GetVideoOutput(BYTE i) const { return i < 4 ? m_rec.videoOutputs[i] : 0; }
    BYTE GetLinkedInput() const { return m_rec.linkedInput; }
    BYTE GetExtraByte() const { return m_rec.payloadFlag; }
    std::int32_t GetPayloadWord() const { return m_rec.payloadWord; }
    BYTE GetCameraAStatus() const { return m_cameraAStatus; }
    BYTE GetCameraBStatus() const { return m_cameraBStatus; }
    BYTE GetMicStatus() const { return m_micStatus; }
    int IsSendRequested() const { return m_sendRequest; }

    // Linked input := v, and byte 12 of the microphone's payload record.
    void SetLinkedInput(BYTE v);
    // Output i := v, and column 9 (i 0, 1) or 10 (i 2, 3) of the microphone's configuration
    // record. An i above 3 changes nothing.
    void SetVideoOutput(BYTE i, BYTE v);
    void SetSendRequested(int r) { m_sendRequest = r; }
    // Before a camera test: the request and both camera statuses; the tables are not touched.
    void SetSendRequest(int r, BYTE statusA, BYTE statusB);

    // Reloads the record from row `index` of MicConfigTable and of payloadTable (normally
    // MicPayloadTable.data(), 96 records). An index outside 0..95 loads nothing.
    void LoadFromTable(const MicPayloadRecord* payloadTable);

private:
    bool hasRow() const { return m_index >= 0 && m_index < kMicCount; }

    int m_index = 0;
    MicPayloadRecord m_rec{101, 1, 0, 1, 1, 0, 1, {0, 0, 0, 0}, 0, 1, {0, 0}, -1};
    BYTE m_cameraAStatus = 0;
    BYTE m_cameraBStatus = 0;
    BYTE m_micStatus = 0;
    int m_sendRequest = 0;
};
