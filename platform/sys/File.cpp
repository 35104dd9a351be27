#include "platform/sys/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Bytes CFile::Write may still store before it reports a full disk; negative: no limit.
std::atomic<LONGLONG> g_writeRoom{-1};

// How much of count the limit lets through now, taken from the room.
UINT takeWriteRoom(UINT count) {
    LONGLONG room = g_writeRoom.load();
    for (;;) {
        if (room < 0) return count;
        const LONGLONG take = std::min<LONGLONG>(room, count);
        if (g_writeRoom.compare_exchange_weak(room, room - take)) return static_cast<UINT>(take);
    }
}

// Room taken but not written goes back (an interrupted or short write).
void returnWriteRoom(UINT unused) {
    LONGLONG room = g_writeRoom.load();
    while (room >= 0 && unused > 0 && !g_writeRoom.compare_exchange_weak(room, room + unused)) {
    }
}

int causeOf(int osError) {
    switch (osError) {
        case 0:
            return CFileException::none;
        case ENOENT:
            return CFileException::fileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return CFileException::badPath;
        case EMFILE:
        case ENFILE:
            return CFileException::tooManyOpenFiles;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ETXTBSY:
            return CFileException::accessDenied;
        case EINVAL:
        case ESPIPE:
            return CFileException::badSeek;
        case EIO:
            return CFileException::hardIO;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return CFileException::diskFull;
        default:
            return CFileException::genericException;
    }
}

}  // namespace

const char* CFileException::what() const noexcept {
    switch (m_cause) {
        case none:
            return "no error";
        case fileNotFound:
            return "file not found";
        case badPath:
            return "bad path";
        case tooManyOpenFiles:
            return "too many open files";
        case accessDenied:
            return "access denied";
        case badSeek:
            return "bad seek";
        case hardIO:
            return "hardware I/O error";
        case diskFull:
            return "disk full";
        default:
            return "file error";
    }
}

CFile::~CFile() {
    Close();
}

BOOL CFile::Open(const char* path, UINT flags, CFileException* error) {
    auto refuse = [&](int cause, int osError) {
        if (error) *error = CFileException(cause, osError, CString(path));
        return FALSE;
    };
    if (m_fd >= 0) return refuse(CFileException::genericException, 0);
    if (!path || !*path) return refuse(CFileException::badPath, ENOENT);

    int oflags = O_CLOEXEC;
    switch (flags & 0x3) {
        case modeRead:
            oflags |= O_RDONLY;
            break;
        case modeWrite:
            oflags |= O_WRONLY;
            break;
        case modeReadWrite:
            oflags |= O_RDWR;
            break;
        default:
            return refuse(CFileException::genericException, EINVAL);
    }
    if (flags & modeCreate) {
        oflags |= O_CREAT;
        if (!(flags & modeNoTruncate) && (flags & 0x3) != modeRead) oflags |= O_TRUNC;
    }

    int fd;
    do fd = ::open(path, oflags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return refuse(causeOf(errno), errno);
    // A folder opens on Linux but every read of it fails: refuse it here.
    struct stat st {};
    const int osError = fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
    if (osError != 0) {
        ::close(fd);
        return refuse(causeOf(osError), osError);
    }
    m_fd = fd;
    m_path = path;
    if (error) *error = CFileException();
    return TRUE;
}

void CFile::fail(int osError) const {
    throw CFileException(m_fd < 0 ? CFileException::genericException : causeOf(osError), osError,
                         m_path);
}

UINT CFile::Read(void* buffer, UINT count) {
    if (m_fd < 0) fail(EBADF);
    auto* out = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_fd, out + done, count - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) fail(errno);
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count) {
    if (m_fd < 0) fail(EBADF);
    const auto* in = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const UINT room = takeWriteRoom(count - done);
        if (room == 0) fail(ENOSPC);
        const ssize_t n = ::write(m_fd, in + done, room);
        returnWriteRoom(room - static_cast<UINT>(std::max<ssize_t>(n, 0)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) fail(n < 0 ? errno : EIO);
        done += static_cast<UINT>(n);
    }
}

void CFile::Flush() {
    if (m_fd < 0) fail(EBADF);
    int rc;
    do rc = ::fsync(m_fd);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) fail(errno);
}

