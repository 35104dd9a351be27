/*
 * Walks the channels of one direction and calls back for those in ch's link group; a member
 * pointer picks GetIn or GetOut, so both directions share one loop.
 */
#include "dsp/DspLinkedChannels.h"

namespace {

bool validChannel(int ch) {
    return ch >= 0 && ch < kDspInputCount;
}

template <class Channel, class Get>
void forLinked(CDSPAudioData* model, int ch, const int* groups, Get get,
               const std::function<void(Channel&)>& f) {
    if (!model || !validChannel(ch)) return;
    for (int k = 0; k < kDspInputCount; ++k) {
        // With groups {1, 1, 0, 1} and ch 1, channels 0 and 3 get the call.
        if (k == ch || groups[k] != groups[ch]) continue;
        if (Channel* c = (model->*get)(k)) f(*c);
    }
}

}  // namespace

void ForLinkedInputs(CDSPAudioData* model, int ch, const std::function<void(CDSPAudioInData&)>& f) {
    forLinked(model, ch, InputLinkGroups, &CDSPAudioData::GetIn, f);
}

void ForLinkedOutputs(CDSPAudioData* model, int ch,
                      const std::function<void(CDSPAudioOutData&)>& f) {
    forLinked(model, ch, OutputLinkGroups, &CDSPAudioData::GetOut, f);
}
