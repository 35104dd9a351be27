/*
 * Defines the shared conference-window state at its start values: no window, program 0.
 */
#include "app/MeetGlobals.h"

CMeetMainDlg* g_pMeetMainDlg = nullptr;
std::atomic<int> ChosenProgram{0};
int MicIdPageState = 0;
