// What tells a sign-in from a vote: the three windows of each (start/stop page, running page,
// result window) are built alike, and differ only in the flags, MeetingBlock bytes, messages,
// monitor choice, figures and resource ids given here.
#pragma once

#include <atomic>

#include "app/DeviceStatus.h"
#include "app/ScreenChoice.h"
#include "app/SessionFigures.h"
#include "platform/sys/Types.h"

class CMeetSessionDlg;

struct SessionKind {
    std::atomic<int>* running;   // SignInRunning / VoteRunning
    std::atomic<int>* other;     // the phase that locks this one out
    int runningByte;             // MeetingBlock: on / off
    int shownByte;               // MeetingBlock: result shown on the device's screen
    BYTE screenContent;          // MeetingBlock byte 110 while the result is shown
    UINT stateMessage;           // posted when the phase starts or stops
    bool stateCarriesRunning;    // its wParam is the new state (else always 0)
    UINT showMessage;            // posted when the result is shown or hidden
    int ScreenChoice::*monitor;  // the monitor of the result window
    UINT timerId;                // the result window's placing timer
    bool refreshMonitorsOnCreate;
    int fieldCount;  // figures on the running page and the result window
    // The figures of a status, field by field; rateShown is the rate field's text now.
    SessionTexts (*texts)(const DeviceStatus& status, const CString& rateShown);
    CMeetSessionDlg* (*startStopPage)();

    // Start/stop page.
    UINT pageBack, startId, startFaces, startDisabled, stopFaces, stopDisabled;
    // Running page.
    UINT runningBack, runningStop, runningShow, runningShowFaces, monitorCombo, monitorLabel;
    UINT runningFields[4];
    // Result window.
    UINT screenBack;
    UINT screenFields[4];
};

extern const SessionKind kSignInSession;
extern const SessionKind kVoteSession;
