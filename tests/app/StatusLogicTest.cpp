// The conference window's decisions that need no window: event bits of a status, the status
// panel's texts, the version messages and which pages each view shows.
#include <gtest/gtest.h>

#include "app/DeviceStatus.h"
#include "app/MeetViews.h"
#include "app/StatusPanelTexts.h"
#include "app/VersionMismatch.h"
#include "link/LinkMessages.h"
#include "model/ProgramStore.h"
#include "tests/link/LinkTestSupport.h"

namespace {

// Builds a status whose event word sits in bytes 6 and 7, low byte first: 0x0181 puts 0x81 in byte
// 6 and 0x01 in byte 7. The other bytes keep what a new DeviceStatus holds.
DeviceStatus statusWithEvents(WORD events) {
    DeviceStatus s;
    s.bytes[6] = static_cast<BYTE>(events & 0xFF);
    s.bytes[7] = static_cast<BYTE>(events >> 8);
    return s;
}

TEST(StatusEvents, BitsOfTheLittleEndianWord) {
    const DeviceStatus s = statusWithEvents(0x0181);  // bits 0, 7 and 8
    for (int bit = 0; bit < 16; ++bit) {
        SCOPED_TRACE(bit);
        EXPECT_EQ(IsStatusEvent(s, bit), bit == 0 || bit == 7 || bit == 8 ? 1 : 0);
    }
    // With all sixteen bits set, a 0 for bit 16 or -1 can come only from the range check, not from
    // a clear bit.
    EXPECT_EQ(IsStatusEvent(statusWithEvents(0xFFFF), 16), 0);
    EXPECT_EQ(IsStatusEvent(statusWithEvents(0xFFFF), -1), 0);
    // Bytes 8 and 9 were never written, so this also holds a new status to zeros.
    EXPECT_EQ(s.Word(8), 0);
    EXPECT_EQ(s.Byte(kDeviceStatusSize), 0);  // outside the area
}

TEST(StatusPanelTexts, Figures) {
    DeviceStatus s;
    s.bytes[128] = 45;
    s.bytes[129] = 12;
    EXPECT_EQ(TemperatureText(s), "45");
    EXPECT_EQ(LoadText(s), "12%");
    // 255 is the top of the byte: read as signed it would show as -1.
    s.bytes[128] = 255;
    s.bytes[129] = 0;
    EXPECT_EQ(TemperatureText(s), "255");
    EXPECT_EQ(LoadText(s), "0%");
}

TEST(StatusPanelTexts, LinkText) {
    // Type 0 ignores the text passed in, while type 4 hands it back unchanged.
    EXPECT_EQ(LinkTextFor(0, "x"), "NULL");
    EXPECT_EQ(LinkTextFor(1, ""), "USB");
    EXPECT_EQ(LinkTextFor(3, ""), "");
    EXPECT_EQ(LinkTextFor(4, "kept"), "kept");
}

TEST(StatusPanelTexts, RunningProgram) {
    // Program names are shared engine state, so the test resets them before and after itself.
    linktest::resetEngineState();
    ASSERT_TRUE(SetProgramName(0, "当前"));
    // The blanks around the name must be gone when the panel shows it.
    ASSERT_TRUE(SetProgramName(7, " Hall 7 "));
    ASSERT_TRUE(SetProgramName(30, "last"));
    // Program 0 shows "Cur" in place of a number. 30 is the last with a name here; 31, 255 and -1
    // still show their number, with an empty name.
    const struct {
        int running;
        const char* number;
        const char* name;
    } cases[] = {
        {0, "Cur", "当前"}, {7, "7", "Hall 7"}, {30, "30", "last"},
        {31, "31", ""},     {255, "255", ""},   {-1, "-1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.running);
        const ProgramTexts t = RunningProgramTexts(c.running);
        EXPECT_EQ(t.number, c.number);
        EXPECT_EQ(t.name, c.name);
    }
    linktest::resetEngineState();
}

TEST(VersionMessages, TextsOfEachVerdict) {
    const char hint[] =
        " 机器版本号查询方法：面板上点按“系统”键，再旋转编码器，选择第7项可进入版本号显示界面";
    // An older device is told the range built from the first version, older software the one from
    // the second.
    EXPECT_EQ(VersionMismatchText(VERSION_DEVICE_OLDER, "KVR-DV1", "KVR-SV2"),
              CString("机器版本比PC软件版本号低，只有版本号为“KVR-DV1.00到KVR-DV1.99”之间的机器才能"
                      "和该版本的PC软件连接.\n") +
                  hint);
    EXPECT_EQ(VersionMismatchText(VERSION_SOFTWARE_OLDER, "KVR-DV1", "KVR-SV2"),
              CString("PC软件版本比机器版本号低，只有版本号为“KVR-SV2.00到KVR-SV2.99”之间的PC软件"
                      "才能和该版本的机器连接.\n") +
                  hint);
    EXPECT_EQ(VersionMismatchText(VERSION_FOREIGN_DEVICE, "KVR-DV1", "KVR-SV2"), "");
}

TEST(Views, PagesOfEachView) {
    const auto bit = [](int p) { return 1u << p; };
    // The six pages shared by the home view and both running views; the settings view shows none
    // of them.
    const unsigned meeting = bit(kPageSignIn) | bit(kPageVote) | bit(kPageHdmi) | bit(kPagePlayer) |
                             bit(kPageCurMode) | bit(kPageVolume);
    EXPECT_EQ(PagesShownIn(kViewHome), meeting | bit(kPageStatus));
    EXPECT_EQ(PagesShownIn(kViewSignInRunning), meeting | bit(kPageSignInRunning));
    EXPECT_EQ(PagesShownIn(kViewVoteRunning), meeting | bit(kPageVoteRunning));
    EXPECT_EQ(PagesShownIn(kViewSettings), bit(kPageStatus) | bit(kPageSettings));
    // 4 and -1 lie just outside the views and show no page.
    EXPECT_EQ(PagesShownIn(4), 0u);
    EXPECT_EQ(PagesShownIn(-1), 0u);
    for (int v = -1; v <= 4; ++v) EXPECT_EQ(TabsShownIn(v), v == kViewSettings) << v;
}

}  // namespace
