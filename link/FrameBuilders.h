// Builders of the frames the conference window queues. Each returns a finished frame that the
// caller queues (CMyCommand::Add); it reads shared state and holds LinkLock while it does.
#pragma once

#include <memory>

#include "frame/LinkFrameRecord.h"

// A channel block frame (data class 2 live or 3 stored program; block 0..7 input, 8..15
// output). Command 0xB1 carries the record (class 2 from DspDeviceImage, class 3 from stored
// program `program`); command 0xB2 is a read with 8 zero bytes.
std::unique_ptr<CSendDataDSP> BuildDspBlockFrame(BYTE command, BYTE dataClass, BYTE block,
                                                 int program);
// A system frame (data class 4). Command 0xB1: block 7 carries the 12-byte name of program
// `program` (0: the current program), block 8 the program information, other blocks 8 zero
// bytes. Command 0xB2: 8 bytes, the first = value.
std::unique_ptr<CSendDataDSP> BuildDspCommandFrame(BYTE command, BYTE block, BYTE value,
                                                   int program, BYTE sub);
