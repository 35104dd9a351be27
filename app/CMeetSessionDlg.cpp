#include "app/CMeetSessionDlg.h"

#include "app/MeetKeys.h"
#include "app/SkinBackground.h"
#include "link/ConferenceGlobals.h"
#include "model/MeetingBlock.h"
#include "res/zq4760/MeetSessionIds.h"

CMeetSessionDlg::CMeetSessionDlg(UINT templateId, const SessionKind& kind)
    : CDialogEx(templateId), m_kind(kind) {}

CMeetSessionDlg::~CMeetSessionDlg() = default;

BOOL CMeetSessionDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_background.LoadBitmap(m_kind.pageBack);
    const CSize size = m_background.GetSize();
    if (size.cx > 0) MoveWindow(0, 0, size.cx, size.cy, FALSE);
    m_start.SubclassDlgItem(m_kind.startId, this);
    m_stop.SubclassDlgItem(IDC_SESSION_STOP, this);
    const UINT s = m_kind.startFaces;
    m_start.SetBitmaps(s, s + 1, s + 2, s + 3, s + 4, s + 5);
    m_start.SetDisabledBitmaps(m_kind.startDisabled, m_kind.startDisabled);
    const UINT t = m_kind.stopFaces;
    m_stop.SetBitmaps(t, t + 1, t + 2, t + 3, t + 4, t + 5);
    m_stop.SetDisabledBitmaps(m_kind.stopDisabled, m_kind.stopDisabled);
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
    return CDialogEx::OnCommand(wParam, lParam);
}

void CMeetSessionDlg::OnStart() {
    *m_kind.running = 1;
    SetMeetingByte(m_kind.runningByte, 1);
    UpdateButtons();
    postState();
}

void CMeetSessionDlg::OnStop() {
    *m_kind.running = 0;
    SetMeetingByte(m_kind.runningByte, 0);
    SetMeetingByte(m_kind.shownByte, 0);
    UpdateButtons();
    postState();
}

void CMeetSessionDlg::DeviceStarted() {
    *m_kind.running = 1;
    SetMeetingByteFromDevice(m_kind.runningByte, 1);
    UpdateButtons();
    postState();
}

void CMeetSessionDlg::DeviceStopped() {
    *m_kind.running = 0;
    SetMeetingByteFromDevice(m_kind.runningByte, 0);
    SetMeetingByte(m_kind.shownByte, 0);
    UpdateButtons();
    postState();
}

void CMeetSessionDlg::UpdateButtons() {
    const StartStopButtons b = StartStopButtonsFor(*m_kind.running != 0, *m_kind.other != 0);
    m_start.EnableWindow(b.start ? TRUE : FALSE);
    m_stop.EnableWindow(b.stop ? TRUE : FALSE);
}

void CMeetSessionDlg::postState() {
    const WPARAM w = m_kind.stateCarriesRunning ? static_cast<WPARAM>(*m_kind.running) : 0;
    ::PostMessage(g_hMeetMainWnd, m_kind.stateMessage, w, 0);
}

BOOL CMeetSessionDlg::PreTranslateMessage(MSG* msg) {
    return PreTranslateMeetKeys(*this, msg);
}

void CMeetSessionDlg::OnPaint() {
    PaintSkinBackground(*this, m_background);
}

BOOL CMeetSessionDlg::OnEraseBkgnd(CDC*) {
    return TRUE;
}
