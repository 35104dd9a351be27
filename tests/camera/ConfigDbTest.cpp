// The camera database on fixtures made by scripts/make-config-db.sh, changed with plain SQL
// where a case needs it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "camera/ConfigDb.h"
#include "model/CameraSelection.h"
#include "model/MicTables.h"
#include "platform/sys/MessageBox.h"
#include "tests/camera/ConfigDbSupport.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempFolder.h"

namespace {

// A recognisable handle value with no window behind it; the tests only check that it arrives as
// the owner of the message box.
const HWND kOwner = reinterpret_cast<HWND>(0x4711);

using namespace camdb_test;

// Gives each test its own database path and resets the state that outlives a test: the file name
// and first-read flag in ConfigDb, the MIC table, the current selection and the message box log.
// No database exists until a test calls MakeSeeded or Exec.
class ConfigDbTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_path = m_folder / "config.db";
        ConfigDb::SetFileName(CString(m_path));
        // The first read after this call also takes the camera columns. A flag left from an
        // earlier test would make the read skip them.
        ConfigDb::ForgetFirstRead();
        SetMicConfigDefaults();
        ResetCurrentMicSelection();
        MessageBoxLog::Take();
    }
    void TearDown() override {
        ConfigDb::SetFileName("config.db");
        ConfigDb::ForgetFirstRead();
        SetMicConfigDefaults();
        ResetCurrentMicSelection();
        MessageBoxLog::Take();
    }

    void MakeSeeded() { MakeSeededDb(m_path); }
    void Exec(const std::string& sql) { ExecSql(m_path, sql); }
    Table Rows() { return ReadConfigRows(m_path); }

    // Taking the boxes also empties the log, so calling this after each failing operation proves
    // that each one raised exactly one box. The ASSERT on the size guards the access to boxes[0].
    static void ExpectOneFailureBox() {
        const auto boxes = MessageBoxLog::Take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString("数据库打开错误!"));
        EXPECT_EQ(boxes[0].caption, CString("提示"));
        EXPECT_EQ(boxes[0].owner, kOwner);
        EXPECT_EQ(boxes[0].type, MB_OK);
    }

    TempFolder m_folder;
    std::string m_path;
};

TEST_F(ConfigDbTest, TheScriptMakesTheSeededTable) {
    MakeSeeded();
    const Table rows = Rows();
    ASSERT_EQ(rows.size(), 96u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"101", "1", "0", "1", "0", "1", "0", "1", "0", "0",
                                                 "0", "0"}));
    // Rows run unit by unit, twelve positions each, so row 12 is the first MIC of unit 2. This is
    // the same order as MicConfigTable.
    EXPECT_EQ(rows[12][0], "201");
    EXPECT_EQ(rows[95][0], "812");

    MicConfigTable[7].mic_config_status = 1;  // the file's 0 replaces it
    EXPECT_TRUE(ConfigDb::ReadStatuses(kOwner));
    EXPECT_TRUE(MessageBoxLog::Take().empty());
    for (int i = 0; i < kMicCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(MicConfigTable[i].mic_config_status, 0);
        EXPECT_EQ(MicConfigTable[i].cameraA_id, 1);
        EXPECT_EQ(MicConfigTable[i].mic_id, MicIdFromIndex(i));
    }
}

