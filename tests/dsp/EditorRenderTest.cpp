// Pictures of the editor's three pages over the seeded device, for looking at: the input page
// with overlays chosen, linked inputs and a locked input; the output page; the matrix page;
// the input page after a program with other routes was recalled.
#include "EditorFixture.h"
#include "model/ProgramStore.h"
#include "platform/win/WindowImage.h"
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
