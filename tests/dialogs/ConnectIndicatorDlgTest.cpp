// The transfer indicator with a stand-in owner: the owner is disabled while it shows, the
// caption blinks while TransferActive is set, the end text follows, and the indicator hides
// itself after the pause (rendered to connect_indicator.png in the build tree).
#include <gtest/gtest.h>

#include <QImage>
#include <thread>

#include "dialogs/CConnectIndicatorDlg.h"
#include "frame/LinkGlobals.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/RenderWindow.h"
#include "tests/dialogs/IndicatorOwner.h"
#include "tests/controls/window/ControlsTestSupport.h"

namespace {

using namespace ctltest;

// Exact COLORREF values: inkOf compares with ==, so a blended edge pixel counts for neither
// colour.
constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Pixels of the caption's area in the given colour.
int inkOf(CConnectIndicatorDlg& dlg, COLORREF colour) {
    // Each call renders the dialog anew, so the count belongs to the blink phase at the moment of
    // the call.
    const QImage shot = renderWindowImage(&dlg);
    CRect r;
    dlg.GetDlgItem(IDC_INDICATOR_CAPTION)->GetWindowRect(&r);
    // GetWindowRect gives screen coordinates; the image is indexed from the dialog's client
    // origin, so the rectangle is converted before the scan.
    dlg.ScreenToClient(&r);
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += pixel(shot, x, y) == colour;
    return n;
}

// Every test gets its own owner and indicator, but TransferActive is a global they share, so it is
// set before and cleared after each one.
class ConnectIndicatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        TransferActive = 1;
        // The ASSERTs inside create() only return from create(); this wrapper makes SetUp stop as
        // well. The short times, a 100 ms blink and a 50 ms end pause, keep the waits brief.
        ASSERT_NO_FATAL_FAILURE(owner.create({.blinkMs = 100, .endPauseMs = 50}));
        pump();
    }
    void TearDown() override { TransferActive = 0; }

    CString caption() { return indicator.GetDlgItem(IDC_INDICATOR_CAPTION)->GetWindowText(); }
    CGradientProgressCtrl& bar() {
        return *static_cast<CGradientProgressCtrl*>(indicator.GetDlgItem(IDC_INDICATOR_PROGRESS));
    }
    bool hidden() { return !indicator.IsWindowVisible(); }

    IndicatorOwner owner;
    // Bound to a member of owner, so owner must stay declared above it and be constructed first.
    CConnectIndicatorDlg& indicator = owner.indicator;
};

TEST_F(ConnectIndicatorTest, CreatedHiddenWithItsOwnerEnabled) {
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(owner.IsWindowEnabled());
    // The position before any Show; the tests below expect Show and Hide to set it to 0.
    EXPECT_EQ(bar().GetPos(), 50);
}

TEST_F(ConnectIndicatorTest, BlinksNavyAndRedWhileTheTransferRuns) {
    indicator.Show(54);
    EXPECT_FALSE(owner.IsWindowEnabled());
    EXPECT_TRUE(indicator.IsWindowEnabled());
    EXPECT_TRUE(indicator.IsWindowVisible());
    EXPECT_EQ(indicator.GetWindowText(), "数据传输");
    EXPECT_EQ(caption(), "数据正在传输中");
    // Starting at -1 makes the checks fail if GetRange leaves a value unwritten.
    int lower = -1, upper = -1;
    bar().GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 54);
    EXPECT_EQ(bar().GetPos(), 0);

    // Two flips each way: navy ink while the flag is on, red while it is off.
    for (int flip = 0; flip < 4; ++flip) {
        const bool was = indicator.IsBlinkOn();
        // Waits for the change itself rather than a fixed time, so the loop works from either
        // starting phase.
        ASSERT_TRUE(pumpUntil([&] { return indicator.IsBlinkOn() != was; }));
        const bool on = indicator.IsBlinkOn();
        SCOPED_TRACE(on ? "navy" : "red");
        EXPECT_GT(inkOf(indicator, on ? kNavy : kRed), 20);
        EXPECT_EQ(inkOf(indicator, on ? kRed : kNavy), 0);
        EXPECT_EQ(caption(), "数据正在传输中");
        EXPECT_FALSE(owner.IsWindowEnabled());
    }
}

TEST_F(ConnectIndicatorTest, ALinkThreadMovesTheBar) {
    indicator.Show(54);
    std::thread link([this] { indicator.SetProgress(27); });
    // join() blocks without pumping messages, so a SetProgress that waited for this thread would
    // hang here. The position is then read before any pump, so it must be stored by the time
    // SetProgress returns.
    link.join();
    EXPECT_EQ(bar().GetPos(), 27);
    pump();
    ASSERT_TRUE(pumpUntil([&] { return indicator.IsBlinkOn(); }));
    ASSERT_TRUE(
        RenderWindowToPng(&indicator, CString(ZQ_TEST_OUTPUT_DIR) + "/connect_indicator.png"));
    // Half of 54: the left half of the bar is green.
    const QImage shot = renderWindowImage(&indicator);
    CRect r;
    bar().GetWindowRect(&r);
    indicator.ScreenToClient(&r);
    // Samples 3 pixels in from each end, well away from the fill's edge: 27 of 54 puts that edge
    // mid-bar.
    EXPECT_EQ(pixel(shot, r.left + 3, r.top + 2), RGB(0, 200, 0));
    EXPECT_NE(pixel(shot, r.right - 3, r.top + 2), RGB(0, 200, 0));
}

