// Fields of the channel records that the DSP model's channel objects do not hold: the name
// (bytes 0..5) and the link group (byte 6). The DSP editor reads and writes them straight in
// DspDeviceImage, and the change-sender sends what changed. Each call holds LinkLock for its
// short duration and never across a message box; a channel outside 0..7 reads empty or -1
// and changes nothing.
#pragma once

#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

// The name bytes as text, cut at a zero byte, blanks trimmed.
CString GetInputName(int input);
CString GetOutputName(int output);
// The name's GBK bytes, then blanks to the sixth byte. A name longer than six bytes shows
// "char Len error" and changes nothing (FALSE).
BOOL SetInputName(int input, const CString& name);
BOOL SetOutputName(int output, const CString& name);

// Byte 6 as it is (0..255); -1 for a channel outside 0..7.
int GetInputLinkGroup(int input);
int GetOutputLinkGroup(int output);
// Byte 6 := the low 8 bits of group, and InputLinkGroups / OutputLinkGroups take the byte.
void SetInputLinkGroup(int input, int group);
void SetOutputLinkGroup(int output, int group);
