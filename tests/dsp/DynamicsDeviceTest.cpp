// The dynamics, gate, delay and polarity editors end to end against the seeded simulated
// device: each edit goes out as exactly the 8-byte groups it changed, of the edited channel and
// of the channels linked with it (inputs 1, 3, 6; outputs 1, 3, 6), and once the link is quiet
// the device's records equal the PC's image. Expected payloads are the seeded records with the
// edited bytes written in by hand. Also the editors' pictures, for looking at.
#include <algorithm>
#include <cstring>
#include <map>

#include "DynamicsTestSupport.h"
#include "EditorFixture.h"
#include "platform/win/WindowImage.h"
#include "sim/StatusBlock.h"

namespace {

using namespace dsptest;

class DynamicsDevice : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        openEditor();
        ctltest::showAndActivate(editor.get());
        for (int c = 0; c < 8; ++c) {
            inputs[c] = seededInput(c);
            outputs[c] = seededOutput(c);
        }
    }

    void selectInput(int ch) { ctltest::click(editor->InputStrip(ch).GetDlgItem(3101)); }
    void selectOutput(int ch) { ctltest::click(editor->OutputStrip(ch).GetDlgItem(4001)); }

    static void put16(Bytes& r, std::size_t at, int v) {
        r[at] = static_cast<std::uint8_t>(v & 0xFF);
        r[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    // Byte `at` (or the 16-bit field at `at`) of the named inputs' (outputs') records.
    void setInputs(std::initializer_list<int> chs, std::size_t at, int v, bool wide = false) {
        for (int c : chs)
            wide ? put16(inputs[c], at, v) : void(inputs[c][at] = static_cast<std::uint8_t>(v));
    }
    void setOutputs(std::initializer_list<int> chs, std::size_t at, int v, bool wide = false) {
        for (int c : chs)
            wide ? put16(outputs[c], at, v) : void(outputs[c][at] = static_cast<std::uint8_t>(v));
    }

    // The writes the records as they now are call for: every group that differs from what
    // the device had, by block and group.
    std::vector<Write> expectedWrites() {
        std::vector<Write> want;
        for (int block = 0; block < 16; ++block) {
            const Bytes& now = block < 8 ? inputs[block] : outputs[block - 8];
            const Bytes& was = block < 8 ? sentInputs[block] : sentOutputs[block - 8];
            for (std::size_t g = 0; g < now.size() / 8; ++g)
                if (!std::equal(now.begin() + 8 * g, now.begin() + 8 * g + 8, was.begin() + 8 * g))
                    want.push_back(
                        {1, block, 0, static_cast<int>(g), groupOf(now, static_cast<int>(g))});
        }
        sentInputs = inputs;
        sentOutputs = outputs;
        return want;
    }
    // What went out since `from`, in block and group order (the edited channel's group may go
    // out before its linked channels are set).
    std::vector<Write> writesAfter(std::size_t from) {
        EXPECT_TRUE(waitQuiet(from));
        std::vector<Write> w = writesSince(from);
        std::stable_sort(w.begin(), w.end(), [](const Write& a, const Write& b) {
            return std::tie(a.block, a.group) < std::tie(b.block, b.group);
        });
        return w;
    }
    void expectDeviceEqualsImage() {
        const devsim::DeviceState s = sim.state();
        LinkLockGuard lock;
        for (int c = 0; c < 8; ++c) {
            EXPECT_EQ(std::memcmp(s.inputs[c].data(), DspDeviceImage.Input(c).data(), 112), 0)
                << "input " << c;
            EXPECT_EQ(std::memcmp(s.outputs[c].data(), DspDeviceImage.Output(c).data(), 120), 0)
                << "output " << c;
        }
    }
    // One step: the edit, then exactly the groups it changed.
    template <class Edit>
    void step(const char* what, Edit edit) {
        SCOPED_TRACE(what);
        const std::size_t from = mark();
        edit();
        EXPECT_EQ(writesAfter(from), expectedWrites());
    }

    std::array<Bytes, 8> inputs, outputs;
    std::array<Bytes, 8> sentInputs = [] {
        std::array<Bytes, 8> a;
        for (int c = 0; c < 8; ++c) a[c] = seededInput(c);
        return a;
    }();
    std::array<Bytes, 8> sentOutputs = [] {
        std::array<Bytes, 8> a;
        for (int c = 0; c < 8; ++c) a[c] = seededOutput(c);
        return a;
    }();
};

TEST_F(DynamicsDevice, AgcEditsGoOutForTheGroupAndTheLoneInput) {
    selectInput(3);
    CDSPInAGCDlg& agc = editor->InputAgc();
    step("threshold -25 dBu", [&] {
        dyntest::typeInto(agc.GetDlgItem(3901), "-25");
        setInputs({1, 3, 6}, 24, 550, true);
    });
    step("threshold above the target", [&] {
        dyntest::typeInto(agc.GetDlgItem(3901), "5");
        setInputs({1, 3, 6}, 24, 700, true);
    });
    step("on", [&] {
        ctltest::click(agc.GetDlgItem(3912));
        setInputs({1, 3, 6}, 36, 1);
    });
    step("release", [&] {
        dyntest::typeInto(agc.GetDlgItem(3905), "2000");
        setInputs({1, 3, 6}, 30, 2000, true);
    });
    step("ratio dragged on the plot", [&] {
        CAGCPlot& plot = agc.Plot();
        // Back to a threshold under the target, so that the ratio handle has room.
        for (int c : {1, 3, 6}) model().GetIn(c)->SetAgcThreshold(400);
        agc.LoadChannel(3);
        setInputs({1, 3, 6}, 24, 400, true);
        const CPoint at = plot.GetHandleRect(DynHandle::Ratio).TopLeft() + CPoint(3, 3);
        dyntest::dragHandle(&plot, at, {at.y - 200});
        ASSERT_EQ(model().GetIn(3)->GetAgcRatio(), 191);
        setInputs({1, 3, 6}, 32, 191, true);
    });
    selectInput(2);
    step("a lone input's target", [&] {
        dyntest::typeInto(agc.GetDlgItem(3902), "-5");
        setInputs({2}, 26, 750, true);
    });
    expectDeviceEqualsImage();
}

TEST_F(DynamicsDevice, CompressorEditsGoOutAsGroupsThirteenAndFourteen) {
    selectOutput(3);
    CDSPOutCompDlg& comp = editor->OutputComp();
    step("threshold -10 dBu", [&] {
        dyntest::typeInto(comp.GetDlgItem(4601), "-10");
        setOutputs({1, 3, 6}, 104, 700, true);
    });
    step("ratio stepped", [&] {
        CWnd* field = comp.GetDlgItem(4603);
        field->SetFocus();
        ctltest::key(field, Qt::Key_Up);
        ctltest::pump();
        setOutputs({1, 3, 6}, 110, 17, true);
    });
    step("on", [&] {
        ctltest::click(comp.GetDlgItem(4612));
        setOutputs({1, 3, 6}, 114, 1);
    });
    selectOutput(0);
    step("a lone output's response time", [&] {
        dyntest::typeInto(comp.GetDlgItem(4604), "20");
        setOutputs({0}, 106, 26, true);
    });
    expectDeviceEqualsImage();
}

TEST_F(DynamicsDevice, GateDelayAndPolarityEditsGoOut) {
    selectInput(6);
    step("gate threshold", [&] {
        dyntest::typeInto(editor->InputGate().GetDlgItem(3302), "-40");
        setInputs({1, 3, 6}, 16, 80);
    });
    step("gate on", [&] {
        ctltest::click(editor->InputGate().GetDlgItem(3304));
        setInputs({1, 3, 6}, 17, 1);
    });
    step("delay of 10 m", [&] {
        dyntest::typeInto(editor->InputDelay().GetDlgItem(3402), "10");
        setInputs({1, 3, 6}, 12, 30, true);
    });
    // Inputs 1 and 3 have their delay on and are inverted in the seed, input 6 not: only its
    // group changes.
    step("delay on", [&] {
        ctltest::click(editor->InputDelay().GetDlgItem(3407));
        setInputs({6}, 14, 1);
    });
    step("polarity", [&] {
        ctltest::click(editor->InputPolarity().GetDlgItem(3501));
        setInputs({6}, 11, 1);
    });
    step("polarity back", [&] {
        ctltest::click(editor->InputPolarity().GetDlgItem(3501));
        setInputs({1, 3, 6}, 11, 0);
    });
    selectInput(7);
    step("a lone input's delay", [&] {
        dyntest::typeInto(editor->InputDelay().GetDlgItem(3401), "40");
        setInputs({7}, 12, 32, true);
    });
    selectOutput(1);
    step("output polarity", [&] {
        ctltest::click(editor->OutputPolarity().GetDlgItem(4201));
        setOutputs({1, 3, 6}, 11, 1);
    });
    step("output delay in feet", [&] {
        dyntest::typeInto(editor->OutputDelay().GetDlgItem(4103), "-2");
        // Already 0 everywhere: nothing changes, nothing goes out.
    });
    step("output delay on", [&] {
        ctltest::click(editor->OutputDelay().GetDlgItem(4107));
        setOutputs({1, 3, 6}, 14, 1);
    });
    expectDeviceEqualsImage();
}

// Pictures of every editor of these blocks, with the device's levels on the meters.
TEST_F(DynamicsDevice, Pictures) {
    sim.update([](devsim::DeviceState& s) {
        using devsim::StatusBlock;
        for (int c = 0; c < 8; ++c) {
            s.status.setByte(StatusBlock::InputLevels + c, 40);
            s.status.setByte(StatusBlock::AgcLevels + c, 56);
            s.status.setByte(StatusBlock::CompLevels + c, 30);
            s.status.setByte(StatusBlock::OutputLevels + c, 44);
        }
        s.status.setByte(StatusBlock::GateActiveBits, 0x02);
        s.status.setByte(StatusBlock::AgcActiveBits, 0x02);
        s.status.setByte(StatusBlock::CompActiveBits, 0x02);
        return 0;
    });
    CDSPAudioInData& in = *model().GetIn(1);
    in.SetAgcThreshold(450);
    in.SetAgcTarget(750);
    in.SetAgcRatio(26);
    in.SetAgcOn(1);
    in.SetGateOn(1);
    in.SetDelayOn(1);
    CDSPAudioOutData& out = *model().GetOut(1);
    out.SetCompThreshold(700);
    out.SetCompRatio(36);
    out.SetCompOn(1);
    out.SetDelay(12);
    out.SetPolarity(1);
    const auto render = [&](CWnd* w, const char* name) {
        ctltest::pump();
        ASSERT_TRUE(RenderWindowToPng(w, CString(ZQ_TEST_OUTPUT_DIR) + "/" + name)) << name;
    };
    selectInput(1);
    // Until a status asked for after the change has arrived.
    ASSERT_TRUE(pumpUntil([&] { return editor->InputAgc().Indicator().IsOn(); }));
    render(&editor->InputAgc(), "dsp_agc.png");
    render(&editor->InputGate(), "dsp_gate.png");
    render(&editor->InputDelay(), "dsp_input_delay.png");
    render(&editor->InputPolarity(), "dsp_input_polarity.png");
    render(editor.get(), "dsp_input_page_dynamics.png");
    selectOutput(1);
    ASSERT_TRUE(pumpUntil([&] { return editor->OutputComp().Indicator().IsOn(); }));
    render(&editor->OutputComp(), "dsp_compressor.png");
    render(&editor->OutputDelay(), "dsp_output_delay.png");
    render(&editor->OutputPolarity(), "dsp_output_polarity.png");
    render(editor.get(), "dsp_output_page_dynamics.png");
}

}  // namespace
