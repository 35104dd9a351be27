// The EQ and crossover editors together over the seeded device: after a run of edits in both
// directions the device's records equal the PC's image once the link is quiet; then pictures
// of the four editors and of both pages, for looking at.
#include "BlockEditorFixture.h"
#include "frame/LinkGlobals.h"
#include "platform/win/WindowImage.h"

namespace {

using namespace dsptest;

class EqXoverDevice : public BlockEditorTest {
protected:
    void render(CWnd& window, const char* name) {
        ctltest::pump();
        const CString path = CString(ZQ_TEST_OUTPUT_DIR) + "/" + name;
        ASSERT_TRUE(RenderWindowToPng(&window, path)) << name;
    }
};

TEST_F(EqXoverDevice, AfterEditsTheDeviceHoldsTheImage) {
    const std::size_t from = mark();
    selectInput(3);
    CDSPEQDlg& inEq = editor->InputEq();
    typeInto(inEq.GetDlgItem(3619), "6.5");                 // band 4 gain
    choose(inEq, 3606, 2);                                  // band 5 high shelf
    choose(inEq, 3634, 1);                                  // its 12 dB slope
    ctltest::click(inEq.GetDlgItem(3680));                  // band 2 off
    typeInto(inEq.GetDlgItem(3622), "0.5");                 // band 0 bandwidth
    typeInto(editor->InputXover().GetDlgItem(3803), "80");  // high-pass
    choose(editor->InputXover(), 3801, 3);                  // "30db"
    render(inEq, "dsp_input_eq.png");
    render(editor->InputXover(), "dsp_input_xover.png");
    render(*editor, "dsp_input_page_edited.png");

    selectOutput(6);
    CDSPEQDlg& outEq = editor->OutputEq();
    choose(outEq, 4301, 1);                                    // band 0 low shelf
    typeInto(outEq.GetDlgItem(4317), "-8");                    // band 2 gain
    ctltest::click(outEq.GetDlgItem(4385));                    // EQ off
    choose(editor->OutputXover(), 4501, 1);                    // "贝塞尔"
    typeInto(editor->OutputXover().GetDlgItem(4506), "8000");  // low-pass
    render(outEq, "dsp_output_eq.png");
    render(editor->OutputXover(), "dsp_output_xover.png");
    render(*editor, "dsp_output_page_edited.png");

    ASSERT_TRUE(waitQuiet(from));
    EXPECT_FALSE(writesSince(from).empty());
    const devsim::DeviceState device = deviceState();
    LinkLockGuard lock;
    for (int i = 0; i < 8; ++i) {
        const auto& r = device.inputs[static_cast<std::size_t>(i)];
        EXPECT_EQ(Bytes(r.begin(), r.end()),
                  Bytes(DspDeviceImage.Input(i).data(), DspDeviceImage.Input(i).data() + 112))
            << "input " << i;
        const auto& o = device.outputs[static_cast<std::size_t>(i)];
        EXPECT_EQ(Bytes(o.begin(), o.end()),
                  Bytes(DspDeviceImage.Output(i).data(), DspDeviceImage.Output(i).data() + 120))
            << "output " << i;
    }
    // The edits reached the linked channels' records, not the lone ones.
    EXPECT_EQ(device.inputs[1][96 + 2], 0);
    EXPECT_EQ(device.inputs[2][96 + 2], 1);
    EXPECT_EQ(device.outputs[1][95], 0);
    EXPECT_EQ(device.outputs[2][95], 1);
}

}  // namespace
