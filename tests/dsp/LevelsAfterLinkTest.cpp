// The editor's meters when the conference link ends, lost or closed by hand: every meter goes
// dark, also those of the page that is not shown, and before the box that tells of a loss.
#include <functional>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "controls/CSignalLamp.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/LinkMessages.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/WindowImage.h"
#include "sim/StatusBlock.h"

namespace {

using namespace dsptest;
using devsim::StatusBlock;

int litOf(CDSPChannelStripDlg& strip) {
    return static_cast<CSignalLamp*>(strip.GetDlgItem(strip.ControlId(5)))->GetLitCount();
}

class LevelsAfterLink : public EditorTest {
protected:
    // Every level byte of the status: inputs, AGC, compressor, outputs.
    void putLevels(std::uint8_t level) {
        sim.update([level](devsim::DeviceState& s) {
            for (int c = 0; c < 8; ++c)
                for (std::size_t base : {StatusBlock::InputLevels, StatusBlock::AgcLevels,
                                         StatusBlock::CompLevels, StatusBlock::OutputLevels})
                    s.status.setByte(base + static_cast<std::size_t>(c), level);
            return 0;
        });
    }
    void showOutputPage() { ctltest::click(editor->OutputStrip(0).GetDlgItem(4001)); }
    void showInputPage() { ctltest::click(editor->InputStrip(0).GetDlgItem(3101)); }
    // The lit segments of the strips' lamps, then of the AGC and compressor meters.
    std::vector<int> stripLamps() {
        std::vector<int> lit;
        for (int c = 0; c < 8; ++c) lit.push_back(litOf(editor->InputStrip(c)));
        for (int c = 0; c < 8; ++c) lit.push_back(litOf(editor->OutputStrip(c)));
        return lit;
    }
    std::vector<int> agcMeters() {
        return {editor->InputAgc().InLamp().GetLitCount(),
                editor->InputAgc().OutLamp().GetLitCount()};
    }
    std::vector<int> compMeters() {
        return {editor->OutputComp().InLamp().GetLitCount(),
                editor->OutputComp().OutLamp().GetLitCount()};
    }
    // The gate's picture and the AGC's and compressor's active indicators.
    std::vector<UINT> stateLamps() {
        return {editor->InputGate().StatePicture().GetShownId(),
                editor->InputAgc().Indicator().GetShownId(),
                editor->OutputComp().Indicator().GetShownId()};
    }
    // Opens the link again after a case ended it, and waits for the device to load.
    void reopenLink() {
        if (ConferenceLinkType != LINK_NONE) return;
        sim.faults().clear();
        const int loads = dlg->count(WM_MEET_PROGRAM_LOADED);
        ASSERT_TRUE(dlg->OpenChosenLink(LINK_TCP));
        ASSERT_TRUE(pumpUntil([&] { return dlg->count(WM_MEET_PROGRAM_LOADED) == loads + 1; }));
    }
    static bool allLit(const std::vector<int>& v) {
        for (int n : v)
            if (n == 0) return false;
        return true;
    }
};

TEST_F(LevelsAfterLink, EveryMeterGoesDarkWithTheLink) {
    openEditor();
    const std::vector<int> dark16(16, 0), dark2(2, 0);
    const struct {
        const char* name;
        std::function<void()> end;
        const char* picture;
    } cases[] = {
        {"lost",
         [this] {
             sim.faults().add({devsim::FaultKind::CloseConnection, {}, devsim::FaultRule::kEvery});
             ASSERT_TRUE(pumpUntil([&] { return dlg->count(WM_MEET_LINK_LOST) == 1; }, 30000));
             ctltest::pump();
             EXPECT_EQ(boxes(), std::vector<std::string>{"不能打开网络"});
         },
         "dsp_editor_after_link_loss.png"},
        {"closed by hand",
         [this] {
             dlg->SendMessage(WM_MEET_CONNECT_REQUEST, 0, 0);
             ctltest::pump();
             EXPECT_TRUE(boxes().empty());
         },
         "dsp_editor_after_link_close.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(reopenLink());
        putLevels(45);
        // The compressor's meters light while the output page is shown, then stay behind it.
        showOutputPage();
        ASSERT_TRUE(pumpUntil([&] { return allLit(compMeters()); }));
        showInputPage();
        ASSERT_TRUE(pumpUntil([&] { return allLit(stripLamps()) && allLit(agcMeters()); }));

        c.end();
        EXPECT_EQ(ConferenceLinkType, LINK_NONE);
        EXPECT_EQ(stripLamps(), dark16);
        EXPECT_EQ(agcMeters(), dark2);
        EXPECT_TRUE(RenderWindowToPng(editor.get(), CString(ZQ_TEST_OUTPUT_DIR) + "/" + c.picture));
        showOutputPage();
        EXPECT_EQ(compMeters(), dark2);
        showInputPage();
    }
}

// The link is lost with the gate blocking and the AGC and compressor active, on either page:
// while the box that tells of it is up, the meters of both pages are dark and the lamps show
// what they show with no link (the gate passing, the others unlit); nothing changes them again
// once it is closed.
TEST_F(LevelsAfterLink, TheEditorIsDarkBeforeTheLinkLostBoxShows) {
    openEditor();
    const std::vector<UINT> noLink = {CDSPInNoisegateDlg::kPassing,
                                      CDSPDynamicsDlg::kIndicatorUnlit,
                                      CDSPDynamicsDlg::kIndicatorUnlit};
    const std::vector<UINT> allActive = {CDSPInNoisegateDlg::kBlocking,
                                         CDSPDynamicsDlg::kIndicatorLit,
                                         CDSPDynamicsDlg::kIndicatorLit};
    const struct {
        const char* name;
        bool outputPageShown;
        const char* picture;
    } cases[] = {
        {"input page shown", false, "dsp_editor_in_link_lost_box.png"},
        {"output page shown", true, "dsp_editor_output_in_link_lost_box.png"},
    };
    putLevels(45);
    sim.update([](devsim::DeviceState& s) {
        s.status.setByte(StatusBlock::GateActiveBits, 0x00);
        for (std::size_t bits : {StatusBlock::AgcActiveBits, StatusBlock::CompActiveBits})
            s.status.setByte(bits, 0xFF);
        return 0;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(reopenLink());
        showOutputPage();
        ASSERT_TRUE(pumpUntil([&] {
            return allLit(compMeters()) &&
                   editor->OutputComp().Indicator().GetShownId() == CDSPDynamicsDlg::kIndicatorLit;
        }));
        showInputPage();
        ASSERT_TRUE(pumpUntil([&] {
            return allLit(stripLamps()) && allLit(agcMeters()) && stateLamps() == allActive;
        }));
        if (c.outputPageShown) showOutputPage();

        std::vector<std::string> shown;
        std::vector<int> strips, agc, comp;
        std::vector<UINT> lamps;
        SetMessageBoxHandler([&](const MessageBoxRequest& r) {
            shown.push_back(r.text.str());
            strips = stripLamps();
            agc = agcMeters();
            comp = compMeters();
            lamps = stateLamps();
            EXPECT_TRUE(
                RenderWindowToPng(editor.get(), CString(ZQ_TEST_OUTPUT_DIR) + "/" + c.picture));
            return IDOK;
        });
        sim.faults().add({devsim::FaultKind::CloseConnection, {}, devsim::FaultRule::kEvery});
        const int losses = dlg->count(WM_MEET_LINK_LOST);
        const bool lost =
            pumpUntil([&] { return dlg->count(WM_MEET_LINK_LOST) == losses + 1; }, 30000);
        ctltest::pump();
        SetMessageBoxHandler(nullptr);
        ASSERT_TRUE(lost);
        EXPECT_EQ(shown, std::vector<std::string>{"不能打开网络"});
        EXPECT_EQ(strips, std::vector<int>(16, 0));
        EXPECT_EQ(agc, std::vector<int>(2, 0));
        EXPECT_EQ(comp, std::vector<int>(2, 0));
        EXPECT_EQ(lamps, noLink);

        EXPECT_EQ(stripLamps(), std::vector<int>(16, 0));
        EXPECT_EQ(agcMeters(), std::vector<int>(2, 0));
        EXPECT_EQ(compMeters(), std::vector<int>(2, 0));
        EXPECT_EQ(stateLamps(), noLink);
    }
}

}  // namespace
