// Saves replace a file whole or not at all: a failure at any point leaves the old file byte for
// byte and nothing beside it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sys/Archive.h"
#include "platform/sys/File.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FullDisk.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Holds a zero byte, so a comparison that stopped at the end of a C string would not do. It starts
// with a letter while archiveOf data starts with 0, so old and new contents cannot be confused.
const Bytes kOld = {'o', 'l', 'd', 0, 1, 2, 3};

// Writes `size` bytes counting up, through an archive as the program files do.
std::function<bool(CFile&)> archiveOf(int size) {
    // The 4096-byte buffer decides when data reaches the file, and the disk limits in the tests
    // are chosen around it. The explicit Close sends the last part out while an error can still be
    // thrown from the writer; a destructor would have to swallow it.
    return [size](CFile& file) {
        CArchive ar(&file, CArchive::store, 4096);
        for (int i = 0; i < size; ++i) ar << static_cast<BYTE>(i);
        ar.Close();
        return true;
    };
}

// What the link at path points at; empty when there is no link there.
std::string linkTarget(const std::string& path) {
    // The error code form does not throw: a missing path or a plain file gives an empty path, and
    // so an empty string.
    std::error_code ec;
    return std::filesystem::read_symlink(path, ec).string();
}

// What went wrong in the child, as text.
struct Findings {
    std::string text;
    // Collects each failed check and goes on, so one run reports them all. Empty text means that
    // everything held, and that is what the tests compare the outcome with.
    void expect(bool ok, const std::string& what) {
        if (!ok) text += what + "; ";
    }
};

