/*
 * Finds one difference between the live images and their mirrors per call and turns it into a
 * write frame. SyncChangedDspParameters tries channel groups first, then meeting groups, and falls
 * back to a status read, so several changes leave over successive calls. The mirror takes the new
 * value when the frame is built, not when the device answers; a lost frame is therefore repeated
 * from the send record, not found again by comparison.
 */
#include "link/ChangeSender.h"

#include <cstring>

#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/MeetingBlock.h"

namespace {

constexpr BYTE kPlayerBlock = 21;
constexpr BYTE kStatusBlock = 13;

// Header, payload and seal of a frame built in place: the reply to it pops nothing.
void buildInPlace(LinkFrameRecord& r, int link, BYTE command, BYTE dataClass, BYTE block,
                  BYTE group, const BYTE* payload, int length) {
    r.zero();
    FrameHeader h;
    h.command = command;
    h.link = static_cast<BYTE>(link);
    // Only serial frames carry a device address; the other links send 0.
    h.device = link == LINK_SERIAL ? SerialDeviceAddress.load() : 0;
    h.dataClass = dataClass;
    h.block = block;
    h.group = group;
    h.length = static_cast<WORD>(length);
    WriteFrameHeader(r.bytes, h);
    if (payload) std::memcpy(r.bytes + FO_PAYLOAD, payload, static_cast<size_t>(length));
    r[LR_IN_PLACE] = 1;
    FinishDeviceFrame(r);
}

bool sendChannelChange(LinkFrameRecord& r, int link) {
    for (int c = 0; c < kDspInputCount; ++c) {
        const InputChannelRecord& live = DspDeviceImage.Input(c);
        for (int g = 0; g < InputChannelRecord::kGroupCount; ++g) {
            // The scan restarts at input 0 on every call, so lower channels and groups go out
            // first.
            if (dsprecord::TakeGroup(live.Group(g), DspDeviceImageMirror.Input(c).Group(g))) {
                buildInPlace(r, link, CMD_WRITE, DC_WRITE_GROUP, static_cast<BYTE>(c),
                             static_cast<BYTE>(g), live.Group(g).data(), kRecordGroupSize);
                return true;
            }
        }
    }
    for (int c = 0; c < kDspOutputCount; ++c) {
        const OutputChannelRecord& live = DspDeviceImage.Output(c);
        for (int g = 0; g < OutputChannelRecord::kGroupCount; ++g) {
            if (dsprecord::TakeGroup(live.Group(g), DspDeviceImageMirror.Output(c).Group(g))) {
                // Outputs are numbered after the inputs: with 8 inputs, output 2 would be sent as
                // block 10.
                buildInPlace(r, link, CMD_WRITE, DC_WRITE_GROUP,
                             static_cast<BYTE>(kDspInputCount + c), static_cast<BYTE>(g),
                             live.Group(g).data(), kRecordGroupSize);
                return true;
            }
        }
    }
    return false;
}

// The player controls travel with a mask of what changed (bit 0 source, 1 recording,
// 2 playing) in mirror bytes 96-97; the mask is spent with the frame.
void sendPlayerChange(LinkFrameRecord& r, int link, const MeetingGroup& g, DWORD changed) {
    // Bits in changed count from compareFirst. If that were 90 and kRecording 92, bit 2 of changed
    // would set mask bit 1.
    const int first = g.compareFirst;
    WORD mask = MeetingBlockMirror.GetWord(mb::kPlayerChangeMask);
    if (changed & (DWORD{1} << (mb::kPlayerSource - first))) mask |= 1u << 0;
    if (changed & (DWORD{1} << (mb::kRecording - first))) mask |= 1u << 1;
    if (changed & (DWORD{1} << (mb::kPlaying - first))) mask |= 1u << 2;
    // Stored before the payload is copied from the mirror, so that the frame carries it.
    MeetingBlockMirror.SetWord(mb::kPlayerChangeMask, mask);

    BYTE payload[10];
    std::memcpy(payload, MeetingBlockMirror.data() + g.payloadFirst, sizeof payload);
    // Only the outgoing byte is muted; the mirror keeps the real source.
    if (PlaybackMuteFlag) payload[0] = 0;
    // The track step is a one-shot command.
    if (MeetingBlock.GetByte(mb::kTrackStep) != 0) {
        // The payload already holds the step. Clearing both sides keeps the return to 0 from
        // showing up as a new change.
        MeetingBlock.SetByte(mb::kTrackStep, 0);
        MeetingBlockMirror.SetByte(mb::kTrackStep, 0);
    }
    buildInPlace(r, link, CMD_WRITE, DC_WRITE_GROUP, g.block, g.group, payload, sizeof payload);
    MeetingBlockMirror.SetWord(mb::kPlayerChangeMask, 0);
}

bool sendMeetingChange(LinkFrameRecord& r, int link) {
    for (const MeetingGroup& g : ConferenceMeetingGroups) {
        const DWORD changed = TakeMeetingChanges(g);
        if (!changed) continue;
        if (g.block == kPlayerBlock) {
            sendPlayerChange(r, link, g, changed);
        } else {
            buildInPlace(r, link, CMD_WRITE, DC_WRITE_GROUP, g.block, g.group,
                         MeetingBlockMirror.data() + g.payloadFirst, g.payloadCount);
        }
        return true;
    }
    return false;
}

}  // namespace

int SyncChangedDspParameters(LinkFrameRecord* /*record*/) {
    // Read once, so that the record and the frame header agree on the link.
    const int link = ConferenceLinkType;
    LinkFrameRecord* r = SendRecordFor(link);
    if (!r) return 0;
    LinkLockGuard lock;
    if (g_pDSPAudioData) g_pDSPAudioData->PackImage(DspDeviceImage);
    if (sendChannelChange(*r, link)) return 1;
    if (sendMeetingChange(*r, link)) return 1;
    // Changes are sent even before the link is ready; only the status poll waits for it.
    if (!LinkReadyFlag) return 0;
    const BYTE zeros[8] = {};
    buildInPlace(*r, link, CMD_READ, DC_SYSTEM, kStatusBlock, 0, zeros, sizeof zeros);
    return 1;
}
