/*
 * Mirrors one microphone's row of the two global tables: the input and output setters write record
 * and row together, and a load overwrites the record from the row. Without a valid index the
 * setters reach only the record and a load does nothing.
 */
#include "model/CMICData.h"

void CMICData::SetLinkedInput(BYTE v) {
    m_rec.linkedInput = v;
    if (hasRow()) MicPayloadTable[m_index].linkedInput = v;
}

void CMICData::SetVideoOutput(BYTE i, BYTE v) {
    if (i > 3) return;
    m_rec.videoOutputs[i] = v;
    if (!hasRow()) return;
    MicConfigRecord& row = MicConfigTable[m_index];
    // Two outputs share one column, so the last write wins: 5 to output 0, then 7 to output 1
    // leaves 7 in the row, and a reload gives both 7.
    if (i < 2)
        row.VideoMatrixSW_A = v;
    else
        row.VideoMatrixSW_B = v;
}

void CMICData::SetSendRequest(int r, BYTE statusA, BYTE statusB) {
    m_sendRequest = r;
    m_cameraAStatus = statusA;
    m_cameraBStatus = statusB;
}

void CMICData::LoadFromTable(const MicPayloadRecord* payloadTable) {
    if (!hasRow()) return;
    const MicConfigRecord& row = MicConfigTable[m_index];
    // Keeps the low 8 bits: 300 loads as 44, -1 as 255.
    auto low = [](std::int32_t v) { return static_cast<BYTE>(v & 0xFF); };
    m_rec.micId = static_cast<WORD>(row.mic_id & 0xFFFF);
    m_rec.cameraAId = low(row.cameraA_id);
    m_rec.cameraAProtocol = low(row.cameraA_protocol);
    m_rec.cameraAPreset = low(row.cameraA_presetid);
    m_cameraAStatus = low(row.cameraA_config_status);
    m_rec.cameraBId = low(row.cameraB_id);
    m_rec.cameraBProtocol = low(row.cameraB_protocol);
    m_rec.cameraBPreset = low(row.cameraB_presetid);
    m_cameraBStatus = low(row.cameraB_config_status);
    m_rec.videoOutputs[0] = m_rec.videoOutputs[1] = low(row.VideoMatrixSW_A);
    m_rec.videoOutputs[2] = m_rec.videoOutputs[3] = low(row.VideoMatrixSW_B);
    m_micStatus = low(row.mic_config_status);

    if (!payloadTable) return;
    const MicPayloadRecord& payload = payloadTable[m_index];
    m_rec.linkedInput = payload.linkedInput;
    m_rec.payloadFlag = payload.payloadFlag;
    m_rec.payloadWord = payload.payloadWord;
}