// The bytes archiveOf(size) is expected to leave in a file. Both count with the same cast to a
// byte, so the value returns to 0 after 255 and byte 256 is 0 again.
Bytes countingBytes(int size) {
    Bytes b(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) b[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    return b;
}

bool isRoot() {
    return ::geteuid() == 0;
}

// The old file of the tests on a real file system: 20 kB, nothing like what is saved over it.
const Bytes kOldProgram(20000, 'o');

// Takes the rest of the file system folder is on: its space with one file, then its inodes
// with empty ones. Text on failure.
std::string fillUp(const std::string& folder, bool space, bool inodes) {
    // Space goes first, because its file needs an inode of its own and could not be made once the
    // inodes are gone.
    if (space) {
        const int fd =
            ::open((folder + "/space").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0) return "no space file";
        const std::vector<char> block(4096, 's');
        // A short write still counts as progress, so the loop ends on an error, when not even one
        // more byte fits.
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // Kept at once, since the close below may change errno.
        const int osError = errno;
        ::close(fd);
        if (osError != ENOSPC) return "filling space: " + std::string(std::strerror(osError));
    }
    if (inodes) {
        // There is no upper bound: the loop relies on the file system running out, so it belongs
        // on a small one. The files stay empty so that they use up inodes and no data blocks. An
        // error other than ENOSPC is reported, because the inodes would then not be known to be
        // used up.
        for (int i = 0;; ++i) {
            const std::string name = folder + "/inode" + std::to_string(i);
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            if (fd < 0) {
                if (errno != ENOSPC) return "filling inodes: " + std::string(std::strerror(errno));
                break;
            }
            ::close(fd);
        }
    }
    return "";
}

// Writes a body, then goes back to its start for the header; notes the length it started on.
std::function<bool(CFile&)> headerLast(ULONGLONG& startLength) {
    // The writer holds a reference, so startLength must outlive the save. The length is read
    // before the first write, which shows whether old contents were still in the file. The header
    // then covers the first four of the 104 bytes and the length stays 104, as headerLastBytes
    // expects.
    return [&startLength](CFile& file) {
        startLength = file.GetLength();
        const Bytes body = countingBytes(104);
        file.Write(body.data(), static_cast<UINT>(body.size()));
        file.Seek(0, CFile::begin);
        file.Write("HEAD", 4);
        return true;
    };
}

Bytes headerLastBytes() {
    Bytes b = countingBytes(104);
    std::memcpy(b.data(), "HEAD", 4);
    return b;
}

// An extended attribute's raw value; empty when it is not there.
std::string attribute(const std::string& path, const char* name) {
    // Room for 4096 bytes; a longer value makes the call fail and reads as empty, just like a
    // missing one. The l form looks at a link itself and does not follow it.
    std::string value(4096, '\0');
    const ssize_t n = ::lgetxattr(path.c_str(), name, value.data(), value.size());
    value.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return value;
}

// An access list letting user 65533 read as well: owner rw, that user r, group r, others none.
std::string readableByAnotherUser() {
    // Appends the lowest `bytes` bytes of v, low byte first, whatever the order of the machine:
    // 65533 in four bytes becomes FD FF 00 00.
    auto put = [](std::string& s, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    std::string acl;
    put(acl, 2, 4);  // the format's version
    // Fills the id field of the entries that name no particular user. An entry is a tag, its
    // permission bits and an id, in 2, 2 and 4 bytes, so the five entries after the four-byte
    // version make 44 bytes in all.
    const std::uint32_t none = 0xffffffff;
    const std::uint32_t entries[][3] = {
        {0x01, 6, none}, {0x02, 4, 65533}, {0x04, 4, none}, {0x10, 4, none}, {0x20, 0, none}};
    for (const auto& e : entries) {
        put(acl, e[0], 2);
        put(acl, e[1], 2);
        put(acl, e[2], 4);
    }
    return acl;
}

TEST(SaveWholeFile, AFailedSaveLeavesTheOldFileAndNothingElse) {
    struct Case {
        const char* name;
        LONGLONG diskRoom;  // -1: no limit
        std::function<bool(CFile&)> write;
        int cause;
    };
    // The limits sit around the archive's buffer of 4096 bytes. 8192 lets two whole buffers out
    // before the failure; 4607 lets the first one out and leaves 511 bytes for a rest of 512. A
    // writer that returns false and one that throws an archive exception both end as a generic
    // file error, not as an exception from the save.
    const Case cases[] = {
        {"disk full in the first buffer", 100, archiveOf(3000), CFileException::diskFull},
        {"disk full after whole buffers", 8192, archiveOf(112089), CFileException::diskFull},
        {"disk full on the last byte", 4607, archiveOf(4608), CFileException::diskFull},
        {"no room at all", 0, archiveOf(10), CFileException::diskFull},
        {"the writer gives up", -1,
         [](CFile& f) {
             f.Write("half", 4);
             return false;
         },
         CFileException::genericException},
        {"the writer's archive fails", -1,
         [](CFile& f) -> bool {
             f.Write("half", 4);
             throw CArchiveException(CArchiveException::genericException);
         },
         CFileException::genericException},
    };
    // A file with a second name is written in place: the same failures leave it as it was.
    for (const bool twoNames : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (twoNames ? ", in place" : ", replaced"));
            TempFolder dir;
            const std::string path = dir / "a.dat8y";
            TempFolder::WriteAll(path, kOld);
            if (twoNames) {
                ASSERT_EQ(::link(path.c_str(), (dir / "b.dat8y").c_str()), 0);
            }
            CFileException error;
            {
                // The limit ends with this scope, so the checks below read the folder under normal
                // conditions.
                FullDiskAfter disk(c.diskRoom);
                EXPECT_FALSE(SaveWholeFile(path.c_str(), c.write, &error));
            }
            EXPECT_EQ(error.m_cause, c.cause);
            // The error names the path the caller gave, not that of a file used on the way.
            EXPECT_EQ(error.m_strFileName, path.c_str());
            EXPECT_EQ(TempFolder::ReadAll(path), kOld);
            EXPECT_EQ(FolderNames(dir.path()),
                      twoNames ? (std::vector<std::string>{"a.dat8y", "b.dat8y"})
                               : std::vector<std::string>{"a.dat8y"});
        }
}

TEST(SaveWholeFile, AFailedFirstSaveLeavesNoFile) {
    TempFolder dir;
    {
        // Less than the 3742 bytes to be written, so the save fails part way. With no old file to
        // keep, the folder must end up empty, without a partial file. The error argument is left
        // out here: it is optional.
        FullDiskAfter disk(1000);
        EXPECT_FALSE(SaveWholeFile((dir / "new.dia8y").c_str(), archiveOf(3742)));
    }
    EXPECT_TRUE(FolderNames(dir.path()).empty());
    CFileException error;
    // The missing folder is not created for the caller; the save reports that the path was not
    // found.
    EXPECT_FALSE(SaveWholeFile((dir / "no/such/x.diaVM").c_str(), archiveOf(8), &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(SaveWholeFile(dir.path().c_str(), archiveOf(8), &error));  // a folder
    EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    EXPECT_TRUE(FolderNames(dir.path()).empty());
}

TEST(SaveWholeFile, ASaveReplacesTheFileAndKeepsItsPermissions) {
    TempFolder dir;
    const std::string path = dir / "Screen.txt";
    EXPECT_TRUE(SaveWholeFile(path.c_str(), archiveOf(5000)));
    EXPECT_EQ(TempFolder::ReadAll(path), countingBytes(5000));

    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    {
        FullDiskAfter disk(20);  // exactly the room the new file needs
        CFileException error;
        // The second save is much shorter than the first, so any tail of the 5000 bytes would show
        // in the comparison below. On success the cause must still read none.
        EXPECT_TRUE(SaveWholeFile(path.c_str(), archiveOf(20), &error));
        EXPECT_EQ(error.m_cause, CFileException::none);
    }
    EXPECT_EQ(TempFolder::ReadAll(path), countingBytes(20));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the bits for the file type and keeps the permissions with the set-id and
    // sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"Screen.txt"});
}

TEST(SaveWholeFile, ThroughALinkTheLinkedFileIsReplaced) {
    TempFolder dir;
    const std::string real = dir / "real.dia8y";
    const std::string link = dir / "link.dia8y";
    TempFolder::WriteAll(real, kOld);
    std::filesystem::create_symlink(real, link);
    EXPECT_TRUE(SaveWholeFile(link.c_str(), archiveOf(3)));
    // Renaming a new file onto the given path would have replaced the link itself. The save has to
    // find the linked file first and replace that one, so the link must still be a link here.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::ReadAll(real), countingBytes(3));
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"link.dia8y", "real.dia8y"}));

    // Linked by a relative name into another folder: replaced there, with its permissions.
    ASSERT_TRUE(std::filesystem::create_directory(dir / "a"));
    ASSERT_TRUE(std::filesystem::create_directory(dir / "b"));
    TempFolder::WriteAll(dir / "b/Screen.txt", kOld);
    ASSERT_EQ(::chmod((dir / "b/Screen.txt").c_str(), 0604), 0);
    // A relative target counts from the folder the link is in, not from the working directory:
    // ../b/Screen.txt in folder a means b/Screen.txt. Folder a must end up with the link alone, so
    // nothing is left over beside it.
    std::filesystem::create_symlink("../b/Screen.txt", dir / "a/Screen.txt");
    EXPECT_TRUE(SaveWholeFile((dir / "a/Screen.txt").c_str(), archiveOf(9)));
    EXPECT_EQ(linkTarget(dir / "a/Screen.txt"), "../b/Screen.txt");
    EXPECT_EQ(TempFolder::ReadAll(dir / "b/Screen.txt"), countingBytes(9));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "b/Screen.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(FolderNames(dir / "a"), std::vector<std::string>{"Screen.txt"});
    EXPECT_EQ(FolderNames(dir / "b"), std::vector<std::string>{"Screen.txt"});
}