ULONGLONG CFile::GetLength() const {
    if (m_fd < 0) fail(EBADF);
    struct stat st {};
    if (fstat(m_fd, &st) != 0) fail(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    if (m_fd < 0) fail(EBADF);
    const int whence = from == begin     ? SEEK_SET
                       : from == current ? SEEK_CUR
                       : from == end     ? SEEK_END
                                         : -1;
    if (whence < 0) fail(EINVAL);
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (pos < 0) fail(errno);
    return static_cast<ULONGLONG>(pos);
}

void CFile::Close() {
    if (m_fd < 0) return;
    ::close(m_fd);  // Linux releases the descriptor even when close reports an error
    m_fd = -1;
}

LONGLONG SetFileWriteLimit(LONGLONG bytes) {
    return g_writeRoom.exchange(bytes < 0 ? -1 : bytes);
}

BOOL SaveWholeFile(const char* path, const std::function<bool(CFile&)>& write,
                   CFileException* error) {
    auto refuse = [&](int cause, int osError) {
        if (error) *error = CFileException(cause, osError, CString(path));
        return FALSE;
    };
    if (!path || !*path) return refuse(CFileException::badPath, ENOENT);

    std::string target = path;
    struct stat st {};
    if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path, nullptr)) {
            target = real;
            std::free(real);
        }
    }
    const bool replacing = ::stat(target.c_str(), &st) == 0;
    if (replacing && S_ISDIR(st.st_mode)) return refuse(CFileException::accessDenied, EISDIR);

    // The new file sits beside the target, so the rename never crosses file systems; hidden
    // and with its own ending, so no file dialog's pattern lists it.
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = target.substr(folder.size()).substr(0, NAME_MAX - 40);
    const std::string temp = folder + "." + name + "." + std::to_string(::getpid()) + "-" +
                             std::to_string(counter++) + ".part";

    CFile file;
    CFileException openError;
    if (!file.Open(temp.c_str(), CFile::modeCreate | CFile::modeWrite, &openError))
        return refuse(openError.m_cause, openError.m_lOsError);
    if (replacing) ::chmod(temp.c_str(), st.st_mode & 07777);

    auto discard = [&](int cause, int osError) {
        file.Close();
        ::unlink(temp.c_str());
        return refuse(cause, osError);
    };
    try {
        if (!write(file)) return discard(CFileException::genericException, 0);
        file.Flush();
    } catch (const CFileException& e) {
        return discard(e.m_cause, e.m_lOsError);
    } catch (const CException&) {
        return discard(CFileException::genericException, 0);
    } catch (...) {
        file.Close();
        ::unlink(temp.c_str());
        throw;
    }
    file.Close();
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        const int osError = errno;
        ::unlink(temp.c_str());
        return refuse(causeOf(osError), osError);
    }
    if (error) *error = CFileException();
    return TRUE;
}

BOOL PathFileExists(const char* path) {
    struct stat st {};
    return path && *path && ::stat(path, &st) == 0 ? TRUE : FALSE;
}

BOOL CreateDirectory(const char* path, void*) {
    if (!path || !*path) return FALSE;
    if (::mkdir(path, 0777) == 0) return TRUE;
    struct stat st {};
    return errno == EEXIST && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode) ? TRUE : FALSE;
}

CString NormalizePath(const char* path) {
    std::string s(path ? path : "");
    for (char& c : s)
        if (c == '\\') c = '/';
    return CString(std::move(s));
}

CString GetWorkingFolder() {
    std::string buf(256, '\0');
    for (;;) {
        if (::getcwd(buf.data(), buf.size())) return CString(buf.c_str());
        if (errno != ERANGE) return CString();
        buf.resize(buf.size() * 2);
    }
}

DWORD GetCurrentDirectory(DWORD bufferLength, char* buffer) {
    const CString folder = GetWorkingFolder();
    if (folder.IsEmpty()) return 0;
    const auto length = static_cast<DWORD>(folder.GetLength());
    if (!buffer || bufferLength <= length) return length + 1;
    std::memcpy(buffer, folder.GetString(), length + 1);
    return length;
}
