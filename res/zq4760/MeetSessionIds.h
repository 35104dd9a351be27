// Resource ids of the conference window's meeting pages: the settings container with the
// meeting-mode settings and the microphone-ID password page, the sign-in and vote pages with
// their result windows, and the screen cast page. Templates and skins: MeetSessionRes.cpp.
#pragma once

#include "platform/sys/Types.h"

// Templates.
constexpr UINT IDD_MEET_SET = 1909;
constexpr UINT IDD_MEET_MODE_SET = 2550;
constexpr UINT IDD_MEET_MICID_PW = 2703;
constexpr UINT IDD_MEET_SIGNIN = 2300;
constexpr UINT IDD_MEET_SIGNIN_ING = 2600;
constexpr UINT IDD_MEET_SIGNIN_SCREEN = 2625;
constexpr UINT IDD_MEET_VOTE = 2350;
constexpr UINT IDD_MEET_VOTE_ING = 2650;
constexpr UINT IDD_MEET_VOTE_SCREEN = 2675;
constexpr UINT IDD_MEET_HDMI = 141;

// Meeting-mode settings.
constexpr UINT IDC_MODE_TAB_FIRST = 2551;  // tabs of modes 0..4: 2551..2555
constexpr UINT IDC_MODE_DELEGATE_COUNT = 2556;
constexpr UINT IDC_MODE_DELEGATE_COUNT_SPIN = 2557;
constexpr UINT IDC_MODE_UNUSED_FIRST = 2558;  // 2558..2563: three hidden rows
constexpr UINT IDC_MODE_CHAIR_TIME = 2564;
constexpr UINT IDC_MODE_CHAIR_TIME_SPIN = 2565;
constexpr UINT IDC_MODE_HOST_TIME = 2566;
constexpr UINT IDC_MODE_HOST_TIME_SPIN = 2567;
constexpr UINT IDC_MODE_DELEGATE_TIME = 2568;
constexpr UINT IDC_MODE_DELEGATE_TIME_SPIN = 2569;
constexpr UINT IDC_MODE_UNUSED_BUTTON = 2572;
constexpr UINT IDC_MODE_CHAIR_DUCKING = 2573;
constexpr UINT IDC_MODE_HOST_DUCKING = 2574;
constexpr UINT IDC_MODE_DELEGATE_DUCKING = 2575;
constexpr UINT IDC_MODE_ATTENDEES_SPIN = 2576;
constexpr UINT IDC_MODE_ATTENDEES = 2577;
constexpr UINT IDC_MODE_TIME_LIMIT_MODE = 1003;

// Microphone-ID password page.
constexpr UINT IDC_MICID_PASSWORD = 1005;
constexpr UINT IDC_MICID_PASSWORD_AGAIN = 1006;
constexpr UINT IDC_MICID_OK = 1000;
constexpr UINT IDC_MICID_CANCEL = 1004;
constexpr UINT IDC_MICID_MODIFY = 1007;
constexpr UINT IDC_MICID_SPARE1 = 1008;  // never shown
constexpr UINT IDC_MICID_SAVE_RETURN = 1009;
constexpr UINT IDC_MICID_SPARE2 = 1010;  // never shown

// Sign-in pages.
constexpr UINT IDC_SIGNIN_START = 2301;
constexpr UINT IDC_SESSION_STOP = 1000;  // the stop button of both start/stop pages
constexpr UINT IDC_SIGNIN_ING_STOP = 2601;
constexpr UINT IDC_SIGNIN_ING_SHOW = 2602;
constexpr UINT IDC_SIGNIN_ING_EXPECTED = 2630;
constexpr UINT IDC_SIGNIN_ING_PRESENT = 2631;
constexpr UINT IDC_SIGNIN_ING_RATE = 2632;
constexpr UINT IDC_SIGNIN_ING_MONITOR_LABEL = 1055;
constexpr UINT IDC_SIGNIN_ING_MONITOR = 1004;
constexpr UINT IDC_SIGNIN_ING_ATTENDEES = 1910;
constexpr UINT IDC_SIGNIN_ING_ATTENDEES_SPIN = 1085;
constexpr UINT IDC_SIGNIN_ING_HDMI_LABEL = 1054;  // hidden
constexpr UINT IDC_SESSION_HIDDEN_COMBO = 1003;   // hidden on the running pages and screens
constexpr UINT IDC_SIGNIN_SCREEN_EXPECTED = 2633;
constexpr UINT IDC_SIGNIN_SCREEN_PRESENT = 2634;
constexpr UINT IDC_SIGNIN_SCREEN_RATE = 2635;

