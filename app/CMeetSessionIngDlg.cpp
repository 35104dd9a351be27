/*
 * Shows a running phase and turns the operator's choices into block writes, messages to the
 * conference window and a monitor choice. The shown byte leads: the toggle is computed from it,
 * and m_shown and the button follow. Stopping is left to the start/stop page, so flag, bytes and
 * buttons change in one place.
 */
#include "app/CMeetSessionIngDlg.h"

#include "app/CMeetSessionDlg.h"
#include "app/CMeetSessionScreenDlg.h"
#include "app/MeetGlobals.h"
#include "app/MonitorList.h"
#include "app/ScreenChoice.h"
#include "link/ConferenceGlobals.h"
#include "model/MeetingBlock.h"

CMeetSessionIngDlg::CMeetSessionIngDlg(UINT templateId, const SessionKind& kind)
    : CMeetPage(templateId), m_kind(kind), m_fields(kind) {}

CMeetSessionIngDlg::~CMeetSessionIngDlg() = default;

BOOL CMeetSessionIngDlg::OnInitDialog() {
    CMeetPage::OnInitDialog();
    SetSkin(m_kind.runningBack, true);
    m_stop.SubclassDlgItem(m_kind.runningStop, this);
    const UINT t = m_kind.stopFaces;
    m_stop.SetBitmaps(t, t + 1, t + 2, t + 3, t + 4, t + 5);
    m_show.SubclassDlgItem(m_kind.runningShow, this);
    const UINT s = m_kind.runningShowFaces;
    m_show.SetBitmaps(s, s + 1, s + 2, s + 3, s + 4, s + 5);
    m_fields.Subclass(m_kind.runningFields, this, nullptr);
    m_monitorLabel.SubclassDlgItem(m_kind.monitorLabel, this);
    m_monitorLabel.SetTextColor(0);
    m_monitors.SubclassDlgItem(m_kind.monitorCombo, this);
    return TRUE;
}

BOOL CMeetSessionIngDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (code == BN_CLICKED && id == m_kind.runningStop) {
        OnStopButton();
        return TRUE;
    }
    if (code == BN_CLICKED && id == m_kind.runningShow) {
        OnShowToggle();
        return TRUE;
    }
    if (code == CBN_SELCHANGE && id == m_kind.monitorCombo) {
        OnMonitorChanged();
        return TRUE;
    }
    return CMeetPage::OnCommand(wParam, lParam);
}

void CMeetSessionIngDlg::Refresh() {
    m_fields.Clear();
    m_shown = GetMeetingByte(m_kind.shownByte);
    m_show.SetCheck(m_shown);
    m_monitors.ResetContent();
    // The operator sees numbers from 1 while the choice is an index from 0, so the entry "2"
    // stands for index 1.
    for (int n = 1; n <= g_MonitorList.Count(); ++n) {
        CString s;
        s.Format("%d", n);
        m_monitors.AddString(s);
    }
    // Selecting from code sends no CBN_SELCHANGE, so this does not save the choice again. An index
    // beyond the list leaves nothing selected.
    m_monitors.SetCurSel(g_ScreenChoice.*m_kind.monitor);
}

void CMeetSessionIngDlg::OnStopButton() {
    // Without a start/stop page the click does nothing.
    if (CMeetSessionDlg* page = m_kind.startStopPage()) page->OnStop();
}

void CMeetSessionIngDlg::OnShowToggle() {
    const int v = GetMeetingByte(m_kind.shownByte) == 0 ? 1 : 0;
    SetMeetingByte(m_kind.shownByte, static_cast<BYTE>(v));
    // The content is written when switching off too; only the screen-on byte follows v.
    SetMeetingByte(mb::kScreenContent, m_kind.screenContent);
    SetMeetingByte(mb::kScreenOn, static_cast<BYTE>(v));
    m_shown = v;
    m_show.SetCheck(v);
    ::PostMessage(g_hMeetMainWnd, m_kind.showMessage, static_cast<WPARAM>(v), 0);
}

void CMeetSessionIngDlg::SetShowFromDevice(int v) {
    // Only the shown byte is taken over; the screen content and screen-on bytes are left as they
    // are.
    SetMeetingByteFromDevice(m_kind.shownByte, static_cast<BYTE>(v));
    m_shown = v;
    m_show.SetCheck(v);
    ::PostMessage(g_hMeetMainWnd, m_kind.showMessage, static_cast<WPARAM>(v), 0);
}

void CMeetSessionIngDlg::OnScreenClosed() {
    // The toggle can only switch off here, since the byte is not 0.
    if (GetMeetingByte(m_kind.shownByte))
        OnShowToggle();
    else
        ::PostMessage(g_hMeetMainWnd, m_kind.showMessage, 0, 0);
}

void CMeetSessionIngDlg::OnMonitorChanged() {
    const int sel = m_monitors.GetCurSel();
    // A negative index means that nothing is selected.
    if (sel < 0 || sel == g_ScreenChoice.*m_kind.monitor) return;
    // An existing result window is handed the choice through SetMonitor; without one the page
    // stores it itself. Saving comes last, so the file gets the new choice.
    if (m_screen)
        m_screen->SetMonitor(sel);
    else
        g_ScreenChoice.*m_kind.monitor = sel;
    SaveScreenChoice();
}

void CMeetSessionIngDlg::UpdateCounts(const DeviceStatus& status) {
    m_fields.Update(status);
}
