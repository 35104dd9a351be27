// Program-wide texts and settings shared by the windows and the link engines.
#pragma once

#include "platform/sys/CString.h"

// The password the device ships with: the default of both the microphone-ID password and the
// lock password of the meeting block. Kept here and nowhere else.
inline constexpr char DefaultPassword[] = "480913";

// Model prefix of this PC software; the version check appends the device's series digit.
extern const CString SoftwareModelPrefix;
// The device series this software accepts (versions .00 to .99).
extern const CString AcceptedDeviceSeries;

// The PC software series the connected device asks for ("KVR-SV1" until a device reports its
// version). Written by the reply dispatcher on a link thread, read by the windows: both
// accessors take LinkLock.
CString GetRequiredSoftwareSeries();
void SetRequiredSoftwareSeries(const CString& series);

constexpr int kLockItemCount = 16;
// Names of the lock items 0..15, shown beside the lock dialog's check boxes.
extern const CString LockItemNames[kLockItemCount];

// Name given to program slots when the defaults are laid out and to a deleted slot; empty,
// so a default name is twelve zero bytes.
extern const CString DefaultProgramName;

// 0 shows the Chinese text of a window's message, 1 its English twin.
extern int LanguageFlag;
