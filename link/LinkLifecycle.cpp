#include "link/LinkLifecycle.h"

#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/CMyCommand.h"
#include "link/ConferenceGlobals.h"
#include "link/DspSnapshots.h"
#include "link/FrameBuilders.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/MeetingBlock.h"

namespace {

constexpr int kSystemBlock0 = 0;
constexpr int kIdentityBlock = 1;
constexpr int kNameBlock = 7;
constexpr int kProgramInfoBlock = 8;
constexpr int kProgramNameCount = 31;  // the current program and programs 1..30

// The live blocks of a full load, in order: block 24 last, its reply ends the load.
constexpr int kFullLoadBlocks[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                   11, 12, 13, 14, 15, 20, 21, 22, 23, 26, 24};

void queueNumbered(CMyCommand& command, std::unique_ptr<CSendDataDSP> frame, int& batchCounter) {
    ++batchCounter;
    frame->record.setProgress(static_cast<WORD>(batchCounter & 0xFFFF));
    command.Add(std::move(frame));
}

bool linkOpen() {
    return ConferenceLinkType != LINK_NONE;
}

}  // namespace

void PrepareLinkOpen(CMyCommand& command, int& batchCounter) {
    // Before the thread starts, so a poll is never built on the previous link's readiness.
    StatusHandshakeFlag = 1;
    LinkReadyFlag = 0;
    // Events the device sent on an earlier link are not this link's.
    DropDeviceStatusEvents();
    LinkLockGuard lock;
    if (g_pDSPAudioData) g_pDSPAudioData->PackImage(DspDeviceImage);
    // The whole mirror, not only the packed fields: nothing may be pending at open.
    DspDeviceImageMirror = DspDeviceImage;
    SyncMeetingMirror(1);
    command.ClearAll();
    SendReadRequest(command, kSystemBlock0, 0, batchCounter);
    SendReadRequest(command, kIdentityBlock, 0, batchCounter);
}

int SendReadRequest(CMyCommand& command, int block, int value, int& batchCounter) {
    if (!linkOpen()) return 0;
    LinkLockGuard lock;
    const int count = block == kNameBlock ? kProgramNameCount : 1;
    for (int index = 0; index < count; ++index) {
        queueNumbered(command,
                      BuildDspCommandFrame(CMD_READ, static_cast<BYTE>(block),
                                           static_cast<BYTE>(value), index, 0),
                      batchCounter);
    }
    return count;
}

int RequestAllFromDevice(CMyCommand& command, int index, int& batchCounter) {
    if (!linkOpen()) return 0;
    // One hold for the whole batch: the link thread never takes half of it.
    LinkLockGuard lock;
    batchCounter = 0;
    SendReadRequest(command, kProgramInfoBlock, 0, batchCounter);
    SendReadRequest(command, kNameBlock, 0, batchCounter);
    for (int block : kFullLoadBlocks) {
        queueNumbered(command,
                      BuildDspBlockFrame(CMD_READ, DC_LIVE_BLOCK, static_cast<BYTE>(block), index),
                      batchCounter);
    }
    return batchCounter;
}

int AcceptDeviceVersion(CMyCommand& command, int& batchCounter) {
    LinkLockGuard lock;
    SnapshotAll(1);
    if (g_pDSPAudioData) {
        g_pDSPAudioData->PackImage(DspDeviceImageMirror);
        g_pDSPAudioData->PackImage(DspDeviceImage);
    }
    SyncMeetingMirror(1);
    const int range = RequestAllFromDevice(command, 0, batchCounter);
    LinkReadyFlag = 1;
    return range;
}
