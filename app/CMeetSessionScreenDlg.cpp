/*
 * Sizes a result window to its background picture, then shows and places it. One SessionKind
 * supplies the skin, the fields, the timer id and the g_ScreenChoice member that holds the
 * monitor. Showing only starts the timer; OnTimer does the move, with the outer size kept in
 * m_outerSize.
 */
#include "app/CMeetSessionScreenDlg.h"

#include "app/CMeetSessionIngDlg.h"
#include "app/MonitorList.h"
#include "res/zq4760/MeetSessionIds.h"

// Only a reference to kind is kept, so it must outlive the window.
CMeetSessionScreenDlg::CMeetSessionScreenDlg(UINT templateId, const SessionKind& kind)
    : CMeetPage(templateId), m_kind(kind), m_fields(kind) {}

CMeetSessionScreenDlg::~CMeetSessionScreenDlg() = default;

BOOL CMeetSessionScreenDlg::OnInitDialog() {
    CMeetPage::OnInitDialog();
    SetSkin(m_kind.screenBack);
    // The client area takes the background's size; the frame comes on top of it.
    CRect outer, client;
    GetWindowRect(&outer);
    GetClientRect(&client);
    const CSize size = SkinSize();
    // With a client 500 wide in a window 516 wide, a background 800 wide gives 800 + 516 - 500 =
    // 816.
    if (size.cx > 0)
        MoveWindow(outer.left, outer.top, size.cx + outer.Width() - client.Width(),
                   size.cy + outer.Height() - client.Height(), FALSE);
    m_font.CreatePointFont(400, "Arial");
    m_fields.Subclass(m_kind.screenFields, this, &m_font);
    if (m_kind.refreshMonitorsOnCreate) g_MonitorList.Refresh();
    m_monitors.SubclassDlgItem(IDC_SESSION_HIDDEN_COMBO, this);
    for (int n = 1; n <= g_MonitorList.Count(); ++n) {
        CString s;
        s.Format("%d", n);
        m_monitors.AddString(s);
    }
    GetWindowRect(&outer);
    m_outerSize = outer.Size();
    return TRUE;
}

void CMeetSessionScreenDlg::ShowOnScreen(int show) {
    if (!show) return;
    ShowWindow(SW_SHOW);
    SetTimer(m_kind.timerId, kPlaceDelayMs);
}

void CMeetSessionScreenDlg::OnCancel() {
    CMeetPage::OnCancel();
    // Null until SetRunningPage is called.
    if (m_running) m_running->OnScreenClosed();
}

void CMeetSessionScreenDlg::OnTimer(UINT_PTR id) {
    if (id != m_kind.timerId) {
        CMeetPage::OnTimer(id);
        return;
    }
    // A window timer repeats until killed, so this makes the placing happen once per show.
    KillTimer(id);
    moveToMonitor(g_ScreenChoice.*m_kind.monitor);
    CRect outer;
    GetWindowRect(&outer);
    m_outerSize = outer.Size();
}

void CMeetSessionScreenDlg::SetMonitor(int i) {
    g_ScreenChoice.*m_kind.monitor = i;
    moveToMonitor(i);
}

void CMeetSessionScreenDlg::moveToMonitor(int i) {
    CRect r;
    // Falls back to index 0; if that fails too, the window stays where it is.
    if (!g_MonitorList.GetRect(i, r) && !g_MonitorList.GetRect(0, r)) return;
    MoveWindow(r.left, r.top, m_outerSize.cx, m_outerSize.cy);
}

void CMeetSessionScreenDlg::UpdateCounts(const DeviceStatus& status) {
    m_fields.Update(status);
}

CString CMeetSessionScreenDlg::FieldText(int field) const {
    return m_fields.Text(field);
}
