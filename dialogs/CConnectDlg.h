// CConnectDlg: the link chooser (dialog 1036, "连接"). The operator picks USB, a network
// device found by the UDP search, or WiFi to a typed address. The dialog opens no link.
//
// DoModal ends with IDOK from one of the three Connect buttons: m_nLinkType then holds the
// link chosen (1 USB, 4 network, 3 WiFi; 0 when network Connect had no device to pick, so
// nothing opens), and the link globals hold the endpoints (ConnectChoice.h). Every other way
// out (the three Cancel buttons, Escape, the close box) ends with IDCANCEL and changes
// nothing. The serial group of the template stays hidden: this dialog never chooses link 2.
//
// Callers build a fresh dialog on their stack each time; the last search's results
// (NetSearchResults) outlive it and are listed again the next time.
#pragma once

#include <optional>
#include <vector>

#include "dialogs/ConnectChoice.h"
#include "controls/CCustomerDrawStatic.h"
#include "controls/CListCtrlEx.h"
#include "controls/CSxGroupBox.h"
#include "link/NetSearch.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CDialogEx.h"
#include "res/zq4760/ConnectDialogIds.h"

class CConnectDlg : public CDialogEx {
public:
    enum { IDD = IDD_CONNECT };

    explicit CConnectDlg(CWnd* parent = nullptr);
    ~CConnectDlg() override;

    // The default serial port found when the dialog opened; "NULL" when there is none.
    CString GetPortName() const { return m_strPortName; }

    // Process-wide seams for tests, so that a dialog another window builds can be reached:
    // the search the Search button runs (unset: DefaultNetSearchOptions() at the moment of
    // the search) and the serial-port enumeration (unset: CSerialPort::EnumeratePorts).
    static void SetSearchOptions(std::optional<NetSearchOptions> options);
    static void SetPortEnumerator(SerialPortEnumerator enumerate);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    // Enter where no button takes it ends nothing: only a Connect button ends with IDOK.
    void OnOK() override;

    // Fills m_astrPorts and m_strPortName from the machine's serial ports.
    void LoadSerialPorts();
    // Lists NetSearchResults and chooses the default pick.
    void FillDeviceList();

    int m_nLinkType = 0;               // the link chosen, read after IDOK
    std::vector<CString> m_astrPorts;  // the serial ports found at initialisation
    CString m_strPortName = "NULL";    // the default serial port
    int m_nPickIndex = -1;             // the entry of NetSearchResults to connect to

private:
    void OnUsbConnect();
    void OnNetConnect();
    void OnWifiConnect();
    void OnSearch();
    void OnListClick();
    void EndWithLink(int linkType);

    CSxGroupBox m_usbGroup;
    CSxGroupBox m_netGroup;
    CSxGroupBox m_wifiGroup;
    CSxGroupBox m_serialGroup;
    CListCtrlEx m_list;
    CCustomerDrawStatic m_wifiLabel;
    CFont m_listFont;
};