// Vote pages.
constexpr UINT IDC_VOTE_START = 2351;
constexpr UINT IDC_VOTE_ING_STOP = 2651;
constexpr UINT IDC_VOTE_ING_SHOW = 2652;
constexpr UINT IDC_VOTE_ING_AGREE = 1101;
constexpr UINT IDC_VOTE_ING_OPPOSE = 1102;
constexpr UINT IDC_VOTE_ING_ABSTAIN = 1103;
constexpr UINT IDC_VOTE_ING_RATE = 1104;
constexpr UINT IDC_VOTE_ING_MONITOR = 1056;
constexpr UINT IDC_VOTE_ING_HDMI_LABEL = 1057;  // hidden
constexpr UINT IDC_VOTE_ING_MONITOR_LABEL = 1058;
constexpr UINT IDC_VOTE_SCREEN_AGREE = 2676;
constexpr UINT IDC_VOTE_SCREEN_ABSTAIN = 2677;
constexpr UINT IDC_VOTE_SCREEN_OPPOSE = 2678;
constexpr UINT IDC_VOTE_SCREEN_RATE = 2679;

// Screen cast page.
constexpr UINT IDC_HDMI_CAST1 = 1105;
constexpr UINT IDC_HDMI_CAST2 = 1106;

// Bitmaps. Button faces come six in a row from the first id (normal, hover, pressed, checked
// normal, checked hover, checked pressed) unless the page says otherwise.
constexpr UINT IDB_MODE_SET_BACK_FIRST = 13200;  // mode m: 13200 + m
constexpr UINT IDB_MODE_TAB_FIRST = 13205;       // mode m: 13205 + 6 m
constexpr UINT IDB_MODE_UNUSED_BUTTON = 13235;
constexpr UINT IDB_MICID_BACK_SET = 13501;     // state 5: setting mode on
constexpr UINT IDB_MICID_BACK_ENTER = 13502;   // state 2: enter the password
constexpr UINT IDB_MICID_BACK_CHANGE = 13503;  // state 1: change the password
// The microphone-ID page's buttons: normal and hover (pressed shares hover).
constexpr UINT IDB_MICID_MODIFY = 2710;
constexpr UINT IDB_MICID_SPARE1 = 2712;
constexpr UINT IDB_MICID_SAVE_RETURN = 2714;
constexpr UINT IDB_MICID_OK = 2716;
constexpr UINT IDB_MICID_CANCEL = 2718;
constexpr UINT IDB_MICID_SPARE2 = 2720;

constexpr UINT IDB_SIGNIN_BACK = 12700;
constexpr UINT IDB_SIGNIN_START = 12701;
constexpr UINT IDB_SIGNIN_START_DISABLED = 12707;
constexpr UINT IDB_SIGNIN_STOP = 12711;
constexpr UINT IDB_SIGNIN_STOP_DISABLED = 12717;
constexpr UINT IDB_SIGNIN_ING_BACK = 13300;
constexpr UINT IDB_SIGNIN_ING_SHOW = 13307;
constexpr UINT IDB_SIGNIN_SCREEN_BACK = 13350;

constexpr UINT IDB_VOTE_BACK = 12800;
constexpr UINT IDB_VOTE_START = 12801;
constexpr UINT IDB_VOTE_START_DISABLED = 12807;
constexpr UINT IDB_VOTE_STOP = 12810;
constexpr UINT IDB_VOTE_STOP_DISABLED = 12818;
constexpr UINT IDB_VOTE_ING_BACK = 13400;
constexpr UINT IDB_VOTE_ING_SHOW = 13407;
constexpr UINT IDB_VOTE_SCREEN_BACK = 13450;

// The cast buttons: six faces, then the disabled one.
constexpr UINT IDB_HDMI_BACK = 12728;
constexpr UINT IDB_HDMI_CAST1 = 12731;  // 12731, 12732, 12732, 12733, 12734, 12734; 12735
constexpr UINT IDB_HDMI_CAST2 = 12736;  // 12736, 12737, 12737, 12738, 12739, 12739; 12740

// Sizes the windows rely on.
constexpr int kMeetSetWidth = 1347;
constexpr int kMeetSetHeight = 459;
constexpr int kSessionRunningWidth = 422;
constexpr int kSessionRunningHeight = 268;
constexpr int kResultScreenWidth = 1279;
constexpr int kResultScreenHeight = 706;
