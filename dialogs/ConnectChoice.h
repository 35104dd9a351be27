// The decisions of the connection dialog, apart from its window: the serial ports it lists,
// which searched device a Connect picks, and what each Connect button writes into the link
// globals. User-interface thread only.
#pragma once

#include <functional>
#include <vector>

#include "platform/sys/CString.h"
#include "platform/sys/SerialPort.h"

// The address the WiFi field shows when the dialog opens.
inline constexpr char kDefaultWifiAddress[] = "192.168.1.95";

struct SerialPortList {
    std::vector<CString> names;    // in the enumeration's order, empty names left out
    CString defaultName = "NULL";  // the last USB port, "NULL" when there is none
};

using SerialPortEnumerator = std::function<std::vector<SerialPortInfo>()>;

// The port name of an entry: the text in parentheses of its friendly name, else its name.
CString SerialPortNameOf(const SerialPortInfo& info);
// An enumeration that fails (throws) lists no ports.
SerialPortList LoadSerialPortList(const SerialPortEnumerator& enumerate);

// The entry of NetSearchResults a Connect picks without a click: the first whose address is
// lastIp, else the first; -1 when there are no results.
int DefaultPickIndex(const CString& lastIp);
// A pick that names an entry of NetSearchResults.
bool IsValidPick(int pick);

// What the Connect buttons do; each returns the link type chosen.
// USB: CameraLinkType := 1.
int ChooseUsbLink();
// Network: with a valid pick TcpIp := its address and SerialPortName := "", link type 4;
// without one nothing changes and no link is chosen (0). CameraLinkType stays.
int ChooseNetworkLink(int pick);
// WiFi: CameraLinkType := 3, CameraWifiIp and WifiIp := address, WifiPort := 5000,
// SerialPortName := "".
int ChooseWifiLink(const CString& address);
