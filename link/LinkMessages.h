// Private messages of the conference window: posted by the conference engine (link threads)
// and by the window's own pages.
#pragma once

#include "platform/sys/Types.h"

// From the conference engine.
constexpr UINT WM_MEET_LINK_LOST = WM_USER + 113;        // wParam link type, lParam 0
constexpr UINT WM_MEET_VERSION_CHECKED = WM_USER + 116;  // wParam 0, 1, 2 or -1
constexpr UINT WM_MEET_DSP_REFRESH = WM_USER + 119;      // wParam link, lParam index
constexpr UINT WM_MEET_LIBRARY_READ = WM_USER + 155;     // wParam link, lParam program
constexpr UINT WM_MEET_DEVICE_STATUS = WM_USER + 200;    // wParam 0, lParam 0
constexpr UINT WM_MEET_PROGRAM_LOADED = WM_USER + 310;   // wParam 0, lParam 0

// From the conference window's pages.
constexpr UINT WM_MEET_MICID_DONE = WM_USER + 52;
constexpr UINT WM_MEET_SHOW_SIGNIN_SCREEN = WM_USER + 108;
constexpr UINT WM_MEET_SHOW_VOTE_SCREEN = WM_USER + 109;
constexpr UINT WM_MEET_SIGNIN_STATE = WM_USER + 110;
constexpr UINT WM_MEET_VOTE_STATE = WM_USER + 111;
constexpr UINT WM_MEET_CONNECT_REQUEST = WM_USER + 112;

// Results of WM_MEET_VERSION_CHECKED (wParam).
constexpr int VERSION_ACCEPTED = 0;
constexpr int VERSION_DEVICE_OLDER = 1;
constexpr int VERSION_SOFTWARE_OLDER = 2;
constexpr int VERSION_FOREIGN_DEVICE = -1;
