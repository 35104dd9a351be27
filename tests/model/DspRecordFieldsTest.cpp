// The record fields the DSP editor writes itself: the six-byte name and the link group, in the
// live image only, byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "frame/LinkGlobals.h"
#include "model/DspChannelRecords.h"
#include "model/DspRecordFields.h"
#include "platform/sys/MessageBox.h"

namespace {

class DspRecordFields : public ::testing::Test {
protected:
    void SetUp() override {
        // A background every byte of which is known, so a stray write shows.
        std::memset(DspDeviceImage.data(), 0x5A, DspImage::size());
        std::memset(DspDeviceImageMirror.data(), 0x5A, DspImage::size());
        for (int i = 0; i < 8; ++i) InputLinkGroups[i] = OutputLinkGroups[i] = i;
        MessageBoxLog::Take();
    }
    void TearDown() override {
        DspDeviceImage.Clear();
        DspDeviceImageMirror.Clear();
        MessageBoxLog::Take();
    }
    // Offsets of the image bytes that are no longer 0x5A.
    static std::vector<int> changed() {
        std::vector<int> out;
        for (std::size_t i = 0; i < DspImage::size(); ++i)
            if (DspDeviceImage.data()[i] != 0x5A) out.push_back(static_cast<int>(i));
        return out;
    }
};

struct NameCase {
    const char* text;
    BYTE want[6];  // worked out by hand (GBK for the Chinese names)
};

TEST_F(DspRecordFields, NamesArePaddedWithBlanksAndReadBackTrimmed) {
    const NameCase cases[] = {
        {"ABCDEF", {'A', 'B', 'C', 'D', 'E', 'F'}},    {"AB", {'A', 'B', ' ', ' ', ' ', ' '}},
        {"", {' ', ' ', ' ', ' ', ' ', ' '}},          {"中文", {0xD6, 0xD0, 0xCE, 0xC4, ' ', ' '}},
        {"话筒1", {0xBB, 0xB0, 0xCD, 0xB2, '1', ' '}},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(SetInputName(3, c.text));
        ASSERT_TRUE(SetOutputName(6, c.text));
        EXPECT_EQ(std::memcmp(DspDeviceImage.Input(3).data(), c.want, 6), 0);
        EXPECT_EQ(std::memcmp(DspDeviceImage.Output(6).data(), c.want, 6), 0);
        EXPECT_EQ(GetInputName(3), c.text);
        EXPECT_EQ(GetOutputName(6), c.text);
    }
    // Only the two name fields were written; the mirror keeps what the device has.
    const int in3 = 3 * 112, out6 = 8 * 112 + 6 * 120;
    const std::vector<int> want = {in3,  in3 + 1,  in3 + 2,  in3 + 3,  in3 + 4,  in3 + 5,
                                   out6, out6 + 1, out6 + 2, out6 + 3, out6 + 4, out6 + 5};
    EXPECT_EQ(changed(), want);
    EXPECT_EQ(DspDeviceImageMirror.Input(3).data()[0], 0x5A);
    EXPECT_TRUE(MessageBoxLog::Take().empty());
}

TEST_F(DspRecordFields, ANameThatDoesNotFitChangesNothing) {
    ASSERT_TRUE(SetInputName(0, "ABCDEF"));
    for (const char* text : {"ABCDEFG", "中文字x"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SetInputName(0, text));
        EXPECT_EQ(GetInputName(0), "ABCDEF");
        const auto boxes = MessageBoxLog::Take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, "char Len error");
    }
    EXPECT_FALSE(SetOutputName(8, "A"));
    EXPECT_FALSE(SetInputName(-1, "A"));
    EXPECT_EQ(GetOutputName(8), "");
    EXPECT_EQ(changed().size(), 6u);
}

TEST_F(DspRecordFields, LinkGroupsGoToByteSixAndTheGroupTables) {
    SetInputLinkGroup(2, 0);
    SetOutputLinkGroup(7, 3);
    EXPECT_EQ(DspDeviceImage.Input(2).GetLinkGroup(), 0);
    EXPECT_EQ(DspDeviceImage.Output(7).GetLinkGroup(), 3);
    EXPECT_EQ(InputLinkGroups[2], 0);
    EXPECT_EQ(OutputLinkGroups[7], 3);
    EXPECT_EQ(GetInputLinkGroup(2), 0);
    EXPECT_EQ(GetOutputLinkGroup(7), 3);
    EXPECT_EQ(changed(), (std::vector<int>{2 * 112 + 6, 8 * 112 + 7 * 120 + 6}));

    // A byte the device sent outside 0..7 is kept as it is.
    SetInputLinkGroup(4, 0x109);
    EXPECT_EQ(GetInputLinkGroup(4), 9);
    EXPECT_EQ(InputLinkGroups[4], 9);

    SetInputLinkGroup(8, 1);
    SetOutputLinkGroup(-1, 1);
    EXPECT_EQ(GetInputLinkGroup(8), -1);
    EXPECT_EQ(GetOutputLinkGroup(-1), -1);
    EXPECT_EQ(changed().size(), 3u);
}

}  // namespace
