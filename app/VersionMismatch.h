// The message shown when the device's version does not fit this software.
#pragma once

#include "platform/sys/CString.h"

// Result 1 (the device is older): the device series this software accepts; 2 (the software
// is older): the software series the device asks for; -1 (not a device of the family) and
// any other value: empty.
CString VersionMismatchText(int result, const CString& deviceSeries, const CString& softwareSeries);
