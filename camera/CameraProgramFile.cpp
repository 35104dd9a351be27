#include "camera/CameraProgramFile.h"

CString CameraProgramPath(const CString& chosen, const char* extension) {
    if (chosen.Find(extension) >= 0) return chosen;
    return chosen + extension;
}

void SerializeMicTable(CArchive& ar, std::array<MicConfigRecord, kMicCount>& table) {
    for (int position = 0; position < kMicPositionCount; ++position) {
        for (int unit = 0; unit < kMicUnitCount; ++unit) {
            MicConfigRecord& r = table[static_cast<size_t>(unit * kMicPositionCount + position)];
            for (int field = 0; field < MC_COLUMN_COUNT; ++field) {
                if (ar.IsStoring()) {
                    ar << static_cast<int>(r.GetColumn(field));
                } else {
                    int v = 0;
                    ar >> v;
                    r.SetColumn(field, v);
                }
            }
        }
    }
}

namespace {

// A program read whole is taken only when it is one: a short file would leave the table half
// overwritten, and a foreign mic_id would become the key of later database writes and frames.
bool isWholeProgram(CArchive& ar, const std::array<MicConfigRecord, kMicCount>& table) {
    BYTE extra = 0;
    if (ar.Read(&extra, 1) != 0) return false;
    for (int i = 0; i < kMicCount; ++i)
        if (table[static_cast<size_t>(i)].mic_id != MicIdFromIndex(i)) return false;
    return true;
}

}  // namespace

bool SerializeCameraProgram(CArchive& ar) {
    try {
        if (ar.IsStoring()) {
            SerializeMicTable(ar, MicConfigTable);
            ar.Flush();
            return true;
        }
        std::array<MicConfigRecord, kMicCount> scratch = MicConfigTable;
        SerializeMicTable(ar, scratch);
        if (!isWholeProgram(ar, scratch)) return false;
        MicConfigTable = scratch;
        return true;
    } catch (const CException&) {
        return false;
    }
}
