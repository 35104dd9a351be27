// The service panel window: the device's address, the connect button and up to six rows of
// service requests (microphone, tea, pen and paper, other, delete). It owns the service link;
// the link reaches it only through WM_SERVICE_REQUEST and WM_NET_FAILED. Everything here runs
// on the window thread.
#pragma once

#include <map>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CDialog.h"
#include "velmora/BitButton.h"
#include "velmora/FontStatic.h"
#include "velmora/NetPort.h"
#include "velmora/RequestList.h"

// Control ids of template 102 and the panel's resources.
constexpr UINT IDD_VELMORA_DIALOG = 102;
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDM_ABOUTBOX = 0x0010;
constexpr UINT IDS_ABOUTBOX = 101;
constexpr UINT IDS_TITLE = 2451;
constexpr UINT IDC_IPADDRESS = 1000;
constexpr UINT IDC_CONNECT = 1001;
constexpr UINT IDC_MIC_LABEL = 1400;  // + row
constexpr UINT IDC_TEA = 1410;        // + row
constexpr UINT IDC_PEN_PAPER = 1420;  // + row
constexpr UINT IDC_OTHER = 1430;      // + row
constexpr UINT IDC_DELETE = 1440;     // + row
constexpr UINT IDB_PANEL = 129;
constexpr UINT IDB_CONNECT = 2310;
constexpr UINT IDB_CONNECT_HOVER = 2312;
constexpr UINT IDB_CONNECTED = 2313;
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT ID_REMINDER_TIMER = 551;
constexpr int kRequestRows = 6;
// The reminder, a file of the working folder.
inline constexpr const char* kReminderSound = "提示音.WAV";

class VelmoraDlg : public CDialog {
public:
    explicit VelmoraDlg(CWnd* parent = nullptr);
    ~VelmoraDlg() override;

    // Row operations (see the request list in RequestList.h).
    void ShowRequestRows(int show);
    void UpdateRequestRow(int row, const Public_Server_Data& record, int withLabel);
    // Applies one report; 1 when a record was removed (the rows must then be redrawn).
    int ApplyServiceRequest(int micId, int flags);
    void DeleteRequestRow(int row);

    // The link and the reminder period, for tests that shorten times (before connecting).
    CPanelNetPort& NetPort() { return m_netPort; }
    void SetReminderPeriod(UINT ms) { m_reminderMs = ms; }
    double FontScale() const { return m_fontScale; }
    const CFont& RowFont() const { return m_rowFont; }
    const CFont& BoldFont() const { return m_boldFont; }
    CBitButton& ConnectButton() { return m_connect; }
    CPanelFontStatic& RowStatic(UINT baseId, int row);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnSysCommand(UINT id, LPARAM lParam) override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnClose() override;

private:
    void OnConnect();
    void OnNetFailed();
    void OnServiceRequest(int micId, int flags);
    void RescaleFonts();
    // The row font at the present scale, given to the delete buttons and the address field.
    void ApplyRowFont();
    void ShowRow(int row, UINT baseId, bool show);

    CBitButton m_connect;
    CPanelFontStatic m_labels[kRequestRows];
    CPanelFontStatic m_tea[kRequestRows];
    CPanelFontStatic m_penPaper[kRequestRows];
    CPanelFontStatic m_other[kRequestRows];
    CBitmap m_background;
    CPanelNetPort m_netPort;
    double m_fontScale = 1.0;
    CRect m_startClient;
    std::map<UINT, CRect> m_startRects;
    HICON m_hIcon = nullptr;
    CFont m_rowFont;   // built at the first rescale
    CFont m_boldFont;  // the connect button's
    UINT m_reminderMs = 10000;
};
