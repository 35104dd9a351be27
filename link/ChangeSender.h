// The conference change-sender: run by a link thread whenever the queue is empty.
#pragma once

#include "frame/LinkFrameRecord.h"

// Packs the DSP model into DspDeviceImage, then builds, in the send record of
// ConferenceLinkType, the write frame of the first 8-byte channel group (inputs, then outputs)
// or meeting-block group that differs from its mirror, copying the change into the mirror.
// With nothing changed it builds the status poll once the link is ready. The frame is marked
// as built in place, so its reply pops nothing. Returns 1 when a frame was built. The record
// argument is not used (the link type chooses the record). Holds LinkLock.
int SyncChangedDspParameters(LinkFrameRecord* record = nullptr);
