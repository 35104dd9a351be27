/*
 * Queues one live channel record as a write frame for the conference link, and defines the pointer
 * through which the editor reaches the conference window.
 */
#include "link/DspEditorLink.h"

#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/CMyCommand.h"
#include "link/FrameBuilders.h"
#include "model/DspChannelRecords.h"

IDspConferenceWindow* g_pDspConferenceWindow = nullptr;

int QueueLiveChannelRecord(CMyCommand& command, int block) {
    if (ConferenceLinkType == 0) return 0;
    if (block < 0 || block >= kDspInputCount + kDspOutputCount) return 0;
    command.Add(BuildDspBlockFrame(CMD_WRITE, DC_LIVE_BLOCK, static_cast<BYTE>(block), 0));
    return 1;
}
