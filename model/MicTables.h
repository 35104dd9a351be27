// The camera module's two per-microphone tables: the configuration table (the camera
// database's columns) and the payload table (the 20-byte microphone payload). Record i belongs
// to microphone index i = (unit - 1) x 12 + (position - 1); the MIC id is unit x 100 + position.
// User-interface thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/sys/Types.h"

constexpr int kMicUnitCount = 8;
constexpr int kMicPositionCount = 12;
constexpr int kMicCount = kMicUnitCount * kMicPositionCount;

// -1 for an id whose unit is not 1..8 or position not 1..12.
constexpr int MicIndexFromId(int micId) {
    const int unit = micId / 100;
    const int position = micId % 100;
    if (micId < 0 || unit < 1 || unit > kMicUnitCount || position < 1 ||
        position > kMicPositionCount)
        return -1;
    return (unit - 1) * kMicPositionCount + (position - 1);
}

// 0 for an index outside 0..95.
constexpr int MicIdFromIndex(int index) {
    if (index < 0 || index >= kMicCount) return 0;
    return (index / kMicPositionCount + 1) * 100 + index % kMicPositionCount + 1;
}

// Columns of the database table `config`, in order.
enum MicConfigColumn : int {
    MC_MIC_ID,
    MC_CAMERA_A_ID,
    MC_CAMERA_A_PROTOCOL,  // 0 Pelco-P, 1 Pelco-D, 2 VISCA
    MC_CAMERA_A_PRESET,
    MC_CAMERA_A_STATUS,  // 1 configured
    MC_CAMERA_B_ID,
    MC_CAMERA_B_PROTOCOL,
    MC_CAMERA_B_PRESET,
    MC_CAMERA_B_STATUS,
    MC_VIDEO_SW_A,  // input routed to matrix outputs 0 and 1, 0 none
    MC_VIDEO_SW_B,  // input routed to matrix outputs 2 and 3
    MC_MIC_STATUS,  // 1 saved on the video matrix panel
    MC_COLUMN_COUNT
};

// Twelve signed 32-bit integers in the column order of `config` (48 bytes).
struct MicConfigRecord {
    std::int32_t mic_id = 0;
    std::int32_t cameraA_id = 0;
    std::int32_t cameraA_protocol = 0;
    std::int32_t cameraA_presetid = 0;
    std::int32_t cameraA_config_status = 0;
    std::int32_t cameraB_id = 0;
    std::int32_t cameraB_protocol = 0;
    std::int32_t cameraB_presetid = 0;
    std::int32_t cameraB_config_status = 0;
    std::int32_t VideoMatrixSW_A = 0;
    std::int32_t VideoMatrixSW_B = 0;
    std::int32_t mic_config_status = 0;

    // Column c of MicConfigColumn; 0 / ignored for any other c.
    std::int32_t GetColumn(int c) const;
    void SetColumn(int c, std::int32_t v);
    bool operator==(const MicConfigRecord&) const = default;
};
static_assert(sizeof(MicConfigRecord) == 48);

extern std::array<MicConfigRecord, kMicCount> MicConfigTable;

// The start-up content of MicConfigTable: each record's own MIC id, both cameras at address
// 1, protocol 0, preset 1, every status and switch 0.
void SetMicConfigDefaults();

// One microphone's payload, laid out as a CMICData from its MIC id on.
struct MicPayloadRecord {
    WORD micId = 0;      // 0..1
    BYTE cameraAId = 0;  // 2
    BYTE cameraAProtocol = 0;
    BYTE cameraAPreset = 0;
    BYTE cameraBId = 0;  // 5
    BYTE cameraBProtocol = 0;
    BYTE cameraBPreset = 0;
    BYTE videoOutputs[4]{};        // 8..11
    BYTE linkedInput = 0;          // 12
    BYTE payloadFlag = 0;          // 13
    BYTE reserved[2]{};            // 14..15
    std::int32_t payloadWord = 0;  // 16..19
};
static_assert(sizeof(MicPayloadRecord) == 20);
static_assert(offsetof(MicPayloadRecord, linkedInput) == 12 &&
              offsetof(MicPayloadRecord, payloadFlag) == 13 &&
              offsetof(MicPayloadRecord, payloadWord) == 16);

extern std::array<MicPayloadRecord, kMicCount> MicPayloadTable;

// What the camera window sets when it opens: linked input 0, payload flag 1, payload word -1.
void ResetMicPayloadTable();
