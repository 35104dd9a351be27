/*
 * Defines the link state that threads share, starting with no link chosen.
 */
#include "frame/LinkGlobals.h"

std::atomic<int> CameraLinkType{0};
std::atomic<int> ConferenceLinkType{0};
std::atomic<BYTE> SerialDeviceAddress{0};
std::atomic<int> TransferActive{0};
CRITICAL_SECTION LinkLock;
