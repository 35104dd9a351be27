/*
 * Checks that program records, names and info bytes land at fixed places in one global byte image
 * and that bad indexes or lengths leave the rest alone. The image is a 12-byte current name
 * followed by 30 slots of 1868 bytes, each holding eight 112-byte records, eight 120-byte records
 * and a 12-byte name. Programs count from 1 while blocks and slots count from 0. The store, the
 * info bytes and the message box log are shared by the whole process, so the fixture resets them
 * before each test.
 */
#include "model/ProgramStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/sys/MessageBox.h"

namespace {

// Looks at the store as raw bytes, so that offsets are checked independently of its member names.
const BYTE* storeBytes() {
    return reinterpret_cast<const BYTE*>(&ProgramStore);
}

class ProgramStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramStore = ProgramStoreImage();
        ProgramInfo = {};
        // Drains the log, so that a later count covers this test's boxes alone.
        MessageBoxLog::Take();
    }
};

struct BlockCase {
    int program;
    int block;
    int storeOffset;  // 12 + 1868 (program - 1) + record offset in the slot
    int size;
};

// The rows cover the first record, the last short one, the first long one and the very last.
// Program 30 block 15 starts at 12 + 54172 + 896 + 840 = 55920 and ends at 56040, where that
// slot's name begins.
const BlockCase kBlockCases[] = {
    {1, 0, 12, 112},
    {1, 7, 12 + 7 * 112, 112},
    {1, 8, 12 + 896, 120},
    {2, 3, 12 + 1868 + 3 * 112, 112},
    {30, 15, 12 + 29 * 1868 + 896 + 7 * 120, 120},
};

TEST_F(ProgramStoreTest, ProgramBlocksLandAtTheirOffsets) {
    for (const BlockCase& c : kBlockCases) {
        SCOPED_TRACE(testing::Message() << "program " << c.program << " block " << c.block);
        ProgramStore = ProgramStoreImage();
        std::vector<BYTE> record(c.size);
        // Counting from 1 keeps each byte different from the zeroed store; at most 120 values fit
        // a byte without wrapping.
        for (int i = 0; i < c.size; ++i) record[i] = static_cast<BYTE>(i + 1);
        ASSERT_EQ(StoreProgramBlock(c.program, c.block, record.data(), c.size), c.size);

        // Exactly the record's bytes changed.
        for (int i = 0; i < static_cast<int>(sizeof(ProgramStore)); ++i) {
            const BYTE want = (i >= c.storeOffset && i < c.storeOffset + c.size)
                                  ? static_cast<BYTE>(i - c.storeOffset + 1)
                                  : 0;
            if (storeBytes()[i] != want) {
                ADD_FAILURE() << "byte " << i;
                // One wrong offset would otherwise report a failure for byte after byte of the
                // store.
                break;
            }
        }
        std::vector<BYTE> back(200);
        // The result is the record's size, not the 200 bytes of room offered.
        EXPECT_EQ(LoadProgramBlock(c.program, c.block, back.data(), 200), c.size);
        EXPECT_EQ(std::memcmp(back.data(), record.data(), c.size), 0);
    }
    // Slot names follow the records.
    EXPECT_TRUE(SetProgramName(30, "Z"));
    EXPECT_EQ(storeBytes()[12 + 29 * 1868 + 1856], 'Z');
}

TEST_F(ProgramStoreTest, OutOfRangeProgramsAndBlocksNeverTouchTheStore) {
    const auto before = std::make_unique<ProgramStoreImage>(ProgramStore);
    std::vector<BYTE> big(300, 0xEE);
    // The pairs sit just outside the limits, programs 1 to 30 and blocks 0 to 15. Program 0 has no
    // blocks, although index 0 is valid for names.
    const int badPairs[][2] = {{0, 0}, {31, 0}, {-1, 3}, {1, 16}, {1, -1}, {65535, 15}};
    for (const auto& p : badPairs) {
        SCOPED_TRACE(testing::Message() << p[0] << "/" << p[1]);
        EXPECT_EQ(StoreProgramBlock(p[0], p[1], big.data(), 300), 0);
        EXPECT_EQ(LoadProgramBlock(p[0], p[1], big.data(), 300), 0);
    }
    EXPECT_FALSE(StoreProgramNameBytes(31, big.data(), 12));
    EXPECT_FALSE(StoreProgramNameBytes(-1, big.data(), 12));
    EXPECT_FALSE(SetProgramName(31, "X"));
    EXPECT_EQ(GetProgramName(31), "");
    // The info area has eight bytes, so index 8 is the first one outside: the write is dropped and
    // the read gives 0.
    SetProgramInfoByte(8, 0xEE);
    EXPECT_EQ(std::memcmp(&ProgramStore, before.get(), sizeof(ProgramStore)), 0);
    EXPECT_EQ(GetProgramInfoByte(8), 0);
}

