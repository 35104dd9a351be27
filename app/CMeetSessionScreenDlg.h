// The result window of a sign-in or a vote (SessionKind tells which): a top-level window
// whose client area is its background, showing the figures in large type on the monitor
// chosen for it. It is created hidden with the conference window and lives as long as it;
// its close box acts as the running page's switch turned off.
#pragma once

#include "app/CMeetPage.h"
#include "app/DeviceStatus.h"
#include "app/SessionFields.h"
#include "app/SessionKind.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CComboBox.h"

class CMeetSessionIngDlg;

class CMeetSessionScreenDlg : public CMeetPage {
public:
    static constexpr UINT kPlaceDelayMs = 50;

    CMeetSessionScreenDlg(UINT templateId, const SessionKind& kind);
    ~CMeetSessionScreenDlg() override;

    // The running page whose switch shows this window (the conference window owns both).
    void SetRunningPage(CMeetSessionIngDlg* page) { m_running = page; }

    // Non-zero: shows the window and places it on its monitor kPlaceDelayMs later. Zero does
    // nothing (the conference window hides it).
    void ShowOnScreen(int show);
    // The monitor choice := i, and the window moves there at once. A monitor that is not
    // (or no longer) present places the window on the first one.
    void SetMonitor(int i);
    // The figures of a status; a text is set only when it differs, so nothing flickers.
    void UpdateCounts(const DeviceStatus& status);

    CString FieldText(int field) const;

    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id) override;
    // The close box: hidden, and the result taken off the screen as the switch does, so the
    // switch and the cast buttons show what is on screen.
    void OnCancel() override;

private:
    void moveToMonitor(int i);

    const SessionKind& m_kind;
    CMeetSessionIngDlg* m_running = nullptr;
    CFont m_font;
    SessionFields m_fields;
    CComboBox m_monitors;  // hidden: filled with the monitor numbers and never shown
    CSize m_outerSize;
};
