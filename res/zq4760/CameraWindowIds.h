// Resource ids of the camera window (dialog 102) and its About box (dialog 100).
#pragma once

#include "platform/sys/Types.h"

constexpr UINT IDD_ZQ4760_DIALOG = 102;
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDS_ABOUTBOX = 101;  // "关于 ZQ4760(&A)..."
constexpr UINT IDM_ABOUTBOX = 0x0010;
constexpr UINT IDR_MAINFRAME = 153;  // the program's icon
constexpr UINT IDB_CAMERA_BACKGROUND = 10000;

enum : UINT {
    IDC_CAM_STATUS_P1 = 1000,  // "P00"
    IDC_CAM_STATUS_P2 = 1001,
    IDC_CAM_LINK_BAR = 1002,
    IDC_CAM_STATUS_ID = 1003,  // "1"
    IDC_CAM_STATUS_IP = 1004,  // "192.168.1.1"
    IDC_CAM_CONNECT = 1005,
    IDC_CAM_CONNECT2 = 1006,
    IDC_CAM_PAGE_MATRIX = 1007,
    IDC_CAM_PAGE_1008 = 1008,
    IDC_CAM_PAGE_1009 = 1009,
    IDC_CAM_PROGRAMS = 1010,
    IDC_CAM_PAGE_1011 = 1011,
    IDC_CAM_PAGE_MATRIX2 = 1012,
    IDC_CAM_PAGE_PICTURE = 1013,
    IDC_CAM_PAGE_PICTURE2 = 1014,
    IDC_CAM_FIGURE_1 = 1015,  // "79%"
    IDC_CAM_FIGURE_2 = 1016,  // "65%"
    IDC_CAM_FIGURE_3 = 1017,  // "42℃"
    // Camera A: the pad 1018..1026 (up-left, up, up-right, left, centre, right, down-left,
    // down, down-right), address, protocol, preset, focus and zoom, save.
    IDC_CAM_A_PAD_FIRST = 1018,
    IDC_CAM_A_PAD_CENTRE = 1022,
    IDC_CAM_A_PAD_LAST = 1026,
    IDC_CAM_A_ADDRESS = 1027,
    IDC_CAM_A_PROTOCOL = 1028,
    IDC_CAM_A_PRESET = 1029,
    IDC_CAM_A_PRESET_SPIN = 1030,
    IDC_CAM_A_FOCUS_NEAR = 1031,
    IDC_CAM_A_FOCUS_FAR = 1032,
    IDC_CAM_A_ZOOM_TELE = 1033,
    IDC_CAM_A_ZOOM_WIDE = 1034,
    IDC_CAM_A_SAVE = 1035,
    // Camera B: the same at + 44.
    IDC_CAM_B_PAD_FIRST = 1062,
    IDC_CAM_B_PAD_CENTRE = 1066,
    IDC_CAM_B_PAD_LAST = 1070,
    IDC_CAM_B_ADDRESS = 1071,
    IDC_CAM_B_PROTOCOL = 1072,
    IDC_CAM_B_PRESET = 1073,
    IDC_CAM_B_PRESET_SPIN = 1074,
    IDC_CAM_B_FOCUS_NEAR = 1075,
    IDC_CAM_B_FOCUS_FAR = 1076,
    IDC_CAM_B_ZOOM_TELE = 1077,
    IDC_CAM_B_ZOOM_WIDE = 1078,
    IDC_CAM_B_SAVE = 1079,
    IDC_CAM_MIC = 1080,
    IDC_CAM_MIC_SPIN = 1081,
    IDC_CAM_SPEED = 1082,
    IDC_CAM_SPEED_SPIN = 1083,
    IDC_ABOUT_ICON = 1090,
    IDC_ABOUT_TEXT = 1091,
};
constexpr UINT kCameraBOffset = IDC_CAM_B_PAD_FIRST - IDC_CAM_A_PAD_FIRST;  // 44

// Where the camera window places its panels (pixels in its client area).
struct PanelPlace {
    int x, y, cx, cy;
};
constexpr PanelPlace kVideoMatrixPlace{50, 559, 628, 185};      // dialog 1300
constexpr PanelPlace kPictureSettingsPlace{25, 495, 538, 255};  // dialog 8000
constexpr PanelPlace kCameraTestPlace{723, 221, 633, 534};      // dialog 1600
