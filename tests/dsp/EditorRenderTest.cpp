// Pictures of the editor's three pages over the seeded device, for looking at: the input page
// with overlays chosen, linked inputs and a locked input; the output page; the matrix page.
#include "EditorFixture.h"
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

}  // namespace