TEST_F(ConfigDbTest, StatusesLandOnTheirOwnMicrophone) {
    MakeSeeded();
    Exec(
        "UPDATE config SET cameraA_config_status=1, VideoMatrixSW_B=6 WHERE mic_id=305;"
        "UPDATE config SET cameraB_config_status=1, mic_config_status=1, VideoMatrixSW_A=3 "
        "WHERE mic_id=812;"
        "UPDATE config SET cameraA_id=9, cameraA_protocol=2, cameraA_presetid=4, cameraB_id=7, "
        "cameraB_protocol=1, cameraB_presetid=200 WHERE mic_id=305;");
    ASSERT_TRUE(ConfigDb::ReadStatuses(kOwner));
    // A reference into the table, not a copy, so the later checks on m305 see what each further
    // read wrote.
    const MicConfigRecord& m305 = MicConfigTable[MicIndexFromId(305)];
    // The initialiser follows the column order: id, camera A id, protocol, preset and status, the
    // same four for camera B, the two matrix inputs, then the saved flag.
    EXPECT_EQ(m305, (MicConfigRecord{305, 9, 2, 4, 1, 7, 1, 200, 0, 0, 6, 0}));
    const MicConfigRecord& m812 = MicConfigTable[95];
    EXPECT_EQ(m812, (MicConfigRecord{812, 1, 0, 1, 0, 1, 0, 1, 1, 3, 0, 1}));

    // Only the first read of a run takes the camera columns; the statuses come every time.
    MicConfigTable[MicIndexFromId(305)].cameraA_id = 2;
    Exec("UPDATE config SET cameraA_id=11, cameraA_config_status=0 WHERE mic_id=305;");
    ASSERT_TRUE(ConfigDb::ReadStatuses(kOwner));
    // The value set in memory survives although the row now says 11, while the status from the
    // same row does arrive. After ForgetFirstRead the 11 comes through.
    EXPECT_EQ(m305.cameraA_id, 2);
    EXPECT_EQ(m305.cameraA_config_status, 0);
    ConfigDb::ForgetFirstRead();
    ASSERT_TRUE(ConfigDb::ReadStatuses(kOwner));
    EXPECT_EQ(m305.cameraA_id, 11);
}

TEST_F(ConfigDbTest, RowsOutOfOrderStillFindTheirRecords) {
    MakeSeeded();
    // Unit 1's rows move to the end of the table.
    Exec(
        "CREATE TABLE unit1 AS SELECT * FROM config WHERE mic_id < 200;"
        "DELETE FROM config WHERE mic_id < 200;"
        "INSERT INTO config SELECT * FROM unit1 ORDER BY mic_id DESC;"
        "DROP TABLE unit1;"
        "UPDATE config SET mic_config_status=1 WHERE mic_id=101;");
    ASSERT_EQ(Rows()[0][0], "201");
    // Deleting unit 1 leaves 84 rows, so its rows come back at index 84, highest id first.
    ASSERT_EQ(Rows()[84][0], "112");
    ASSERT_TRUE(ConfigDb::ReadStatuses(kOwner));
    // MIC 101 is now the last row, index 95, yet its flag must land in record 0. Storing by row
    // number would put it in record 95.
    for (int i = 0; i < kMicCount; ++i) EXPECT_EQ(MicConfigTable[i].mic_config_status, i == 0);
}

TEST_F(ConfigDbTest, AtMost96RowsAreRead) {
    MakeSeeded();
    // Four more rows repeating MIC 101..104 with other flags: never read.
    Exec("INSERT INTO config SELECT mic_id,1,0,1,1,1,0,1,1,5,5,1 FROM config WHERE mic_id<105;");
    ASSERT_EQ(Rows().size(), 100u);
    ASSERT_TRUE(ConfigDb::ReadStatuses(kOwner));
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(MicConfigTable[i].mic_config_status, 0);
        EXPECT_EQ(MicConfigTable[i].VideoMatrixSW_A, 0);
    }
}

TEST_F(ConfigDbTest, TenRowsLeaveTheOtherRecordsAlone) {
    MakeSeeded();
    // The ten rows left are MIC 101 to 110. The UPDATE has no WHERE because it is meant for all of
    // them.
    Exec("DELETE FROM config WHERE rowid > 10; UPDATE config SET cameraB_config_status=1;");
    // 7 marks every record beforehand: a row that was read replaces it with 0, and a record
    // without a row keeps it.
    for (MicConfigRecord& r : MicConfigTable) r.VideoMatrixSW_B = 7;
    ASSERT_TRUE(ConfigDb::ReadStatuses(kOwner));
    for (int i = 0; i < kMicCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(MicConfigTable[i].cameraB_config_status, i < 10 ? 1 : 0);
        EXPECT_EQ(MicConfigTable[i].VideoMatrixSW_B, i < 10 ? 0 : 7);
    }
}