TEST(SaveWholeFile, ThroughALinkToNoFileYetTheLinkedFileIsMadeAndTheLinkStays) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // name, what it points at
        std::string made;
    };
    // In the last case a leads to b and b to sub/new, so stopping after one step would put the
    // file in place of the second link.
    const Case cases[] = {
        {"beside it", {{"a.dia8y", "new.dia8y"}}, "new.dia8y"},
        {"in another folder", {{"a.dia8y", "sub/new.dia8y"}}, "sub/new.dia8y"},
        {"through a second link", {{"a.dia8y", "b.dia8y"}, {"b.dia8y", "sub/new.dia8y"}},
         "sub/new.dia8y"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ASSERT_TRUE(std::filesystem::create_directory(dir / "sub"));
        // The targets do not exist yet, so these links lead nowhere until the save makes the file.
        for (const auto& [name, to] : c.links) std::filesystem::create_symlink(to, dir / name);
        EXPECT_TRUE(SaveWholeFile((dir / "a.dia8y").c_str(), archiveOf(5)));
        for (const auto& [name, to] : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(dir / name)) << name;
            EXPECT_EQ(linkTarget(dir / name), to);
        }
        EXPECT_EQ(TempFolder::ReadAll(dir / c.made), countingBytes(5));
        EXPECT_EQ(FolderNames(dir / "sub").size(), c.made == "new.dia8y" ? 0u : 1u);
        // Counts the links, the folder sub, and the new file when it is made beside them. The
        // first case gives 1 + 1 + 1 = 3 names, the last 2 + 1 + 0 = 3. One name more would be a
        // leftover.
        EXPECT_EQ(FolderNames(dir.path()).size(), c.links.size() + 1 + (c.made == "new.dia8y"));
    }
}

TEST(SaveWholeFile, ALinkLoopIsRefusedAndLeftAsItIs) {
    TempFolder dir;
    std::filesystem::create_symlink("b.diaVM", dir / "a.diaVM");
    std::filesystem::create_symlink("a.diaVM", dir / "b.diaVM");
    std::filesystem::create_symlink("self.diaVM", dir / "self.diaVM");
    // Covers a loop of two links and a link to itself. Both must end with an error and not be
    // followed for ever, and the system's own code ELOOP is passed on beside the cause.
    for (const char* name : {"a.diaVM", "self.diaVM"}) {
        SCOPED_TRACE(name);
        CFileException error;
        EXPECT_FALSE(SaveWholeFile((dir / name).c_str(), archiveOf(4), &error));
        EXPECT_EQ(error.m_cause, CFileException::badPath);
        EXPECT_EQ(error.m_lOsError, ELOOP);
    }
    EXPECT_EQ(linkTarget(dir / "a.diaVM"), "b.diaVM");
    EXPECT_EQ(linkTarget(dir / "b.diaVM"), "a.diaVM");
    EXPECT_EQ(linkTarget(dir / "self.diaVM"), "self.diaVM");
    EXPECT_EQ(FolderNames(dir.path()),
              (std::vector<std::string>{"a.diaVM", "b.diaVM", "self.diaVM"}));
}

