/*
 * Starts and stops the phase that a SessionKind describes, for the operator and for the device
 * alike. All four entry points end in change(), which sets the shared running flag, writes the
 * bytes, updates the buttons and posts the state message, in that order. The kind is kept by
 * reference and must outlive the page.
 */
#include "app/CMeetSessionDlg.h"

#include "link/ConferenceGlobals.h"
#include "model/MeetingBlock.h"
#include "res/zq4760/MeetSessionIds.h"

CMeetSessionDlg::CMeetSessionDlg(UINT templateId, const SessionKind& kind)
    : CMeetPage(templateId), m_kind(kind) {}

CMeetSessionDlg::~CMeetSessionDlg() = default;

BOOL CMeetSessionDlg::OnInitDialog() {
    CMeetPage::OnInitDialog();
    SetSkin(m_kind.pageBack, true);
    m_start.SubclassDlgItem(m_kind.startId, this);
    m_stop.SubclassDlgItem(IDC_SESSION_STOP, this);
    const UINT s = m_kind.startFaces;
    m_start.SetBitmaps(s, s + 1, s + 2, s + 3, s + 4, s + 5);
    m_start.SetDisabledBitmaps(m_kind.startDisabled, m_kind.startDisabled);
    const UINT t = m_kind.stopFaces;
    m_stop.SetBitmaps(t, t + 1, t + 2, t + 3, t + 4, t + 5);
    m_stop.SetDisabledBitmaps(m_kind.stopDisabled, m_kind.stopDisabled);
    // The phase may already be running when the page is created, so the buttons start from the
    // flags.
    UpdateButtons();
    return TRUE;
}

BOOL CMeetSessionDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == m_kind.startId) {
            OnStart();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_SESSION_STOP) {
            OnStop();
            return TRUE;
        }
    }
    return CMeetPage::OnCommand(wParam, lParam);
}

void CMeetSessionDlg::OnStart() {
    change(1, false);
}

void CMeetSessionDlg::OnStop() {
    change(0, false);
}

void CMeetSessionDlg::DeviceStarted() {
    change(1, true);
}

void CMeetSessionDlg::DeviceStopped() {
    change(0, true);
}

// The flag is set first because UpdateButtons and postState read it back. The two sources differ
// only in whether the running byte also reaches the mirror.
void CMeetSessionDlg::change(int running, bool fromDevice) {
    *m_kind.running = running;
    const BYTE v = static_cast<BYTE>(running);
    if (fromDevice)
        SetMeetingByteFromDevice(m_kind.runningByte, v);
    else
        SetMeetingByte(m_kind.runningByte, v);
    // A stop always clears the shown byte, in the block only: a 1 last sent is followed by 0.
    if (!running) SetMeetingByte(m_kind.shownByte, 0);
    UpdateButtons();
    postState();
}

void CMeetSessionDlg::UpdateButtons() {
    const StartStopButtons b = StartStopButtonsFor(*m_kind.running != 0, *m_kind.other != 0);
    m_start.EnableWindow(b.start ? TRUE : FALSE);
    m_stop.EnableWindow(b.stop ? TRUE : FALSE);
}

// The message is posted, so the window handles it after change() has finished. A kind that does
// not carry the flag posts 0 for start and stop alike.
void CMeetSessionDlg::postState() {
    const WPARAM w = m_kind.stateCarriesRunning ? static_cast<WPARAM>(*m_kind.running) : 0;
    ::PostMessage(g_hMeetMainWnd, m_kind.stateMessage, w, 0);
}
