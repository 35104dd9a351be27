/*
 * Checks the records of 96 microphones, kept in a configuration table and a payload table that
 * share one index, and the CMICData objects built on them. An object starts with fixed defaults
 * and takes a row's values only when LoadFromTable is called, with its own index choosing the row.
 * SetVideoOutput and SetLinkedInput work the other way and update the object and its table row
 * together. The tables are globals, so the fixture restores them before each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "model/CMICData.h"
#include "model/CMICRoute.h"
#include "model/MicTables.h"

namespace {

class MicRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetMicConfigDefaults();
        // The payload table is zeroed first, so a default such as -1 in payloadWord must come from
        // the reset itself.
        MicPayloadTable = {};
        ResetMicPayloadTable();
    }
};

struct IdCase {
    int id;
    int index;  // -1: no microphone
};

// The hundreds give the unit and the rest the position, twelve to a unit: 305 is (3 - 1) x 12 + 5
// - 1 = 28. Position 13 in 113 and unit 9 in 901 do not exist.
const IdCase kIdCases[] = {
    {101, 0},  {112, 11}, {201, 12}, {305, 28}, {812, 95},  {100, -1},
    {113, -1}, {901, -1}, {1, -1},   {0, -1},   {-101, -1},
};

TEST(MicIdTest, IdsAndIndicesFollowUnitAndPosition) {
    for (const IdCase& c : kIdCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(MicIndexFromId(c.id), c.index);
        if (c.index >= 0) {
            EXPECT_EQ(MicIdFromIndex(c.index), c.id);
        }
    }
    EXPECT_EQ(MicIdFromIndex(96), 0);
    EXPECT_EQ(MicIdFromIndex(-1), 0);
}

TEST_F(MicRecordsTest, TablesStartWithTheirDefaults) {
    for (int i = 0; i < kMicCount; ++i) {
        SCOPED_TRACE(i);
        const MicConfigRecord& r = MicConfigTable[i];
        // The reverse sum: index 28 is 28 / 12 = 2 and 28 % 12 = 4, which gives 305.
        EXPECT_EQ(r.mic_id, (i / 12 + 1) * 100 + i % 12 + 1);
        // Column order: microphone ID, then ID, protocol, preset and status for camera A and again
        // for camera B, the two video matrix columns and the microphone status.
        const int want[12] = {r.mic_id, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0};
        for (int c = 0; c < MC_COLUMN_COUNT; ++c) EXPECT_EQ(r.GetColumn(c), want[c]) << c;
        EXPECT_EQ(MicPayloadTable[i].linkedInput, 0);
        EXPECT_EQ(MicPayloadTable[i].payloadFlag, 1);
        EXPECT_EQ(MicPayloadTable[i].payloadWord, -1);
    }
    // The payload record's bytes, laid out as the device's microphone payload.
    MicPayloadRecord p;
    p.micId = 305;
    p.cameraBPreset = 9;
    p.videoOutputs[3] = 6;
    p.linkedInput = 4;
    p.payloadFlag = 1;
    p.payloadWord = 0x01020304;
    // Numbers lie low byte first: 305 is 0x0131, so 31 01. The payload word starts at byte 16, and
    // the two bytes before it are compared as well and must be zero.
    const BYTE want[20] = {0x31, 0x01, 0, 0, 0, 0, 0, 9, 0, 0, 0, 6, 4, 1, 0, 0, 4, 3, 2, 1};
    EXPECT_EQ(std::memcmp(&p, want, 20), 0);
}

TEST_F(MicRecordsTest, NewRouteHoldsDefaultRecordsInIndexOrder) {
    CMICRoute route;
    EXPECT_EQ(route.GetAt(-1), nullptr);
    EXPECT_EQ(route.GetAt(96), nullptr);
    for (int i = 0; i < kMicCount; ++i) {
        SCOPED_TRACE(i);
        const CMICData* m = route.GetAt(i);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetIndex(), i);
        // All new records carry ID 101 whatever their index. The ID that belongs to the index
        // arrives with LoadFromTable.
        EXPECT_EQ(m->GetMicId(), 101);
        EXPECT_EQ(m->GetCameraAId(), 1);
        EXPECT_EQ(m->GetCameraAProtocol(), 0);
        EXPECT_EQ(m->GetCameraAPreset(), 1);
        EXPECT_EQ(m->GetCameraBId(), 1);
        EXPECT_EQ(m->GetCameraBProtocol(), 0);
        EXPECT_EQ(m->GetCameraBPreset(), 1);
        for (BYTE o = 0; o < 4; ++o) EXPECT_EQ(m->GetVideoOutput(o), 0);
        EXPECT_EQ(m->GetLinkedInput(), 0);
        EXPECT_EQ(m->GetExtraByte(), 1);
        EXPECT_EQ(m->GetPayloadWord(), -1);
        EXPECT_EQ(m->IsSendRequested(), 0);
    }
}

TEST_F(MicRecordsTest, LoadFromTableTakesEveryColumnAndThePayload) {
    const int index = MicIndexFromId(305);
    MicConfigRecord& row = MicConfigTable[index];
    const int columns[12] = {305, 2, 1, 7, 1, 3, 2, 9, 0, 4, 6, 1};
    for (int c = 0; c < 12; ++c) row.SetColumn(c, columns[c]);
    row.cameraB_presetid = 0x109;  // only the low byte is kept
    MicPayloadTable[index].linkedInput = 5;
    MicPayloadTable[index].payloadFlag = 0;
    MicPayloadTable[index].payloadWord = 0x12345678;

    CMICRoute route;
    CMICData& m = *route.GetAt(index);
    m.LoadFromTable(MicPayloadTable.data());
    EXPECT_EQ(m.GetMicId(), 305);
    EXPECT_EQ(m.GetCameraAId(), 2);
    EXPECT_EQ(m.GetCameraAProtocol(), 1);  // Pelco-D
    EXPECT_EQ(m.GetCameraAPreset(), 7);
    EXPECT_EQ(m.GetCameraAStatus(), 1);
    EXPECT_EQ(m.GetCameraBId(), 3);
    EXPECT_EQ(m.GetCameraBProtocol(), 2);  // VISCA
    EXPECT_EQ(m.GetCameraBPreset(), 9);
    EXPECT_EQ(m.GetCameraBStatus(), 0);
    // One matrix column feeds two outputs: the 4 in column 9 goes to outputs 0 and 1, the 6 in
    // column 10 to outputs 2 and 3.
    const BYTE outputs[4] = {4, 4, 6, 6};
    for (BYTE o = 0; o < 4; ++o) EXPECT_EQ(m.GetVideoOutput(o), outputs[o]);
    EXPECT_EQ(m.GetMicStatus(), 1);
    EXPECT_EQ(m.GetLinkedInput(), 5);
    EXPECT_EQ(m.GetExtraByte(), 0);
    EXPECT_EQ(m.GetPayloadWord(), 0x12345678);

    // Other records keep their defaults.
    EXPECT_EQ(route.GetAt(index + 1)->GetMicId(), 101);
}

TEST_F(MicRecordsTest, SettersWriteThroughToTheTables) {
    CMICRoute route;
    CMICData& m = *route.GetAt(40);
    // Outputs 0 and 1 share a table column, so the order of these calls decides what it holds: 5
    // is replaced by 3. The object itself keeps both values.
    m.SetVideoOutput(1, 5);
    m.SetVideoOutput(0, 3);
    EXPECT_EQ(MicConfigTable[40].VideoMatrixSW_A, 3);  // the value set last
    EXPECT_EQ(m.GetVideoOutput(0), 3);
    EXPECT_EQ(m.GetVideoOutput(1), 5);
    m.SetVideoOutput(3, 8);
    EXPECT_EQ(MicConfigTable[40].VideoMatrixSW_B, 8);
    m.SetLinkedInput(6);
    EXPECT_EQ(MicPayloadTable[40].linkedInput, 6);

    // A fresh record of the same microphone reads the same values back.
    CMICRoute other;
    CMICData& copy = *other.GetAt(40);
    copy.LoadFromTable(MicPayloadTable.data());
    EXPECT_EQ(copy.GetVideoOutput(0), 3);
    // Output 2 was never set. It reads 8 because it loads from the same column as output 3.
    EXPECT_EQ(copy.GetVideoOutput(2), 8);
    EXPECT_EQ(copy.GetVideoOutput(3), 8);
    EXPECT_EQ(copy.GetLinkedInput(), 6);
    EXPECT_EQ(copy.GetMicId(), MicIdFromIndex(40));

    // Only the row of microphone 40 changed.
    EXPECT_EQ(MicConfigTable[39].VideoMatrixSW_A, 0);
    EXPECT_EQ(MicConfigTable[41].VideoMatrixSW_B, 0);
    EXPECT_EQ(MicPayloadTable[41].linkedInput, 0);
}

TEST_F(MicRecordsTest, RequestsAndBadIndicesLeaveTheTablesAlone) {
    // A copy by value, so a later write to the table shows as a difference at the end.
    const auto config = MicConfigTable;
    CMICRoute route;
    CMICData& m = *route.GetAt(7);
    // The arguments are the request flag and the status of cameras A and B. The values stay in the
    // object and do not reach the configuration table.
    m.SetSendRequest(1, 1, 0);
    EXPECT_EQ(m.IsSendRequested(), 1);
    EXPECT_EQ(m.GetCameraAStatus(), 1);
    EXPECT_EQ(m.GetCameraBStatus(), 0);
    m.SetSendRequested(0);
    EXPECT_EQ(m.IsSendRequested(), 0);

    m.SetVideoOutput(4, 9);  // no fifth output
    EXPECT_EQ(m.GetVideoOutput(4), 0);

    CMICData stray;
    // Index 96 is one past the last row. The setters still change the object but find no row to
    // write, and the load leaves the 9 in output 0 as it was.
    stray.SetIndex(96);
    stray.SetVideoOutput(0, 9);
    stray.SetLinkedInput(9);
    stray.LoadFromTable(MicPayloadTable.data());
    EXPECT_EQ(stray.GetVideoOutput(0), 9);
    EXPECT_TRUE(MicConfigTable == config);
    for (const MicPayloadRecord& p : MicPayloadTable) EXPECT_EQ(p.linkedInput, 0);
}

}  // namespace