TEST(SaveWholeFile, TheNewFileIsNeverWrittenThroughWhatHasItsName) {
    TempFolder dir;
    TempFolder elsewhere;
    const std::string path = dir / "a.dat8y";
    const std::string victim = elsewhere / "victim";
    TempFolder::WriteAll(victim, kOld);
    // The name of a new file, seen while it is written.
    std::string seen;
    // The folder is empty before this save, so any name the writer sees besides the target belongs
    // to the file being written. The writer is the one place to catch it, since the name is gone
    // when the save returns.
    ASSERT_TRUE(SaveWholeFile(path.c_str(), [&](CFile& file) {
        for (const std::string& n : FolderNames(dir.path()))
            if (n != "a.dat8y") seen = n;
        file.Write("x", 1);
        return true;
    }));
    // The name is taken apart into a front part, a dash, a number and .part: one that ends in
    // -7.part gives 7. If the naming changes, the assertion below fails, so that the test cannot
    // go on with traps in the wrong places.
    const std::size_t dash = seen.rfind('-');
    const std::size_t dot = seen.rfind(".part");
    ASSERT_TRUE(dash != std::string::npos && dot != std::string::npos && dot > dash) << seen;
    const unsigned last = static_cast<unsigned>(std::stoul(seen.substr(dash + 1, dot - dash - 1)));
    // The next names taken: links to a file elsewhere, and one plain file.
    std::vector<std::string> taken;
    // Takes the nine numbers after the last one used, 8 to 16 if that was 7. The save below must
    // pass over them all, so this relies on the numbers counting up by one within the process.
    for (unsigned n = last + 1; n <= last + 9; ++n)
        taken.push_back(seen.substr(0, dash + 1) + std::to_string(n) + ".part");
    for (std::size_t i = 0; i + 1 < taken.size(); ++i)
        std::filesystem::create_symlink(victim, dir / taken[i]);
    TempFolder::WriteAll(dir / taken.back(), {'k'});

    EXPECT_TRUE(SaveWholeFile(path.c_str(), archiveOf(6)));
    // A link here would mean that one of the traps had been renamed onto the target. The unchanged
    // victim below shows that nothing was written through them, and the byte k that the plain file
    // was not reused either.
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(TempFolder::ReadAll(path), countingBytes(6));
    EXPECT_EQ(TempFolder::ReadAll(victim), kOld);
    for (std::size_t i = 0; i + 1 < taken.size(); ++i)
        EXPECT_EQ(linkTarget(dir / taken[i]), victim);
    EXPECT_EQ(TempFolder::ReadAll(dir / taken.back()), Bytes{'k'});
    // The nine taken names and the saved file, and no other.
    EXPECT_EQ(FolderNames(dir.path()).size(), taken.size() + 1);
}

TEST(SaveWholeFile, AFileWithMoreThanOneNameIsWrittenInPlaceForEveryName) {
    TempFolder dir;
    const std::string a = dir / "a.dia8y";
    const std::string b = dir / "b.dia8y";
    TempFolder::WriteAll(a, kOld);
    ASSERT_EQ(::chmod(a.c_str(), 0640), 0);
    ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
    std::filesystem::create_symlink("a.dia8y", dir / "c.dia8y");
    // The inode number is the proof of writing in place. Renaming a new file onto one name would
    // give that name a new inode and leave the other name with the old contents and a link count
    // of 1.
    struct stat before {};
    ASSERT_EQ(::stat(a.c_str(), &before), 0);
    // Longer and shorter than what is there; through the other name and through a link.
    const std::pair<std::string, int> saves[] = {{a, 3000}, {b, 4}, {dir / "c.dia8y", 2}};
    // The sizes go 3000, 4, 2, so the two later saves must also cut off the old end. After each
    // one both names are read, whichever name was used for saving.
    for (const auto& [name, size] : saves) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SaveWholeFile(name.c_str(), archiveOf(size)));
        EXPECT_EQ(TempFolder::ReadAll(a), countingBytes(size));
        EXPECT_EQ(TempFolder::ReadAll(b), countingBytes(size));
        struct stat st {};
        ASSERT_EQ(::stat(b.c_str(), &st), 0);
        EXPECT_EQ(st.st_ino, before.st_ino);
        EXPECT_EQ(st.st_nlink, 2u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
    }
    // Nothing written at all leaves it as it was.
    {
        FullDiskAfter disk(0);
        EXPECT_FALSE(SaveWholeFile(a.c_str(), archiveOf(10)));
    }
    // Still the two bytes of the last save in the loop.
    EXPECT_EQ(TempFolder::ReadAll(b), countingBytes(2));
    EXPECT_EQ(FolderNames(dir.path()),
              (std::vector<std::string>{"a.dia8y", "b.dia8y", "c.dia8y"}));
}

