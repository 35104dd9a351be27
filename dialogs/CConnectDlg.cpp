/*
 * Runs the link chooser: it fills the device list and the port names when the dialog opens, then
 * turns button clicks into a link type. Each Connect handler lets a Choose function write the link
 * globals, and EndWithLink stores the returned type and closes the dialog. The network path
 * depends on m_nPickIndex, which FillDeviceList sets to a default and a click in the list
 * replaces. Two process-wide overrides can replace the device search and the port enumeration.
 */
#include "dialogs/CConnectDlg.h"

#include "frame/FixedField.h"
#include "link/ConferenceGlobals.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CIPAddressCtrl.h"

namespace {

constexpr COLORREF kGroupColour = RGB(10, 10, 10);
constexpr int kColumnWidth = 130;

// The function-local static is built on first use and returned by reference, so the setter and the
// dialog work on the same object.
std::optional<NetSearchOptions>& searchOverride() {
    static std::optional<NetSearchOptions> options;
    return options;
}

SerialPortEnumerator& enumeratorOverride() {
    static SerialPortEnumerator enumerate;
    return enumerate;
}

}  // namespace

CConnectDlg::CConnectDlg(CWnd* parent) : CDialogEx(IDD, parent) {}
CConnectDlg::~CConnectDlg() = default;

void CConnectDlg::SetSearchOptions(std::optional<NetSearchOptions> options) {
    searchOverride() = std::move(options);
}

// Takes effect for dialogs initialised afterwards, because the ports are read in OnInitDialog; the
// search override is read at each search instead.
void CConnectDlg::SetPortEnumerator(SerialPortEnumerator enumerate) {
    enumeratorOverride() = std::move(enumerate);
}

BOOL CConnectDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();

    const std::pair<CSxGroupBox*, UINT> groups[] = {
        {&m_usbGroup, IDC_CONNECT_USB_GROUP},
        {&m_netGroup, IDC_CONNECT_NET_GROUP},
        {&m_wifiGroup, IDC_CONNECT_WIFI_GROUP},
        {&m_serialGroup, IDC_CONNECT_SERIAL_GROUP},
    };
    for (const auto& [group, id] : groups) {
        group->SubclassDlgItem(id, this);
        group->SetTextColor(kGroupColour, FALSE);
        group->SetBorderColor(kGroupColour, FALSE);
    }

    m_list.SubclassDlgItem(IDC_CONNECT_NET_LIST, this);
    m_listFont.CreateFont(13, 0, 0, 0, 400, FALSE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "宋体");
    // The list uses the font without owning it, so the font is a member and lives as long as the
    // dialog.
    m_list.SetFont(&m_listFont);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, "IP", LVCFMT_CENTER, kColumnWidth);
    m_list.InsertColumn(1, "备注", LVCFMT_CENTER, kColumnWidth);
    // The columns must exist by now, since filling the list writes the text of column 1.
    FillDeviceList();

    m_wifiLabel.SubclassDlgItem(IDC_CONNECT_WIFI_LABEL, this);
    m_wifiLabel.SetTextColor(RGB(0, 0, 0));
    if (auto* address = static_cast<CIPAddressCtrl*>(GetDlgItem(IDC_CONNECT_WIFI_ADDRESS)))
        address->SetWindowText(kDefaultWifiAddress);

    LoadSerialPorts();
    if (auto* ports = static_cast<CComboBox*>(GetDlgItem(IDC_CONNECT_SERIAL_PORTS))) {
        ports->ResetContent();
        for (const CString& name : m_astrPorts) ports->AddString(name);
    }
    return TRUE;
}

void CConnectDlg::LoadSerialPorts() {
    const SerialPortEnumerator& seam = enumeratorOverride();
    // An empty std::function tests false, so without an override the real enumeration is used.
    SerialPortList list =
        LoadSerialPortList(seam ? seam : SerialPortEnumerator(&CSerialPort::EnumeratePorts));
    m_astrPorts = std::move(list.names);
    m_strPortName = list.defaultName;
}

// Rebuilds the rows from NetSearchResults and resets the pick, so an earlier click does not
// survive a new search. With results A and B and TcpIp equal to B's address, the pick becomes 1;
// with no match it becomes 0.
void CConnectDlg::FillDeviceList() {
    m_list.DeleteAllItems();
    for (size_t i = 0; i < NetSearchResults.size(); ++i) {
        const Public_NetIP_Data& entry = *NetSearchResults[i];
        // Entry i goes in at row i, because OnListClick uses the row number directly as the index
        // into NetSearchResults.
        const int item = m_list.InsertItem(static_cast<int>(i), entry.ip);
        m_list.SetItemText(item, 1, StringFromBytes(entry.data, Public_NetIP_Data::kDataSize));
    }
    m_nPickIndex = DefaultPickIndex(TcpIp);
}

BOOL CConnectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The notification code is in the high word and the control id in the low word. Anything not
    // handled here, such as Escape's IDCANCEL, goes on to the base class.
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case IDC_CONNECT_USB_OK:
                OnUsbConnect();
                return TRUE;
            case IDC_CONNECT_NET_OK:
                OnNetConnect();
                return TRUE;
            case IDC_CONNECT_WIFI_OK:
                OnWifiConnect();
                return TRUE;
            case IDC_CONNECT_NET_SEARCH:
                OnSearch();
                return TRUE;
            case IDC_CONNECT_USB_CANCEL:
            case IDC_CONNECT_NET_CANCEL:
            case IDC_CONNECT_WIFI_CANCEL:
                OnCancel();
                return TRUE;
            default:
                break;
        }
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

BOOL CConnectDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->idFrom == IDC_CONNECT_NET_LIST && hdr->code == NM_CLICK) {
        OnListClick();
        if (result) *result = 0;
        return TRUE;
    }
    return CDialogEx::OnNotify(wParam, lParam, result);
}

void CConnectDlg::OnOK() {}

void CConnectDlg::OnUsbConnect() {
    EndWithLink(ChooseUsbLink());
}

void CConnectDlg::OnNetConnect() {
    // With no valid pick the returned type is 0, and the dialog still ends with IDOK, so callers
    // must check m_nLinkType as well.
    EndWithLink(ChooseNetworkLink(m_nPickIndex));
}

void CConnectDlg::OnWifiConnect() {
    CString address;
    if (CWnd* field = GetDlgItem(IDC_CONNECT_WIFI_ADDRESS)) field->GetWindowText(address);
    EndWithLink(ChooseWifiLink(address));
}

void CConnectDlg::OnSearch() {
    const std::optional<NetSearchOptions>& seam = searchOverride();
    SearchNetDevices(seam ? *seam : DefaultNetSearchOptions());
    // The list is refilled as soon as the search call returns, which also chooses a new default
    // pick.
    FillDeviceList();
}

void CConnectDlg::OnListClick() {
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    // A click that leaves no row selected keeps the previous pick, so Connect still has a target.
    if (!pos) return;
    const int item = m_list.GetNextSelectedItem(pos);
    if (item >= 0) m_nPickIndex = item;
}

void CConnectDlg::EndWithLink(int linkType) {
    // The type is stored before the dialog ends, so it is in place when DoModal returns to the
    // caller.
    m_nLinkType = linkType;
    EndDialog(IDOK);
}
