// The EQ editors over the seeded device: what each control stores in the bound channel and in
// its link group (inputs 1, 3 and 6 share group 1; input 2 is alone), what the editor shows,
// and exactly the groups the device receives. Expected payloads are the seeded record bytes
// with the edited bytes written in by hand; Q values come from the bandwidth formula.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BlockEditorFixture.h"
#include "dsp/CurveScene.h"
#include "dsp/DrawCurve.h"
#include "dsp/DspEditorMessages.h"
#include "frame/LinkGlobals.h"
#include "model/DSPAudioData.h"
#include "model/DspEqSwitches.h"
#include "model/Filter.h"

namespace {

using namespace dsptest;

// Q of a bandwidth of n octaves: 2^(n/2) / (2^n - 1).
double qOfOctaves(double n) {
    return std::pow(2.0, n / 2.0) / (std::pow(2.0, n) - 1.0);
}

std::string fixed(const char* format, double v) {
    char text[32];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

class EqEditing : public BlockEditorTest {
protected:
    CDSPEQDlg& inEq() { return editor->InputEq(); }
    CDSPEQDlg& outEq() { return editor->OutputEq(); }
    CWnd* control(CDSPEQDlg& eq, UINT offset, int band = 0) {
        return eq.GetDlgItem(eq.ControlId(offset, band));
    }
    CFilter& inBand(int input, int band) { return *model().GetIn(input)->GetFilter(band); }
    CFilter& outBand(int output, int band) { return *model().GetOut(output)->GetFilter(band); }
};

TEST_F(EqEditing, TypedGainIsClampedAndReachesTheGroup) {
    selectInput(3);
    CDSPEQDlg& eq = inEq();
    auto& fader = *static_cast<CBitmapSlider*>(control(eq, CDSPEQDlg::kFader, 4));
    const WORD before2 = inBand(2, 4).GetGainCode();

    // 25 dB is above the top: code 400 (+20.0 dB, 90 01), the fader at its top.
    std::size_t from = mark();
    typeInto(control(eq, CDSPEQDlg::kGain, 4), "25");
    EXPECT_EQ(control(eq, CDSPEQDlg::kGain, 4)->GetWindowText(), "20.0");
    EXPECT_EQ(fader.GetPos(), 0);
    for (int i : {1, 3, 6}) EXPECT_EQ(inBand(i, 4).GetGainCode(), 400) << "input " << i;
    EXPECT_EQ(inBand(2, 4).GetGainCode(), before2);
    // Band 4 of an input is bytes 72..79, group 9; its gain is bytes 2 and 3 of the group.
    std::vector<Write> want;
    for (int i : {1, 3, 6})
        want.push_back({1, i, 0, 9, with(groupOf(seededInput(i), 9), 2, {0x90, 0x01})});
    EXPECT_EQ(sortedWritesAfter(from), want);

    // -30 dB is below the bottom: code 0, the fader at its bottom.
    from = mark();
    typeInto(control(eq, CDSPEQDlg::kGain, 4), "-30");
    EXPECT_EQ(control(eq, CDSPEQDlg::kGain, 4)->GetWindowText(), "-20.0");
    EXPECT_EQ(fader.GetPos(), 400);
    want.clear();
    for (int i : {1, 3, 6})
        want.push_back({1, i, 0, 9, with(groupOf(seededInput(i), 9), 2, {0x00, 0x00})});
    EXPECT_EQ(sortedWritesAfter(from), want);
}

TEST_F(EqEditing, FaderEndsAndTheBypassAtZeroDecibels) {
    // Input 2 is alone in its group: only its own band 1 (bytes 48..55, group 6) goes out.
    selectInput(2);
    CDSPEQDlg& eq = inEq();
    const UINT id = eq.ControlId(CDSPEQDlg::kFader, 1);
    auto& fader = *static_cast<CBitmapSlider*>(eq.GetDlgItem(id));
    const std::size_t from = mark();
    const struct {
        UINT msg;
        int raw;
        int code;
        const char* shown;
    } steps[] = {
        {WM_SLIDER_MOVED, 0, 400, "20.0"},
        {WM_SLIDER_MOVING, 400, 0, "-20.0"},
        {WM_SLIDER_MOVED, 200, 200, "0.0"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.shown);
        fader.SetPos(s.raw);
        EXPECT_EQ(eq.SendMessage(s.msg, id, s.raw), 1);
        EXPECT_EQ(control(eq, CDSPEQDlg::kGain, 1)->GetWindowText(), s.shown);
        EXPECT_EQ(inBand(2, 1).GetGainCode(), s.code);
        ASSERT_TRUE(waitQuiet(from));
    }
    // 0.0 dB bypasses the band; its band-on switch stays as it was.
    EXPECT_EQ(inBand(2, 1).GetBypass(), 1);
    EXPECT_EQ(GetInputBandOn(2, 1), 1);
    EXPECT_TRUE(static_cast<CXPButton*>(control(eq, CDSPEQDlg::kBandOn, 1))->GetCheck());
    // Another control's slider message changes nothing.
    fader.SetPos(0);
    EXPECT_EQ(eq.SendMessage(WM_SLIDER_MOVED, 9999, 0), 1);
    EXPECT_EQ(inBand(2, 1).GetGainCode(), 200);

    const Bytes g = groupOf(seededInput(2), 6);
    const std::vector<Write> want = {
        {1, 2, 0, 6, with(g, 2, {0x90, 0x01})},
        {1, 2, 0, 6, with(g, 2, {0x00, 0x00})},
        {1, 2, 0, 6, with(g, 2, {0xC8, 0x00})},
    };
    EXPECT_EQ(writesSince(from), want);
}

TEST_F(EqEditing, BandwidthAndQStayInStep) {
    selectInput(3);
    CDSPEQDlg& eq = inEq();
    CWnd* width = control(eq, CDSPEQDlg::kWidth, 0);
    CWnd* q = control(eq, CDSPEQDlg::kQ, 0);

    // 2 octaves: code (2 - 0.05) / 0.01 = 195; the Q field shows the Q of 2.00 octaves.
    typeInto(width, "2");
    EXPECT_EQ(width->GetWindowText(), "2.00");
    EXPECT_EQ(q->GetWindowText(), fixed("%.3f", qOfOctaves(2.0)));
    for (int i : {1, 3, 6}) EXPECT_EQ(inBand(i, 0).GetBandwidthCode(), 195) << "input " << i;

    // Q 2: the first code whose Q is not above 2 is 0.72 octaves (0.71 has Q 2.012).
    ASSERT_GT(qOfOctaves(0.71), 2.0);
    ASSERT_LE(qOfOctaves(0.72), 2.0);
    typeInto(q, "2");
    EXPECT_EQ(width->GetWindowText(), "0.72");
    EXPECT_EQ(q->GetWindowText(), fixed("%.3f", qOfOctaves(0.72)));
    for (int i : {1, 3, 6}) EXPECT_EQ(inBand(i, 0).GetBandwidthCode(), 67) << "input " << i;

    // A step of either field moves the other.
    q->SetFocus();
    ctltest::key(q, Qt::Key_Up);
    EXPECT_EQ(width->GetWindowText(), "0.73");
    width->SetFocus();
    ctltest::key(width, Qt::Key_Down);
    ctltest::key(width, Qt::Key_Down);
    EXPECT_EQ(q->GetWindowText(), fixed("%.3f", qOfOctaves(0.71)));
    EXPECT_EQ(inBand(6, 0).GetBandwidthCode(), 66);
}

TEST_F(EqEditing, AShelfSwapsItsFieldsAndTheSameSlopeChangesNothing) {
    selectInput(3);
    CDSPEQDlg& eq = inEq();
    auto shown = [&](UINT offset) { return isShown(control(eq, offset, 5)); };
    auto peakShown = [&] {
        return shown(CDSPEQDlg::kWidth) && shown(CDSPEQDlg::kWidthSpin) && shown(CDSPEQDlg::kQ) &&
               shown(CDSPEQDlg::kQSpin) && !shown(CDSPEQDlg::kShelf);
    };
    auto shelfShown = [&] {
        return !shown(CDSPEQDlg::kWidth) && !shown(CDSPEQDlg::kWidthSpin) &&
               !shown(CDSPEQDlg::kQ) && !shown(CDSPEQDlg::kQSpin) && shown(CDSPEQDlg::kShelf);
    };
    ASSERT_TRUE(peakShown());

    std::size_t from = mark();
    choose(eq, eq.ControlId(CDSPEQDlg::kType, 5), 2);  // "高调"
    EXPECT_TRUE(shelfShown());
    for (int i : {1, 3, 6}) EXPECT_EQ(inBand(i, 5).GetType(), CFilter::HighShelf) << i;
    EXPECT_EQ(inBand(2, 5).GetType(), CFilter::Peak);
    // Band 5 is group 10; the type is its last byte.
    std::vector<Write> want;
    for (int i : {1, 3, 6})
        want.push_back({1, i, 0, 10, with(groupOf(seededInput(i), 10), 7, {2})});
    EXPECT_EQ(sortedWritesAfter(from), want);

    choose(eq, eq.ControlId(CDSPEQDlg::kType, 5), 0);  // "参量"
    EXPECT_TRUE(peakShown());
    choose(eq, eq.ControlId(CDSPEQDlg::kType, 5), 1);  // "低调"
    EXPECT_TRUE(shelfShown());
    for (int i : {1, 3, 6}) EXPECT_EQ(inBand(i, 5).GetType(), CFilter::LowShelf) << i;

    // The slope it has ("6dB") touches no filter and sends nothing.
    ASSERT_TRUE(waitQuiet(mark()));
    model().SetAllDirty(0);
    from = mark();
    choose(eq, eq.ControlId(CDSPEQDlg::kShelf, 5), 0);
    for (int i : {1, 3, 6}) EXPECT_EQ(inBand(i, 5).GetChanged(), 0) << i;
    EXPECT_EQ(writesAfter(from), std::vector<Write>{});

    // "12dB" goes to the whole group: shelf byte 6 of group 10, next to type 1.
    from = mark();
    choose(eq, eq.ControlId(CDSPEQDlg::kShelf, 5), 1);
    for (int i : {1, 3, 6}) EXPECT_EQ(inBand(i, 5).GetShelfMode(), 1) << i;
    want.clear();
    for (int i : {1, 3, 6})
        want.push_back({1, i, 0, 10, with(groupOf(seededInput(i), 10), 6, {1, 1})});
    EXPECT_EQ(sortedWritesAfter(from), want);
}

TEST_F(EqEditing, BandOnAndEqOnReachTheGroup) {
    selectInput(3);
    CDSPEQDlg& eq = inEq();
    const WORD gain = inBand(1, 2).GetGainCode();

    // Band 2 off: byte 98 of inputs 1, 3 and 6 (group 12); the band keeps its codes.
    std::size_t from = mark();
    ctltest::click(control(eq, CDSPEQDlg::kBandOn, 2));
    EXPECT_FALSE(static_cast<CXPButton*>(control(eq, CDSPEQDlg::kBandOn, 2))->GetCheck());
    for (int i : {1, 3, 6}) EXPECT_EQ(GetInputBandOn(i, 2), 0) << i;
    EXPECT_EQ(GetInputBandOn(2, 2), 1);
    EXPECT_EQ(inBand(1, 2).GetGainCode(), gain);
    std::vector<Write> want;
    for (int i : {1, 3, 6})
        want.push_back({1, i, 0, 12, with(groupOf(seededInput(i), 12), 2, {0})});
    EXPECT_EQ(sortedWritesAfter(from), want);

    // EQ off: byte 103; the display writes "All Bypass" over the channel's curve.
    from = mark();
    ctltest::click(control(eq, CDSPEQDlg::kEqOn));
    EXPECT_FALSE(static_cast<CXPButton*>(control(eq, CDSPEQDlg::kEqOn))->GetCheck());
    for (int i : {1, 3, 6}) EXPECT_EQ(GetInputEqOn(i), 0) << i;
    EXPECT_EQ(GetInputEqOn(2), 1);
    // The switch is the whole channel's: the band selected by the last edit stays selected.
    EXPECT_EQ(editor->Display().GetSelectedPoint(), 2);
    want.clear();
    for (int i : {1, 3, 6})
        want.push_back({1, i, 0, 12, with(groupOf(seededInput(i), 12), 2, {0, 1, 1, 1, 1, 0})});
    EXPECT_EQ(sortedWritesAfter(from), want);
    for (int i : {1, 3, 6, 2}) {
        CurveScene scene;
        CurveSceneRequest request;
        request.kind = 0;
        request.input = i;
        request.plot = CRect(35, 10, 835, 290);
        BuildCurveScene(model(), request, scene);
        EXPECT_EQ(scene.allBypass, i != 2) << "input " << i;
    }

    // Back on, from a linked channel: the whole group follows again.
    selectInput(6);
    EXPECT_FALSE(static_cast<CXPButton*>(control(eq, CDSPEQDlg::kEqOn))->GetCheck());
    ctltest::click(control(eq, CDSPEQDlg::kEqOn));
    for (int i : {1, 3, 6}) EXPECT_EQ(GetInputEqOn(i), 1) << i;
}

TEST_F(EqEditing, LoadingAimsTheDisplayAndAnEditedBandBecomesItsSelectedPoint) {
    CDrawCurve& display = editor->Display();
    selectOutput(4);
    EXPECT_EQ(display.GetKind(), CDrawCurve::OutputCurves);
    EXPECT_EQ(display.GetSelectedOutput(), 4);
    EXPECT_EQ(display.GetSelectedPoint(), 0);
    selectInput(3);
    EXPECT_EQ(display.GetKind(), CDrawCurve::InputCurves);
    EXPECT_EQ(display.GetSelectedInput(), 3);
    EXPECT_EQ(display.GetSelectedPoint(), 0);

    // The mouse rests on band 1's handle: the display's current filter is band 1. A gain
    // typed for band 4 still shows band 4 as the selected point.
    display.TrackMouse(inBand(3, 1).GetCentreHandle().CenterPoint());
    ASSERT_EQ(display.GetTracker().GetCurrent(), &inBand(3, 1));
    typeInto(control(inEq(), CDSPEQDlg::kGain, 4), "3");
    EXPECT_EQ(display.GetSelectedPoint(), 4);
    // A type change redraws without selecting its band.
    choose(inEq(), inEq().ControlId(CDSPEQDlg::kType, 6), 1);
    EXPECT_EQ(display.GetSelectedPoint(), 4);
}

TEST_F(EqEditing, OutputSwitchesAndGainGoToTheOutputsGroup) {
    // Outputs 1, 3 and 6 share group 1. Band-on and EQ-on of an output are bytes 88..95
    // (group 11); band 4 is bytes 64..71 (group 8).
    selectOutput(3);
    CDSPEQDlg& eq = outEq();
    EXPECT_EQ(eq.ControlId(CDSPEQDlg::kBandOn, 0), 4378u);
    std::size_t from = mark();
    ctltest::click(control(eq, CDSPEQDlg::kBandOn, 0));
    std::vector<Write> want;
    for (int o : {1, 3, 6})
        want.push_back({1, 8 + o, 0, 11, with(groupOf(seededOutput(o), 11), 0, {0})});
    EXPECT_EQ(sortedWritesAfter(from), want);
    from = mark();
    ctltest::click(control(eq, CDSPEQDlg::kEqOn));
    want.clear();
    for (int o : {1, 3, 6})
        want.push_back(
            {1, 8 + o, 0, 11, with(groupOf(seededOutput(o), 11), 0, {0, 1, 1, 1, 1, 1, 1, 0})});
    EXPECT_EQ(sortedWritesAfter(from), want);

    from = mark();
    typeInto(control(eq, CDSPEQDlg::kGain, 4), "-12.5");  // code 75 = 4B 00
    want.clear();
    for (int o : {1, 3, 6})
        want.push_back({1, 8 + o, 0, 8, with(groupOf(seededOutput(o), 8), 2, {0x4B, 0x00})});
    EXPECT_EQ(sortedWritesAfter(from), want);
    EXPECT_EQ(outBand(2, 4).GetGainCode(), GetU16(seededOutput(2), 32 + 8 * 4 + 2));
}

TEST_F(EqEditing, AHighShelfBandLoadsWithItsSlopeAndOddBytesSelectNothing) {
    selectInput(2);
    CDSPEQDlg& eq = inEq();
    {
        LinkLockGuard lock;
        DspDeviceImage.Input(2).Band(5).SetType(2);
        DspDeviceImage.Input(2).Band(5).SetShelfSlope(1);
        DspDeviceImage.Input(2).Band(4).SetType(7);  // no such type
        DspDeviceImage.Input(2).Band(3).SetType(1);
        DspDeviceImage.Input(2).Band(3).SetShelfSlope(9);  // no such slope
    }
    editor->RefreshAll();
    auto* shelf5 = static_cast<CComboBox*>(eq.GetDlgItem(3634));
    EXPECT_TRUE(isShown(shelf5));
    EXPECT_EQ(shelf5->GetCurSel(), 1);
    EXPECT_FALSE(isShown(eq.GetDlgItem(3627)));
    EXPECT_FALSE(isShown(eq.GetDlgItem(3641)));
    EXPECT_EQ(static_cast<CComboBox*>(eq.GetDlgItem(3606))->GetCurSel(), 2);
    // Type 7 selects no type and leaves band 4's fields as they were (a peak's).
    EXPECT_EQ(static_cast<CComboBox*>(eq.GetDlgItem(3605))->GetCurSel(), -1);
    EXPECT_TRUE(isShown(eq.GetDlgItem(3626)));
    EXPECT_FALSE(isShown(eq.GetDlgItem(3633)));
    // Slope 9 selects no slope.
    EXPECT_TRUE(isShown(eq.GetDlgItem(3632)));
    EXPECT_EQ(static_cast<CComboBox*>(eq.GetDlgItem(3632))->GetCurSel(), -1);
}

TEST_F(EqEditing, ADraggedBandIsReloadedAndCopiedToTheGroup) {
    // What the display does to band 3 of input 3 during a drag, then its notification.
    selectInput(3);
    CDSPEQDlg& eq = inEq();
    const std::size_t from = mark();
    {
        LinkLockGuard lock;
        CFilter& f = inBand(3, 3);
        f.SetFreqIndex(150);
        f.SetGainCode(300);
        f.SetBandwidthCode(50);
        f.ApplyCodes();
    }
    EXPECT_EQ(editor->SendMessage(WM_DSP_CURVE_POINT, 3, 0), 1);
    EXPECT_EQ(control(eq, CDSPEQDlg::kFreq, 3)->GetWindowText(), fixed("%.1f", FrequencyGrid[150]));
    EXPECT_EQ(control(eq, CDSPEQDlg::kGain, 3)->GetWindowText(), "10.0");
    EXPECT_EQ(control(eq, CDSPEQDlg::kWidth, 3)->GetWindowText(), "0.55");
    EXPECT_EQ(control(eq, CDSPEQDlg::kQ, 3)->GetWindowText(), fixed("%.3f", qOfOctaves(0.55)));
    EXPECT_EQ(static_cast<CBitmapSlider*>(control(eq, CDSPEQDlg::kFader, 3))->GetPos(), 100);
    for (int i : {1, 6}) {
        EXPECT_EQ(inBand(i, 3).GetFreqIndex(), 150) << i;
        EXPECT_EQ(inBand(i, 3).GetGainCode(), 300) << i;
        EXPECT_EQ(inBand(i, 3).GetBandwidthCode(), 50) << i;
    }
    // Band 3 is group 8: 96 00, 2C 01, 32 00.
    std::vector<Write> want;
    for (int i : {1, 3, 6})
        want.push_back({1, i, 0, 8,
                        with(groupOf(seededInput(i), 8), 0, {0x96, 0x00, 0x2C, 0x01, 0x32, 0x00})});
    EXPECT_EQ(sortedWritesAfter(from), want);
}

}  // namespace
