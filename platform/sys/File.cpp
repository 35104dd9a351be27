#include "platform/sys/File.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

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
        case ENXIO:  // a socket, a FIFO without a reader, a device not there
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

// What refuses st as a file to read or write: 0 for a plain file, EISDIR for a folder,
// ENXIO for a FIFO, socket or device.
int notAFile(const struct stat& st) {
    return S_ISREG(st.st_mode) ? 0 : S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
}

// Whether the link name (described by st) may be followed. As the system's own rule for
// shared folders has it, whoever may write to a sticky folder open to all cannot lead
// another user through a link there: such a link is followed only when it is the user's own
// or the folder owner's. false with errno set otherwise (EACCES).
bool mayFollow(const std::string& name, const struct stat& st) {
    if (st.st_uid == ::geteuid()) return true;
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : name.substr(0, slash);
    struct stat dir {};
    if (::stat(folder.c_str(), &dir) != 0) return false;
    if ((dir.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH) || dir.st_uid == st.st_uid)
        return true;
    errno = EACCES;
    return false;
}

// Follows symbolic links from name to the file they lead to, which need not exist yet. On
// return name is that file's name and exists tells whether it is there (st then describes
// it). false with errno set when a link cannot be followed (ELOOP for a loop, EACCES for
// another user's link in a shared folder).
bool followLinks(std::string& name, struct stat& st, bool& exists) {
    constexpr int kMostLinks = 40;  // as the system itself follows
    for (int links = 0;; ++links) {
        if (::lstat(name.c_str(), &st) != 0) {
            if (errno != ENOENT) return false;
            exists = false;
            return true;
        }
        if (!S_ISLNK(st.st_mode)) {
            exists = true;
            return true;
        }
        if (links == kMostLinks) {
            errno = ELOOP;
            return false;
        }
        if (!mayFollow(name, st)) return false;
        std::string to(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 64, '\0');
        ssize_t n;
        while ((n = ::readlink(name.c_str(), to.data(), to.size())) >= 0 &&
               static_cast<std::size_t>(n) == to.size())
            to.resize(to.size() * 2);
        if (n <= 0) {
            if (n == 0) errno = ENOENT;
            return false;
        }
        to.resize(static_cast<std::size_t>(n));
        // A relative link is read from the link's own folder.
        const std::size_t slash = name.rfind('/');
        if (to[0] != '/' && slash != std::string::npos) to.insert(0, name, 0, slash + 1);
        name = std::move(to);
    }
}

int openNoEintr(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// An extended attribute's value, or the names of all of them (name null); false with errno
// set when they cannot be read.
bool readAttribute(const std::string& path, const char* name, std::vector<char>& value) {
    for (;;) {
        const ssize_t size = name ? ::lgetxattr(path.c_str(), name, nullptr, 0)
                                  : ::llistxattr(path.c_str(), nullptr, 0);
        if (size < 0) return false;
        value.resize(static_cast<std::size_t>(size));
        if (size == 0) return true;
        const ssize_t n = name ? ::lgetxattr(path.c_str(), name, value.data(), value.size())
                               : ::llistxattr(path.c_str(), value.data(), value.size());
        if (n >= 0) {
            value.resize(static_cast<std::size_t>(n));
            return true;
        }
        if (errno != ERANGE) return false;  // else it grew in between
    }
}

// Gives the new file fd what the old file at path (st) has besides its contents: its owner
// and group, its extended attributes (its access lists among them) and its mode. 0, or the
// errno of what could not be given (EPERM when the user may not).
int takeOver(int fd, const std::string& path, const struct stat& st) {
    struct stat mine {};
    if (::fstat(fd, &mine) != 0) return errno;
    if ((mine.st_uid != st.st_uid || mine.st_gid != st.st_gid) &&
        ::fchown(fd, mine.st_uid != st.st_uid ? st.st_uid : static_cast<uid_t>(-1),
                 mine.st_gid != st.st_gid ? st.st_gid : static_cast<gid_t>(-1)) != 0)
        return errno;
    std::vector<char> names;
    if (!readAttribute(path, nullptr, names)) {
        if (errno != ENOTSUP) return errno;
        names.clear();  // the file system has none
    }
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size();) {
        const char* name = names.data() + at;
        const std::size_t length = ::strnlen(name, names.size() - at);
        at += length + 1;
        if (at > names.size()) break;  // no terminating zero: not a name
        if (!readAttribute(path, name, value)) {
            if (errno == ENODATA) continue;  // gone since it was listed
            return errno;
        }
        if (::fsetxattr(fd, name, value.data(), value.size(), 0) != 0) return errno;
    }
    // Last: a change of owner may clear the set-id bits.
    return ::fchmod(fd, st.st_mode & 07777) == 0 ? 0 : errno;
}

