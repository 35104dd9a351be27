/*
 * Builds the read and write frames for channel blocks and system blocks. Both builders start from
 * newFrame, which fills the header with a default payload length, then replace the payload where
 * the command carries data. FinishDeviceFrame comes last, and nothing is written to the record
 * after it. The caller owns the finished frame.
 */
#include "link/FrameBuilders.h"

#include <cstring>

#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "model/DspChannelRecords.h"
#include "model/ProgramStore.h"

namespace {

// The length a frame keeps unless setPayload replaces it, as in reads and writes that carry no
// data.
constexpr int kZeroPayload = 8;

std::unique_ptr<CSendDataDSP> newFrame(BYTE command, BYTE dataClass, BYTE block, BYTE sub,
                                       BYTE group, int program) {
    auto frame = std::make_unique<CSendDataDSP>();
    // Read once, so the link byte and the choice of device address agree even if the link type
    // changes meanwhile. Only a serial link carries an address; others send 0.
    const int link = ConferenceLinkType;
    FrameHeader h;
    h.command = command;
    h.link = static_cast<BYTE>(link);
    h.device = link == LINK_SERIAL ? SerialDeviceAddress.load() : 0;
    h.index = static_cast<WORD>(program);
    h.dataClass = dataClass;
    h.block = block;
    h.sub = sub;
    h.group = group;
    h.length = kZeroPayload;
    WriteFrameHeader(frame->record.bytes, h);
    return frame;
}

// Writes the length low byte first: 300 becomes 0x2C, 0x01. Null data changes the length alone.
// The caller keeps length within the record's payload room.
void setPayload(LinkFrameRecord& r, const BYTE* data, int length) {
    r[FO_LENGTH] = static_cast<BYTE>(length & 0xFF);
    r[FO_LENGTH + 1] = static_cast<BYTE>(length >> 8);
    if (data && length > 0) std::memcpy(r.bytes + FO_PAYLOAD, data, static_cast<size_t>(length));
}

}  // namespace

std::unique_ptr<CSendDataDSP> BuildDspBlockFrame(BYTE command, BYTE dataClass, BYTE block,
                                                 int program) {
    // The data class goes into the header twice, as class and as group; system frames carry group
    // 0.
    auto frame = newFrame(command, dataClass, block, 0, dataClass, program);
    LinkFrameRecord& r = frame->record;
    if (command == CMD_WRITE) {
        LinkLockGuard lock;
        // Shared by both record kinds, so an input record must not be larger than an output
        // record.
        BYTE record[OutputChannelRecord::kSize] = {};
        int length = 0;
        if (dataClass == DC_LIVE_BLOCK && block < kDspInputCount) {
            length = static_cast<int>(InputChannelRecord::kSize);
            std::memcpy(record, DspDeviceImage.Input(block).data(), static_cast<size_t>(length));
        } else if (dataClass == DC_LIVE_BLOCK && block < kDspInputCount + kDspOutputCount) {
            // Outputs follow the inputs in block numbering: block 11 reads Output(3).
            length = static_cast<int>(OutputChannelRecord::kSize);
            std::memcpy(record, DspDeviceImage.Output(block - kDspInputCount).data(),
                        static_cast<size_t>(length));
        } else if (dataClass == DC_PROGRAM_BLOCK && block < kProgramBlockCount) {
            length = block < kDspInputCount ? static_cast<int>(InputChannelRecord::kSize)
                                            : static_cast<int>(OutputChannelRecord::kSize);
            // A program number outside 1..30 indexes no slot: its record goes out as zeros.
            LoadProgramBlock(program, block, record, static_cast<int>(sizeof record));
        }
        // A write that matched no case gets length 0 here, while a read skips this and keeps 8.
        setPayload(r, record, length);
    }
    FinishDeviceFrame(r);
    return frame;
}

std::unique_ptr<CSendDataDSP> BuildDspCommandFrame(BYTE command, BYTE block, BYTE value,
                                                   int program, BYTE sub) {
    auto frame = newFrame(command, DC_SYSTEM, block, sub, 0, program);
    LinkFrameRecord& r = frame->record;
    if (command == CMD_WRITE && block == 7) {
        BYTE name[kProgramNameSize] = {};
        LoadProgramNameBytes(program, name, kProgramNameSize);
        setPayload(r, name, kProgramNameSize);
    } else if (command == CMD_WRITE && block == 8) {
        const auto info = LoadProgramInfo();
        setPayload(r, info.data(), kProgramInfoSize);
    } else if (command == CMD_READ) {
        // Sets the first of the 8 default bytes. Only reads use value; a write to another block
        // ignores it.
        r[FO_PAYLOAD] = value;
    }
    FinishDeviceFrame(r);
    return frame;
}
