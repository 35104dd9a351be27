/*
 * Moves microphone camera settings between the SQLite table `config` and the in-memory records.
 * Reading fills MicConfigTable row by row. The four writes take their values from
 * CurrentMicSelection, so the caller must fill that record first, and all go through runUpdate.
 * The file name and the first-read flag are process-wide and unlocked, and no connection outlives
 * the call that opened it.
 */
#include "camera/ConfigDb.h"

#include <sqlite3.h>

#include <cctype>
#include <climits>
#include <initializer_list>

#include "link/LinkTrace.h"
#include "model/CameraSelection.h"
#include "model/MicTables.h"
#include "platform/sys/MessageBox.h"

namespace {

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation.
CString& fileName() {
    static CString name("config.db");
    return name;
}

bool& firstReadDone() {
    static bool done = false;
    return done;
}

// Every value is bound; the statement texts hold no data.
constexpr char kSelect[] =
    "SELECT mic_id,cameraA_config_status,cameraB_config_status,mic_config_status,"
    "VideoMatrixSW_A,VideoMatrixSW_B,cameraA_id,cameraA_protocol,cameraA_presetid,"
    "cameraB_id,cameraB_protocol,cameraB_presetid FROM config";
// The placeholders are numbered from left to right, so the value list in SaveCameraA must keep
// this order, with mic_id last. The other UPDATE texts pair with their callers in the same way.
constexpr char kSaveCameraA[] =
    "UPDATE config SET cameraA_id = ?,cameraA_protocol = ?,cameraA_presetid = ?,"
    "cameraA_config_status = ? WHERE mic_id = ?";
constexpr char kSaveCameraB[] =
    "UPDATE config SET cameraB_id = ?,cameraB_protocol = ?,cameraB_presetid = ?,"
    "cameraB_config_status = ? WHERE mic_id = ?";
constexpr char kSaveMicConfig[] =
    "UPDATE config SET \t\t\t\t\t\t\tcameraA_id = ?, cameraA_protocol = ?, cameraA_presetid = ?,"
    "\t\t\t\t\t\t\tcameraB_id = ?, cameraB_protocol = ?, cameraB_presetid = ?,"
    "\t\t\t\t\t\t\tVideoMatrixSW_A = ?, VideoMatrixSW_B = ?, mic_config_status = ?"
    "\t\t\t\t\t\t\tWHERE mic_id = ?";
constexpr char kClearMicConfig[] =
    "UPDATE config SET \t\t\t\t\t\t\tmic_config_status = ?\t\t\t\t\t\t\tWHERE mic_id = ?";

// The status columns of the SELECT (after mic_id), with their trace texts and fields.
struct StatusColumn {
    const char* trace;
    MicConfigColumn field;
};
// The order must match SELECT columns 1 to 5, because ReadStatuses walks both with one running
// column number.
constexpr StatusColumn kStatusColumns[] = {
    {"CameraA配置状态", MC_CAMERA_A_STATUS}, {"CameraB配置状态", MC_CAMERA_B_STATUS},
    {"MICStatus配置状态", MC_MIC_STATUS},    {"VideoMatrixSW_A", MC_VIDEO_SW_A},
    {"VideoMatrixSW_B", MC_VIDEO_SW_B},
};
// These continue at SELECT columns 6 to 11, directly after the status columns.
constexpr MicConfigColumn kCameraColumns[] = {
    MC_CAMERA_A_ID, MC_CAMERA_A_PROTOCOL, MC_CAMERA_A_PRESET,
    MC_CAMERA_B_ID, MC_CAMERA_B_PROTOCOL, MC_CAMERA_B_PRESET,
};

// A cell read as atoi reads text: leading white space, an optional sign, the digits up to the
// first other character; no digits (or NULL) gives 0. Saturates instead of overflowing.
int cellToInt(const unsigned char* text) {
    if (!text) return 0;
    const unsigned char* p = text;
    while (*p && std::isspace(*p)) ++p;
    bool negative = false;
    // Only one sign is taken, so "-12" gives -12 while "--5" stops at the second sign and gives 0.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        // The cap is one above INT_MAX so that "-2147483648" still comes out exactly. Capping at
        // every digit also keeps the next multiplication by ten far inside long long.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Returns FALSE so that a failing path can report and leave in a single return statement.
BOOL fail(HWND owner) {
    MessageBox(owner, "数据库打开错误!", "提示", MB_OK);
    return FALSE;
}

// Opens the file read-write; null (the handle released) when it cannot be opened.
sqlite3* openDb() {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(fileName().GetString(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must be closed.
        // Closing a null handle does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// One UPDATE with its values bound; TRUE when it ran and changed at least one row.
BOOL runUpdate(HWND owner, const char* sql, std::initializer_list<int> values) {
    sqlite3* db = openDb();
    if (!db) return fail(owner);
    sqlite3_stmt* st = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && st;
    // SQLite numbers bound parameters from 1, not 0.
    int index = 1;
    for (int v : values) {
        if (!ok) break;
        ok = sqlite3_bind_int(st, index++, v) == SQLITE_OK;
    }
    // An UPDATE that matches no row also ends with SQLITE_DONE, so the change count is what
    // detects an unknown mic_id. SQLite counts matched rows even when the new values equal the old
    // ones, so saving unchanged settings succeeds.
    ok = ok && sqlite3_step(st) == SQLITE_DONE && sqlite3_changes(db) > 0;
    // The statement must go before the connection, since sqlite3_close refuses to close while one
    // is outstanding. Finalizing a null statement is harmless.
    sqlite3_finalize(st);
    sqlite3_close(db);
    // The message box comes after the close, so the file is not held open while the user reads it.
    return ok ? TRUE : fail(owner);
}

}  // namespace

void ConfigDb::SetFileName(const CString& path) {
    fileName() = path;
}

CString ConfigDb::GetFileName() {
    return fileName();
}

void ConfigDb::ForgetFirstRead() {
    firstReadDone() = false;
}

BOOL ConfigDb::ReadStatuses(HWND owner) {
    sqlite3* db = openDb();
    if (!db) return fail(owner);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, kSelect, -1, &st, nullptr) != SQLITE_OK || !st) {
        sqlite3_finalize(st);
        sqlite3_close(db);
        return fail(owner);
    }
    // Taken once before the loop, so every row of this read is treated alike.
    const bool withCameras = !firstReadDone();
    int rc = SQLITE_ROW;
    for (int row = 1; row <= kMicCount; ++row) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) break;
        // A mic_id cell that is NULL or holds no digits becomes id 0 here, before the lookup
        // decides whether the row is used.
        const int index = MicIndexFromId(cellToInt(sqlite3_column_text(st, 0)));
        if (index < 0) continue;
        MicConfigRecord& rec = MicConfigTable[static_cast<size_t>(index)];
        int column = 1;
        for (const StatusColumn& c : kStatusColumns) {
            // The text belongs to the statement and is gone after the next step or finalize, so it
            // is converted and traced at once. A NULL cell is stored as 0 but traced as an empty
            // value.
            const unsigned char* text = sqlite3_column_text(st, column++);
            rec.SetColumn(c.field, cellToInt(text));
            CString line;
            line.Format("第%d行 --- %s = %s", row, c.trace,
                        text ? reinterpret_cast<const char*>(text) : "");
            LinkTrace(line);
        }
        LinkTrace("=========================");
        if (!withCameras) continue;
        for (MicConfigColumn c : kCameraColumns)
            rec.SetColumn(c, cellToInt(sqlite3_column_text(st, column++)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    // SQLITE_ROW means the loop stopped at its row limit, and SQLITE_DONE that the table ended
    // sooner, possibly with no rows. Both are success. After an error the flag stays unset, so the
    // next read takes the camera columns again.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(owner);
    firstReadDone() = true;
    return TRUE;
}

BOOL ConfigDb::SaveCameraA(HWND owner) {
    const MicConfigRecord& s = CurrentMicSelection;
    return runUpdate(
        owner, kSaveCameraA,
        {s.cameraA_id, s.cameraA_protocol, s.cameraA_presetid, s.cameraA_config_status, s.mic_id});
}

BOOL ConfigDb::SaveCameraB(HWND owner) {
    const MicConfigRecord& s = CurrentMicSelection;
    return runUpdate(
        owner, kSaveCameraB,
        {s.cameraB_id, s.cameraB_protocol, s.cameraB_presetid, s.cameraB_config_status, s.mic_id});
}

BOOL ConfigDb::SaveMicConfig(HWND owner) {
    const MicConfigRecord& s = CurrentMicSelection;
    return runUpdate(
        owner, kSaveMicConfig,
        {s.cameraA_id, s.cameraA_protocol, s.cameraA_presetid, s.cameraB_id, s.cameraB_protocol,
         s.cameraB_presetid, s.VideoMatrixSW_A, s.VideoMatrixSW_B, s.mic_config_status, s.mic_id});
}

BOOL ConfigDb::ClearMicConfig(HWND owner) {
    const MicConfigRecord& s = CurrentMicSelection;
    return runUpdate(owner, kClearMicConfig, {s.mic_config_status, s.mic_id});
}
