/*
 * Ties the input and output channels to the byte images and turns differences into write frames.
 * BuildChannelFrame packs the model, walks the groups until one differs from the mirror and
 * returns a single frame, so a caller repeats it until it returns null; BuildSystemFrame does the
 * same for the meeting block. Both use buildWriteFrame, which assembles the frame in the build
 * area, and finishFrame, which copies it to a buffer of its own. The build area and the two length
 * members are reused for each frame, so both builders hold LinkLock throughout.
 */
#include "model/DSPAudioData.h"

#include <cstring>
#include <span>

#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "model/MeetingBlock.h"

CDSPAudioData* g_pDSPAudioData = nullptr;

namespace {

// The model's frames carry link byte 1 whatever the camera window's link is.
constexpr BYTE kModelFrameLink = 1;
// Block numbers run on from inputs to outputs: input 3 is block 3, output 3 is block 11.
constexpr BYTE kInputBlockBase = 0;
constexpr BYTE kOutputBlockBase = 8;
constexpr BYTE kPlayerBlock = 21;

}  // namespace

CDSPAudioData::CDSPAudioData() {
    m_buildArea.bytes[LR_END] = FRAME_END;
    SetMeetingDefaults();
}

void CDSPAudioData::SetPlotRect(const CRect& rc) {
    LinkLockGuard lock;
    m_plotHeight = rc.Height();
    m_plotWidth = rc.Width();
    for (int i = 0; i < kDspInputCount; ++i) m_inRoute.GetAt(i)->SetPlotRect(rc);
    for (int i = 0; i < kDspOutputCount; ++i) m_outRoute.GetAt(i)->SetPlotRect(rc);
}

void CDSPAudioData::SetAllDirty(int flag) {
    LinkLockGuard lock;
    for (int i = 0; i < kDspInputCount; ++i) m_inRoute.GetAt(i)->SetAllDirty(flag);
    for (int i = 0; i < kDspOutputCount; ++i) m_outRoute.GetAt(i)->SetAllDirty(flag);
}

void CDSPAudioData::PackImage(DspImage& image) const {
    // Each PackBlock takes LinkLock again; the outer hold keeps other lock holders from changing a
    // channel between one pack and the next.
    LinkLockGuard lock;
    for (int i = 0; i < kDspInputCount; ++i) m_inRoute.GetAt(i)->PackBlock(image);
    for (int i = 0; i < kDspOutputCount; ++i) m_outRoute.GetAt(i)->PackBlock(image);
}

void CDSPAudioData::UnpackImage(const DspImage& image) {
    LinkLockGuard lock;
    for (int i = 0; i < kDspInputCount; ++i) m_inRoute.GetAt(i)->UnpackBlock(image, 0);
    for (int i = 0; i < kDspOutputCount; ++i) m_outRoute.GetAt(i)->UnpackBlock(image);
}

std::unique_ptr<CSendData> CDSPAudioData::BuildChannelFrame() {
    // Pack, compare and take under one hold, so the conference link never sees a half-taken
    // group and each changed group is sent once, by whichever link takes it first.
    LinkLockGuard lock;
    // Packing first means the model wins: a parameter byte changed only in the image is
    // overwritten before the compare.
    PackImage(DspDeviceImage);
    for (int i = 0; i < kDspInputCount; ++i) {
        const InputChannelRecord& live = DspDeviceImage.Input(i);
        InputChannelRecord& mirror = DspDeviceImageMirror.Input(i);
        for (int g = 0; g < InputChannelRecord::kGroupCount; ++g) {
            // Once taken, the group matches its mirror and the next call passes over it. Each call
            // scans again from input 0, so low channels go first.
            if (dsprecord::TakeGroup(live.Group(g), mirror.Group(g)))
                return buildWriteFrame(static_cast<BYTE>(kInputBlockBase + i), static_cast<BYTE>(g),
                                       live.Group(g).data(), kRecordGroupSize);
        }
    }
    for (int i = 0; i < kDspOutputCount; ++i) {
        const OutputChannelRecord& live = DspDeviceImage.Output(i);
        OutputChannelRecord& mirror = DspDeviceImageMirror.Output(i);
        for (int g = 0; g < OutputChannelRecord::kGroupCount; ++g) {
            if (dsprecord::TakeGroup(live.Group(g), mirror.Group(g)))
                return buildWriteFrame(static_cast<BYTE>(kOutputBlockBase + i),
                                       static_cast<BYTE>(g), live.Group(g).data(),
                                       kRecordGroupSize);
        }
    }
    return nullptr;
}

std::unique_ptr<CSendData> CDSPAudioData::BuildSystemFrame() {
    LinkLockGuard lock;
    for (const MeetingGroup& g : CameraMeetingGroups) {
        if (!TakeMeetingChanges(g)) continue;
        // Payloads of blocks other than 21 come from the mirror, after TakeMeetingChanges has run
        // on the group; block 21 is read from the live block.
        if (g.block != kPlayerBlock)
            return buildWriteFrame(g.block, g.group, MeetingBlockMirror.data() + g.payloadFirst,
                                   g.payloadCount);
        auto frame =
            buildWriteFrame(g.block, g.group, MeetingBlock.data() + g.payloadFirst, g.payloadCount);
        // The track step is a one-shot command: once sent, it reads 0 in both copies.
        if (MeetingBlock.GetByte(mb::kTrackStep) != 0) {
            // The frame already holds its own copy of the step, so clearing has to follow the
            // build. Clearing just one copy would leave block and mirror different and cause
            // another frame.
            MeetingBlock.SetByte(mb::kTrackStep, 0);
            MeetingBlockMirror.SetByte(mb::kTrackStep, 0);
        }
        return frame;
    }
    return nullptr;
}

std::unique_ptr<CSendData> CDSPAudioData::buildWriteFrame(BYTE block, BYTE group,
                                                          const BYTE* payload, int length) {
    FrameHeader h;
    h.command = CMD_WRITE;
    h.link = kModelFrameLink;
    h.device = m_deviceByte;
    h.index = m_frameIndex;
    h.dataClass = DC_WRITE_GROUP;
    h.block = block;
    h.sub = 0;
    h.group = group;
    h.length = static_cast<WORD>(length);
    WriteFrameHeader(m_buildArea.bytes, h);
    std::memcpy(m_buildArea.bytes + FO_PAYLOAD, payload, static_cast<size_t>(length));
    m_payloadLength = length;
    // An 8-byte group gives a frame of 28 bytes.
    m_frameLength = length + FRAME_OVERHEAD;
    return finishFrame();
}

std::unique_ptr<CSendData> CDSPAudioData::finishFrame() {
    std::unique_ptr<BYTE[]> buffer(new BYTE[static_cast<size_t>(m_frameLength)]);
    // Copies header and payload only; the seal is applied to the new buffer, so the build area
    // stays unsealed.
    std::memcpy(buffer.get(), m_buildArea.bytes,
                static_cast<size_t>(FRAME_HEADER_SIZE + m_payloadLength));
    SealDeviceFrame(buffer.get(), m_payloadLength);
    auto data = std::make_unique<CSendData>();
    data->SetFlag(1);
    data->SetType(ST_RAW);
    // release() hands over the raw buffer, so the local unique_ptr no longer frees it.
    data->SetData(buffer.release());
    data->SetLength(m_frameLength);
    return data;
}
