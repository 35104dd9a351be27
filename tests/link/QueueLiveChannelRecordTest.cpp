// The DSP editor's whole-record send through the conference window: one class-2 write of the
// live record while the link is open, nothing while it is closed.
#include <gtest/gtest.h>

#include "LinkTestSupport.h"
#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/CMyCommand.h"
#include "link/DspEditorLink.h"
#include "model/DspChannelRecords.h"

namespace {

using linktest::Bytes;

class QueueLiveChannelRecord_ : public linktest::EngineTest {};

TEST_F(QueueLiveChannelRecord_, QueuesTheWholeLiveRecordOnlyWhileTheLinkIsOpen) {
    CMyCommand command;
    {
        LinkLockGuard lock;
        // Both patterns have no repeated byte within a record (0 to 111 here, F0 down to 79 for
        // the output), so a shifted or swapped record cannot pass.
        for (int k = 0; k < 112; ++k) DspDeviceImage.Input(5).data()[k] = static_cast<BYTE>(k);
        for (int k = 0; k < 120; ++k)
            DspDeviceImage.Output(2).data()[k] = static_cast<BYTE>(0xF0 - k);
    }

    ConferenceLinkType = 0;
    EXPECT_EQ(QueueLiveChannelRecord(command, 5), 0);
    EXPECT_EQ(command.GetCount(), 0);

    ConferenceLinkType = 4;
    // Tried with the link open, so the block number alone causes the refusal; 16 is the first
    // value past the eight inputs and eight outputs.
    for (int block : {-1, 16, 200}) EXPECT_EQ(QueueLiveChannelRecord(command, block), 0) << block;
    EXPECT_EQ(command.GetCount(), 0);

    struct Case {
        int block;
        Bytes payload;
    };
    Bytes input5, output2;
    for (int k = 0; k < 112; ++k) input5.push_back(static_cast<std::uint8_t>(k));
    for (int k = 0; k < 120; ++k) output2.push_back(static_cast<std::uint8_t>(0xF0 - k));
    // Outputs follow the eight inputs in block numbering, so output 2 is block 10.
    const Case cases[] = {{5, input5}, {8 + 2, output2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        ASSERT_EQ(QueueLiveChannelRecord(command, c.block), 1);
        LinkFrameRecord head{};
        ASSERT_TRUE(command.CopyHead(head));
        // Takes the record off the queue, so the next case finds its own at the head.
        command.PopHead();
        // The group byte repeats the data class.
        const Bytes want =
            linktest::frameBytes(0xB1, 4, 0, 2, static_cast<BYTE>(c.block), c.payload, 0, 2);
        // Stops here on a wrong length, before the bytes are compared: 18 + 112 + 2 = 132 for the
        // input, 140 for the output.
        ASSERT_EQ(head.frameLength(), static_cast<int>(want.size()));
        EXPECT_EQ(Bytes(head.frame(), head.frame() + head.frameLength()), want);
    }
    ConferenceLinkType = 0;
}

}  // namespace
