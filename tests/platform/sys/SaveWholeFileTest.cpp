// Saves replace a file whole or not at all: a failure at any point leaves the old file byte for
// byte and nothing beside it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sys/Archive.h"
#include "platform/sys/File.h"
#include "tests/support/FullDisk.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes kOld = {'o', 'l', 'd', 0, 1, 2, 3};

// Writes `size` bytes counting up, through an archive as the program files do.
std::function<bool(CFile&)> archiveOf(int size) {
    return [size](CFile& file) {
        CArchive ar(&file, CArchive::store, 4096);
        for (int i = 0; i < size; ++i) ar << static_cast<BYTE>(i);
        ar.Close();
        return true;
    };
}

Bytes countingBytes(int size) {
    Bytes b(static_cast<size_t>(size));
    for (int i = 0; i < size; ++i) b[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
    return b;
}

TEST(SaveWholeFile, AFailedSaveLeavesTheOldFileAndNothingElse) {
    struct Case {
        const char* name;
        LONGLONG diskRoom;  // -1: no limit
        std::function<bool(CFile&)> write;
        int cause;
    };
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string path = dir / "a.dat8y";
        TempFolder::WriteAll(path, kOld);
        CFileException error;
        {
            FullDiskAfter disk(c.diskRoom);
            EXPECT_FALSE(SaveWholeFile(path.c_str(), c.write, &error));
        }
        EXPECT_EQ(error.m_cause, c.cause);
        EXPECT_EQ(error.m_strFileName, path.c_str());
        EXPECT_EQ(TempFolder::ReadAll(path), kOld);
        EXPECT_EQ(FolderNames(dir.path()), std::vector<std::string>{"a.dat8y"});
    }
}

TEST(SaveWholeFile, AFailedFirstSaveLeavesNoFile) {
    TempFolder dir;
    {
        FullDiskAfter disk(1000);
        EXPECT_FALSE(SaveWholeFile((dir / "new.dia8y").c_str(), archiveOf(3742)));
    }
    EXPECT_TRUE(FolderNames(dir.path()).empty());
    CFileException error;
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
        EXPECT_TRUE(SaveWholeFile(path.c_str(), archiveOf(20), &error));
        EXPECT_EQ(error.m_cause, CFileException::none);
    }
    EXPECT_EQ(TempFolder::ReadAll(path), countingBytes(20));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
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
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::ReadAll(real), countingBytes(3));
    EXPECT_EQ(FolderNames(dir.path()), (std::vector<std::string>{"link.dia8y", "real.dia8y"}));
}

TEST(SaveWholeFile, OtherExceptionsPassThroughAfterCleaningUp) {
    TempFolder dir;
    const std::string path = dir / "a.dat8y";
    TempFolder::WriteAll(path, kOld);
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
        FullDiskAfter disk(6);
        f.Write("abcd", 4);
        try {
            f.Write("efgh", 4);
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

}  // namespace
