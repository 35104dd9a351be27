/*
 * Fills the two microphone tables with their start values and gives access to a configuration
 * record by column number through a table of member pointers.
 */
#include "model/MicTables.h"

std::array<MicConfigRecord, kMicCount> MicConfigTable{};
std::array<MicPayloadRecord, kMicCount> MicPayloadTable{};

namespace {

// Must follow the order of MicConfigColumn: swapping two entries still compiles, but GetColumn and
// SetColumn would then use the wrong field.
constexpr std::int32_t MicConfigRecord::*kColumns[MC_COLUMN_COUNT] = {
    &MicConfigRecord::mic_id,
    &MicConfigRecord::cameraA_id,
    &MicConfigRecord::cameraA_protocol,
    &MicConfigRecord::cameraA_presetid,
    &MicConfigRecord::cameraA_config_status,
    &MicConfigRecord::cameraB_id,
    &MicConfigRecord::cameraB_protocol,
    &MicConfigRecord::cameraB_presetid,
    &MicConfigRecord::cameraB_config_status,
    &MicConfigRecord::VideoMatrixSW_A,
    &MicConfigRecord::VideoMatrixSW_B,
    &MicConfigRecord::mic_config_status,
};

}  // namespace

std::int32_t MicConfigRecord::GetColumn(int c) const {
    return (c >= 0 && c < MC_COLUMN_COUNT) ? this->*kColumns[c] : 0;
}

void MicConfigRecord::SetColumn(int c, std::int32_t v) {
    if (c >= 0 && c < MC_COLUMN_COUNT) this->*kColumns[c] = v;
}

void SetMicConfigDefaults() {
    for (int i = 0; i < kMicCount; ++i) {
        MicConfigRecord r;
        // Index 12 is the first position of unit 2 and gets id 201.
        r.mic_id = MicIdFromIndex(i);
        r.cameraA_id = 1;
        r.cameraA_presetid = 1;
        r.cameraB_id = 1;
        r.cameraB_presetid = 1;
        MicConfigTable[i] = r;
    }
}

void ResetMicPayloadTable() {
    // The other fields, micId among them, keep their values.
    for (MicPayloadRecord& r : MicPayloadTable) {
        r.linkedInput = 0;
        r.payloadFlag = 1;
        r.payloadWord = -1;
    }
}
