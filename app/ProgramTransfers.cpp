/*
 * Each function here turns one transfer into a run of frames for the command queue: name or
 * information frames first where the transfer has them, then 16 channel blocks per program. The
 * public functions take the lock, zero the caller's counter and go through the two local helpers.
 * The helpers take no lock themselves and rely on the caller's hold, which spans building as well
 * as queueing, so a batch comes from one state of the shared data.
 */
#include "app/ProgramTransfers.h"

#include <memory>

#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/CMyCommand.h"
#include "link/FrameBuilders.h"
#include "model/ProgramStore.h"

namespace {

constexpr BYTE kNameBlock = 7;
constexpr BYTE kProgramInfoBlock = 8;
constexpr BYTE kLibraryNameSub = 255;

// The position and the batch mark are written before the move, because the queue owns the frame
// afterwards and the pointer here is empty. The position field is one word, so just the low 16
// bits of the counter are kept.
void queueAt(CMyCommand& command, std::unique_ptr<CSendDataDSP> frame, int position,
             bool last = false) {
    frame->record.setProgress(static_cast<WORD>(position & 0xFFFF));
    if (last) frame->record[LR_LAST_OF_BATCH] = 1;
    command.Add(std::move(frame));
}

// The 16 channel blocks 0..15 of `program`, the counter advanced before each; the last one
// closes the batch when lastOfBatch.
void queueBlocks(CMyCommand& command, BYTE commandByte, BYTE dataClass, int program,
                 bool lastOfBatch, int& batchCounter) {
    for (int block = 0; block < kProgramBlockCount; ++block) {
        ++batchCounter;
        // The counter is advanced first, so a batch starting at 0 gives its blocks 1 to 16. The
        // mark needs both conditions: without the block test, all 16 frames would claim to end the
        // batch.
        queueAt(command,
                BuildDspBlockFrame(commandByte, dataClass, static_cast<BYTE>(block), program),
                batchCounter, lastOfBatch && block == kProgramBlockCount - 1);
    }
}

}  // namespace

int QueueProgramLibrarySend(CMyCommand& command, int& batchCounter) {
    LinkLockGuard lock;
    batchCounter = 0;
    for (int program = 1; program <= kProgramCount; ++program) {
        // The name frame shares the position of the block before it: program 1's name goes at 0
        // and its blocks at 1 to 16, then program 2's name again at 16.
        queueAt(command, BuildDspCommandFrame(CMD_WRITE, kNameBlock, 0, program, kLibraryNameSub),
                batchCounter);
        queueBlocks(command, CMD_WRITE, DC_PROGRAM_BLOCK, program, program == kProgramCount,
                    batchCounter);
    }
    return batchCounter;
}

int QueueProgramLibraryRead(CMyCommand& command, int& batchCounter) {
    LinkLockGuard lock;
    batchCounter = 0;
    for (int program = 1; program <= kProgramCount; ++program)
        queueBlocks(command, CMD_READ, DC_PROGRAM_BLOCK, program, program == kProgramCount,
                    batchCounter);
    return batchCounter;
}

int QueueProgramSend(CMyCommand& command, int program, bool withProgramInfo, int& batchCounter) {
    LinkLockGuard lock;
    batchCounter = 0;
    // With program information the positions are 0 for the name, 1 for the information and 2 to 17
    // for the blocks, returning 17. Without it the blocks take 1 to 16 and the result is 16.
    queueAt(command, BuildDspCommandFrame(CMD_WRITE, kNameBlock, 0, program, 0), batchCounter);
    if (withProgramInfo) {
        ++batchCounter;
        queueAt(command, BuildDspCommandFrame(CMD_WRITE, kProgramInfoBlock, 0, program, 0),
                batchCounter);
    }
    queueBlocks(command, CMD_WRITE, DC_LIVE_BLOCK, program, true, batchCounter);
    return batchCounter;
}

int QueueProgramRecall(CMyCommand& command, int program, int& batchCounter) {
    LinkLockGuard lock;
    batchCounter = 0;
    // The recall is a write followed by reads, and this order matters: the blocks must be read
    // after the device has been told which program to load.
    queueAt(command, BuildDspCommandFrame(CMD_WRITE, kProgramInfoBlock, 0, program, 0),
            batchCounter);
    queueBlocks(command, CMD_READ, DC_LIVE_BLOCK, program, true, batchCounter);
    return batchCounter;
}
