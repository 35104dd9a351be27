// Decisions the EQ and crossover editors share, as plain functions: which list item shows a
// device code, which fields a band type shows, the order of a channel's high-pass and
// low-pass, which channels a change is copied to, and how a filter is reached under the lock.
#pragma once

#include "frame/LinkGlobals.h"

class CDSPAudioData;
class CFilter;

// The list item of a code whose items are the codes 0..count - 1; -1 (nothing selected) for
// a device byte outside the list.
int ListItemForCode(int code, int count);

// What a band of type `type` shows in its column: a peaking band its bandwidth and Q fields,
// a shelf its slope list; another type leaves the column as it is.
enum class EqBandFields { Peak, Shelf, Unchanged };
EqBandFields FieldsForBandType(int type);

// The order rule of a channel's crossover, applied to a typed or stepped index: the high-pass
// never above the low-pass, the low-pass never below the high-pass; equal is allowed.
int OrderHighPass(int index, int lowPassIndex);
int OrderLowPass(int index, int highPassIndex);

// Calls f(k) for every channel k other than `channel` whose link group equals channel's, in
// ascending order (groups: InputLinkGroups or OutputLinkGroups, eight entries).
template <class F>
void ForEachLinkedChannel(const int* groups, int channel, F&& f) {
    if (channel < 0 || channel >= 8) return;
    for (int k = 0; k < 8; ++k)
        if (k != channel && groups[k] == groups[channel]) f(k);
}

// Filter `index` (0..6 bands, 7 high-pass, 8 low-pass) of channel n of one direction, or null.
using ChannelFilter = CFilter* (*)(CDSPAudioData& model, int n, int index);

// Calls f(filter) on filter `index` of `channel` under LinkLock, as the link threads pack the
// same filters; false (f not called) without a model or such a filter.
template <class F>
bool WithFilter(CDSPAudioData* model, ChannelFilter get, int channel, int index, F&& f) {
    if (!model) return false;
    LinkLockGuard lock;
    CFilter* filter = get(*model, channel, index);
    if (!filter) return false;
    f(*filter);
    return true;
}

// Calls f(filter) on filter `index` of every channel linked to `channel`, in one hold of
// LinkLock.
template <class F>
void WithLinkedFilters(CDSPAudioData* model, ChannelFilter get, const int* groups, int channel,
                       int index, F&& f) {
    if (!model) return;
    LinkLockGuard lock;
    ForEachLinkedChannel(groups, channel, [&](int k) {
        if (CFilter* filter = get(*model, k, index)) f(*filter);
    });
}
