/*
 * Holds the live image, its mirror and the link-group arrays, which stay zero until a refresh or a
 * setter fills them.
 */
#include "model/DspChannelRecords.h"

DspImage DspDeviceImage;
DspImage DspDeviceImageMirror;

int InputLinkGroups[kDspInputCount] = {};
int OutputLinkGroups[kDspOutputCount] = {};

void RefreshLinkGroups(const DspImage& image) {
    for (int i = 0; i < kDspInputCount; ++i) InputLinkGroups[i] = image.Input(i).GetLinkGroup();
    for (int i = 0; i < kDspOutputCount; ++i) OutputLinkGroups[i] = image.Output(i).GetLinkGroup();
}
