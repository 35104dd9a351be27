/*
 * Moves whole images and single channel records between the live DSP image, its mirror and the
 * model, and lays down the start defaults. The live image is the middle station: a channel copy
 * packs the model into it, edits the record there, unpacks it into the model and then updates the
 * mirror. Without a model, only the records change. LinkLock is held through the image work, so a
 * thread that takes the lock sees no half-copied record.
 */
#include "link/DspSnapshots.h"

#include <cstring>

#include "frame/LinkGlobals.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/MeetingBlock.h"
#include "model/ProgramStore.h"

namespace {

void copyChannelRecords(DspImage& to, const DspImage& from) {
    for (int i = 0; i < kDspInputCount; ++i) to.Input(i) = from.Input(i);
    for (int i = 0; i < kDspOutputCount; ++i) to.Output(i) = from.Output(i);
}

void unpackModel() {
    if (g_pDSPAudioData) g_pDSPAudioData->UnpackImage(DspDeviceImage);
}

// Serves the outputs too, as there are eight of each.
bool isChannel(int c) {
    return c >= 0 && c < kDspInputCount;
}

}  // namespace

void SnapshotAll(int restore) {
    LinkLockGuard lock;
    if (restore) {
        DspDeviceImage = DspDeviceImageMirror;
        MeetingBlock = MeetingBlockMirror;
        // Derived from the block just restored, so it must follow that assignment. Level 0 gives
        // 1, any other level 0.
        PlaybackMuteFlag = MeetingBlock.GetWord(mb::kPlaybackLevel) == 0 ? 1 : 0;
        RefreshLinkGroups(DspDeviceImage);
        unpackModel();
    } else {
        DspDeviceImageMirror = DspDeviceImage;
        MeetingBlockMirror = MeetingBlock;
    }
}

void SnapshotChannels(int restore) {
    LinkLockGuard lock;
    if (restore)
        copyChannelRecords(DspDeviceImage, DspDeviceImageMirror);
    else
        copyChannelRecords(DspDeviceImageMirror, DspDeviceImage);
    // Runs in both directions, so even a save refills the model from the live image; model edits
    // must be packed before the call to be kept.
    RefreshLinkGroups(DspDeviceImage);
    unpackModel();
}

BYTE IsInputLocked(int input) {
    if (!isChannel(input)) return 0;
    return GetMeetingByte(mb::kLockItems + input);
}

void CopyInputChannel(int from, int to) {
    if (!isChannel(from) || !isChannel(to)) return;
    LinkLockGuard lock;
    CDSPAudioData* model = g_pDSPAudioData;
    InputChannelRecord& target = DspDeviceImage.Input(to);

    // Brings the target record up to date first, so the name, mute and gain saved below are the
    // model's current ones.
    if (model) model->GetIn(to)->PackBlock(DspDeviceImage);
    BYTE name[InputChannelRecord::kNameSize];
    std::memcpy(name, target.data(), sizeof name);
    const BYTE mute = target.GetMute();
    const WORD gain = target.GetGain();

    if (model) model->GetIn(from)->PackBlock(DspDeviceImage);
    // Overwrites the whole record, which is why name and mute are put back right after.
    target = DspDeviceImage.Input(from);
    std::memcpy(target.data(), name, sizeof name);
    target.SetMute(mute);

    // A locked gain stays in the record too: the record goes out whole, and the device must
    // never hear another channel's gain for it.
    const int keepGain = (IsInputLocked(from) || IsInputLocked(to)) ? 1 : 0;
    if (keepGain) target.SetGain(gain);
    if (model) model->GetIn(to)->UnpackBlock(DspDeviceImage, keepGain);
    // Only the target goes to the mirror. The source was packed as well, but its unsent edits
    // still differ from its mirror record.
    DspDeviceImageMirror.Input(to) = target;
}

void CopyOutputChannel(int from, int to) {
    if (!isChannel(from) || !isChannel(to)) return;
    LinkLockGuard lock;
    CDSPAudioData* model = g_pDSPAudioData;
    OutputChannelRecord& target = DspDeviceImage.Output(to);

    // Kept from the target: name and link group (0..6), mute (10), route switches (16..23)
    // and crosspoint levels (24..31).
    if (model) model->GetOut(to)->PackBlock(DspDeviceImage);
    BYTE head[7];
    std::memcpy(head, target.data(), sizeof head);
    const BYTE mute = target.GetMute();
    BYTE routing[16];
    std::memcpy(routing, target.data() + 16, sizeof routing);

    if (model) model->GetOut(from)->PackBlock(DspDeviceImage);
    // After the three restores below, what remains from the source is bytes 7..9, 11..15 and
    // whatever follows byte 31.
    target = DspDeviceImage.Output(from);
    std::memcpy(target.data(), head, sizeof head);
    target.SetMute(mute);
    std::memcpy(target.data() + 16, routing, sizeof routing);

    if (model) model->GetOut(to)->UnpackBlock(DspDeviceImage);
    DspDeviceImageMirror.Output(to) = target;
}

void ResetDspDefaults() {
    {
        LinkLockGuard lock;
        // One index walks inputs and outputs together, which needs at least as many outputs as
        // inputs. Only the live image is set; PrepareLinkOpen later copies it to the mirror.
        for (int i = 0; i < kDspInputCount; ++i) {
            InputChannelRecord& in = DspDeviceImage.Input(i);
            OutputChannelRecord& out = DspDeviceImage.Output(i);
            in.SetLinkGroup(static_cast<BYTE>(i));
            out.SetLinkGroup(static_cast<BYTE>(i));
            // The lookup arrays must agree with the group bytes in the records. Each channel
            // starts alone in its group.
            InputLinkGroups[i] = OutputLinkGroups[i] = i;
            for (int j = 0; j < kEqBandCount; ++j) {
                in.SetBandOn(j, 1);
                out.SetBandOn(j, 1);
            }
            in.SetEqOn(1);
            out.SetEqOn(1);
        }
    }
    ResetProgramNames();
    SetProgramInfoByte(0, 0);
}
