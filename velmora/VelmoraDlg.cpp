/*
 * Runs the panel window: it connects to the device, lists the microphones that ask for service and
 * lets the user delete a request. The link worker reports by posted messages; WindowProc hands
 * them to OnServiceRequest and OnNetFailed, so ServiceRequestList is changed on the window thread
 * alone. The index of a record in that list is its row on screen, which is why a removal hides and
 * redraws the rows. ServiceConnectionState decides whether the connect button opens or closes the
 * link. OnInitDialog records the starting layout, from which OnSize scales controls and fonts.
 */
#include "velmora/VelmoraDlg.h"

#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/res/Resources.h"
#include "platform/sys/Sound.h"
#include "platform/win/CDataExchange.h"
#include "platform/win/CMenu.h"

namespace {

constexpr const char* kNoNetwork = "不能打开网络";
constexpr const char* kAskDisconnect = "是否断开连接？";
// A control's id is one of these bases plus its row, so the ids of each base must be consecutive
// over kRequestRows.
const UINT kRowBases[] = {IDC_MIC_LABEL, IDC_TEA, IDC_PEN_PAPER, IDC_OTHER, IDC_DELETE};

void createBoldFont(CFont& font, double scale, int weight) {
    font.DeleteObject();
    font.CreateFont(static_cast<int>(20 * scale), 0, 0, 0, weight, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH, "宋体");
}

}  // namespace

VelmoraDlg::VelmoraDlg(CWnd* parent) : CDialog(IDD_VELMORA_DIALOG, parent) {
    m_hIcon = LoadIcon(IDR_MAINFRAME);
}

VelmoraDlg::~VelmoraDlg() {
    if (ServicePanelWnd.load() == m_hWnd) ServicePanelWnd = nullptr;
}

CPanelFontStatic& VelmoraDlg::RowStatic(UINT baseId, int row) {
    row = std::clamp(row, 0, kRequestRows - 1);
    switch (baseId) {
        case IDC_TEA:
            return m_tea[row];
        case IDC_PEN_PAPER:
            return m_penPaper[row];
        case IDC_OTHER:
            return m_other[row];
        default:
            return m_labels[row];
    }
}

void VelmoraDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_CONNECT, m_connect);
    for (int i = 0; i < kRequestRows; ++i) {
        DDX_Control(dx, IDC_MIC_LABEL + i, m_labels[i]);
        DDX_Control(dx, IDC_TEA + i, m_tea[i]);
        DDX_Control(dx, IDC_PEN_PAPER + i, m_penPaper[i]);
        DDX_Control(dx, IDC_OTHER + i, m_other[i]);
    }
}

BOOL VelmoraDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* menu = GetSystemMenu(FALSE)) {
        const CString about = LoadResString(IDS_ABOUTBOX);
        if (!about.IsEmpty()) {
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
        }
    }
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    SetWindowText(LoadResString(IDS_TITLE));
    InitServiceFrames();
    m_background.LoadBitmap(IDB_PANEL);
    ServicePanelWnd = m_hWnd;
    SetDlgItemText(IDC_IPADDRESS, ServiceIp);

    for (int i = 0; i < kRequestRows; ++i) {
        m_labels[i].SetTextHeight(24);
        m_labels[i].ShowWindow(SW_HIDE);
        m_tea[i].SetTextHeight(24);
        m_tea[i].SetText("茶水");
        m_tea[i].ShowWindow(SW_HIDE);
        m_penPaper[i].SetTextHeight(24);
        m_penPaper[i].SetText("笔纸");
        m_penPaper[i].ShowWindow(SW_HIDE);
        m_other[i].SetTextHeight(24);
        m_other[i].SetText("其他");
        m_other[i].ShowWindow(SW_HIDE);
        if (CWnd* del = GetDlgItem(IDC_DELETE + i)) {
            del->SetWindowText("删除");
            del->ShowWindow(SW_HIDE);
        }
    }
    m_connect.SetBitmaps(IDB_CONNECT, IDB_CONNECT_HOVER, IDB_CONNECT, IDB_CONNECTED, IDB_CONNECTED,
                         IDB_CONNECTED);
    createBoldFont(m_boldFont, m_fontScale, FW_BOLD);
    m_connect.SetFonts(&m_boldFont, &m_boldFont, &m_boldFont, &m_boldFont, &m_boldFont,
                       &m_boldFont);
    // The delete buttons and the address field start in the row font a rescale gives them, not
    // in the template's small one.
    ApplyRowFont();
    m_connect.SetTexts("未连接", "连接", "连接", "连接中", "断开", "断开");

    SetTimer(ID_REMINDER_TIMER, m_reminderMs);

    // Taken once at the end, with positions in client coordinates. OnSize scales nothing while
    // m_startClient is empty, so it needs this rectangle before it can move a control.
    GetClientRect(&m_startClient);
    m_startRects.clear();
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect r;
        child->GetWindowRect(&r);
        ScreenToClient(&r);
        m_startRects[static_cast<UINT>(child->GetDlgCtrlID())] = r;
    }
    return TRUE;
}

