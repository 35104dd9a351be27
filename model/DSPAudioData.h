// The one DSP parameter model: eight input and eight output channels with their filter banks.
// Beside it lives its byte form, DspDeviceImage; the channels' setters keep the two in step,
// PackImage and UnpackImage convert between them whole, and the change-frame builders send the
// groups in which the image (or the meeting block) differs from its mirror over the camera
// window's link.
//
// Shared by the user-interface thread and the link threads: every pack, unpack and compare
// holds LinkLock for its short duration.
#pragma once

#include <memory>

#include "frame/LinkFrameRecord.h"
#include "frame/SendData.h"
#include "model/DSPAudioInRoute.h"
#include "model/DSPAudioOutRoute.h"
#include "model/DspChannelRecords.h"
#include "platform/sys/Types.h"

class CDSPAudioData {
public:
    // Both routes with eight channels each; lays down the meeting block's defaults and copies
    // them to its mirror (PlaybackMuteFlag 1).
    CDSPAudioData();
    CDSPAudioData(const CDSPAudioData&) = delete;
    CDSPAudioData& operator=(const CDSPAudioData&) = delete;

    // Channel i = 0..7; null outside.
    CDSPAudioInData* GetIn(int i) { return m_inRoute.GetAt(i); }
    CDSPAudioOutData* GetOut(int i) { return m_outRoute.GetAt(i); }

    // The editor's curve area: stores its size and passes it to inputs 0..7, then outputs 0..7.
    void SetPlotRect(const CRect& rc);
    int GetPlotHeight() const { return m_plotHeight; }
    int GetPlotWidth() const { return m_plotWidth; }

    // Every changed flag of every channel and of every filter := flag.
    void SetAllDirty(int flag);

    // PackBlock of inputs 0..7, then outputs 0..7, into image (the live image or the mirror).
    void PackImage(DspImage& image) const;
    // UnpackBlock of inputs 0..7 (gains included), then outputs 0..7.
    void UnpackImage(const DspImage& image);

    // Packs the model into DspDeviceImage, then takes the first 8-byte group (inputs 0..7 with
    // groups 0..13, then outputs 0..7 with groups 0..14) that differs from the mirror: copies it
    // into the mirror and returns its write frame (block = input, or 8 + output). Null when
    // image and mirror agree. A caller that drops the frame loses the change.
    std::unique_ptr<CSendData> BuildChannelFrame();
    // The same for the meeting block, in the camera window's group order 20, 22/0, 22/1..5, 23,
    // 21; a track step (byte 94) is sent once and then cleared in block and mirror.
    std::unique_ptr<CSendData> BuildSystemFrame();

private:
    // Header, payload and seal in the build area; the frame goes into a new CSendData
    // (flag 1, type 0) that the caller owns.
    std::unique_ptr<CSendData> buildWriteFrame(BYTE block, BYTE group, const BYTE* payload,
                                               int length);
    std::unique_ptr<CSendData> finishFrame();

    int m_plotHeight = 0;
    int m_plotWidth = 0;
    CDSPAudioInRoute m_inRoute;
    CDSPAudioOutRoute m_outRoute;
    int m_frameLength = 0;    // L + 20 of the frame being built
    int m_payloadLength = 0;  // L
    LinkFrameRecord m_buildArea{};
    BYTE m_deviceByte = 1;
    WORD m_frameIndex = 0;
};

// The application's one model, set at start-up and kept for the run.
extern CDSPAudioData* g_pDSPAudioData;
