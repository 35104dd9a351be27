// Resource ids of the camera window's camera test panel (dialog 1600) and video matrix panel
// (dialog 1300).
#pragma once

#include "platform/sys/Types.h"

// The camera test panel: one button per microphone, in microphone index order.
constexpr UINT IDD_CAMERA_TEST = 1600;
constexpr UINT IDB_CAMERA_TEST_BACK = 10600;  // 633 x 534
// Button skins by the microphone's camera configured flags (A, B).
constexpr UINT IDB_MIC_NO_CAMERA = 10609;  // 0, 0 and any other pair
constexpr UINT IDB_MIC_CAMERA_A = 10610;   // 1, 0
constexpr UINT IDB_MIC_CAMERA_B = 10611;   // 0, 1
constexpr UINT IDB_MIC_CAMERA_AB = 10612;  // 1, 1
enum : UINT {
    IDC_CAMERA_TEST_CAPTION = 1601,
    IDC_MIC_BUTTON_FIRST = 1602,  // MIC index 0 (MIC 101)
    IDC_MIC_BUTTON_LAST = 1697,   // MIC index 95 (MIC 812)
};

// The video matrix panel: the cell of input n (1..8) and output k (0..3) is
// IDC_MATRIX_CELL_FIRST + 4 (n - 1) + k; outputs 0 and 2 are the rows shown (A and B).
constexpr UINT IDD_VIDEO_MATRIX = 1300;
constexpr UINT IDB_VIDEO_MATRIX_BACK = 10300;  // 628 x 185
constexpr UINT IDB_MATRIX_SAVE_FIRST = 10301;  // six faces
constexpr UINT IDB_MATRIX_CELL_OFF = 10307;
constexpr UINT IDB_MATRIX_CELL_ON = 10311;
constexpr UINT IDB_MATRIX_DELETE_FIRST = 10313;  // six faces
enum : UINT {
    IDC_MATRIX_FIELD_FIRST = 1301,  // three numeric fields, each followed by its spin; unused
    IDC_MATRIX_FIELD_LAST = 1306,
    IDC_MATRIX_CAPTION = 1307,
    IDC_MATRIX_LABEL_FIRST = 1308,  // "IN 1".."IN 8", "OUTA", "OUTB" and two more; unused
    IDC_MATRIX_LABEL_LAST = 1319,
    IDC_MATRIX_CELL_FIRST = 1320,
    IDC_MATRIX_CELL_LAST = 1351,
    IDC_MATRIX_COMBO = 1352,  // unused
    IDC_MATRIX_SAVE = 1353,
    IDC_MATRIX_DELETE = 1354,
};