TEST_F(ConfigDbTest, CellsAreReadAsLeadingIntegers) {
    MakeSeeded();
    Exec(
        "UPDATE config SET cameraA_config_status='1x' WHERE mic_id=101;"
        "UPDATE config SET cameraA_config_status='x1' WHERE mic_id=102;"
        "UPDATE config SET cameraA_config_status=NULL WHERE mic_id=103;"
        "UPDATE config SET cameraA_config_status=' 2' WHERE mic_id=104;"
        "UPDATE config SET VideoMatrixSW_A='-3y' WHERE mic_id=105;"
        "UPDATE config SET VideoMatrixSW_B='99999999999999' WHERE mic_id=106;"
        "UPDATE config SET mic_id=' 107' WHERE mic_id=107;"
        "UPDATE config SET mic_id=NULL, mic_config_status=1 WHERE mic_id=108;");
    // 9 occurs in none of the cells, so a cell read as 0 can be told from a record that was never
    // written.
    for (MicConfigRecord& r : MicConfigTable) r.cameraA_config_status = 9;
    ASSERT_TRUE(ConfigDb::ReadStatuses(kOwner));
    EXPECT_EQ(MicConfigTable[0].cameraA_config_status, 1);
    EXPECT_EQ(MicConfigTable[1].cameraA_config_status, 0);
    EXPECT_EQ(MicConfigTable[2].cameraA_config_status, 0);
    EXPECT_EQ(MicConfigTable[3].cameraA_config_status, 2);
    EXPECT_EQ(MicConfigTable[4].VideoMatrixSW_A, -3);
    // A number too large for 32 bits is held at the largest int instead of wrapping.
    EXPECT_EQ(MicConfigTable[5].VideoMatrixSW_B, 2147483647);
    EXPECT_EQ(MicConfigTable[6].cameraA_config_status, 0);  // " 107" is MIC 107
    // A row without a MIC id belongs to no record.
    EXPECT_EQ(MicConfigTable[7].cameraA_config_status, 9);
    EXPECT_EQ(MicConfigTable[7].mic_config_status, 0);
}

TEST_F(ConfigDbTest, EverySaveChangesExactlyItsRow) {
    MakeSeeded();
    // Every camera and matrix value differs from the seeded row, so a save that writes a column
    // too many shows up in the comparison.
    CurrentMicSelection = {305, 4, 1, 17, 1, 5, 2, 6, 1, 3, 8, 1};
    struct Save {
        const char* name;
        BOOL (*run)(HWND);
        std::vector<std::string> row;  // MIC 305's row afterwards, from the seeded one
    };
    // The camera saves write their own camera's four columns. The mic config save writes both
    // cameras' ids, protocols and presets, the matrix inputs and the saved flag, but leaves the
    // two camera statuses at 0 although the selection holds 1.
    const Save saves[] = {
        {"camera A",
         ConfigDb::SaveCameraA,
         {"305", "4", "1", "17", "1", "1", "0", "1", "0", "0", "0", "0"}},
        {"camera B",
         ConfigDb::SaveCameraB,
         {"305", "1", "0", "1", "0", "5", "2", "6", "1", "0", "0", "0"}},
        {"mic config",
         ConfigDb::SaveMicConfig,
         {"305", "4", "1", "17", "0", "5", "2", "6", "0", "3", "8", "1"}},
    };
    for (const Save& s : saves) {
        SCOPED_TRACE(s.name);
        // Seeds again on each pass, since the expected rows assume that no earlier save has run.
        MakeSeeded();
        Table want = Rows();
        // MIC 305 is row (3 - 1) * 12 + (5 - 1) = 28. Comparing the whole table also proves that
        // the other 95 rows stayed the same.
        want[28] = s.row;
        EXPECT_TRUE(s.run(kOwner));
        EXPECT_EQ(Rows(), want);
        EXPECT_TRUE(MessageBoxLog::Take().empty());
    }

    // Clearing touches only mic_config_status.
    MakeSeeded();
    // The row's matrix input is 2 and the selection's is 3, so a clear that wrote more than the
    // flag would be caught.
    Exec("UPDATE config SET VideoMatrixSW_A=2, mic_config_status=1 WHERE mic_id=305;");
    Table want = Rows();
    CurrentMicSelection.mic_config_status = 0;
    EXPECT_TRUE(ConfigDb::ClearMicConfig(kOwner));
    want[28][11] = "0";
    EXPECT_EQ(Rows(), want);
}

