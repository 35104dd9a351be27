// Resource ids of the conference window, its status panel and its current-mode page: dialog
// templates, controls, bitmaps and strings. The templates and skins live in MeetMainRes.cpp.
#pragma once

#include "platform/sys/Types.h"

// Templates.
constexpr UINT IDD_MEET_MAIN = 1900;
constexpr UINT IDD_MEET_CONNECT = 2200;
constexpr UINT IDD_MEET_CUR_MODE = 2400;

// Conference window: the frame buttons and the two settings tabs.
constexpr UINT IDC_MEET_HOME = 1901;
constexpr UINT IDC_MEET_HELP = 1902;
constexpr UINT IDC_MEET_SPARE1 = 1903;
constexpr UINT IDC_MEET_SPARE2 = 1904;
constexpr UINT IDC_MEET_LOCK = 1905;
constexpr UINT IDC_MEET_SETTINGS = 1906;
constexpr UINT IDC_MEET_CAMERA = 1907;
constexpr UINT IDC_MEET_DSP = 1908;
constexpr UINT IDC_MEET_MODE_TAB = 4811;
constexpr UINT IDC_MEET_MICID_TAB = 1004;

// Status panel.
constexpr UINT IDC_PANEL_PROGRAM_NUMBER = 2201;
constexpr UINT IDC_PANEL_PROGRAM_NAME = 2202;
constexpr UINT IDC_PANEL_PROGRESS = 2203;
constexpr UINT IDC_PANEL_LINK_STATE = 2204;
constexpr UINT IDC_PANEL_LINK_TEXT = 2205;
constexpr UINT IDC_PANEL_LINK = 2206;
constexpr UINT IDC_PANEL_IP_LIST = 2207;
constexpr UINT IDC_PANEL_TEMPERATURE = 1059;
constexpr UINT IDC_PANEL_LOAD = 1060;

// Current-mode page: one button per meeting mode 0..4.
constexpr UINT IDC_CUR_MODE_FIRST = 2401;

// Bitmaps and icons.
constexpr UINT IDB_MEET_MAIN_BACK = 12200;
constexpr UINT IDB_MEET_BUTTON_DISABLED = 12530;
constexpr UINT IDB_PANEL_BACK = 12500;
constexpr UINT IDB_CUR_MODE_BACK = 12900;
constexpr UINT IDI_MEET_MAIN = 153;

// Strings.
constexpr UINT IDS_MEET_CAPTION = 1911;

// The faces of the conference window's buttons: normal, hover, pressed, checked normal,
// checked hover, checked pressed, and the disabled face (0: none). Several states share a
// picture, as the window gives them.
struct MeetButtonSkin {
    UINT button;
    UINT faces[6];
    UINT disabled;
};
inline constexpr MeetButtonSkin kMeetButtonSkins[] = {
    {IDC_MEET_HOME, {12201, 12202, 12203, 12204, 12205, 12206}, 0},
    {IDC_MEET_HELP, {12207, 12208, 12208, 12210, 12211, 12212}, 0},
    {IDC_MEET_SPARE1, {12213, 12214, 12214, 12216, 12217, 12218}, 0},
    {IDC_MEET_SPARE2, {12219, 12220, 12220, 12222, 12223, 12224}, 0},
    {IDC_MEET_LOCK, {12225, 12226, 12226, 12228, 12229, 12230}, 0},
    {IDC_MEET_SETTINGS, {12231, 12232, 12232, 12234, 12234, 12234}, IDB_MEET_BUTTON_DISABLED},
    {IDC_MEET_CAMERA, {12237, 12238, 12239, 12240, 12241, 12242}, 0},
    {IDC_MEET_DSP, {12243, 12244, 12245, 12246, 12247, 12248}, IDB_MEET_BUTTON_DISABLED},
    {IDC_MEET_MODE_TAB, {12520, 12521, 12521, 12522, 12522, 12522}, 0},
    {IDC_MEET_MICID_TAB, {12523, 12524, 12524, 12525, 12525, 12525}, 0},
};

// The status panel's two buttons and the current-mode page's five: six faces in a row from
// the first id.
constexpr UINT IDB_PANEL_LINK_FIRST = 12501;
constexpr UINT IDB_PANEL_IP_LIST_FIRST = 12507;
constexpr UINT IDB_CUR_MODE_FIRST = 12901;  // mode m: IDB_CUR_MODE_FIRST + 6 m
