// The running page of a sign-in or a vote (SessionKind tells which): the figures, the switch
// that shows the result on the device's screen and in the result window, the monitor of the
// result window, and the stop button. Shown in place of the status panel while the phase runs.
#pragma once

#include "app/CMeetPage.h"
#include "app/DeviceStatus.h"
#include "app/SessionFields.h"
#include "app/SessionKind.h"
#include "controls/CStaticTrans.h"
#include "controls/CXPButton.h"
#include "platform/win/CComboBox.h"

class CMeetSessionScreenDlg;

class CMeetSessionIngDlg : public CMeetPage {
public:
    CMeetSessionIngDlg(UINT templateId, const SessionKind& kind);
    ~CMeetSessionIngDlg() override;

    // The result window that the monitor choice moves (the conference window owns both).
    void SetScreenWindow(CMeetSessionScreenDlg* screen) { m_screen = screen; }

    // When the running view shows and when the phase stops: figures emptied, the switch as
    // MeetingBlock has it, the monitors listed anew with the current choice selected.
    virtual void Refresh();
    void OnStopButton();
    // The operator flips the switch: the shown byte, screen content and screen output go to
    // the device, and the conference window shows or hides the result window.
    void OnShowToggle();
    // The device switched it (v 1 or 0): block and mirror, so it is not sent back.
    void SetShowFromDevice(int v);
    // The result window was closed with its close box: the switch turned off as by the
    // operator (when it is on), else only the conference window told the window is hidden.
    void OnScreenClosed();
    // Another monitor: the choice changes, the result window moves, "Screen.txt" is
    // rewritten. The same monitor again changes nothing.
    void OnMonitorChanged();
    void UpdateCounts(const DeviceStatus& status);

    CString FieldText(int field) const { return m_fields.Text(field); }
    CXPButton& ShowToggle() { return m_show; }
    CComboBox& MonitorCombo() { return m_monitors; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    SessionFields& Fields() { return m_fields; }

private:
    const SessionKind& m_kind;
    CXPButton m_stop;
    CXPButton m_show;
    SessionFields m_fields;
    CStaticTrans m_monitorLabel;
    CComboBox m_monitors;
    CMeetSessionScreenDlg* m_screen = nullptr;
    int m_shown = 0;
};
