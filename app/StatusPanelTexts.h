// The texts of the status panel, worked out from the link, the program store and the device
// status without a window.
#pragma once

#include "app/DeviceStatus.h"
#include "platform/sys/CString.h"

// The link text the panel keeps in SerialPortName while a link is open: "NULL" for link type
// 0, "USB" for 1; the network types keep what the connection dialog left there.
CString LinkTextFor(int linkType, const CString& current);

struct ProgramTexts {
    CString number;
    CString name;
};
// The program running on the device (ProgramInfo byte 1): 0 is the current settings ("Cur"
// and the current program's name); 1..30 a stored program, its number and name; any other
// value its number and no name.
ProgramTexts RunningProgramTexts(int running);

// The device's temperature ("45") and load ("12%").
CString TemperatureText(const DeviceStatus& status);
CString LoadText(const DeviceStatus& status);