TEST(SaveWholeFile, AFifoSocketOrDeviceIsRefusedWithoutWaiting) {
    TempFolder dir;
    // Opening a fifo for writing normally waits until someone reads it, which would hang the save.
    // The watch tells at the end whether the fifo was opened at all, so the refusal must come from
    // looking at the file type first.
    FifoWatch fifo(dir / "fifo.diaVM");
    ASSERT_TRUE(MakeSocketFile(dir / "socket.dia8y"));
    // The refusal must also work when the fifo is reached through a link.
    std::filesystem::create_symlink("fifo.diaVM", dir / "link.dat8y");
    std::vector<std::string> names = {"fifo.diaVM", "socket.dia8y", "link.dat8y"};
    // A device of our own (the null device's numbers), where the system lets root make one.
    if (::mknod((dir / "device.dia8y").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        names.push_back("device.dia8y");
    // Taken after all special files are made, so that any later difference comes from a save.
    const std::vector<std::string> before = FolderNames(dir.path());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        CFileException error;
        EXPECT_FALSE(SaveWholeFile((dir / name).c_str(), archiveOf(4), &error));
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
        EXPECT_EQ(FolderNames(dir.path()), before);
    }
    // The special files must still be what they were: a save that renamed a new file over one of
    // them would have turned it into a regular file. The socket is looked at with lstat, which
    // would not follow a link put in its place.
    struct stat st {};
    ASSERT_EQ(::stat(fifo.path().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::lstat((dir / "socket.dia8y").c_str(), &st), 0);
    EXPECT_TRUE(S_ISSOCK(st.st_mode));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.dat8y"));
    EXPECT_FALSE(fifo.Opened());
}

// As a user, not root: permissions count.
class SaveWholeFileAsUser : public ::testing::Test {
protected:
    // Lets other users enter the folder; otherwise the unprivileged saves could fail on the way to
    // the file and not on the permissions under test.
    void SetUp() override { ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0); }

    // A folder with the file `name` (kOld, mode `fileMode`, the user's when `usersFile`) in
    // it, then the folder given mode `folderMode`.
    std::string prepare(const std::string& folder, const std::string& name, mode_t fileMode,
                        bool usersFile, mode_t folderMode) {
        const std::string f = dir / folder;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in
        // a function that returns a string.
        EXPECT_TRUE(std::filesystem::create_directory(f));
        const std::string path = f + "/" + name;
        TempFolder::WriteAll(path, kOld);
        EXPECT_EQ(::chmod(path.c_str(), fileMode), 0);
        if (usersFile) {
            EXPECT_EQ(::chown(path.c_str(), kUnprivilegedId, kUnprivilegedId), 0);
        }
        // Comes last: in a folder with mode 0555 an ordinary user could no longer create the file
        // above.
        EXPECT_EQ(::chmod(f.c_str(), folderMode), 0);
        return path;
    }

    static mode_t modeOf(const std::string& path) {
        struct stat st {};
        // Returns 0 when the file cannot be looked at. The tests compare with modes other than 0,
        // so a missing file does not pass by accident.
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }

    TempFolder dir;
};

TEST_F(SaveWholeFileAsUser, AFileTheUserMayNotWriteIsRefusedAndLeftAsItIs) {
    struct Case {
        const char* name;
        mode_t fileMode;
        bool usersFile;
        mode_t folderMode;
    };
    // In the first two cases the folder would let the user put a new file in place of the old one.
    // The refusal therefore has to come from the permissions of the file itself, not from the
    // failure to create something beside it.
    const Case cases[] = {
        {"someone else's, in a folder open to all", 0644, false, 0777},
        {"the user's own, read-only", 0444, true, 0777},
        {"read-only in a closed folder", 0444, true, 0555},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = "f" + std::to_string(i++);
        const std::string path = prepare(folder, "Screen.txt", c.fileMode, c.usersFile, c.folderMode);
        // The save runs in a child process as the unprivileged user, and what it found comes back
        // as text. The checks after it run with the rights of the test itself, so they can read
        // the file whatever its mode is.
        const std::string outcome = AsUnprivileged([&] {
            Findings f;
            CFileException error;
            f.expect(!SaveWholeFile(path.c_str(), archiveOf(4), &error), "saved");
            f.expect(error.m_cause == CFileException::accessDenied,
                     "cause " + std::to_string(error.m_cause));
            return f.text;
        });
        EXPECT_EQ(outcome, "");
        EXPECT_EQ(TempFolder::ReadAll(path), kOld);
        EXPECT_EQ(modeOf(path), c.fileMode);
        EXPECT_EQ(FolderNames(dir / folder), std::vector<std::string>{"Screen.txt"});
    }
}

TEST_F(SaveWholeFileAsUser, AWritableFileInAClosedFolderIsWrittenInPlace) {
    // Mode 0555 lets nobody but root add or rename names in the folder, so no new file can be made
    // beside the old one and writing into it is the way left. The second file belongs to someone
    // else but is open to all for writing, which must be enough.
    const std::string path = prepare("closed", "a.dat8y", 0620, true, 0555);
    const std::string others = prepare("closed2", "b.diaVM", 0666, false, 0555);
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::string outcome = AsUnprivileged([&] {
        Findings f;
        CFileException error;
        // Shorter than what is there: the old end goes.
        f.expect(SaveWholeFile(path.c_str(), archiveOf(3), &error) == TRUE, "not saved");
        f.expect(error.m_cause == CFileException::none, "cause " + std::to_string(error.m_cause));
        f.expect(TempFolder::ReadAll(path) == countingBytes(3), "contents");
        f.expect(SaveWholeFile(others.c_str(), archiveOf(5000)) == TRUE, "other's not saved");
        f.expect(TempFolder::ReadAll(others) == countingBytes(5000), "other's contents");
        // A failure in place is reported; nothing written leaves the file as it was.
        {
            FullDiskAfter disk(0);
            f.expect(!SaveWholeFile(path.c_str(), archiveOf(8), &error), "saved onto no room");
        }
        f.expect(error.m_cause == CFileException::diskFull, "full: " + std::to_string(error.m_cause));
        f.expect(TempFolder::ReadAll(path) == countingBytes(3), "contents after no room");
        {
            // Two of the eight bytes fit, so the failure comes after the write has begun. Here the
            // test asks for the cause alone and does not compare the contents.
            FullDiskAfter disk(2);
            f.expect(!SaveWholeFile(path.c_str(), archiveOf(8), &error), "saved onto a full disk");
        }
        f.expect(error.m_cause == CFileException::diskFull, "full: " + std::to_string(error.m_cause));
        // A new file cannot be made there.
        f.expect(!SaveWholeFile((dir / "closed/new.dia8y").c_str(), archiveOf(3), &error),
                 "new file saved");
        f.expect(error.m_cause == CFileException::accessDenied,
                 "new: " + std::to_string(error.m_cause));
        return f.text;
    });
    EXPECT_EQ(outcome, "");
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    // The same inode shows that the file was written into and not swapped, which is also why its
    // mode and owner stay.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 07777, 0620u);
    EXPECT_EQ(after.st_uid, kUnprivilegedId);
    EXPECT_EQ(modeOf(others), 0666u);
    EXPECT_EQ(FolderNames(dir / "closed"), std::vector<std::string>{"a.dat8y"});
    EXPECT_EQ(FolderNames(dir / "closed2"), std::vector<std::string>{"b.diaVM"});
}

TEST_F(SaveWholeFileAsUser, WhatAReplacementCouldNotKeepIsWrittenInPlace) {
    // Another user's file the user may write as one of its group: a new file would be the
    // user's.
    const std::string grouped = prepare("group", "a.dat8y", 0660, false, 0777);
    // The owner is now a third user and the group is the saving user's, so mode 0660 gives the
    // right to write through the group alone. The folder is open to all, so a replacement could be
    // made, but it would change the owner.
    ASSERT_EQ(::chown(grouped.c_str(), kUnprivilegedId - 1, kUnprivilegedId), 0);
    // The user's own file it may write but not read: its attributes cannot be copied.
    const std::string writeOnly = prepare("own", "b.dia8y", 0200, true, 0777);
    // Some file systems have no user attributes. The result is kept, and the checks on the inode
    // and the attribute are made just when there was an attribute to lose. The 6 is the length of
    // the value, without the ending zero.
    const bool attributes = ::setxattr(writeOnly.c_str(), "user.origin", "desk 7", 6, 0) == 0;
    struct stat before[2]{};
    ASSERT_EQ(::stat(grouped.c_str(), &before[0]), 0);
    ASSERT_EQ(::stat(writeOnly.c_str(), &before[1]), 0);
    // A start value the writer must overwrite: if it were not run, the check for 0 would fail. The
    // writer runs in the child, so the check is made there too.
    ULONGLONG startLength = 99;
    const std::string outcome = AsUnprivileged([&] {
        Findings f;
        f.expect(SaveWholeFile(grouped.c_str(), archiveOf(30)) == TRUE, "group's not saved");
        f.expect(SaveWholeFile(writeOnly.c_str(), headerLast(startLength)) == TRUE,
                 "write-only not saved");
        f.expect(startLength == 0, "started on " + std::to_string(startLength) + " bytes");
        return f.text;
    });
    EXPECT_EQ(outcome, "");
    struct stat after[2]{};
    ASSERT_EQ(::stat(grouped.c_str(), &after[0]), 0);
    ASSERT_EQ(::stat(writeOnly.c_str(), &after[1]), 0);
    // The kept inode and owner together show that the group's file was written in place; a
    // replacement would belong to the user who saved.
    EXPECT_EQ(after[0].st_ino, before[0].st_ino);
    EXPECT_EQ(after[0].st_uid, kUnprivilegedId - 1);
    EXPECT_EQ(after[0].st_gid, kUnprivilegedId);
    EXPECT_EQ(after[0].st_mode & 07777, 0660u);
    EXPECT_EQ(TempFolder::ReadAll(grouped), countingBytes(30));
    EXPECT_EQ(after[1].st_mode & 07777, 0200u);
    // Mode 0200 gives the owner no right to read, so the contents are compared here and not in the
    // child. The writer's seek back to the header must work on a file opened without reading.
    EXPECT_EQ(TempFolder::ReadAll(writeOnly), headerLastBytes());
    if (attributes) {
        EXPECT_EQ(after[1].st_ino, before[1].st_ino);
        EXPECT_EQ(attribute(writeOnly, "user.origin"), "desk 7");
    }
    EXPECT_EQ(FolderNames(dir / "group"), std::vector<std::string>{"a.dat8y"});
    EXPECT_EQ(FolderNames(dir / "own"), std::vector<std::string>{"b.dia8y"});
}

TEST(SaveWholeFile, OtherExceptionsPassThroughAfterCleaningUp) {
    TempFolder dir;
    const std::string path = dir / "a.dat8y";
    TempFolder::WriteAll(path, kOld);
    // An archive exception is turned into a failed save, but an exception of a type unrelated to
    // files must reach the caller unchanged. The old file and the folder still have to be as
    // before when it arrives.
    EXPECT_THROW(SaveWholeFile(path.c_str(),
                               [](CFile& f) -> bool {
                                   f.Write("x", 1);
                                   throw std::runtime_error("out of memory");
                               }),
                 std::runtime_error);
    EXPECT_EQ(TempFolder::ReadAll(path), kOld);
    EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"a.dat8y"});
}