TEST_F(ConnectIndicatorTest, EndsItselfAfterTheTransfer) {
    indicator.Show(54);
    indicator.SetProgress(54);
    ASSERT_TRUE(pumpUntil([&] { return indicator.IsBlinkOn(); }));
    // Clearing the flag is the only signal given; the indicator has to notice it while messages
    // are pumped.
    TransferActive = 0;
    ASSERT_TRUE(pumpUntil([&] { return caption() == "数据传输结束"; }));
    EXPECT_TRUE(indicator.IsWindowVisible());
    EXPECT_FALSE(owner.IsWindowEnabled());
    ASSERT_TRUE(pumpUntil([&] { return hidden(); }));
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(bar().GetPos(), 0);
    // Nothing runs on: the caption keeps its end text while hidden.
    const bool blink = indicator.IsBlinkOn();
    // The condition is never true, so this pumps for the full 300 ms, about three blink periods,
    // and its result is ignored.
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(indicator.IsBlinkOn(), blink);
    EXPECT_TRUE(hidden());
}

TEST_F(ConnectIndicatorTest, ShownAfterTheTransferEndedItEndsAtTheFirstTick) {
    TransferActive = 0;
    indicator.Show(10);
    // Show puts up the running text even with the flag clear; only pumping brings the end text.
    EXPECT_EQ(caption(), "数据正在传输中");
    ASSERT_TRUE(pumpUntil([&] { return caption() == "数据传输结束"; }));
    ASSERT_TRUE(pumpUntil([&] { return hidden(); }));
    EXPECT_TRUE(owner.IsWindowEnabled());
}

TEST_F(ConnectIndicatorTest, ShowingAgainTakesTheNewRangeAndKeepsBlinking) {
    indicator.Show(54);
    ASSERT_TRUE(pumpUntil([&] { return indicator.IsBlinkOn(); }));
    indicator.SetProgress(20);
    // Shown again without a Hide: the range goes from 54 to 480 and the position from 20 back to
    // 0.
    indicator.Show(480);
    int lower = -1, upper = -1;
    bar().GetRange(lower, upper);
    EXPECT_EQ(upper, 480);
    EXPECT_EQ(bar().GetPos(), 0);
    // Off and then on again is a full cycle, which shows that the blink timer outlived the second
    // Show.
    ASSERT_TRUE(pumpUntil([&] { return !indicator.IsBlinkOn(); }));
    ASSERT_TRUE(pumpUntil([&] { return indicator.IsBlinkOn(); }));
    EXPECT_FALSE(owner.IsWindowEnabled());

    // A new transfer shown during the end pause cancels the pending hide.
    indicator.SetTiming({.blinkMs = 100, .endPauseMs = 400});
    TransferActive = 0;
    ASSERT_TRUE(pumpUntil([&] { return caption() == "数据传输结束"; }));
    // Set before Show, or the next tick would end the new transfer too.
    TransferActive = 1;
    indicator.Show(54);
    EXPECT_EQ(caption(), "数据正在传输中");
    const bool was = indicator.IsBlinkOn();
    ASSERT_TRUE(pumpUntil([&] { return indicator.IsBlinkOn() != was; }));
    // 600 ms outlasts the 400 ms pause, so a hide left pending would have happened by now.
    pumpUntil([] { return false; }, 600);
    EXPECT_TRUE(indicator.IsWindowVisible());
    EXPECT_EQ(caption(), "数据正在传输中");
}

TEST_F(ConnectIndicatorTest, TheOwnerCanHideItAtAnyTime) {
    indicator.Show(54);
    indicator.SetProgress(30);
    indicator.Hide();
    EXPECT_TRUE(hidden());
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(bar().GetPos(), 0);
    // With the flag clear, a timer still running would change the caption to the end text, which
    // the last check would catch.
    TransferActive = 0;
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(caption(), "数据正在传输中");  // the timers stopped with it
}

TEST_F(ConnectIndicatorTest, EnterAndEscapeCloseNothing) {
    indicator.Show(54);
    showAndActivate(&indicator);
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Escape}) {
        key(&indicator, k);
        pump();
        EXPECT_TRUE(indicator.IsWindowVisible());
        EXPECT_FALSE(owner.IsWindowEnabled());
    }
    // Closes the top-level Qt window directly, a path separate from the two keys.
    widgetOf(&indicator)->window()->close();
    pump();
    EXPECT_TRUE(indicator.IsWindowVisible());
}

}  // namespace
