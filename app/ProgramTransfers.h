// The frames of the program transfers, queued on the conference queue in the order the device
// expects, in one hold of LinkLock so a link thread never takes half a batch. Each starts the
// batch counter at 0; a frame's progress position is the counter's value as it is queued
// (the blocks advance it first, name frames and a recall's program information do not), and
// the batch's last frame carries the batch mark (control byte 541). Each returns the counter,
// the range of the progress bars. None looks at the link: the callers do.
#pragma once

class CMyCommand;

// Programs 1..30 from ProgramStore: a name frame (system block 7, sub 255) and the 16
// stored-program blocks (class 3) each; 510 frames, the counter ends at 480.
int QueueProgramLibrarySend(CMyCommand& command, int& batchCounter);
// Reads of the 16 stored-program blocks of programs 1..30; 480 frames.
int QueueProgramLibraryRead(CMyCommand& command, int& batchCounter);
// The name frame of `program` (0: the current program; sub 0), the program information frame
// (system block 8) when withProgramInfo, then the 16 live blocks from DspDeviceImage, all with
// index `program`: 17 or 18 frames. The device stores the live settings as that program.
int QueueProgramSend(CMyCommand& command, int program, bool withProgramInfo, int& batchCounter);
// The program information frame (index `program`, position 0) and reads of the 16 live blocks:
// 17 frames. The device recalls the program; the replies bring it into the live image.
int QueueProgramRecall(CMyCommand& command, int program, int& batchCounter);
