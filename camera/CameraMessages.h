// Private messages of the camera window and its panels (WM_USER + n). +113, +116 and +200
// mean other things when they reach the conference window.
#pragma once

#include "platform/sys/Types.h"

constexpr UINT WM_ENABLE_MAIN = WM_USER + 42;             // wParam 0 disables, else enables
constexpr UINT WM_RELOAD_CAMERA_STATUS = WM_USER + 103;   // between the camera panels
constexpr UINT WM_SHOW_MIC_MATRIX = WM_USER + 106;        // between the camera panels
constexpr UINT WM_REFRESH_CAMERA_FIELDS = WM_USER + 107;  // show CurrentMicSelection
constexpr UINT WM_PROGRAM_FILE_LOADED = WM_USER + 113;
constexpr UINT WM_PROGRAM_SAVE_ALL = WM_USER + 114;
constexpr UINT WM_CAMERA_RESERVED_115 = WM_USER + 115;  // answered with 1, nothing done
constexpr UINT WM_PROGRAM_LIBRARY_LOADED = WM_USER + 116;
constexpr UINT WM_SAVE_PROGRAM_TO_DEVICE = WM_USER + 117;  // wParam program row 0..29
constexpr UINT WM_RECALL_PROGRAM = WM_USER + 118;          // wParam program number
