// What the conference window forwards to the editor: device status (level lamps, the
// dynamics editors' indicators), program transfers and their progress from the link threads.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "EditorFixture.h"
#include "controls/CGradientProgressCtrl.h"
#include "controls/CSignalLamp.h"
#include "frame/LinkFrameRecord.h"
#include "frame/LinkGlobals.h"
#include "link/SendProgress.h"
#include "sim/StatusBlock.h"

namespace {

using namespace dsptest;
using devsim::StatusBlock;

int litOf(CDSPChannelStripDlg& strip) {
    return static_cast<CSignalLamp*>(strip.GetDlgItem(strip.ControlId(5)))->GetLitCount();
}

CGradientProgressCtrl& progressOf(CDSPMainDlg& editor) {
    return *static_cast<CGradientProgressCtrl*>(
        editor.TransferIndicator().GetDlgItem(IDC_INDICATOR_PROGRESS));
}

class StatusAndTransfer : public EditorTest {};

TEST_F(StatusAndTransfer, LevelBytesLightTheLampsWhileTheLinkIsOpen) {
    openEditor();
    sim.update([](devsim::DeviceState& s) {
        for (int c = 0; c < 8; ++c) {
            s.status.setByte(StatusBlock::InputLevels + c, static_cast<std::uint8_t>(9 * c + 1));
            s.status.setByte(StatusBlock::OutputLevels + c, static_cast<std::uint8_t>(9 * c));
            s.status.setByte(StatusBlock::AgcLevels + c, 200);  // not a strip's
            s.status.setByte(StatusBlock::CompLevels + c, 200);
        }
        return 0;
    });
    // A status the device built before the change may still be on its way, and a refresh may
    // meet the old status in its first strips and the new one in its last: wait until every
    // strip shows the change.
    EXPECT_TRUE(pumpUntil([&] {
        for (int c = 0; c < 8; ++c)
            if (litOf(editor->InputStrip(c)) != c + 1 || litOf(editor->OutputStrip(c)) != c)
                return false;
        return true;
    }));
    for (int c = 0; c < 8; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(litOf(editor->InputStrip(c)), c + 1);  // ceil((9c + 1) / 9)
        EXPECT_EQ(litOf(editor->OutputStrip(c)), c);     // ceil(9c / 9)
    }

    // With the link closed the lamps go dark, whatever the last status held.
    dlg->CloseLink(0);
    editor->RefreshStatus();
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(litOf(editor->InputStrip(c)), 0) << c;
        EXPECT_EQ(litOf(editor->OutputStrip(c)), 0) << c;
    }
}

TEST_F(StatusAndTransfer, StatusReachesTheDynamicsEditorsOfThePageShown) {
    openEditor();
    dlg->CloseLink(0);  // no status of the device's own in between
    takeCalls();
    editor->RefreshStatus();
    EXPECT_EQ(takeCalls("status"), "3900:status:0 3300:status:0");
    ctltest::click(editor->OutputStrip(0).GetDlgItem(4001));
    editor->RefreshStatus();
    EXPECT_EQ(takeCalls("status"), "4600:status:0");
    editor->RoutingMatrix().OnGainPage();
    editor->RefreshStatus();
    EXPECT_EQ(takeCalls("status"), "");
}

TEST_F(StatusAndTransfer, TransferShowsTheIndicatorAndLocksTheEditor) {
    openEditor();
    CConnectIndicatorDlg& indicator = editor->TransferIndicator();
    CGradientProgressCtrl& bar = progressOf(*editor);
    EXPECT_FALSE(indicator.IsWindowVisible());
    editor->ShowTransfer(3, 10);
    EXPECT_FALSE(indicator.IsWindowVisible());
    EXPECT_TRUE(editor->IsWindowEnabled());

    TransferActive = 1;  // as the conference window sets it when it queues a transfer
    editor->ShowTransfer(5, 10);
    EXPECT_TRUE(indicator.IsWindowVisible());
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 10);
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_FALSE(editor->IsWindowEnabled());

    // The link threads' progress, with LinkLock held as they hold it.
    std::thread worker([] {
        for (int k = 1; k <= 7; ++k) {
            LinkLockGuard lock;
            LinkFrameRecord r{};
            r.setProgress(static_cast<WORD>(k));
            ReportFrameWritten(r);
        }
    });
    worker.join();
    ASSERT_TRUE(pumpUntil([&] { return bar.GetPos() == 7; }));

    editor->ShowTransfer(0, 0);
    EXPECT_FALSE(indicator.IsWindowVisible());
    EXPECT_EQ(bar.GetPos(), 0);
    EXPECT_TRUE(editor->IsWindowEnabled());
    TransferActive = 0;
}

TEST_F(StatusAndTransfer, AProgramTransferRunsTheIndicatorToItsEndAndFreesTheEditor) {
    openEditor();
    CConnectIndicatorDlg& indicator = editor->TransferIndicator();
    indicator.SetTiming({.blinkMs = 20, .endPauseMs = 50});
    CGradientProgressCtrl& bar = progressOf(*editor);
    const std::size_t from = mark();
    // The conference window sends the current settings as stored program 3.
    dlg->SendProgramToDevice(3);
    EXPECT_TRUE(indicator.IsWindowVisible());
    EXPECT_FALSE(editor->IsWindowEnabled());
    int lower = -1, upper = -1;
    bar.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_GE(upper, 17);  // the name, (the program information,) the sixteen blocks
    // The link threads move the bar to the last frame; then the indicator ends by itself.
    int highest = 0;
    ASSERT_TRUE(pumpUntil([&] {
        highest = std::max(highest, bar.GetPos());
        return !indicator.IsWindowVisible();
    }));
    EXPECT_EQ(highest, upper);
    EXPECT_TRUE(editor->IsWindowEnabled());
    int blocks = 0;
    for (const Write& w : writesSince(from)) blocks += w.dataClass == 2 && w.index == 3;
    EXPECT_EQ(blocks, 16);
}

TEST_F(StatusAndTransfer, ProgressFromAWorkerWhileTheEditorOpensAndCloses) {
    std::atomic<bool> stop{false};
    std::atomic<int> sent{0};
    std::thread worker([&] {
        while (!stop) {
            {
                LinkLockGuard lock;
                LinkFrameRecord r{};
                r.setProgress(static_cast<WORD>(1 + sent % 50));
                ReportFrameWritten(r);
                ++sent;
            }
            // A link thread lets go of the lock between frames (it waits for the reply);
            // without a pause this loop could keep the lock from the window for ever.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    int applied = 0;
    for (int round = 0; round < 8; ++round) {
        openEditor();
        editor->ShowTransfer(5, 50);
        const int before = sent;
        pumpUntil([&] { return sent > before + 100 && progressOf(*editor).GetPos() > 0; }, 2000);
        applied += progressOf(*editor).GetPos() > 0;
        closeEditor();
        EXPECT_EQ(g_pDSPMainDlg.load(), nullptr);
    }
    stop = true;
    worker.join();
    EXPECT_EQ(applied, 8);
}

}  // namespace
