/*
 * Checks file and folder access: which cause an error carries, what the open flags do to existing
 * content, and how paths are normalised. Open reports failure by its result and an optional
 * exception object, whereas reads, writes and seeks throw. Each test works in its own temporary
 * folder, apart from those on path text and the working folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "platform/sys/File.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempFolder.h"

using Bytes = std::vector<unsigned char>;

TEST(File, OpenFailuresReportTheirCause) {
    TempFolder dir;
    struct Case {
        const char* name;
        std::string path;
        UINT flags;
        int cause;
    };
    const Case cases[] = {
        {"missing file", dir / "none.dat8y", CFile::modeRead, CFileException::fileNotFound},
        {"missing folder on create", dir / "none/a.dat8y", CFile::modeCreate | CFile::modeWrite,
         CFileException::fileNotFound},
        {"a folder", dir.path(), CFile::modeRead, CFileException::accessDenied},
        {"empty path", "", CFile::modeRead, CFileException::badPath},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags, &error));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(error.m_cause, c.cause);
        // The error keeps the path as it was passed, even when that is empty.
        EXPECT_EQ(error.m_strFileName, c.path.c_str());
        EXPECT_FALSE(file.Open(c.path.c_str(), c.flags));  // the report is optional
    }
}

// Opening a FIFO normally waits for the other end, which would hang the caller, so such files have
// to be refused without being opened. Each name is tried in each mode, and the result must be the
// accessDenied that a folder gives.
TEST(File, AFifoSocketOrDeviceIsRefusedAsAFolderIsWithoutWaiting) {
    TempFolder dir;
    FifoWatch fifo(dir / "Screen.txt");
    ASSERT_TRUE(MakeSocketFile(dir / "socket.dia8y"));
    // The link shows that the check applies to the target and not to the link itself.
    std::filesystem::create_symlink("/dev/null", dir / "null.dia8y");
    std::vector<std::string> names = {"Screen.txt", "socket.dia8y", "null.dia8y"};
    // Making a device node usually needs root rights, so this name joins the list only when mknod
    // succeeds. Device 1, 3 is the null device on Linux.
    if (::mknod((dir / "device.dia8y").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        names.push_back("device.dia8y");
    const UINT modes[] = {CFile::modeRead, CFile::modeWrite, CFile::modeReadWrite,
                          CFile::modeCreate | CFile::modeWrite,
                          CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite};
    for (const std::string& name : names) {
        for (const UINT mode : modes) {
            SCOPED_TRACE(name + " " + std::to_string(mode));
            CFile file;
            CFileException error;
            EXPECT_FALSE(file.Open((dir / name).c_str(), mode, &error));
            EXPECT_FALSE(file.IsOpen());
            EXPECT_EQ(error.m_cause, CFileException::accessDenied);
        }
    }
    EXPECT_FALSE(fifo.Opened());
    struct stat st {};
    ASSERT_EQ(::stat(fifo.path().c_str(), &st), 0);
    // The create modes must not have replaced the FIFO with an ordinary file.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The blocks build on each other through one file: six bytes are written, two are appended, and
// then the file is emptied. Each CFile closes at the end of its block, before the next one opens
// the path.
TEST(File, CreateTruncateKeepAndSeek) {
    TempFolder dir;
    const std::string path = dir / "log.txt";
    {
        CFile f;
        ASSERT_TRUE(
            f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone));
        f.Write("abcdef", 6);
    }
    {
        CFile f;  // how the traffic log appends: create when missing, keep what is there
        ASSERT_TRUE(
            f.Open(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
        EXPECT_EQ(f.SeekToEnd(), 6u);
        f.Write("gh", 2);
        EXPECT_EQ(f.GetLength(), 8u);
        EXPECT_EQ(f.Seek(2, CFile::begin), 2u);
        char buf[8] = {};
        // From position 2 of 8 there are six bytes left; a short read returns that count, and the
        // next one returns 0 without throwing.
        EXPECT_EQ(f.Read(buf, 8), 6u);
        EXPECT_EQ(std::string(buf, 6), "cdefgh");
        EXPECT_EQ(f.Read(buf, 8), 0u);
        try {
            f.Seek(-1, CFile::begin);
            ADD_FAILURE() << "seek before the start";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::badSeek);
        }
    }
    EXPECT_EQ(TempFolder::ReadAll(path), (Bytes{'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}));
    {
        CFile f;
        // modeCreate without modeNoTruncate empties an existing file.
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary));
        EXPECT_EQ(f.GetLength(), 0u);
    }
}

TEST(File, ReadAndWriteFailuresThrow) {
    TempFolder dir;
    const std::string path = dir / "r.bin";
    TempFolder::WriteAll(path, {1, 2, 3});
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    try {
        f.Write("x", 1);
        ADD_FAILURE() << "write to a read-only file";
    } catch (const CFileException& e) {
        // EBADF is the system's answer to writing through a descriptor opened for reading.
        EXPECT_EQ(e.m_lOsError, EBADF);
        EXPECT_EQ(e.m_strFileName, path.c_str());
    }
    EXPECT_FALSE(f.Open(path.c_str(), CFile::modeRead));  // already open
    f.Close();
    // A second Close is allowed and does nothing.
    f.Close();
    char c;
    // After Close the object stays usable, but access throws instead of returning 0, which would
    // look like the end of a file.
    EXPECT_THROW(f.Read(&c, 1), CFileException);
    EXPECT_THROW(f.GetLength(), CException);
}

// CreateDirectory succeeds when the folder is already there, so callers need not check first. It
// fails when a parent is missing or when a file has the name.
TEST(Folders, ExistAndCreate) {
    TempFolder dir;
    const std::string music = dir / "MusicFile";
    EXPECT_FALSE(PathFileExists(music.c_str()));
    EXPECT_TRUE(CreateDirectory(music.c_str()));
    EXPECT_TRUE(PathFileExists(music.c_str()));
    EXPECT_TRUE(CreateDirectory(music.c_str(), nullptr));  // already there
    EXPECT_FALSE(CreateDirectory((dir / "a/b").c_str()));  // one level only

    const std::string file = dir / "Screen.txt";
    TempFolder::WriteAll(file, {'0'});
    EXPECT_TRUE(PathFileExists(file.c_str()));
    EXPECT_FALSE(CreateDirectory(file.c_str()));  // the name is taken by a file
    EXPECT_FALSE(PathFileExists(""));
}

// Separators are replaced wherever they stand; wildcards, a leading dot and UTF-8 text pass
// unchanged. A null path gives an empty one.
TEST(Paths, BackslashesBecomeSlashes) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {".\\MusicFile\\a.dat8y", "./MusicFile/a.dat8y"},
        {"/home/op\\MusicFile\\*.dia8y", "/home/op/MusicFile/*.dia8y"},
        {"音乐\\会议.dia8y", "音乐/会议.dia8y"},
        {"./Screen.txt", "./Screen.txt"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(NormalizePath(c.in), c.out);
    }
    EXPECT_EQ(NormalizePath(nullptr), "");
}

TEST(Paths, WorkingFolderIsTheCurrentDirectory) {
    const std::string cwd = std::filesystem::current_path().string();
    EXPECT_EQ(GetWorkingFolder(), cwd.c_str());

    char buf[MAX_PATH] = {};
    const DWORD n = GetCurrentDirectory(MAX_PATH, buf);
    // The copied text is checked only if the path and its terminating zero fit MAX_PATH.
    if (cwd.size() < MAX_PATH) {
        EXPECT_EQ(n, cwd.size());
        EXPECT_EQ(std::string(buf), cwd);
    }
    char tiny[2] = {'#', '#'};
    // The two results differ by one: on success the length without the zero, on too small a buffer
    // the room needed with it.
    EXPECT_EQ(GetCurrentDirectory(2, tiny), cwd.size() + 1);  // the size needed, zero included
    EXPECT_EQ(tiny[0], '#');                                  // nothing copied
}
