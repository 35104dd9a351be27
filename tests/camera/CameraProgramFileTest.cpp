// ".diaVM" camera program files: the byte layout worked out in the test (position outermost,
// then unit, then the twelve fields, little-endian), the round trip, the files that must change
// nothing, and the path rule of the file dialogs.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "camera/CameraProgramFile.h"
#include "model/MicTables.h"
#include "platform/sys/File.h"
#include "tests/support/TempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The shifts run on an unsigned copy, so a negative value gives its two's complement bytes, lowest
// first. 305 (0x131) becomes 31 01 00 00.
void putInt(Bytes& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(u >> (8 * i)));
}

// A value per field that tells unit, position and field apart (negative for field 11, so the
// sign survives the trip).
std::int32_t probe(int unit, int position, int field) {
    // Field 0 has to be the real MIC id, because a file with a wrong id is refused. Unit 2,
    // position 4 gives 305.
    if (field == 0) return (unit + 1) * 100 + position + 1;
    // The parts cannot run into each other: field stays below 100 and position adds at most 1200,
    // so unit 0 ends below 11300 and unit 1 starts above 20000.
    const std::int32_t v = 10000 * (unit + 1) + 100 * (position + 1) + field;
    return field == 11 ? -v : v;
}

// The file as the layout describes it, from the probe values.
Bytes handBuiltFile() {
    Bytes out;
    // File order differs from table order. A record sits at position * 8 + unit in the file but at
    // unit * 12 + position in MicConfigTable, so MIC 201 is file record 1 and table record 12.
    for (int position = 0; position < 12; ++position)
        for (int unit = 0; unit < 8; ++unit)
            for (int field = 0; field < 12; ++field) putInt(out, probe(unit, position, field));
    return out;
}

// Returns false when the file can't be opened or the serializer refuses. The archive is declared
// after the file, so it is destroyed first, while the file is still open.
bool SaveCameraProgramFile(const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite)) return false;
    CArchive ar(&file, CArchive::store);
    return SerializeCameraProgram(ar);
}

// Opens without modeCreate, so a missing path fails here and the table is not touched.
bool LoadCameraProgramFile(const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead)) return false;
    CArchive ar(&file, CArchive::load);
    return SerializeCameraProgram(ar);
}

class CameraProgramFileTest : public ::testing::Test {
protected:
    // MicConfigTable is global and outlives the fixture; resetting it on both sides keeps one
    // test's values out of the next.
    void SetUp() override { SetMicConfigDefaults(); }
    void TearDown() override { SetMicConfigDefaults(); }

    std::string path(const char* name) const { return folder / name; }

    TempFolder folder;
};

TEST_F(CameraProgramFileTest, TheDefaultTableIs4608BytesStartingWithMic101) {
    const std::string file = path("prog.diaVM");
    ASSERT_TRUE(SaveCameraProgramFile(file));
    const Bytes bytes = TempFolder::ReadAll(file);
    // 96 records of 12 fields of 4 bytes make 4608. This is an ASSERT because the fixed offsets
    // below would run past a shorter buffer.
    ASSERT_EQ(bytes.size(), 4608u);
    // MIC 101: id 0x65, camera A 1, 0, 1, 0, camera B 1, 0, 1, 0, switches 0, 0, status 0.
    Bytes first;
    for (std::int32_t v : {101, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0}) putInt(first, v);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 48), first);
    // Then MIC 201 (0xC9), and the last record is MIC 812 (0x032C).
    EXPECT_EQ(bytes[48], 0xC9);
    EXPECT_EQ(bytes[49], 0x00);
    // The last record starts at 4608 - 48 = 4560, and its id is stored low byte first: 2C, then
    // 03.
    EXPECT_EQ(bytes[4608 - 48], 0x2C);
    EXPECT_EQ(bytes[4608 - 47], 0x03);
}

TEST_F(CameraProgramFileTest, ARoundTripReproducesTheTable) {
    // Column 0 is left out: the defaults already hold the MIC id there, and it equals probe's
    // value for field 0.
    for (int i = 0; i < kMicCount; ++i)
        for (int field = 1; field < MC_COLUMN_COUNT; ++field)
            MicConfigTable[static_cast<size_t>(i)].SetColumn(field, probe(i / 12, i % 12, field));
    const auto saved = MicConfigTable;
    const std::string file = path("round.diaVM");
    ASSERT_TRUE(SaveCameraProgramFile(file));
    EXPECT_EQ(TempFolder::ReadAll(file), handBuiltFile());

    // Puts the defaults back so that the comparison with the saved copy can pass only if the load
    // restores every field.
    SetMicConfigDefaults();
    ASSERT_TRUE(LoadCameraProgramFile(file));
    EXPECT_EQ(MicConfigTable, saved);
    // Saving again over the file writes the same bytes (the file is truncated first).
    TempFolder::WriteAll(file, Bytes(9000, 0xEE));
    // The 9000 filler bytes outnumber the 4608 written, so without truncation 4392 of them would
    // trail the program.
    ASSERT_TRUE(SaveCameraProgramFile(file));
    EXPECT_EQ(TempFolder::ReadAll(file), handBuiltFile());
}

