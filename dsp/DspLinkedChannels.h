// The linked-channel rule as the block editors apply it: an edit of channel ch is repeated on
// every other channel of the same direction whose link group equals ch's, in ascending order.
// And the reads of the channel records those copies take their values from, under LinkLock
// (the link threads pack and compare the same records).
#pragma once

#include <functional>

#include "frame/LinkGlobals.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"

// Calls f on each linked channel of input (output) ch; nothing for a channel outside 0..7 or
// without a model.
void ForLinkedInputs(CDSPAudioData* model, int ch, const std::function<void(CDSPAudioInData&)>& f);
void ForLinkedOutputs(CDSPAudioData* model, int ch,
                      const std::function<void(CDSPAudioOutData&)>& f);

// Either direction, for the parameters both channel kinds have (f takes either: auto&).
template <class F>
void ForLinkedChannels(CDSPAudioData* model, bool input, int ch, F f) {
    if (input)
        ForLinkedInputs(model, ch, f);
    else
        ForLinkedOutputs(model, ch, f);
}

// Calls f on channel ch of the direction (nothing when there is none).
template <class F>
void WithDspChannel(CDSPAudioData* model, bool input, int ch, F f) {
    if (!model) return;
    if (input) {
        if (CDSPAudioInData* c = model->GetIn(ch)) f(*c);
    } else if (CDSPAudioOutData* c = model->GetOut(ch)) {
        f(*c);
    }
}

// read(record) on channel ch's record in DspDeviceImage (ch must be 0..7).
template <class F>
int ReadInputRecord(int ch, F read) {
    LinkLockGuard lock;
    return static_cast<int>(read(DspDeviceImage.Input(ch)));
}
template <class F>
int ReadOutputRecord(int ch, F read) {
    LinkLockGuard lock;
    return static_cast<int>(read(DspDeviceImage.Output(ch)));
}
// The fields both kinds of record have (read takes either: const auto&).
template <class F>
int ReadChannelRecord(bool input, int ch, F read) {
    return input ? ReadInputRecord(ch, read) : ReadOutputRecord(ch, read);
}

// An edit of channel ch as the block editors make it: set(channel, v) on ch, then on each
// linked channel with the value read back from ch's record by read(record) (what the device
// is sent). For the parameters both directions have (set and read take either: auto&).
template <class Set, class Read>
void StoreAndLink(CDSPAudioData* model, bool input, int ch, int v, Set set, Read read) {
    WithDspChannel(model, input, ch, [&](auto& c) { set(c, v); });
    const int stored = ReadChannelRecord(input, ch, read);
    ForLinkedChannels(model, input, ch, [&](auto& c) { set(c, stored); });
}
// The same for a parameter only inputs have.
template <class Set, class Read>
void StoreAndLinkInput(CDSPAudioData* model, int ch, int v, Set set, Read read) {
    if (CDSPAudioInData* c = model ? model->GetIn(ch) : nullptr) set(*c, v);
    const int stored = ReadInputRecord(ch, read);
    ForLinkedInputs(model, ch, [&](CDSPAudioInData& c) { set(c, stored); });
}

// f(filter) on filter `index` (0..6 bands, 7 high-pass, 8 low-pass) of channel ch, under
// LinkLock (the link threads pack the same filters); false when there is no such filter.
template <class F>
bool WithChannelFilter(CDSPAudioData* model, bool input, int ch, int index, F f) {
    bool found = false;
    LinkLockGuard lock;
    WithDspChannel(model, input, ch, [&](auto& c) {
        if (CFilter* filter = c.GetFilter(index)) {
            f(*filter);
            found = true;
        }
    });
    return found;
}
// f(filter) on filter `index` of every channel linked to ch, in one hold of LinkLock.
template <class F>
void WithLinkedFilters(CDSPAudioData* model, bool input, int ch, int index, F f) {
    LinkLockGuard lock;
    ForLinkedChannels(model, input, ch, [&](auto& c) {
        if (CFilter* filter = c.GetFilter(index)) f(*filter);
    });
}