// Makes the new file beside target, under a name nothing has yet; -1 with errno set when
// it cannot (EEXIST when every name tried was taken).
int makeNewFile(const std::string& target, mode_t mode, std::string& temp) {
    static std::atomic<unsigned> counter{0};
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = target.substr(folder.size()).substr(0, NAME_MAX - 40);
    constexpr int kMostNames = 100;
    for (int tries = 0; tries < kMostNames; ++tries) {
        temp = folder + "." + name + "." + std::to_string(::getpid()) + "-" +
               std::to_string(counter++) + ".part";
        const int fd = openNoEintr(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes all of count bytes at offset; false with errno set when it cannot.
bool writeAllAt(int fd, const char* data, std::size_t count, off_t offset) {
    while (count > 0) {
        const ssize_t n = ::pwrite(fd, data, count, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        count -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// Puts the contents of the file from over those of the file to, which ends where they do,
// and pushes it to the disk. Room for all of it is taken first, so that a full disk is found
// before the first byte of the old contents changes. 0 or the errno of the failure.
int overwrite(int to, int from) {
    struct stat st {};
    if (::fstat(from, &st) != 0) return errno;
    const off_t length = st.st_size;
    if (length > 0) {
        int rc;
        do rc = ::fallocate(to, FALLOC_FL_KEEP_SIZE, 0, length);
        while (rc != 0 && errno == EINTR);
        // A file system that cannot set room aside is written without.
        if (rc != 0 && errno != EOPNOTSUPP && errno != ENOSYS) return errno;
    }
    std::vector<char> buffer(64 * 1024);
    for (off_t at = 0; at < length;) {
        const ssize_t n = ::pread(from, buffer.data(), buffer.size(), at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : EIO;
        if (!writeAllAt(to, buffer.data(), static_cast<std::size_t>(n), at)) return errno;
        at += n;
    }
    if (::ftruncate(to, length) != 0) return errno;
    int rc;
    do rc = ::fsync(to);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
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

    // Only plain files: a folder opens on Linux but every read of it fails, opening a FIFO
    // waits for its other end (for ever when there is none) and a device may act on being
    // opened. What is there is refused before it is opened; whatever takes the name in between
    // is opened without waiting and refused once seen.
    struct stat st {};
    if (::stat(path, &st) == 0 && notAFile(st) != 0)
        return refuse(CFileException::accessDenied, notAFile(st));
    int fd;
    do fd = ::open(path, oflags | O_NONBLOCK | O_NOCTTY, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return refuse(causeOf(errno), errno);
    int osError = fstat(fd, &st) != 0 ? errno : notAFile(st);
    if (osError == 0 && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        osError = errno;
    if (osError != 0) {
        ::close(fd);
        return refuse(causeOf(osError), osError);
    }
    m_fd = fd;
    m_path = path;
    m_writeError = 0;
    if (error) *error = CFileException();
    return TRUE;
}

void CFile::fail(int osError) const {
    throw CFileException(m_fd < 0 ? CFileException::genericException : causeOf(osError), osError,
                         m_path);
}

void CFile::failWrite(int osError) {
    if (m_fd >= 0 && m_writeError == 0) m_writeError = osError;
    fail(osError);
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
        if (room == 0) failWrite(ENOSPC);
        const ssize_t n = ::write(m_fd, in + done, room);
        returnWriteRoom(room - static_cast<UINT>(std::max<ssize_t>(n, 0)));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) failWrite(n < 0 ? errno : EIO);
        done += static_cast<UINT>(n);
    }
}

void CFile::Flush() {
    if (m_fd < 0) fail(EBADF);
    int rc;
    do rc = ::fsync(m_fd);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) failWrite(errno);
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
    bool replacing = false;
    if (!followLinks(target, st, replacing)) return refuse(causeOf(errno), errno);
    if (replacing && notAFile(st) != 0) return refuse(CFileException::accessDenied, notAFile(st));
    // A file the user may not write is not replaced behind the user's back (the programs run
    // with their real user's rights, which access checks).
    if (replacing && ::access(target.c_str(), W_OK) != 0) return refuse(causeOf(errno), errno);

    // The new file sits beside the target, so the rename never crosses file systems; hidden
    // and with its own ending, so no file dialog's pattern lists it. Made exclusively: what
    // already has its name, a link above all, is never written through.
    std::string temp;
    int fd = -1;
    // Every name of a hard-linked file is to see the save: it is written in place.
    bool inPlace = replacing && st.st_nlink > 1;
    if (!inPlace) {
        fd = makeNewFile(target, replacing ? 0600 : 0666, temp);
        int osError = fd < 0 ? errno : 0;
        if (fd >= 0 && replacing && (osError = takeOver(fd, target, st)) != 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            fd = -1;
        }
        // Only where the user may not make a new file, or not give it what the old one has,
        // is the old one overwritten instead, as an editor does. Anything else - a full disk
        // above all - would fail there too, after the old contents were gone.
        if (osError != 0) {
            if (!replacing || (osError != EACCES && osError != EPERM))
                return refuse(causeOf(osError), osError);
            inPlace = true;
        }
    }
    int original = -1;
    if (inPlace) {
        original = openNoEintr(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (original < 0) return refuse(causeOf(errno), errno);
        const int osError = fstat(original, &st) != 0 ? errno : notAFile(st);
        if (osError != 0) {
            ::close(original);
            return refuse(causeOf(osError), osError);
        }
        ::fcntl(original, F_SETFL, ::fcntl(original, F_GETFL) & ~O_NONBLOCK);
        // The writer fills a file in memory: the old one changes only once all is written.
        fd = ::memfd_create("save", MFD_CLOEXEC);
        if (fd < 0) {
            const int osError = errno;
            ::close(original);
            return refuse(causeOf(osError), osError);
        }
    }

    CFile file;
    file.m_fd = fd;
    file.m_path = (inPlace ? target : temp).c_str();
    auto abandon = [&] {
        file.Close();
        if (inPlace)
            ::close(original);
        else
            ::unlink(temp.c_str());
    };
    auto discard = [&](int cause, int osError) {
        abandon();
        return refuse(cause, osError);
    };
    try {
        if (!write(file)) return discard(CFileException::genericException, 0);
        // A write that failed where it could not report, as in an archive's destructor.
        if (file.m_writeError != 0) return discard(causeOf(file.m_writeError), file.m_writeError);
        if (!inPlace) file.Flush();
    } catch (const CFileException& e) {
        return discard(e.m_cause, e.m_lOsError);
    } catch (const CException&) {
        return discard(CFileException::genericException, 0);
    } catch (...) {
        abandon();
        throw;
    }
    if (inPlace) {
        const int osError = overwrite(original, fd);
        abandon();
        if (osError != 0) return refuse(causeOf(osError), osError);
    } else {
        file.Close();
        if (::rename(temp.c_str(), target.c_str()) != 0) {
            const int osError = errno;
            ::unlink(temp.c_str());
            return refuse(causeOf(osError), osError);
        }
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