TEST_F(ConfigDbTest, AnUpdateThatChangesNoRowFails) {
    MakeSeeded();
    const Table before = Rows();
    // No row has this id. SQLite reports an UPDATE that matches nothing as a success, so the
    // failure has to come from the number of changed rows.
    CurrentMicSelection.mic_id = 813;
    EXPECT_FALSE(ConfigDb::SaveCameraA(kOwner));
    ExpectOneFailureBox();
    EXPECT_FALSE(ConfigDb::ClearMicConfig(kOwner));
    ExpectOneFailureBox();
    EXPECT_EQ(Rows(), before);
}

TEST_F(ConfigDbTest, AMissingFileIsNotCreated) {
    EXPECT_FALSE(ConfigDb::ReadStatuses(kOwner));
    ExpectOneFailureBox();
    EXPECT_FALSE(ConfigDb::SaveCameraB(kOwner));
    ExpectOneFailureBox();
    // A plain sqlite3_open would create the missing file; neither the read nor the save may leave
    // one behind.
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(ConfigDbTest, AFolderInPlaceOfTheFileFails) {
    std::filesystem::create_directory(m_path);
    EXPECT_FALSE(ConfigDb::ReadStatuses(kOwner));
    ExpectOneFailureBox();
    EXPECT_FALSE(ConfigDb::SaveMicConfig(kOwner));
    ExpectOneFailureBox();
}

TEST_F(ConfigDbTest, AFifoSocketOrDeviceInPlaceOfTheFileFailsAtOnce) {
    std::vector<std::function<void()>> makers = {
        [this] { std::filesystem::create_symlink("/dev/null", m_path); },
        [this] { ASSERT_TRUE(MakeSocketFile(m_path)); },
    };
    for (auto& make : makers) {
        // Each maker puts its object at m_path, which must be free; the remove at the end of the
        // pass takes away the link itself, not its target.
        make();
        EXPECT_FALSE(ConfigDb::ReadStatuses(kOwner));
        ExpectOneFailureBox();
        EXPECT_FALSE(ConfigDb::SaveMicConfig(kOwner));
        ExpectOneFailureBox();
        std::filesystem::remove(m_path);
    }
    // Opening a FIFO for reading normally blocks until a writer appears, so the calls below must
    // fail without waiting.
    FifoWatch fifo(m_path);  // lets go of a reader that would wait
    EXPECT_FALSE(ConfigDb::ReadStatuses(kOwner));
    ExpectOneFailureBox();
    EXPECT_FALSE(ConfigDb::SaveCameraA(kOwner));
    ExpectOneFailureBox();
    EXPECT_TRUE(std::filesystem::is_fifo(m_path));
}

TEST_F(ConfigDbTest, ADatabaseWithoutTheTableFails) {
    // No seeding here: Exec opens the path with sqlite3_open, which creates the database holding
    // only this other table.
    Exec("CREATE TABLE other (x INTEGER);");
    // Nonzero flags show that a failed read leaves the table alone instead of clearing it first.
    for (MicConfigRecord& r : MicConfigTable) r.mic_config_status = 1;
    EXPECT_FALSE(ConfigDb::ReadStatuses(kOwner));
    ExpectOneFailureBox();
    EXPECT_EQ(MicConfigTable[50].mic_config_status, 1);
    EXPECT_FALSE(ConfigDb::SaveCameraA(kOwner));
    ExpectOneFailureBox();
}

}  // namespace
