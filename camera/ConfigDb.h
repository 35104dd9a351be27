// The camera database "config.db": table `config`, one row per microphone keyed by `mic_id`,
// the twelve integer columns of MicConfigRecord. Each operation opens the file read-write
// (never creating it), runs one statement with every value bound, and closes it again, so the
// file may be copied or replaced while the program runs.
//
// A file that is missing or will not open, a statement that fails and an update that changes
// no row all show "数据库打开错误!" (caption "提示") owned by the calling window and return
// FALSE; the caller then skips what follows the statement. User-interface thread only.
#pragma once

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

class ConfigDb {
public:
    // Reads the configured flags and video switches of every row into the MicConfigTable
    // record of the row's own mic_id (rows with another id are skipped; at most 96 rows are
    // read). The first successful read of a run also takes the camera addresses, protocols
    // and presets, which are otherwise never read back.
    static BOOL ReadStatuses(HWND owner);
    // The row of CurrentMicSelection.mic_id := its camera A (B) address, protocol, preset and
    // configured flag.
    static BOOL SaveCameraA(HWND owner);
    static BOOL SaveCameraB(HWND owner);
    // The row := both cameras' address, protocol and preset, both video switches and
    // mic_config_status of CurrentMicSelection (the camera configured flags stay).
    static BOOL SaveMicConfig(HWND owner);
    // The row's mic_config_status := CurrentMicSelection's; nothing else changes.
    static BOOL ClearMicConfig(HWND owner);

    // The file, "config.db" in the working folder unless set otherwise.
    static void SetFileName(const CString& path);
    static CString GetFileName();
    // The next successful read counts as the first of the run again.
    static void ForgetFirstRead();
};