TEST_F(CameraProgramFileTest, AHandBuiltFileLoadsIntoItsRecords) {
    const std::string file = path("hand.diaVM");
    TempFolder::WriteAll(file, handBuiltFile());
    ASSERT_TRUE(LoadCameraProgramFile(file));
    for (int unit = 0; unit < 8; ++unit) {
        for (int position = 0; position < 12; ++position) {
            const MicConfigRecord& r = MicConfigTable[static_cast<size_t>(unit * 12 + position)];
            for (int field = 0; field < 12; ++field) {
                EXPECT_EQ(r.GetColumn(field), probe(unit, position, field))
                    << "unit " << unit + 1 << " position " << position + 1 << " field " << field;
            }
        }
    }
    // Unit 2, position 4, field 7 is 30000 + 500 + 7, which ties the named member to its column
    // number.
    EXPECT_EQ(MicConfigTable[MicIndexFromId(305)].cameraB_presetid, 30507);
    EXPECT_EQ(MicConfigTable[MicIndexFromId(812)].mic_config_status, -81211);
}

TEST_F(CameraProgramFileTest, FilesThatAreNoProgramChangeNothing) {
    Bytes wrongId = handBuiltFile();
    // Byte 48 is the low byte of the second record's id; the size stays right, so only an id check
    // can refuse this file.
    wrongId[48] = 0xCA;  // the second record (MIC 201) claims to be MIC 202
    Bytes lastWrong = handBuiltFile();
    // The 95 records before this one are valid, so a loader that stored records while still
    // checking would leave the table changed.
    lastWrong[4608 - 48] = 0x2B;  // MIC 812 claims to be 811
    Bytes longer = handBuiltFile();
    longer.push_back(0);
    const Bytes full = handBuiltFile();
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"one integer short", Bytes(full.begin(), full.end() - 4)},
        {"one byte short", Bytes(full.begin(), full.end() - 1)},
        {"one byte long", longer},
        {"two programs",
         [&] {
             Bytes b = full;
             // The first half is a complete program, so a reader that stopped after 96 records
             // without looking for the end would accept it.
             b.insert(b.end(), full.begin(), full.end());
             return b;
         }()},
        {"wrong id in the second record", wrongId},
        {"wrong id in the last record", lastWrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMicConfigDefaults();
        // One value away from the defaults, so a failed load that reset the table would be noticed
        // too.
        MicConfigTable[7].cameraA_presetid = 77;
        const auto before = MicConfigTable;
        const std::string file = path("bad.diaVM");
        TempFolder::WriteAll(file, c.bytes);
        EXPECT_FALSE(LoadCameraProgramFile(file));
        EXPECT_EQ(MicConfigTable, before);
    }
    EXPECT_FALSE(LoadCameraProgramFile(path("missing.diaVM")));
}

TEST_F(CameraProgramFileTest, ThePathRuleAppendsTheExtensionUnlessItIsThere) {
    struct Case {
        const char* chosen;
        const char* extension;
        const char* path;
    };
    // The match is case-sensitive and looks anywhere in the path, not just at its end:
    // "a.diaVM.bak" and "/p.diaVM/q" stay as they are, while "x.DIAVM" gets the extension
    // appended. Another program type's extension does not count.
    const Case cases[] = {
        {"prog", ".diaVM", "prog.diaVM"},
        {"/home/op/prog", ".diaVM", "/home/op/prog.diaVM"},
        {"x.DIAVM", ".diaVM", "x.DIAVM.diaVM"},
        {"a.diaVM", ".diaVM", "a.diaVM"},
        {"a.diaVM.bak", ".diaVM", "a.diaVM.bak"},
        {"/p.diaVM/q", ".diaVM", "/p.diaVM/q"},
        {"all", ".datVM", "all.datVM"},
        {"all.diaVM", ".datVM", "all.diaVM.datVM"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CameraProgramPath(CString(c.chosen), c.extension), CString(c.path)) << c.chosen;
}

}  // namespace