TEST(FileWriteLimit, WritesStopWhereTheDiskFillsUp) {
    TempFolder dir;
    const std::string path = dir / "w.bin";
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    {
        // Six bytes of room: the first write takes four, the second gets e and f onto the disk and
        // then fails. A failed write may therefore leave a part behind, which is why the final
        // contents hold ef and go on with the exclamation mark.
        FullDiskAfter disk(6);
        f.Write("abcd", 4);
        try {
            f.Write("efgh", 4);
            // Reached when the second write returns normally, which would let the test pass
            // without an exception.
            ADD_FAILURE() << "wrote past a full disk";
        } catch (const CFileException& e) {
            EXPECT_EQ(e.m_cause, CFileException::diskFull);
            EXPECT_EQ(e.m_lOsError, ENOSPC);
        }
    }
    f.Write("!", 1);  // the limit is lifted again
    f.Flush();
    f.Close();
    EXPECT_EQ(TempFolder::ReadAll(path), (Bytes{'a', 'b', 'c', 'd', 'e', 'f', '!'}));
}

TEST(SaveWholeFileOnAFullFileSystem, TheOldFileStaysAndTheCauseIsGiven) {
    if (!isRoot()) GTEST_SKIP() << "mounting a small file system needs root";
    struct Case {
        const char* name;
        bool space;     // no free space left
        bool inodes;    // no free inode left
        bool twoNames;  // the file has a second name, so it is written in place
    };
    // The first three cases need a new file beside the old one, and it fails for want of an inode,
    // of space or of both. With no inode but space left, 60000 bytes would fit into the old file,
    // yet the save must report a full disk and not fall back to writing in place.
    const Case cases[] = {
        {"no inode and no space", true, true, false},
        {"no inode, space left", false, true, false},
        {"no space, inodes left", true, false, false},
        {"no space, a file with two names", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        // The small file system is mounted over the folder, so the old file has to be made inside
        // this function. Problems in the setup come back as text as well, and so fail the
        // comparison with the empty outcome.
        const std::string outcome = OnOwnTmpfs(dir.path(), "size=256k,nr_inodes=16", [&] {
            Findings f;
            const std::string path = dir / "a.dat8y";
            TempFolder::WriteAll(path, kOldProgram);
            if (c.twoNames && ::link(path.c_str(), (dir / "b.dat8y").c_str()) != 0)
                return std::string("no link");
            const std::string full = fillUp(dir.path(), c.space, c.inodes);
            if (!full.empty()) return full;
            // Taken after the filling, whose own files are thus part of the expected names.
            const std::vector<std::string> before = FolderNames(dir.path());
            CFileException error;
            // Three times the size of the old file: even the 20000 bytes freed by emptying it
            // would not be enough. A save in place that cut the old file first and then ran out of
            // room would have lost it.
            f.expect(!SaveWholeFile(path.c_str(), archiveOf(60000), &error), "saved");
            f.expect(error.m_cause == CFileException::diskFull,
                     "cause " + std::to_string(error.m_cause));
            f.expect(TempFolder::ReadAll(path) == kOldProgram,
                     "old file now " + std::to_string(TempFolder::ReadAll(path).size()) + " bytes");
            f.expect(FolderNames(dir.path()) == before, "names changed");
            return f.text;
        });
        EXPECT_EQ(outcome, "");
    }
}

TEST(SaveWholeFile, InPlaceTheWriterStartsOnAnEmptyFile) {
    TempFolder dir;
    const std::string a = dir / "a.dia8y";
    // Longer than the 104 bytes of the new contents, so an old end that was not cut off would
    // show. The second name forces the save in place, and reading through that name at the end
    // proves that both still share one file.
    TempFolder::WriteAll(a, Bytes(300, 'o'));
    ASSERT_EQ(::link(a.c_str(), (dir / "b.dia8y").c_str()), 0);
    ULONGLONG startLength = 99;
    EXPECT_TRUE(SaveWholeFile(a.c_str(), headerLast(startLength)));
    EXPECT_EQ(startLength, 0u);
    EXPECT_EQ(TempFolder::ReadAll(dir / "b.dia8y"), headerLastBytes());
}

TEST(SaveWholeFile, AWriteLostInADestructorIsNotASave) {
    for (const bool twoNames : {false, true}) {
        SCOPED_TRACE(twoNames ? "in place" : "replaced");
        TempFolder dir;
        const std::string path = dir / "a.dat8y";
        TempFolder::WriteAll(path, kOld);
        if (twoNames) {
            ASSERT_EQ(::link(path.c_str(), (dir / "b.dat8y").c_str()), 0);
        }
        const std::vector<std::string> before = FolderNames(dir.path());
        CFileException error;
        {
            // All 100 bytes stay in the archive's buffer until it is destroyed, after the writer
            // has settled on returning true. Half of them fit. The save must therefore learn of
            // the lost write from the file and not trust the writer's result.
            FullDiskAfter disk(50);
            // The archive's last buffer goes out in its destructor, which cannot report.
            EXPECT_FALSE(SaveWholeFile(
                path.c_str(),
                [](CFile& file) {
                    CArchive ar(&file, CArchive::store, 4096);
                    for (int i = 0; i < 100; ++i) ar << static_cast<BYTE>(i);
                    return true;
                },
                &error));
        }
        EXPECT_EQ(error.m_cause, CFileException::diskFull);
        EXPECT_EQ(TempFolder::ReadAll(path), kOld);
        EXPECT_EQ(FolderNames(dir.path()), before);
    }
}

TEST(SaveWholeFile, AReplacedFileKeepsItsOwnerGroupAndAttributes) {
    if (!isRoot()) GTEST_SKIP() << "giving files to other users needs root";
    struct Case {
        const char* name;
        uid_t uid;
        gid_t gid;
        mode_t mode;
    };
    const Case cases[] = {
        {"another user's", kUnprivilegedId, kUnprivilegedId, 0640},
        {"another group's", 0, kUnprivilegedId, 0660},
        {"another user's in root's group", kUnprivilegedId, 0, 0604},
    };
    const std::string acl = readableByAnotherUser();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string path = dir / "a.dia8y";
        TempFolder::WriteAll(path, kOld);
        // Holds the attributes this file system accepted, with their values filled in later.
        // Refusal as unsupported is tolerated, any other error fails the test, and with none
        // accepted the test is skipped.
        std::vector<std::pair<std::string, std::string>> attributes;
        for (const auto& [name, value] :
             {std::pair<std::string, std::string>{"user.origin", "desk 7"},
              {"system.posix_acl_access", acl}}) {
            if (::setxattr(path.c_str(), name.c_str(), value.data(), value.size(), 0) == 0)
                attributes.emplace_back(name, "");
            else
                EXPECT_EQ(errno, EOPNOTSUPP) << name;
        }
        if (attributes.empty()) GTEST_SKIP() << "no extended attributes here";
        ASSERT_EQ(::chown(path.c_str(), c.uid, c.gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);  // also the access list's mask
        // Read back only now, because the chmod above has changed the stored access list.
        // Comparing with the list as first set would fail even for a perfect copy.
        for (auto& [name, value] : attributes) value = attribute(path, name.c_str());

        ASSERT_TRUE(SaveWholeFile(path.c_str(), archiveOf(40)));
        EXPECT_EQ(TempFolder::ReadAll(path), countingBytes(40));
        struct stat st {};
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, c.uid);
        EXPECT_EQ(st.st_gid, c.gid);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        for (const auto& [name, value] : attributes)
            EXPECT_EQ(attribute(path, name.c_str()), value) << name;
        // Its owner can still read it.
        if (c.uid == kUnprivilegedId) {
            // The right mode and owner do not prove access when an access list is involved, so the
            // owner really opens the file. The lambda gives an empty string on success, like the
            // other child checks.
            EXPECT_EQ(AsUnprivileged([&] {
                          return TempFolder::ReadAll(path) == countingBytes(40) ? "" : "unreadable";
                      }),
                      "");
        }
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"a.dia8y"});
    }
}

