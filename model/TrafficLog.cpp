/*
 * Keeps one current log path for the whole process and appends time-stamped lines to that file.
 * StartTrafficLog builds a path from the folder and the local time and hands it to
 * SetTrafficLogPath; WriteTrafficLog then uses it for each line. One mutex covers both the path
 * and the file write.
 */
#include "model/TrafficLog.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "model/TrafficLogStream.h"
#include "platform/sys/File.h"
#include "platform/sys/Time.h"

namespace {

// Serialises the lines of all threads and guards the path.
std::mutex& logMutex() {
    // Built on first call, so it also works from another file's static initialisers.
    static std::mutex m;
    return m;
}

CString& logPath() {
    static CString path;
    return path;
}

}  // namespace

CString TrafficLogFolder() {
    const char* env = std::getenv("ZQ4760_LOG_DIR");
    if (env && *env) return CString(env);
    const CString work = GetWorkingFolder();
    return work.IsEmpty() ? CString("ZQ4760Log") : work + "/ZQ4760Log";
}

CString GetTrafficLogPath() {
    std::lock_guard lock(logMutex());
    return logPath();
}

void SetTrafficLogPath(const CString& path) {
    std::lock_guard lock(logMutex());
    logPath() = path;
}

CString StartTrafficLog() {
    const CString folder = TrafficLogFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder.str(), ec);  // a failure shows at the first write

    SYSTEMTIME st;
    GetLocalTime(&st);
    CString path;
    path.Format("%s/%04d-%02d-%02d %02d_%02d_%02d.log", folder.GetString(), st.wYear, st.wMonth,
                st.wDay, st.wHour, st.wMinute, st.wSecond);
    // The setter takes logMutex, which is not recursive, so the caller must not hold it.
    SetTrafficLogPath(path);
    return path;
}

void WriteTrafficLog(const CString& text) {
    std::lock_guard lock(logMutex());
    // Reads logPath directly: GetTrafficLogPath would lock the same mutex again.
    if (logPath().IsEmpty()) return;

    SYSTEMTIME st;
    // Taken under the lock, so waiting threads are stamped in the order their lines are written.
    GetLocalTime(&st);
    CString line;
    line.Format("%04d/%02d/%02d [%02d:%02d:%02d:%03d] ", st.wYear, st.wMonth, st.wDay, st.wHour,
                st.wMinute, st.wSecond, st.wMilliseconds);
    line += " ";
    line += text;
    line += "\r\n";

    CFile file;
    if (!file.Open(logPath(), CFile::modeReadWrite | CFile::modeCreate | CFile::modeNoTruncate))
        return;
    try {
        file.SeekToEnd();
        file.Write(line.GetString(), static_cast<UINT>(line.GetLength()));
    } catch (const CFileException&) {
        // The caller is never stopped by the log.
    }
    file.Close();
}

CString TrafficLogHex(const BYTE* bytes, int count) {
    // The temporary stream forgets everything after this call.
    return TrafficLogStream().Hex(bytes, count);
}
