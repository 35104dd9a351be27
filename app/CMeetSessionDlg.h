// The start/stop page of a sign-in or a vote (SessionKind tells which): a small page of the
// home and running views. Starting or stopping writes the phase's MeetingBlock bytes (the
// change-sender sends them) and tells the conference window, which switches its view.
#pragma once

#include "app/CMeetPage.h"
#include "app/SessionKind.h"
#include "controls/CXPButton.h"

class CMeetSessionDlg : public CMeetPage {
public:
    CMeetSessionDlg(UINT templateId, const SessionKind& kind);
    ~CMeetSessionDlg() override;

    // The operator: the running flag := 1 and the phase's byte := 1 (block only, so it is
    // sent), then the buttons and the state message.
    void OnStart();
    // The operator (or the running page's stop button): flag and byte := 0, the shown byte
    // := 0, buttons, state message.
    void OnStop();
    // The device reported the start or stop: the phase's byte goes into block and mirror, so
    // it is not sent back; a stop clears the shown byte in the block only, so a 1 last sent
    // is followed by a 0.
    void DeviceStarted();
    void DeviceStopped();
    // Both buttons off while the other phase runs; else start exactly when idle, stop
    // exactly when running.
    void UpdateButtons();

    CXPButton& StartButton() { return m_start; }
    CXPButton& StopButton() { return m_stop; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void change(int running, bool fromDevice);
    void postState();

    const SessionKind& m_kind;
    CXPButton m_start;
    CXPButton m_stop;
};
