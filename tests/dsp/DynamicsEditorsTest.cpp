// The AGC, compressor, gate, delay and polarity editors' handlers, with no link: what the
// fields show, what the model holds afterwards for the edited channel, its linked channels
// (inputs 1, 3, 6; outputs 1, 3, 6) and the others, and the meters and pictures the device
// status drives.
#include <cstring>

#include "DynamicsTestSupport.h"
#include "controls/CSignalLamp.h"

namespace {

using namespace dyntest;

class DynamicsEditors : public EditorsAlone {
protected:
    // The same AGC on every input, as the factory has it: -20 dBu, -10 dBu, 1:1.9.
    void agcEverywhere(int thr, int tgt, int ratio) {
        for (int c = 0; c < 8; ++c) {
            model->GetIn(c)->SetAgcThreshold(thr);
            model->GetIn(c)->SetAgcTarget(tgt);
            model->GetIn(c)->SetAgcRatio(ratio);
        }
    }
    void status(int byte, BYTE value) {
        LinkLockGuard lock;
        DeviceStatusFrame[byte] = value;
    }
    void linkOpen(bool open) { ConferenceLinkType = open ? LINK_TCP : 0; }
    static int thr(CDSPAudioInData& c) { return c.GetAgcThreshold(); }
    static int tgt(CDSPAudioInData& c) { return c.GetAgcTarget(); }
};

using V = std::vector<int>;

TEST_F(DynamicsEditors, AgcThresholdNeverAboveTheTarget) {
    agcEverywhere(600, 700, 10);
    agc.LoadChannel(3);
    // Above the target: the threshold becomes the target, on input 3 and its group.
    typeInto(agc.GetDlgItem(3901), "-5");
    EXPECT_EQ(inputs(thr), (V{600, 700, 600, 700, 600, 600, 700, 600}));
    EXPECT_EQ(textOf(&agc, 3901), "-10.0");
    EXPECT_EQ(textOf(&agc, 3902), "-10.0");
    // The plot's threshold point sits on the target point.
    const AgcCurvePoints& p = agc.Plot().GetPoints();
    EXPECT_EQ(p.threshold.X, p.target.X);
    EXPECT_EQ(p.threshold.Y, p.target.Y);

    // Below it: taken as typed.
    typeInto(agc.GetDlgItem(3901), "-25");
    EXPECT_EQ(inputs(thr), (V{600, 550, 600, 550, 600, 600, 550, 600}));
    EXPECT_EQ(textOf(&agc, 3901), "-25.0");
}

TEST_F(DynamicsEditors, AgcTargetNeverBelowTheThreshold) {
    agcEverywhere(600, 700, 10);
    agc.LoadChannel(1);
    typeInto(agc.GetDlgItem(3902), "-30");
    EXPECT_EQ(inputs(tgt), (V{700, 600, 700, 600, 700, 700, 600, 700}));
    EXPECT_EQ(textOf(&agc, 3902), "-20.0");
    typeInto(agc.GetDlgItem(3902), "12.5");
    EXPECT_EQ(inputs(tgt), (V{700, 925, 700, 925, 700, 700, 925, 700}));
    // A lone input keeps its edit to itself.
    agc.LoadChannel(2);
    typeInto(agc.GetDlgItem(3902), "0");
    EXPECT_EQ(inputs(tgt), (V{700, 925, 800, 925, 700, 700, 925, 700}));
}

TEST_F(DynamicsEditors, AgcRatioSteppedCodeByCode) {
    agcEverywhere(400, 800, 11);
    agc.LoadChannel(6);
    CWnd* field = agc.GetDlgItem(3903);
    field->SetFocus();
    for (int code = 12; code <= 15; ++code) {
        ctltest::key(field, Qt::Key_Up);
        ctltest::pump();
        // Every code is kept, 12..15 included, on input 6 and its group; the plot follows.
        EXPECT_EQ(inputs([](CDSPAudioInData& c) { return c.GetAgcRatio(); }),
                  (V{11, code, 11, code, 11, 11, code, 11}));
        const DynPlotFrame& f = agc.Plot().GetFrame();
        const double want =
            f.plot.bottom - 400 * f.ys - (400 - 400 / ((code + 9) / 10.0)) * f.ys - 1;
        EXPECT_NEAR(agc.Plot().GetPoints().ratio.Y, want, 1e-3) << code;
    }
    EXPECT_EQ(textOf(&agc, 3903), "1:2.0");
}

TEST_F(DynamicsEditors, AgcTimesAndSwitchGoToTheGroup) {
    agc.LoadChannel(3);
    const int redraws = agc.Plot().GetRedrawCount();
    typeInto(agc.GetDlgItem(3904), "0.5");  // code 2
    typeInto(agc.GetDlgItem(3905), "1200");
    EXPECT_EQ(inputs([](CDSPAudioInData& c) { return c.GetAgcAttack(); }),
              (V{0, 2, 0, 2, 0, 0, 2, 0}));
    EXPECT_EQ(inputs([](CDSPAudioInData& c) { return c.GetAgcRelease(); }),
              (V{0, 1200, 0, 1200, 0, 0, 1200, 0}));
    EXPECT_EQ(agc.Plot().GetRedrawCount(), redraws);  // times do not change the curve

    // The indicator lit by the device, then the switch: on for the group, the indicator dark
    // until the next status.
    linkOpen(true);
    status(94, 1 << 3);
    agc.RefreshStatus();
    EXPECT_TRUE(agc.Indicator().IsOn());
    ctltest::click(agc.GetDlgItem(3912));
    EXPECT_TRUE(agc.OnOffButton().GetCheck());
    EXPECT_FALSE(agc.Indicator().IsOn());
    EXPECT_EQ(agc.Indicator().GetShownId(), 14909u);
    EXPECT_EQ(inputs([](CDSPAudioInData& c) { return c.GetAgcOn(); }), (V{0, 1, 0, 1, 0, 0, 1, 0}));
    ctltest::click(agc.GetDlgItem(3912));
    EXPECT_EQ(inputs([](CDSPAudioInData& c) { return c.GetAgcOn(); }), (V{0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(DynamicsEditors, LoadingShowsTheChannelAndChangesNothing) {
    CDSPAudioInData& in = *model->GetIn(5);
    in.SetAgcThreshold(250);
    in.SetAgcTarget(900);
    in.SetAgcRatio(37);
    in.SetAgcAttack(3);
    in.SetAgcRelease(50);
    in.SetAgcOn(1);
    linkOpen(true);
    status(96 + 5, 9);
    agc.RefreshStatus();  // still channel 0: nothing for input 5
    const int lit = agc.InLamp().GetLitCount();
    const DspImage before = DspDeviceImage;
    agc.LoadChannel(5);
    EXPECT_TRUE(DspDeviceImage == before);
    EXPECT_EQ(textOf(&agc, 3901), "-55.0");
    EXPECT_EQ(textOf(&agc, 3902), "10.0");
    EXPECT_EQ(textOf(&agc, 3903), "1:4.5");
    EXPECT_EQ(textOf(&agc, 3904), "0.6");
    EXPECT_EQ(textOf(&agc, 3905), "50");
    EXPECT_TRUE(agc.OnOffButton().GetCheck());
    EXPECT_EQ(agc.Plot().GetChannel(), 5);
    EXPECT_EQ(agc.InLamp().GetLitCount(), lit);  // meters wait for the next status
}

TEST_F(DynamicsEditors, MetersAndIndicatorFollowTheStatus) {
    agc.LoadChannel(2);
    comp.LoadChannel(4);
    linkOpen(true);
    status(96 + 2, 9);    // AGC in: ceil(9 / 2) of 37
    status(104 + 2, 20);  // AGC out
    status(94, 1 << 2);
    status(112 + 4, 9);   // compressor in: ceil(9 / 4) of 16
    status(120 + 4, 20);  // compressor out
    status(95, 1 << 3);   // another output's bit
    agc.RefreshStatus();
    comp.RefreshStatus();
    EXPECT_EQ(agc.InLamp().GetSegmentCount(), 37);
    EXPECT_EQ(agc.InLamp().GetLitCount(), 5);
    EXPECT_EQ(agc.OutLamp().GetLitCount(), 10);
    EXPECT_TRUE(agc.Indicator().IsOn());
    EXPECT_EQ(comp.InLamp().GetSegmentCount(), 16);
    EXPECT_EQ(comp.InLamp().GetLitCount(), 3);
    EXPECT_EQ(comp.OutLamp().GetLitCount(), 5);
    EXPECT_FALSE(comp.Indicator().IsOn());
    status(95, 1 << 4);
    comp.RefreshStatus();
    EXPECT_TRUE(comp.Indicator().IsOn());
    EXPECT_EQ(comp.Indicator().GetShownId(), 14908u);

    // The link closed: dark meters, unlit indicators, whatever the last status held.
    linkOpen(false);
    agc.RefreshStatus();
    comp.RefreshStatus();
    for (CDSPDynamicsDlg* d :
         {static_cast<CDSPDynamicsDlg*>(&agc), static_cast<CDSPDynamicsDlg*>(&comp)}) {
        EXPECT_EQ(d->InLamp().GetLitCount(), 0);
        EXPECT_EQ(d->OutLamp().GetLitCount(), 0);
        EXPECT_FALSE(d->Indicator().IsOn());
    }
}

TEST_F(DynamicsEditors, CompressorStoresEveryValueForTheGroup) {
    for (int c = 0; c < 8; ++c) {
        model->GetOut(c)->SetCompThreshold(800);
        model->GetOut(c)->SetCompRatio(11);
    }
    comp.LoadChannel(1);
    const auto thrOf = [](CDSPAudioOutData& c) { return c.GetCompThreshold(); };
    typeInto(comp.GetDlgItem(4601), "-12.5");
    EXPECT_EQ(outputs(thrOf), (V{800, 675, 800, 675, 800, 800, 675, 800}));
    // Below the range: the field's lowest code, -40 dBu.
    typeInto(comp.GetDlgItem(4601), "-60");
    EXPECT_EQ(outputs(thrOf), (V{800, 400, 800, 400, 800, 800, 400, 800}));
    EXPECT_EQ(textOf(&comp, 4601), "-40.0");
    // The plot redraws for every field.
    const int redraws = comp.Plot().GetRedrawCount();
    CWnd* ratio = comp.GetDlgItem(4603);
    ratio->SetFocus();
    for (int code = 12; code <= 15; ++code) {
        ctltest::key(ratio, Qt::Key_Up);
        ctltest::pump();
        EXPECT_EQ(outputs([](CDSPAudioOutData& c) { return c.GetCompRatio(); }),
                  (V{11, code, 11, code, 11, 11, code, 11}));
    }
    typeInto(comp.GetDlgItem(4604), "3");  // code 9
    typeInto(comp.GetDlgItem(4605), "80");
    EXPECT_EQ(comp.Plot().GetRedrawCount(), redraws + 6);
    EXPECT_EQ(outputs([](CDSPAudioOutData& c) { return c.GetCompAttack(); })[6], 9);
    EXPECT_EQ(outputs([](CDSPAudioOutData& c) { return c.GetCompRelease(); })[3], 80);

    // The switch leaves the indicator as the device last showed it.
    linkOpen(true);
    status(95, 1 << 1);
    comp.RefreshStatus();
    ctltest::click(comp.GetDlgItem(4612));
    EXPECT_TRUE(comp.Indicator().IsOn());
    EXPECT_EQ(outputs([](CDSPAudioOutData& c) { return c.GetCompOn(); }),
              (V{0, 1, 0, 1, 0, 0, 1, 0}));
    // A lone output.
    comp.LoadChannel(0);
    ctltest::click(comp.GetDlgItem(4612));
    EXPECT_EQ(outputs([](CDSPAudioOutData& c) { return c.GetCompOn(); }),
              (V{1, 1, 0, 1, 0, 0, 1, 0}));
}

TEST_F(DynamicsEditors, GateThresholdInWholeDecibels) {
    model->GetIn(0)->SetGateThreshold(0);
    model->GetIn(7)->SetGateThreshold(120);
    gate.LoadChannel(0);
    EXPECT_EQ(textOf(&gate, 3302), "-120");
    gate.LoadChannel(7);
    EXPECT_EQ(textOf(&gate, 3302), "0");
    const auto thrOf = [](CDSPAudioInData& c) { return c.GetGateThreshold(); };
    gate.LoadChannel(6);
    typeInto(gate.GetDlgItem(3302), "-50");
    EXPECT_EQ(inputs(thrOf), (V{0, 70, 0, 70, 0, 0, 70, 120}));
    EXPECT_EQ(textOf(&gate, 3302), "-50");
    typeInto(gate.GetDlgItem(3302), "-200");
    EXPECT_EQ(inputs(thrOf), (V{0, 0, 0, 0, 0, 0, 0, 120}));
    EXPECT_EQ(textOf(&gate, 3302), "-120");
}

TEST_F(DynamicsEditors, GateSwitchTakesTheOppositeOfTheStoredFlag) {
    gate.LoadChannel(3);
    EXPECT_FALSE(gate.OnOffButton().GetCheck());
    // The stored flag changed behind the editor's back: the click turns it off.
    for (int c : {1, 3, 6}) model->GetIn(c)->SetGateOn(1);
    ctltest::click(gate.GetDlgItem(3304));
    EXPECT_FALSE(gate.OnOffButton().GetCheck());
    EXPECT_EQ(inputs([](CDSPAudioInData& c) { return c.GetGateOn(); }),
              (V{0, 0, 0, 0, 0, 0, 0, 0}));
    ctltest::click(gate.GetDlgItem(3304));
    EXPECT_TRUE(gate.OnOffButton().GetCheck());
    EXPECT_EQ(inputs([](CDSPAudioInData& c) { return c.GetGateOn(); }),
              (V{0, 1, 0, 1, 0, 0, 1, 0}));
}

TEST_F(DynamicsEditors, GatePicture) {
    // Blocking at start; the link closed shows passing, whatever the status area holds.
    EXPECT_EQ(gate.StatePicture().GetShownId(), CDSPInNoisegateDlg::kBlocking);
    gate.RefreshStatus();
    EXPECT_EQ(gate.StatePicture().GetShownId(), CDSPInNoisegateDlg::kPassing);
    gate.LoadChannel(4);
    linkOpen(true);
    status(93, static_cast<BYTE>(~(1 << 4)));
    gate.RefreshStatus();
    EXPECT_EQ(gate.StatePicture().GetShownId(), CDSPInNoisegateDlg::kBlocking);
    status(93, 1 << 4);
    gate.RefreshStatus();
    EXPECT_EQ(gate.StatePicture().GetShownId(), CDSPInNoisegateDlg::kPassing);
    status(93, static_cast<BYTE>(~(1 << 4)));
    gate.RefreshStatus();
    linkOpen(false);
    gate.RefreshStatus();
    EXPECT_EQ(gate.StatePicture().GetShownId(), CDSPInNoisegateDlg::kPassing);
}

TEST_F(DynamicsEditors, DelayShownThreeWays) {
    const auto delayOf = [](CDSPAudioInData& c) { return c.GetDelay(); };
    inDelay.LoadChannel(3);
    const struct {
        UINT field;
        const char* typed;
        int code;
        const char* ms;
        const char* m;
        const char* ft;
    } cases[] = {
        {3402, "10", 30, "30.000", "9.9300", "32.5800"},  // 10 / 0.331 = 30.2
        {3401, "40", 32, "32.000", "10.5920", "34.7520"},
        {3401, "-3", 0, "0.000", "0.0000", "0.0000"},
        {3403, "5", 5, "5.000", "1.6550", "5.4300"},    // 5 / 1.086 = 4.6
        {3401, "7.9", 7, "7.000", "2.3170", "7.6020"},  // cut to whole milliseconds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeInto(inDelay.GetDlgItem(c.field), c.typed);
        EXPECT_EQ(inputs(delayOf), (V{0, c.code, 0, c.code, 0, 0, c.code, 0}));
        EXPECT_EQ(textOf(&inDelay, 3401), c.ms);
        EXPECT_EQ(textOf(&inDelay, 3402), c.m);
        EXPECT_EQ(textOf(&inDelay, 3403), c.ft);
    }
    // The output editor, on a lone output, and its switch.
    outDelay.LoadChannel(2);
    typeInto(outDelay.GetDlgItem(4102), "10");
    EXPECT_EQ(outputs([](CDSPAudioOutData& c) { return c.GetDelay(); }),
              (V{0, 0, 30, 0, 0, 0, 0, 0}));
    EXPECT_EQ(textOf(&outDelay, 4103), "32.5800");
    outDelay.LoadChannel(6);
    ctltest::click(outDelay.GetDlgItem(4107));
    EXPECT_TRUE(outDelay.OnOffButton().GetCheck());
    EXPECT_EQ(outputs([](CDSPAudioOutData& c) { return c.GetDelayOn(); }),
              (V{0, 1, 0, 1, 0, 0, 1, 0}));
}

// Both delay panels stack their three fields and the on/off switch without overlap, and the
// switch keeps clear of the panel's bottom edge (the panel is as large as its picture).
TEST_F(DynamicsEditors, TheDelaySwitchKeepsClearOfThePanelsBottomEdge) {
    auto rectOf = [](CWnd& panel, UINT id) {
        CRect r;
        panel.GetDlgItem(static_cast<int>(id))->GetWindowRect(&r);
        panel.ScreenToClient(&r);
        return r;
    };
    for (CDialog* panel : {static_cast<CDialog*>(&inDelay), static_cast<CDialog*>(&outDelay)}) {
        const UINT first = panel == &inDelay ? 3401 : 4101;
        SCOPED_TRACE(first);
        CRect client;
        panel->GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(126, 107));
        const CRect button = rectOf(*panel, first + 6);
        EXPECT_EQ(button.Size(), CSize(56, 19));  // the switch's picture
        int above = 0;
        for (UINT f = 0; f < 3; ++f) {
            const CRect field = rectOf(*panel, first + f);
            EXPECT_GE(field.top, above) << f;
            above = field.bottom;
        }
        EXPECT_GE(button.top, above);
        EXPECT_GE(client.bottom - button.bottom, 4);
    }
}

TEST_F(DynamicsEditors, PolarityGivesTheGroupOneState) {
    model->GetIn(3)->SetPolarity(1);  // 1 and 6 normal, 3 inverted
    inPolarity.LoadChannel(3);
    EXPECT_TRUE(inPolarity.Button().GetCheck());
    const auto pol = [](CDSPAudioInData& c) { return c.GetPolarity(); };
    ctltest::click(inPolarity.GetDlgItem(3501));
    EXPECT_EQ(inputs(pol), (V{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(inPolarity.Button().GetCheck());
    ctltest::click(inPolarity.GetDlgItem(3501));
    EXPECT_EQ(inputs(pol), (V{0, 1, 0, 1, 0, 0, 1, 0}));
    // A lone input alone; an output group.
    inPolarity.LoadChannel(7);
    ctltest::click(inPolarity.GetDlgItem(3501));
    EXPECT_EQ(inputs(pol), (V{0, 1, 0, 1, 0, 0, 1, 1}));
    outPolarity.LoadChannel(6);
    ctltest::click(outPolarity.GetDlgItem(4201));
    EXPECT_EQ(outputs([](CDSPAudioOutData& c) { return c.GetPolarity(); }),
              (V{0, 1, 0, 1, 0, 0, 1, 0}));
}

}  // namespace