TEST_F(ProgramStoreTest, LongerDataIsCutToItsDestination) {
    std::vector<BYTE> big(300, 0xEE);
    // Block 7 is the last of the short records, so an overrun would show in the first output
    // record.
    EXPECT_EQ(StoreProgramBlock(1, 7, big.data(), 300), 112);
    EXPECT_EQ(ProgramStore.slots[0].outputs[0].data()[0], 0);  // the next record is untouched

    // The name is the last field of its slot. Program 3 is slots[2], so an overrun would run into
    // the first record of slots[3].
    EXPECT_TRUE(StoreProgramNameBytes(3, big.data(), 300));
    EXPECT_EQ(ProgramStore.slots[3].inputs[0].data()[0], 0);

    EXPECT_EQ(StoreProgramInfo(big.data(), 300), 8);
    EXPECT_EQ(LoadProgramInfo()[7], 0xEE);

    // Too small a buffer gets nothing.
    BYTE small[100];
    // A block of 112 bytes is not copied in part into 100.
    EXPECT_EQ(LoadProgramBlock(1, 0, small, 100), 0);
}

TEST_F(ProgramStoreTest, NamesAreZeroPaddedAndIndexZeroIsTheCurrentName) {
    // Twelve bytes fill the field and leave no room for a terminating zero, so reading the name
    // back has to stop at the field's end.
    EXPECT_TRUE(SetProgramName(5, "ABCDEFGHIJKL"));
    EXPECT_EQ(std::memcmp(ProgramStore.slots[4].name, "ABCDEFGHIJKL", 12), 0);
    EXPECT_EQ(GetProgramName(5), "ABCDEFGHIJKL");

    EXPECT_TRUE(SetProgramName(0, "Live"));
    const BYTE want[12] = {'L', 'i', 'v', 'e'};
    EXPECT_EQ(std::memcmp(ProgramStore.currentName, want, 12), 0);
    for (const ProgramSlot& s : ProgramStore.slots) EXPECT_NE(s.name[0], 'L');

    EXPECT_FALSE(SetProgramName(5, "ABCDEFGHIJKLM"));  // 13 bytes do not fit
    // The refusal shows one message box, and the old name stays whole instead of being cut or
    // cleared.
    EXPECT_EQ(MessageBoxLog::Take().size(), 1u);
    EXPECT_EQ(GetProgramName(5), "ABCDEFGHIJKL");

    const BYTE reply[5] = {'A', 'B', 0, 0, 0};
    SetProgramName(7, "Previous");
    EXPECT_TRUE(StoreProgramNameBytes(7, reply, 5));  // the rest is cleared, not kept
    EXPECT_EQ(GetProgramName(7), "AB");
    EXPECT_EQ(ProgramStore.slots[6].name[4], 0);

    ResetProgramNames();
    // Runs to 30 inclusive, because index 0 is the current name and 1 to 30 are the slots.
    for (int i = 0; i <= 30; ++i) {
        const BYTE zero[12] = {};
        EXPECT_EQ(std::memcmp(ProgramNameField(i), zero, 12), 0) << i;
    }
}

struct FileNameCase {
    const char* fileName;    // UTF-8
    std::vector<BYTE> name;  // the 12 GBK bytes expected
};

// The six-byte extension is taken off and at most nine bytes are kept: LongProgramName becomes
// LongProgr. A name with a double-byte character inside the tested range is replaced by PC PRO. A
// file name shorter than the extension gives an empty name.
const FileNameCase kFileNameCases[] = {
    {"Meeting1.dia8y", {'M', 'e', 'e', 't', 'i', 'n', 'g', '1', 0, 0, 0, 0}},
    {"LongProgramName.dia8y", {'L', 'o', 'n', 'g', 'P', 'r', 'o', 'g', 'r', 0, 0, 0}},
    {"会议室A.dia8y", {'P', 'C', ' ', 'P', 'R', 'O', 0, 0, 0, 0, 0, 0}},
    {"a.dia8y", {'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {".dia8y", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"x", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    // 丂 is GBK 81 40, outside the double-byte test's range; its UTF-8 form E4 B8 82 would
    // have been taken for one.
    {"ab丂.dia8y", {'a', 'b', 0x81, 0x40, 0, 0, 0, 0, 0, 0, 0, 0}},
    // The ninth byte is the lead byte of 丂: the character is dropped whole.
    {"abcdefgh丂x.dia8y", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0, 0, 0, 0}},
};

TEST_F(ProgramStoreTest, ProgramNameFromFileCountsGbkBytes) {
    for (const FileNameCase& c : kFileNameCases) {
        SCOPED_TRACE(c.fileName);
        // Filling the field first shows whether the bytes behind a short name are really cleared.
        std::memset(ProgramStore.currentName, 0x55, 12);
        SetProgramNameFromFile(c.fileName);
        EXPECT_EQ(std::vector<BYTE>(ProgramStore.currentName, ProgramStore.currentName + 12),
                  c.name);
    }
    EXPECT_TRUE(MessageBoxLog::Take().empty());
}

}  // namespace
