/*
 * Holds the connection dialog's choices as free functions over the link globals and
 * NetSearchResults. Port names are extracted and listed first; the Choose functions then record
 * the selected link and return its type for the dialog to report.
 */
#include "dialogs/ConnectChoice.h"

#include "frame/LinkGlobals.h"
#include "link/ClientSocket.h"
#include "link/ConferenceGlobals.h"
#include "link/NetSearch.h"

CString SerialPortNameOf(const SerialPortInfo& info) {
    const CString& friendly = info.friendlyName;
    // The last opening parenthesis counts: "Adapter (A) (COM3)" gives COM3. Empty or unclosed
    // parentheses fall back to info.name.
    const int open = friendly.ReverseFind('(');
    if (open >= 0) {
        const int close = friendly.Find(')', open + 1);
        if (close > open + 1) return friendly.Mid(open + 1, close - open - 1);
    }
    return info.name;
}

SerialPortList LoadSerialPortList(const SerialPortEnumerator& enumerate) {
    SerialPortList list;
    std::vector<SerialPortInfo> ports;
    try {
        if (enumerate) ports = enumerate();
    } catch (...) {
        return list;
    }
    for (const SerialPortInfo& port : ports) {
        const CString name = SerialPortNameOf(port);
        if (!name.IsEmpty()) list.names.push_back(name);
        // Each later USB port overwrites the default: COM1, then USB ports COM3 and COM5, leave
        // COM5.
        if (port.isUsb && !name.IsEmpty()) list.defaultName = name;
    }
    return list;
}

int DefaultPickIndex(const CString& lastIp) {
    if (NetSearchResults.empty()) return -1;
    for (size_t i = 0; i < NetSearchResults.size(); ++i)
        if (NetSearchResults[i]->ip == lastIp) return static_cast<int>(i);
    return 0;
}

bool IsValidPick(int pick) {
    return pick >= 0 && pick < static_cast<int>(NetSearchResults.size());
}

int ChooseUsbLink() {
    CameraLinkType = 1;
    return 1;
}

int ChooseNetworkLink(int pick) {
    // The check comes before any write, so a refused pick leaves the previous endpoint intact.
    if (!IsValidPick(pick)) return 0;
    TcpIp = NetSearchResults[static_cast<size_t>(pick)]->ip;
    SerialPortName = "";
    return 4;
}

int ChooseWifiLink(const CString& address) {
    CameraLinkType = 3;
    CameraWifiIp = address;
    WifiPort = CClientSocket::kDefaultPort;
    WifiIp = CameraWifiIp;
    SerialPortName = "";
    return 3;
}
