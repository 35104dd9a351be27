// The transfer progress bar as the link threads see it. The status panel's bar implements it;
// g_pSendProgress is null until the bar exists.
#pragma once

#include <atomic>

#include "platform/sys/ProgressSink.h"

extern std::atomic<ISendProgress*> g_pSendProgress;
// Holds LinkLock, so a link thread never calls a bar that is being destroyed.
void SetSendProgress(ISendProgress* progress);

struct LinkFrameRecord;
// Link threads, with LinkLock held, after a frame was written: a non-zero progress position
// goes to the progress bar and to the open DSP editor; the last frame of a batch clears
// TransferActive.
void ReportFrameWritten(const LinkFrameRecord& record);
