#include "model/TrafficLog.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "frame/DeviceFrame.h"
#include "frame/FixedField.h"
#include "platform/sys/File.h"
#include "platform/sys/Time.h"

namespace {

// Serialises the lines of all threads and guards the path.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

CString& logPath() {
    static CString path;
    return path;
}

struct PasswordField {
    BYTE block;
    int payloadOffset;  // first password byte within the frame's payload
};

// Microphone-ID password: block 23 carries meeting bytes 98..105, password 99..104.
// Lock password: block 26 carries bytes 114..141, password 136..141.
constexpr PasswordField kPasswordFields[] = {{23, 1}, {26, 22}};
constexpr int kPasswordWidth = 6;

// Marks the password bytes of every frame that starts in bytes[0..count).
void markPasswords(const BYTE* bytes, int count, std::string& masked) {
    for (int p = 0; p + FRAME_HEADER_SIZE <= count; ++p) {
        if (bytes[p] != FRAME_MAGIC_LEAD || bytes[p + 1] != FRAME_MAGIC_LEAD ||
            bytes[p + 2] != FRAME_MAGIC_LEAD || bytes[p + 3] != FRAME_MAGIC_LAST)
            continue;
        const BYTE dataClass = bytes[p + FO_CLASS];
        if (dataClass != DC_WRITE_GROUP && dataClass != DC_LIVE_BLOCK) continue;
        const int length = FramePayloadLength(bytes + p);
        for (const PasswordField& f : kPasswordFields) {
            if (bytes[p + FO_BLOCK] != f.block) continue;
            for (int k = f.payloadOffset; k < f.payloadOffset + kPasswordWidth && k < length; ++k) {
                const int at = p + FO_PAYLOAD + k;
                if (at < count) masked[static_cast<size_t>(at)] = 1;
            }
        }
    }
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
    SetTrafficLogPath(path);
    return path;
}

void WriteTrafficLog(const CString& text) {
    std::lock_guard lock(logMutex());
    if (logPath().IsEmpty()) return;

    SYSTEMTIME st;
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
    if (!bytes || count <= 0) return CString();
    std::string masked(static_cast<size_t>(count), 0);
    markPasswords(bytes, count, masked);
    std::string out;
    out.reserve(static_cast<size_t>(count) * 3);
    for (int i = 0; i < count; ++i) {
        out += masked[static_cast<size_t>(i)] ? std::string("**") : ByteToHex(bytes[i]).str();
        out += ' ';
    }
    return CString(std::move(out));
}
