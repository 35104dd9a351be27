// Pictures of the editor's three pages over the seeded device, for looking at: the input page
// with overlays chosen, linked inputs and a locked input; the output page; the matrix page;
// the input page after a program with other routes was recalled.
#include "EditorFixture.h"
#include "dsp/CDSPChannelStripDlg.h"
#include "model/ProgramStore.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/RenderWindow.h"
#include "sim/StatusBlock.h"

namespace {

using namespace dsptest;

class EditorRender : public EditorTest {
protected:
    void render(const char* name) {
        ctltest::pump();
        const CString path = CString(ZQ_TEST_OUTPUT_DIR) + "/" + name;
        ASSERT_TRUE(RenderWindowToPng(editor.get(), path)) << name;
        CBitmap picture;
        ASSERT_TRUE(RenderWindowToBitmap(editor.get(), picture));
        EXPECT_EQ(picture.GetSize(), CSize(1366, 768));
    }
};

TEST_F(EditorRender, ThreePages) {
    InputCurveShown[2] = 1;
    InputCurveShown[5] = 1;
    OutputCurveShown[1] = 1;
    sim.update([](devsim::DeviceState& s) {
        for (int c = 0; c < 8; ++c) {
            s.status.setByte(devsim::StatusBlock::InputLevels + c,
                             static_cast<std::uint8_t>(10 * c + 5));
            s.status.setByte(devsim::StatusBlock::OutputLevels + c,
                             static_cast<std::uint8_t>(70 - 9 * c));
        }
        return 0;
    });
    openEditor();
    ASSERT_TRUE(waitForStatus(2));  // the status asked for after the change carries it
    render("dsp_input_page.png");

    ctltest::click(editor->OutputStrip(3).GetDlgItem(4001));
    render("dsp_output_page.png");

    editor->RoutingMatrix().OnGainPage();
    render("dsp_matrix_page.png");
}

// The rounded skinned buttons of the matrix page (gain cells' "ON", the strips' select, mute
// and curve buttons) show their panel at their corners, as the panel shows without them.
TEST_F(EditorRender, RoundedButtonsShowTheirPanelAtTheCorners) {
    openEditor();
    editor->RoutingMatrix().OnGainPage();
    ctltest::pump();
    using Strip = CDSPChannelStripDlg;
    // One cell that is on, one that is off.
    CWnd* cell[2] = {};
    for (int o = 0; o < 8; ++o)
        for (int i = 0; i < 8; ++i) {
            CXPButton& b = editor->GainCell(o, i).OnOffButton();
            if (!cell[b.GetCheck() ? 1 : 0]) cell[b.GetCheck() ? 1 : 0] = &b;
        }
    const struct {
        const char* name;
        CWnd* button;
    } cases[] = {
        {"ON, off", cell[0]},
        {"ON, on", cell[1]},
        {"OUT1",
         editor->OutputStrip(0).GetDlgItem(editor->OutputStrip(0).ControlId(Strip::kSelect))},
        {"output mute",
         editor->OutputStrip(0).GetDlgItem(editor->OutputStrip(0).ControlId(Strip::kMute))},
        {"output curve",
         editor->OutputStrip(0).GetDlgItem(editor->OutputStrip(0).ControlId(Strip::kCurve))},
        {"IN1", editor->InputStrip(0).GetDlgItem(editor->InputStrip(0).ControlId(Strip::kSelect))},
        {"input mute",
         editor->InputStrip(0).GetDlgItem(editor->InputStrip(0).ControlId(Strip::kMute))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        CWnd* panel = c.button->GetParent();
        CRect r;
        c.button->GetWindowRect(&r);
        panel->ScreenToClient(&r);
        ASSERT_GT(r.Width(), 10);
        const QImage shown = renderWindowImage(panel);
        c.button->ShowWindow(SW_HIDE);
        ctltest::pump();
        const QImage under = renderWindowImage(panel);
        c.button->ShowWindow(SW_SHOW);
        ctltest::pump();
        for (const QPoint at : {QPoint(r.left, r.top), QPoint(r.right - 1, r.top),
                                QPoint(r.left, r.bottom - 1), QPoint(r.right - 1, r.bottom - 1)})
            EXPECT_EQ(shown.pixel(at), under.pixel(at)) << at.x() << "," << at.y();
        // The face covers the panel.
        EXPECT_NE(shown.pixel(r.CenterPoint().x, r.top + 4),
                  under.pixel(r.CenterPoint().x, r.top + 4));
    }
}

TEST_F(EditorRender, RoutesAfterARecall) {
    // Program 2 routes every output from input 0 and its own input only.
    sim.update([](devsim::DeviceState& s) {
        for (std::size_t o = 0; o < 8; ++o)
            for (std::size_t i = 0; i < 8; ++i)
                s.programs[1].outputs[o][16 + i] = (i == 0 || i == o) ? 1 : 0;
    });
    openEditor();
    SetProgramInfoByte(1, 2);
    dlg->RecallProgram(2);
    ASSERT_TRUE(pumpUntil([this] { return dlg->count(WM_MEET_DSP_REFRESH) == 1; }));
    ASSERT_TRUE(pumpUntil([this] { return editor->IsWindowEnabled() != FALSE; }));
    for (int o = 0; o < 8; ++o)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(editor->RoutingMatrix().RouteButton(o, i).GetCheck() != 0, i == 0 || i == o)
                << o << "," << i;
    render("dsp_routes_after_recall.png");
}

}  // namespace
