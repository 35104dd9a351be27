// The band-on and EQ-on bytes the EQ editors write straight into the live image: exactly the
// named byte of the named record, and the group copy reaching only the channel's link group.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/DspChannelRecords.h"
#include "model/DspEqSwitches.h"

namespace {

// Offsets in the image, worked out from the record layout: inputs at 112 i, outputs at
// 896 + 120 o; band-on bytes at 96 + b (input) and 88 + b (output), EQ-on at 103 and 95.
constexpr int in(int i, int byte) {
    return 112 * i + byte;
}
constexpr int out(int o, int byte) {
    return 896 + 120 * o + byte;
}

class DspEqSwitches : public ::testing::Test {
protected:
    void SetUp() override {
        std::memset(DspDeviceImage.data(), 0x5A, DspImage::size());
        std::memset(DspDeviceImageMirror.data(), 0x5A, DspImage::size());
        const int groups[8] = {0, 1, 2, 1, 4, 0, 1, 7};
        for (int i = 0; i < 8; ++i) InputLinkGroups[i] = OutputLinkGroups[i] = groups[i];
    }
    void TearDown() override {
        DspDeviceImage.Clear();
        DspDeviceImageMirror.Clear();
        for (int i = 0; i < 8; ++i) InputLinkGroups[i] = OutputLinkGroups[i] = i;
    }
    static std::vector<int> changed() {
        std::vector<int> offsets;
        for (std::size_t k = 0; k < DspImage::size(); ++k)
            if (DspDeviceImage.data()[k] != 0x5A) offsets.push_back(static_cast<int>(k));
        return offsets;
    }
    static int at(int offset) { return DspDeviceImage.data()[offset]; }
};

TEST_F(DspEqSwitches, EachWriterChangesItsOneByte) {
    const struct {
        const char* name;
        void (*write)();
        int offset;
        int value;
    } cases[] = {
        {"input 3 band 2 off", [] { SetInputBandOn(3, 2, 0); }, in(3, 98), 0},
        {"input 0 band 6 on", [] { SetInputBandOn(0, 6, 1); }, in(0, 102), 1},
        {"input 7 EQ off", [] { SetInputEqOn(7, 0); }, in(7, 103), 0},
        {"output 6 band 2 off", [] { SetOutputBandOn(6, 2, 0); }, out(6, 90), 0},
        {"output 0 band 0 on", [] { SetOutputBandOn(0, 0, 1); }, out(0, 88), 1},
        {"output 2 EQ off", [] { SetOutputEqOn(2, 0); }, out(2, 95), 0},
        {"low 8 bits", [] { SetInputEqOn(1, 0x1FF); }, in(1, 103), 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        EXPECT_EQ(changed(), std::vector<int>{c.offset});
        EXPECT_EQ(at(c.offset), c.value);
        DspDeviceImage.data()[c.offset] = 0x5A;
    }
    // The mirror keeps what the device has, so the change-sender finds the byte.
    EXPECT_EQ(DspDeviceImageMirror.data()[in(3, 98)], 0x5A);
}

TEST_F(DspEqSwitches, ReadersGiveTheByteAsItIs) {
    DspDeviceImage.data()[in(4, 97)] = 0;
    DspDeviceImage.data()[out(5, 95)] = 200;
    EXPECT_EQ(GetInputBandOn(4, 1), 0);
    EXPECT_EQ(GetInputBandOn(4, 2), 0x5A);
    EXPECT_EQ(GetOutputEqOn(5), 200);
    EXPECT_EQ(GetInputEqOn(0), 0x5A);
    EXPECT_EQ(GetOutputBandOn(7, 6), 0x5A);
}

TEST_F(DspEqSwitches, OutOfRangeReadsMinusOneAndWritesNothing) {
    SetInputBandOn(8, 0, 1);
    SetInputBandOn(-1, 0, 1);
    SetInputBandOn(0, 7, 1);
    SetInputBandOn(0, -1, 1);  // not the EQ-on byte
    SetOutputBandOn(0, 7, 1);
    SetOutputEqOn(8, 1);
    CopyInputBandOnToGroup(3, 7);
    CopyInputBandOnToGroup(3, -1);
    CopyOutputEqOnToGroup(-1);
    EXPECT_EQ(changed(), std::vector<int>{});
    EXPECT_EQ(GetInputBandOn(0, 7), -1);
    EXPECT_EQ(GetInputBandOn(0, -1), -1);
    EXPECT_EQ(GetOutputBandOn(8, 0), -1);
    EXPECT_EQ(GetInputEqOn(-1), -1);
}

TEST_F(DspEqSwitches, GroupCopiesReachOnlyTheChannelsLinkGroup) {
    // Inputs 1, 3 and 6 share group 1; input 2 is alone in group 2.
    SetInputBandOn(3, 4, 0);
    CopyInputBandOnToGroup(3, 4);
    EXPECT_EQ(changed(), (std::vector<int>{in(1, 100), in(3, 100), in(6, 100)}));
    for (int i : {1, 3, 6}) EXPECT_EQ(at(in(i, 100)), 0);
    DspDeviceImage.Clear();
    std::memset(DspDeviceImage.data(), 0x5A, DspImage::size());

    SetOutputEqOn(6, 0);
    CopyOutputEqOnToGroup(6);
    EXPECT_EQ(changed(), (std::vector<int>{out(1, 95), out(3, 95), out(6, 95)}));
    std::memset(DspDeviceImage.data(), 0x5A, DspImage::size());

    // A channel alone in its group changes alone.
    SetInputEqOn(2, 1);
    CopyInputEqOnToGroup(2);
    SetOutputBandOn(7, 0, 0);
    CopyOutputBandOnToGroup(7, 0);
    EXPECT_EQ(changed(), (std::vector<int>{in(2, 103), out(7, 88)}));
}

}  // namespace
