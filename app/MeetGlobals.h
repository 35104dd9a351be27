// State of the conference window that other windows and pages read.
#pragma once

#include <atomic>

class CMeetMainDlg;

// The conference window while it exists (its handle is g_hMeetMainWnd, where the conference
// engine posts); null otherwise.
extern CMeetMainDlg* g_pMeetMainDlg;

// The program number (1..30) last chosen in the program manager; 0 after a link closes.
extern std::atomic<int> ChosenProgram;

// 0 while the settings view shows the meeting-mode settings; other values while it shows the
// microphone-ID password pages.
extern int MicIdPageState;
