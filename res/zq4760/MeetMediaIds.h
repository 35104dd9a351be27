// Resource ids of the player page, the volume page and the two lock dialogs: templates,
// controls and bitmaps. Their templates and skins live in MeetMediaRes.cpp.
#pragma once

#include "platform/sys/Types.h"

// ---- player page ----
constexpr UINT IDD_MEET_PLAYER = 2450;
constexpr UINT IDC_PLAYER_BADGE = 2451;  // skinned, no action
constexpr UINT IDC_PLAYER_MODE = 2452;
constexpr UINT IDC_PLAYER_RECORD = 2453;
constexpr UINT IDC_PLAYER_PREVIOUS = 2454;
constexpr UINT IDC_PLAYER_PLAY = 2455;
constexpr UINT IDC_PLAYER_NEXT = 2456;
constexpr UINT IDC_PLAYER_PLAY_LABEL = 2457;    // skinned, no action
constexpr UINT IDC_PLAYER_RECORD_LABEL = 2458;  // skinned, no action
constexpr UINT IDC_PLAYER_SOURCE_UDISK = 1000;
constexpr UINT IDC_PLAYER_SOURCE_USB_AUDIO = 1004;
constexpr UINT IDC_PLAYER_SOURCE_BLUETOOTH = 1010;
constexpr UINT IDC_PLAYER_ELAPSED = 2459;
constexpr UINT IDC_PLAYER_TOTAL = 2460;
constexpr UINT IDC_PLAYER_REMAINING = 2461;
constexpr UINT IDC_PLAYER_POSITION = 2462;
constexpr UINT IDC_PLAYER_PLAYBACK_LEFT = 2463;
constexpr UINT IDC_PLAYER_PLAYBACK_RIGHT = 2464;
constexpr UINT IDC_PLAYER_RECORD_LEFT = 2465;
constexpr UINT IDC_PLAYER_RECORD_RIGHT = 2466;
constexpr UINT IDC_PLAYER_TRACK = 2467;

constexpr UINT IDB_PLAYER_BACK = 13000;
constexpr UINT IDB_PLAYER_BADGE_FIRST = 13001;  // six faces
constexpr UINT IDB_PLAYER_MODE_FIRST = 13007;   // the face of play mode m is 13007 + m
constexpr UINT IDB_PLAYER_RECORD_FIRST = 13013;
constexpr UINT IDB_PLAYER_PREVIOUS_FIRST = 13019;
constexpr UINT IDB_PLAYER_PLAY_FIRST = 13025;
constexpr UINT IDB_PLAYER_NEXT_FIRST = 13031;
constexpr UINT IDB_PLAYER_PLAY_LABEL = 13038;
constexpr UINT IDB_PLAYER_RECORD_LABEL = 13044;
constexpr UINT IDB_PLAYER_UDISK_FIRST = 13060;  // normal, hover, checked
constexpr UINT IDB_PLAYER_USB_AUDIO_FIRST = 13065;
constexpr UINT IDB_PLAYER_BLUETOOTH_FIRST = 13070;

// ---- volume page ----
constexpr UINT IDD_MEET_VOLUME = 2500;
constexpr int kVolumeRowCount = 13;
constexpr UINT IDC_VOLUME_FADER_FIRST = 2501;  // row i: fader 2501 + i
constexpr UINT IDC_VOLUME_EDIT_FIRST = 2514;   // edit 2514 + i
constexpr UINT IDC_VOLUME_SPIN_FIRST = 2527;   // spin 2527 + i
constexpr UINT IDC_VOLUME_AUX_ON = 1002;
constexpr UINT IDC_VOLUME_RECORD_ON = 4810;
constexpr UINT IDC_VOLUME_MUTE = 1001;

constexpr UINT IDB_VOLUME_BACK = 13100;
constexpr UINT IDB_VOLUME_CHANNEL = 13101;
constexpr UINT IDB_VOLUME_THUMB = 13102;
constexpr UINT IDB_VOLUME_THUMB_ACTIVE = 13103;
constexpr UINT IDB_VOLUME_SWITCH_OFF = 13848;  // off: 13848..13850, on: 13851..13853
constexpr UINT IDB_VOLUME_SWITCH_ON = 13851;

// ---- lock dialogs ----
constexpr UINT IDD_LOCK_PASSWORD = 143;
constexpr UINT IDC_LOCK_PASSWORD_EDIT = 1910;
constexpr UINT IDC_LOCK_PASSWORD_PROMPT = 1061;

constexpr UINT IDD_MEET_LOCK = 2900;
constexpr UINT IDC_LOCK_ITEM_FIRST = 2910;  // item i: check box 2910 + i
constexpr UINT IDC_LOCK_ITEMS_GROUP = 2930;
constexpr UINT IDC_LOCK_SELECT_ALL = 2931;
constexpr UINT IDC_LOCK_APPLY = 2932;
constexpr UINT IDC_LOCK_PASSWORD_GROUP = 2934;
constexpr UINT IDC_LOCK_NEW_LABEL = 2935;
constexpr UINT IDC_LOCK_RULE_LABEL = 2936;
constexpr UINT IDC_LOCK_CONFIRM_LABEL = 2937;
constexpr UINT IDC_LOCK_CHANGE = 2938;
constexpr UINT IDC_LOCK_NEW_EDIT = 2939;
constexpr UINT IDC_LOCK_CONFIRM_EDIT = 2940;