BOOL VelmoraDlg::PreTranslateMessage(MSG* msg) {
    // Keys never reach the dialog's own handling; Enter and Esc only take the focus, so
    // neither closes the panel.
    if (msg && msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) {
            SetFocus();
            return TRUE;
        }
        return FALSE;
    }
    return CWnd::PreTranslateMessage(msg);
}

BOOL VelmoraDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_CONNECT) {
            OnConnect();
            return TRUE;
        }
        if (id >= IDC_DELETE && id < IDC_DELETE + kRequestRows) {
            DeleteRequestRow(static_cast<int>(id - IDC_DELETE));
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT VelmoraDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SERVICE_REQUEST) {
        OnServiceRequest(static_cast<int>(wParam & 0xFF), static_cast<int>(lParam & 0xFF));
        return 0;
    }
    if (msg == WM_NET_FAILED) {
        OnNetFailed();
        return 0;
    }
    return CDialog::WindowProc(msg, wParam, lParam);
}

void VelmoraDlg::OnSysCommand(UINT id, LPARAM lParam) {
    // The system uses the low four bits of a system command itself, so they are masked off before
    // the comparison.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CDialog about(IDD_ABOUTBOX, this);
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(id, lParam);
}

void VelmoraDlg::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    const CSize size = m_background.GetSize();
    if (size.cx <= 0 || size.cy <= 0) return;
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* old = source.SelectObject(&m_background);
    dc.SetStretchBltMode(HALFTONE);
    dc.StretchBlt(0, 0, client.Width(), client.Height(), &source, 0, 0, size.cx, size.cy, SRCCOPY);
    source.SelectObject(old);
}

void VelmoraDlg::OnTimer(UINT_PTR id) {
    // The list outlives a disconnect, so the connection test is what silences the reminder then.
    if (id == ID_REMINDER_TIMER && ServiceConnectionState != 0 && !ServiceRequestList.empty())
        PlaySound(kReminderSound, nullptr, SND_ASYNC | SND_FILENAME);
    CDialog::OnTimer(id);
}

void VelmoraDlg::OnClose() {
    // The worker posts to this window and uses m_netPort, so it is stopped before the window goes.
    if (ServiceConnectionState != 0) m_netPort.Close();
    CDialog::OnClose();
}

// ---- connecting ----

void VelmoraDlg::OnConnect() {
    if (ServiceConnectionState != 0) {
        if (MessageBox(kAskDisconnect, nullptr, MB_YESNO) != IDYES) return;
        m_connect.SetState(0);
        m_netPort.Close();
        ServiceConnectionState = 0;
        ShowRequestRows(0);  // the list stays until the next connect
        return;
    }
    CString address;
    GetDlgItemText(IDC_IPADDRESS, address);
    // No worker runs while the state is 0, so ServiceIp can be changed here without ServiceLock;
    // Open connects to it.
    ServiceIp = address.Trim();
    if (!m_netPort.Open()) {
        MessageBox(kNoNetwork, nullptr, MB_OK);
        ServiceConnectionState = 0;
        return;
    }
    // Emptied before the worker starts. Its reports arrive as posted messages, so none is handled
    // until this handler has returned, by which time the state is 4.
    ServiceRequestList.clear();
    m_netPort.StartThread();
    m_connect.SetState(1);
    ServiceConnectionState = 4;
}

