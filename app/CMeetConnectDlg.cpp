/*
 * Displays what the conference window tells it and keeps no link state of its own: link state,
 * device figures and progress are pushed in through the setters, and a click on either button is
 * only posted to the parent. ShowLinkState reads the conference globals, so these must be set
 * before it is called. The progress bar is also published to the link threads through
 * SetSendProgress, from OnInitDialog until the window is destroyed.
 */
#include "app/CMeetConnectDlg.h"

#include "controls/SkinBackground.h"
#include "app/StatusPanelTexts.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "link/LinkMessages.h"
#include "link/SendProgress.h"
#include "model/ProgramStore.h"
#include "res/zq4760/MeetMainIds.h"

CMeetConnectDlg::CMeetConnectDlg() : CDialogEx(IDD_MEET_CONNECT) {}

CMeetConnectDlg::~CMeetConnectDlg() {
    // Covers a panel whose OnDestroy did not run; after OnDestroy the pointer no longer matches
    // and nothing happens. The comparison leaves a bar registered by another panel alone.
    if (g_pSendProgress.load() == &m_progress) SetSendProgress(nullptr);
}

BOOL CMeetConnectDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_background.LoadBitmap(IDB_PANEL_BACK);

    m_load.SubclassDlgItem(IDC_PANEL_LOAD, this);
    m_temperature.SubclassDlgItem(IDC_PANEL_TEMPERATURE, this);
    for (CTransparentStatic* s : {&m_load, &m_temperature}) {
        s->SetTextColor(RGB(255, 255, 255));
        s->SetFontSize(20);
    }
    const CSize size = m_background.GetSize();
    // If the picture did not load its width is 0, and the panel keeps the size of its template.
    if (size.cx > 0) MoveWindow(0, 0, size.cx, size.cy, FALSE);

    m_link.SubclassDlgItem(IDC_PANEL_LINK, this);
    m_ipList.SubclassDlgItem(IDC_PANEL_IP_LIST, this);
    const UINT link = IDB_PANEL_LINK_FIRST, list = IDB_PANEL_IP_LIST_FIRST;
    m_link.SetBitmaps(link, link + 1, link + 2, link + 3, link + 4, link + 5);
    m_ipList.SetBitmaps(list, list + 1, list + 2, list + 3, list + 4, list + 5);

    m_font.CreatePointFont(100, "Arial");
    CStaticTrans* texts[] = {&m_programNumber, &m_programName, &m_linkState, &m_linkText};
    const UINT ids[] = {IDC_PANEL_PROGRAM_NUMBER, IDC_PANEL_PROGRAM_NAME, IDC_PANEL_LINK_STATE,
                        IDC_PANEL_LINK_TEXT};
    // The two arrays are paired by index, so a new text needs its control and its id at the same
    // position, and the loop count raised.
    for (int i = 0; i < 4; ++i) {
        texts[i]->SubclassDlgItem(ids[i], this);
        texts[i]->SetFont(&m_font);
        texts[i]->SetTextColor(RGB(0, 0, 0));
    }

    m_progress.SubclassDlgItem(IDC_PANEL_PROGRESS, this);
    // Only after the bar is attached to its control, because a link thread may report as soon as
    // the pointer is set.
    SetSendProgress(&m_progress);
    return TRUE;
}

BOOL CMeetConnectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Both buttons send the same request; the window decides from the link state whether to open
    // or close. It is posted, not sent, so the click is finished before a modal dialog opens.
    if (HIWORD(wParam) == BN_CLICKED && (id == IDC_PANEL_LINK || id == IDC_PANEL_IP_LIST)) {
        if (CWnd* main = GetParent()) main->PostMessage(WM_MEET_CONNECT_REQUEST, 0, 0);
        return TRUE;
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

void CMeetConnectDlg::OnPaint() {
    PaintSkinBackground(*this, m_background);
}

// TRUE tells Windows that the background is done. OnPaint draws it, and erasing first would
// flicker.
BOOL CMeetConnectDlg::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CMeetConnectDlg::OnDestroy() {
    // Before the bar goes: the link threads must not report to it any more.
    if (g_pSendProgress.load() == &m_progress) SetSendProgress(nullptr);
    CDialogEx::OnDestroy();
}

void CMeetConnectDlg::SetConnected(int on) {
    m_link.SetCheck(on ? 1 : 0);
}

void CMeetConnectDlg::ShowLinkState(int open) {
    if (!open) {
        m_linkState.SetWindowText("NULL");
        m_programNumber.SetWindowText("NULL");
        m_programName.SetWindowText(GetProgramName(0));
        m_linkText.SetWindowText("NULL");
        return;
    }
    const int linkType = ConferenceLinkType;
    // The global is both input and result: the text for this link type replaces the old one and is
    // then shown below.
    SerialPortName = LinkTextFor(linkType, SerialPortName);
    const ProgramTexts program = RunningProgramTexts(GetProgramInfoByte(1));
    m_programNumber.SetWindowText(program.number);
    m_programName.SetWindowText(program.name);
    m_linkText.SetWindowText(SerialPortName);
    // On a USB link this field is not written, so it keeps the "NULL" of the last closed state.
    if (linkType == LINK_WIFI || linkType == LINK_TCP) m_linkState.SetWindowText(ConferenceIp);
}

void CMeetConnectDlg::ShowDeviceFigures(const DeviceStatus& status) {
    m_temperature.SetTextIfChanged(TemperatureText(status));
    m_load.SetTextIfChanged(LoadText(status));
}

void CMeetConnectDlg::SetProgressRange(int upper) {
    m_progress.SetRange32(0, upper);
}

void CMeetConnectDlg::SetProgressPos(int pos) {
    m_progress.SetPos(pos);
}
