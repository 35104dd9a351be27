// The traffic log: one text line per frame the camera window and its link engine exchange,
// appended to the current log file. Any thread; lines are never interleaved.
#pragma once

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

// The log folder: $ZQ4760_LOG_DIR when set, else "ZQ4760Log" in the working folder.
CString TrafficLogFolder();

// Full path of the current log file (g_strLogPath); empty until a window starts a log, and
// then nothing is logged.
CString GetTrafficLogPath();
void SetTrafficLogPath(const CString& path);

// Creates the log folder when missing and makes "<folder>/<%Y-%m-%d %H_%M_%S>.log" (local
// time) the current log file. Returns the new path.
CString StartTrafficLog();

// Appends "YYYY/MM/DD [hh:mm:ss:mmm]  text\r\n". The file is opened and closed for each line
// so it is complete on disk; a file that cannot be opened or written loses the line silently.
void WriteTrafficLog(const CString& text);

// The bytes of a logged frame as the log shows them: each byte as two upper-case hex digits
// followed by one blank. Password bytes are written "**": the microphone-ID password of a
// block-23 frame and the lock password of a block-26 frame (data class 1 writes and class 2
// replies), wherever a frame starts in the bytes. For received chunks of one stream, where a
// frame may be cut across chunks, use one TrafficLogStream per stream (TrafficLogStream.h).
CString TrafficLogHex(const BYTE* bytes, int count);
