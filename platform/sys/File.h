// Binary files, folders and paths. Paths are UTF-8 and passed to the system as they are;
// paths written Windows-style are turned into ours by NormalizePath first.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;

constexpr DWORD MAX_PATH = 260;

// Common base of the file and archive exceptions, so a caller can catch both at once.
// They are thrown by value; catch by reference.
class CException : public std::exception {};

class CFileException : public CException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        badSeek,
        hardIO,
        diskFull,
    };

    CFileException() = default;
    CFileException(int cause, int osError, const CString& fileName)
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName) {}
    const char* what() const noexcept override;

    int m_cause = none;
    int m_lOsError = 0;  // errno at the failure, 0 when none
    CString m_strFileName;
};

class CFile {
public:
    // Access: one of modeRead, modeWrite, modeReadWrite. Sharing and type flags are accepted
    // and change nothing: files are always binary and never locked.
    enum OpenFlags : UINT {
        modeRead = 0x0,
        modeWrite = 0x1,
        modeReadWrite = 0x2,
        shareDenyNone = 0x10,
        shareDenyWrite = 0x20,
        shareExclusive = 0x40,
        modeCreate = 0x100,      // create when missing, else truncate (unless modeNoTruncate)
        modeNoTruncate = 0x200,  // with modeCreate: keep an existing file's contents
        typeBinary = 0x400,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    ~CFile();  // closes
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // FALSE when the file cannot be opened (also for a folder, or when this object already
    // has a file open); the reason goes to *error when given. Nothing is thrown. Only plain
    // files open: a FIFO, socket or device is refused as a folder is (accessDenied), without
    // waiting for a FIFO's other end.
    BOOL Open(const char* path, UINT flags, CFileException* error = nullptr);
    // Reads up to count bytes at the position; returns how many were read, 0 at the end.
    // Throws CFileException when the system fails or no file is open.
    UINT Read(void* buffer, UINT count);
    // Writes all count bytes or throws CFileException (diskFull, hardIO, ...).
    void Write(const void* buffer, UINT count);
    // Pushes what was written out to the disk; throws CFileException when it cannot.
    void Flush();
    // Throw CFileException on failure (badSeek for a position before the start).
    ULONGLONG GetLength() const;
    ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    // Safe to call when nothing is open; never throws.
    void Close();

    bool IsOpen() const { return m_fd >= 0; }
    const CString& GetFilePath() const { return m_path; }

private:
    friend BOOL SaveWholeFile(const char*, const std::function<bool(CFile&)>&, CFileException*);

    void fail(int osError) const;
    // fail, remembering that a write was lost.
    void failWrite(int osError);

    int m_fd = -1;
    CString m_path;
    // errno of the first Write or Flush that failed since the file was opened, 0 when none:
    // a failure thrown where nobody could report it (a destructor) is not forgotten.
    int m_writeError = 0;
};

// Saves a whole file or nothing. write() fills a new file in the folder of the file it will
// replace; only when it returns true, every write reached that file and it is on the disk
// does it take that file's place, keeping its owner, group, extended attributes (access lists
// among them) and permissions. The new file is made exclusively under a name nothing has yet.
// Through a symbolic link the file linked to is saved and the link stays. Refused as the
// system refuses them: a link loop (badPath), and a link in a sticky folder open to all that
// is neither the user's nor the folder owner's (accessDenied). On any failure - the new file
// cannot be made (diskFull when there is no room or no inode), write() throws a CException or
// returns false, a write failed even where nothing could report it (an archive's destructor),
// the flush or the rename fails - the new file is removed and a file already there stays
// exactly as it was: FALSE, with the reason in *error when given.
// Exceptions other than CException pass through after the new file is removed.
// Refused with nothing changed: a file the user may not write (accessDenied and the like), a
// folder, FIFO, socket or device (accessDenied).
// Written in place instead, as an editor does, so that no name or owner of it is lost: a file
// with more than one name (hard links), a writable file in a folder where the user may not
// make a new file, or one whose owner, group or attributes the user may not give a new file.
// write() then still starts on an empty file, in memory; the old file is overwritten only
// after write() has finished and room for the new contents is set aside (where the file
// system can), so a failure up to there leaves it as it was. A failure while it is overwritten
// is still FALSE, but the file may then hold part of the new contents.
BOOL SaveWholeFile(const char* path, const std::function<bool(CFile&)>& write,
                   CFileException* error = nullptr);

// Test seam for a full disk: CFile::Write stores at most `bytes` more bytes in all, then
// fails as a full disk does (diskFull). A negative value lifts the limit (the default).
// Returns the previous setting. Any thread. A save written in place counts what write()
// writes (into memory), not the copy over the old file.
LONGLONG SetFileWriteLimit(LONGLONG bytes);

// TRUE when a file or folder exists at path.
BOOL PathFileExists(const char* path);
// Creates one folder (its parent must exist). TRUE also when a folder is already there;
// FALSE when that name is taken by a file or the system refuses. The second argument is
// ignored.
BOOL CreateDirectory(const char* path, void* securityAttributes = nullptr);
// Backslashes become slashes: ".\\MusicFile\\a.dat8y" -> "./MusicFile/a.dat8y". Text in
// memory is UTF-8, where a 0x5C byte is always a real backslash.
CString NormalizePath(const char* path);
// The working folder (the current directory) as an absolute path; empty on failure.
CString GetWorkingFolder();
// The working folder copied into buffer with its terminating zero; returns its length.
// When bufferLength is too small nothing is copied and the size needed (zero included) is
// returned; 0 on failure.
DWORD GetCurrentDirectory(DWORD bufferLength, char* buffer);