void VelmoraDlg::OnNetFailed() {
    m_connect.SetState(0);
    m_netPort.Close();
    // Set before the message box, whose own message loop still delivers the timer: with the old
    // state the reminder could sound while the failure is shown.
    ServiceConnectionState = 0;
    ShowRequestRows(0);
    MessageBox(kNoNetwork, nullptr, MB_OK);
}

void VelmoraDlg::OnServiceRequest(int micId, int flags) {
    if (!(flags & SERVICE_VALID_MASK)) return;  // values without valid bits say nothing
    if (ApplyServiceRequest(micId, flags)) {
        ShowRequestRows(0);
        ShowRequestRows(1);
    }
}

// ---- rows ----

void VelmoraDlg::ShowRow(int row, UINT baseId, bool show) {
    if (CWnd* w = GetDlgItem(static_cast<int>(baseId) + row))
        w->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

// Showing only switches controls on, so a caller that redraws after a change has to hide the rows
// first.
void VelmoraDlg::ShowRequestRows(int show) {
    if (!show) {
        for (int i = 0; i < kRequestRows; ++i)
            for (UINT base : kRowBases) ShowRow(i, base, false);
        return;
    }
    const int n = std::min<int>(static_cast<int>(ServiceRequestList.size()), kRequestRows);
    for (int i = 0; i < n; ++i) {
        const Public_Server_Data& r = ServiceRequestList[static_cast<size_t>(i)];
        m_labels[i].SetText(FormatMicName(r.MicID));
        ShowRow(i, IDC_MIC_LABEL, true);
        // The kept value decides here, not the valid mark: tea reported by flags 0x09 and followed
        // by a report 0x10 still shows.
        if (r.Tea == 1) ShowRow(i, IDC_TEA, true);
        if (r.PenPaper == 1) ShowRow(i, IDC_PEN_PAPER, true);
        if (r.Other == 1) ShowRow(i, IDC_OTHER, true);
        ShowRow(i, IDC_DELETE, true);
    }
}

void VelmoraDlg::UpdateRequestRow(int row, const Public_Server_Data& r, int withLabel) {
    if (row < 0 || row >= kRequestRows) return;
    // A service whose valid bit was missing keeps its present visibility. Flags 0x19 show tea,
    // hide pen and paper and leave the third alone.
    if (r.TeaValid == 1) ShowRow(row, IDC_TEA, r.Tea != 0);
    if (r.PenPaperValid == 1) ShowRow(row, IDC_PEN_PAPER, r.PenPaper != 0);
    if (r.OtherValid == 1) ShowRow(row, IDC_OTHER, r.Other != 0);
    if (withLabel) {
        m_labels[row].SetText(FormatMicName(r.MicID));
        ShowRow(row, IDC_MIC_LABEL, true);
        ShowRow(row, IDC_DELETE, true);
    }
}

// Finds the record by microphone and updates it, or appends one. Returns 1 only when a record was
// removed, since the later ones then move up a row and the caller must redraw.
int VelmoraDlg::ApplyServiceRequest(int micId, int flags) {
    bool found = false;
    for (size_t i = 0; i < ServiceRequestList.size(); ++i) {
        Public_Server_Data& r = ServiceRequestList[i];
        if (r.MicID != micId) continue;
        found = true;
        r.Update(micId, flags);
        // IsEmpty looks at kept values too: if tea is still 1 from earlier, a report that
        // withdraws pen and paper leaves the record in place.
        if (r.IsEmpty()) {
            // The erase invalidates r, so nothing may touch it afterwards and the loop ends here.
            ServiceRequestList.erase(ServiceRequestList.begin() + static_cast<long>(i));
            return 1;
        }
        if (i < static_cast<size_t>(kRequestRows)) UpdateRequestRow(static_cast<int>(i), r, 0);
    }
    if (found) return 0;
    Public_Server_Data fresh;
    fresh.Clear();
    fresh.Update(micId, flags);
    // Flags 0x08 say tea is valid but not wanted; for an unlisted microphone that adds no record.
    if (fresh.IsEmpty()) return 0;
    ServiceRequestList.push_back(fresh);
    // Records beyond the last row are kept without being drawn and move into view when an earlier
    // one goes.
    if (ServiceRequestList.size() <= static_cast<size_t>(kRequestRows))
        UpdateRequestRow(static_cast<int>(ServiceRequestList.size()) - 1, fresh, 1);
    return 0;
}

void VelmoraDlg::DeleteRequestRow(int row) {
    // A row whose record is gone (a click queued behind a redraw) clears nothing.
    if (row < 0 || row >= static_cast<int>(ServiceRequestList.size())) return;
    // The microphone id is read before the erase removes it. The row goes at once, without waiting
    // for the device, so a report already on its way can list the microphone again.
    RequestServiceClear(ServiceRequestList[static_cast<size_t>(row)].MicID);
    ServiceRequestList.erase(ServiceRequestList.begin() + row);
    ShowRequestRows(0);
    ShowRequestRows(1);
}

// ---- scaling ----

void VelmoraDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    // A minimised window has size 0 and would collapse the controls; an empty start rectangle
    // would mean a division by zero.
    if (cx == 0 || cy == 0 || m_startClient.IsRectEmpty()) return;
    // The factors relate to the starting layout, not to the last size, so rounding does not build
    // up. Going from 800 to 1200 wide gives 1.5, and a left edge of 101 becomes 151.
    const float fx = static_cast<float>(cx) / static_cast<float>(m_startClient.Width());
    const float fy = static_cast<float>(cy) / static_cast<float>(m_startClient.Height());
    for (const auto& [id, r] : m_startRects) {
        CWnd* w = GetDlgItem(static_cast<int>(id));
        if (!w) continue;
        w->MoveWindow(static_cast<int>(r.left * fx), static_cast<int>(r.top * fy),
                      static_cast<int>(r.Width() * fx), static_cast<int>(r.Height() * fy), TRUE);
    }
    // Fonts follow the width alone; a change of height only keeps them.
    if (static_cast<double>(fx) != m_fontScale) {
        m_fontScale = fx;
        RescaleFonts();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void VelmoraDlg::ApplyRowFont() {
    m_rowFont.DeleteObject();
    m_rowFont.CreateFont(static_cast<int>(20 * m_fontScale), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                         FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    for (int i = 0; i < kRequestRows; ++i)
        if (CWnd* del = GetDlgItem(IDC_DELETE + i)) del->SetFont(&m_rowFont);
    if (CWnd* address = GetDlgItem(IDC_IPADDRESS)) address->SetFont(&m_rowFont);
}

void VelmoraDlg::RescaleFonts() {
    ApplyRowFont();
    createBoldFont(m_boldFont, m_fontScale, FW_HEAVY);
    // 24 is the text height OnInitDialog sets for the unscaled window; a scale of 0.5 gives 12.
    const int height = static_cast<int>(24 * m_fontScale);
    for (int i = 0; i < kRequestRows; ++i) {
        m_labels[i].SetTextHeight(height);
        m_tea[i].SetTextHeight(height);
        m_penPaper[i].SetTextHeight(height);
        m_other[i].SetTextHeight(height);
    }
    m_connect.SetFonts(&m_boldFont, &m_boldFont, &m_boldFont, &m_boldFont, &m_boldFont,
                       &m_boldFont);
    m_connect.Invalidate(FALSE);
}