TEST(SaveWholeFile, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
    if (!isRoot()) GTEST_SKIP() << "links of other users need root";
    struct Case {
        const char* name;
        uid_t linkOwner;
        uid_t folderOwner;
        mode_t folderMode;
        bool asUser;     // saved by user 65534, else by root
        bool fileThere;  // the linked file exists
        bool followed;
    };
    constexpr uid_t user = kUnprivilegedId;
    // A link is refused when three things meet: the folder is sticky, it is open to all for
    // writing, and the link belongs neither to the saving user nor to the folder's owner. The
    // first two cases meet all three, with and without a linked file. Each case after them takes
    // one condition away, and the link is followed.
    const Case cases[] = {
        {"another user's link", user, 0, 01777, false, true, false},
        {"another user's link to no file yet", user, 0, 01777, false, false, false},
        {"the user's own link", user, 0, 01777, true, true, true},
        {"the folder owner's link", 0, 0, 01777, true, true, true},
        {"another user's link in that user's folder", user, user, 01777, false, true, true},
        {"another user's link, folder not open to all", user, 0, 01775, false, true, true},
        {"another user's link, folder not sticky", user, 0, 0777, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string files = dir / "files";
        const std::string shared = dir / "shared";
        ASSERT_TRUE(std::filesystem::create_directory(files));
        // The target folder belongs to the user, so saves by that user can succeed as well as
        // those by root. A refusal then comes from the link and not from the place it leads to.
        ASSERT_EQ(::chown(files.c_str(), user, user), 0);
        const std::string target = files + "/a.dia8y";
        if (c.fileThere) {
            TempFolder::WriteAll(target, kOld);
            ASSERT_EQ(::chown(target.c_str(), user, user), 0);
        }
        ASSERT_TRUE(std::filesystem::create_directory(shared));
        ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        const std::string link = shared + "/a.dia8y";
        std::filesystem::create_symlink(target, link);
        // lchown changes the owner of the link itself; chown would go through it to the target,
        // which may not exist.
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);

        // Returns its findings as text, so the same checks can run in the child as the user or
        // right here as root.
        auto save = [&] {
            Findings f;
            CFileException error;
            const BOOL saved = SaveWholeFile(link.c_str(), archiveOf(12), &error);
            f.expect(saved == (c.followed ? TRUE : FALSE), c.followed ? "not saved" : "saved");
            if (!c.followed) {
                f.expect(error.m_cause == CFileException::accessDenied,
                         "cause " + std::to_string(error.m_cause));
            }
            return f.text;
        };
        EXPECT_EQ(c.asUser ? AsUnprivileged(save) : save(), "");
        EXPECT_EQ(linkTarget(link), target);
        if (c.followed) {
            EXPECT_EQ(TempFolder::ReadAll(target), countingBytes(12));
        } else if (c.fileThere) {
            EXPECT_EQ(TempFolder::ReadAll(target), kOld);
        }
        // One file if it was there before or the save made it. A refused link to no file must
        // leave this folder empty, so the target was not created before the refusal.
        EXPECT_EQ(FolderNames(files).size(), c.fileThere || c.followed ? 1u : 0u);
        EXPECT_EQ(FolderNames(shared), std::vector<std::string>{"a.dia8y"});
    }
}

}  // namespace
