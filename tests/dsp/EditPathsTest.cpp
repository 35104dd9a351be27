// Every edit the editor makes, end to end: the operator's action on the editor, then exactly
// the frames the seeded device receives. Expected payloads are the seeded record bytes with
// the edited bytes written in by hand.
#include <algorithm>
#include <cstdio>

#include "BlockEditorFixture.h"
#include "MouseEvents.h"
#include "dsp/DspEditorMessages.h"
#include "link/DspSnapshots.h"
#include "model/DSPAudioData.h"
#include "model/DspRecordFields.h"
#include "model/ProgramStore.h"
#include "platform/win/CComboBox.h"

namespace {

using namespace dsptest;

class EditPaths : public BlockEditorTest {
protected:
    // A choice in a strip's source list, as the list reports it.
    void chooseSource(CDSPChannelStripDlg& strip, int item) {
        choose(strip, strip.ControlId(CDSPChannelStripDlg::kSource), item);
    }
};

TEST_F(EditPaths, InputGainGoesToItsGroupButNotToALockedInput) {
    // Inputs 1, 3 and 6 share group 1; input 3 is locked. -10 dB = code 700 = BC 02.
    const std::size_t from = mark();
    typeInto(editor->InputStrip(1).GetDlgItem(3106), "-10");
    const std::vector<Write> want = {
        {1, 1, 0, 1, with(groupOf(seededInput(1), 1), 0, {0xBC, 0x02})},
        {1, 6, 0, 1, with(groupOf(seededInput(6), 1), 0, {0xBC, 0x02})},
    };
    EXPECT_EQ(writesAfter(from), want);
    EXPECT_EQ(model().GetIn(3)->GetGain(), 675);
    // The linked strip shows the new gain; the locked one still shows its lock.
    EXPECT_EQ(editor->InputStrip(6).GetDlgItem(3106)->GetWindowText(), "-10.0");
    EXPECT_EQ(editor->InputStrip(3).GetDlgItem(3106)->GetWindowText(), "锁定");
}

TEST_F(EditPaths, OutputGainGoesToTheWholeGroup) {
    // Outputs 1, 3 and 6 share group 1; outputs have no lock. Output 3's own group may go out
    // before its followers are set, so the order is not checked.
    const std::size_t from = mark();
    typeInto(editor->OutputStrip(3).GetDlgItem(4006), "-10");
    std::vector<Write> writes = writesAfter(from);
    std::sort(writes.begin(), writes.end(),
              [](const Write& a, const Write& b) { return a.block < b.block; });
    const std::vector<Write> want = {
        {1, 8 + 1, 0, 1, with(groupOf(seededOutput(1), 1), 0, {0xBC, 0x02})},
        {1, 8 + 3, 0, 1, with(groupOf(seededOutput(3), 1), 0, {0xBC, 0x02})},
        {1, 8 + 6, 0, 1, with(groupOf(seededOutput(6), 1), 0, {0xBC, 0x02})},
    };
    EXPECT_EQ(writes, want);
    EXPECT_EQ(editor->OutputStrip(1).GetDlgItem(4006)->GetWindowText(), "-10.0");
}

TEST_F(EditPaths, AGroupByteOutsideTheListShowsNoSourceAndStillLinks) {
    // Inputs 2 and 7 carry group byte 9, as a device might send it.
    SetInputLinkGroup(2, 9);
    SetInputLinkGroup(7, 9);
    editor->RefreshAll();
    for (int i : {2, 7}) {
        auto* list = static_cast<CComboBox*>(editor->InputStrip(i).GetDlgItem(3109));
        EXPECT_EQ(list->GetCurSel(), -1) << i;
    }
    ASSERT_TRUE(waitQuiet(mark()));  // the two group bytes have gone out
    const std::size_t from = mark();
    typeInto(editor->InputStrip(7).GetDlgItem(3106), "-10");
    const std::vector<Write> want = {
        {1, 2, 0, 1, with(groupOf(seededInput(2), 1), 0, {0xBC, 0x02})},
        {1, 7, 0, 1, with(groupOf(seededInput(7), 1), 0, {0xBC, 0x02})},
    };
    std::vector<Write> writes = writesAfter(from);
    std::sort(writes.begin(), writes.end(),
              [](const Write& a, const Write& b) { return a.block < b.block; });
    EXPECT_EQ(writes, want);
}

TEST_F(EditPaths, FaderPositionsBecomeGains) {
    // Input 0 (group 0 with input 5): the fader's top is +12 dB, raw position = 920 - gain.
    CDSPInCHDlg& strip = editor->InputStrip(0);
    auto* fader = static_cast<CBitmapSlider*>(strip.GetDlgItem(3104));
    const std::size_t from = mark();
    fader->SetPos(920 - 800);
    strip.SendMessage(WM_SLIDER_MOVING, 3104, 920 - 800);
    // Another control's slider message is not the gain's.
    fader->SetPos(0);
    strip.SendMessage(WM_SLIDER_MOVED, 9999, 0);
    fader->SetPos(920 - 800);
    EXPECT_EQ(strip.GetDlgItem(3106)->GetWindowText(), "0.0");
    const std::vector<Write> want = {
        {1, 0, 0, 1, with(groupOf(seededInput(0), 1), 0, {0x20, 0x03})},
        {1, 5, 0, 1, with(groupOf(seededInput(5), 1), 0, {0x20, 0x03})},
    };
    EXPECT_EQ(writesAfter(from), want);

    // Output 2 (alone in its group): the top of its fader is 920 as well.
    CDSPOutCHDlg& out = editor->OutputStrip(2);
    auto* outFader = static_cast<CBitmapSlider*>(out.GetDlgItem(4004));
    const std::size_t from2 = mark();
    outFader->SetPos(0);
    out.SendMessage(WM_SLIDER_MOVED, 4004, 0);
    EXPECT_EQ(out.GetDlgItem(4006)->GetWindowText(), "12.0");
    const std::vector<Write> want2 = {
        {1, 8 + 2, 0, 1, with(groupOf(seededOutput(2), 1), 0, {0x98, 0x03})},
    };
    EXPECT_EQ(writesAfter(from2), want2);
}

TEST_F(EditPaths, MuteIsNotLinked) {
    const std::size_t from = mark();
    ctltest::click(editor->InputStrip(5).GetDlgItem(3103));
    EXPECT_TRUE(static_cast<CXPButton*>(editor->InputStrip(5).GetDlgItem(3103))->GetCheck());
    ctltest::click(editor->OutputStrip(7).GetDlgItem(4003));  // muted in the seed
    const std::vector<Write> want = {
        {1, 5, 0, 1, with(groupOf(seededInput(5), 1), 2, {1})},
        {1, 8 + 7, 0, 1, with(groupOf(seededOutput(7), 1), 2, {0})},
    };
    EXPECT_EQ(writesAfter(from), want);
}

TEST_F(EditPaths, ANewSourceSendsTheTakenOverRecordOnce) {
    // Input 2 joins "INA", on which inputs 0 and 5 are: it takes input 5's settings (the
    // highest member's) but keeps its name and mute, and its whole record goes out as one
    // class-2 block; the change-sender finds nothing left to send for input 2.
    const std::size_t from = mark();
    chooseSource(editor->InputStrip(2), 0);
    Bytes record = seededInput(5);
    const Bytes own = seededInput(2);
    std::copy(own.begin(), own.begin() + 6, record.begin());
    record[10] = own[10];
    const std::vector<Write> want = {{2, 2, 0, 2, record}};
    EXPECT_EQ(writesAfter(from), want);
    EXPECT_EQ(InputLinkGroups[2], 0);
    EXPECT_EQ(model().GetIn(2)->GetGain(), 725);
    EXPECT_EQ(editor->InputStrip(2).GetDlgItem(3106)->GetWindowText(), "-7.5");
    EXPECT_EQ(sim.state().inputs[2][8], 725 & 0xFF);

    // Choosing the source it has already posts nothing.
    const std::size_t from2 = mark();
    chooseSource(editor->InputStrip(2), 0);
    EXPECT_EQ(writesAfter(from2), std::vector<Write>{});
}

TEST_F(EditPaths, ALockedInputsNewSourceSendsOnlyItsLockedGain) {
    // Input 3 (locked, gain 675) joins "INA": it takes input 5's settings (gain 725) but its
    // record goes out with its own gain, once, and nothing follows to put the gain back.
    ASSERT_TRUE(IsInputLocked(3));
    ASSERT_EQ(GetU16(seededInput(3), 8), 675);
    ASSERT_EQ(GetU16(seededInput(5), 8), 725);
    const std::size_t from = mark();
    chooseSource(editor->InputStrip(3), 0);
    Bytes record = seededInput(5);
    const Bytes own = seededInput(3);
    std::copy(own.begin(), own.begin() + 6, record.begin());
    record[8] = own[8];
    record[9] = own[9];
    record[10] = own[10];
    const std::vector<Write> writes = writesAfter(from);
    EXPECT_EQ(writes, (std::vector<Write>{{2, 3, 0, 2, record}}));
    EXPECT_EQ(InputLinkGroups[3], 0);
    EXPECT_EQ(model().GetIn(3)->GetGain(), 675);
    const devsim::DeviceState device = sim.state();
    EXPECT_EQ(GetU16(Bytes(device.inputs[3].begin(), device.inputs[3].end()), 8), 675);
    EXPECT_EQ(editor->InputStrip(3).GetDlgItem(3106)->GetWindowText(), "锁定");
}

TEST_F(EditPaths, ASourceNobodyElseHasStillSendsTheRecord) {
    const std::size_t from = mark();
    chooseSource(editor->InputStrip(7), 6);  // "ING"
    const std::vector<Write> writes = writesAfter(from);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes[0], (Write{2, 7, 0, 2, with(seededInput(7), 6, {6})}));
    EXPECT_EQ(InputLinkGroups[7], 6);
    EXPECT_EQ(sim.state().inputs[7][6], 6);
}

TEST_F(EditPaths, ASelectedOutputsNewSourceReloadsItsEditors) {
    ctltest::click(editor->OutputStrip(4).GetDlgItem(4001));
    takeCalls();
    // Output 4 joins "OUT1" (output 0's group): it keeps its name, group, mute, routes and
    // crosspoint gains, and takes the rest from output 0.
    const std::size_t from = mark();
    chooseSource(editor->OutputStrip(4), 0);
    EXPECT_EQ(takeCalls(), "4100:load:4 4200:load:4 4300:load:4 4500:load:4 4600:load:4");
    Bytes record = seededOutput(0);
    const Bytes own = seededOutput(4);
    std::copy(own.begin(), own.begin() + 6, record.begin());
    record[6] = 0;
    record[10] = own[10];
    std::copy(own.begin() + 16, own.begin() + 32, record.begin() + 16);
    const std::vector<Write> want = {{2, 12, 0, 2, record}};
    EXPECT_EQ(writesAfter(from), want);

    // An output that is not the selected one reloads no editor.
    chooseSource(editor->OutputStrip(5), 0);
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(EditPaths, ARenamedChannelSendsItsNameBlankPadded) {
    const std::size_t from = mark();
    typeInto(editor->InputStrip(0).GetDlgItem(3108), "AB");
    EXPECT_EQ(editor->InputStrip(0).GetDlgItem(3108)->GetWindowText(), "AB");
    typeInto(editor->OutputStrip(6).GetDlgItem(4008), "Z7");
    const std::vector<Write> want = {
        {1, 0, 0, 0, {'A', 'B', ' ', ' ', ' ', ' ', 0, 0}},
        {1, 8 + 6, 0, 0, {'Z', '7', ' ', ' ', ' ', ' ', 1, 0}},
    };
    EXPECT_EQ(writesAfter(from), want);
}

TEST_F(EditPaths, ARouteShowsInBothViewsAndGoesOutAsItsOutputsGroup) {
    // Route (output 2, input 5) is off in the seed; its button is 4702 + 8 * 2 + 5 = 4723.
    CDSPSMatrixDlg& matrix = editor->RoutingMatrix();
    const std::size_t from = mark();
    ctltest::click(matrix.GetDlgItem(4723));
    EXPECT_TRUE(matrix.RouteButton(2, 5).GetCheck());
    const std::vector<Write> want = {{1, 8 + 2, 0, 2, with(groupOf(seededOutput(2), 2), 5, {1})}};
    EXPECT_EQ(writesAfter(from), want);

    ctltest::click(matrix.GetDlgItem(4701));
    ASSERT_EQ(DspPage, DSP_PAGE_MATRIX);
    CDSPBMatrixDlg& cell = editor->GainCell(2, 5);
    EXPECT_TRUE(cell.OnOffButton().GetCheck());
    // Off again in the cell, then back on the input page: 4723 is unchecked.
    const std::size_t from2 = mark();
    ctltest::click(cell.GetDlgItem(4801));
    ctltest::click(editor->InputStrip(0).GetDlgItem(3101));
    EXPECT_FALSE(matrix.RouteButton(2, 5).GetCheck());
    const std::vector<Write> want2 = {{1, 8 + 2, 0, 2, groupOf(seededOutput(2), 2)}};
    EXPECT_EQ(writesAfter(from2), want2);
    // Routes are not linked: output 2 is alone in its group, output 3 shares group 1 with
    // outputs 1 and 6, whose routes stay.
    const std::size_t from3 = mark();
    matrix.ToggleRoute(3, 0);
    const std::vector<Write> want3 = {{1, 8 + 3, 0, 2, with(groupOf(seededOutput(3), 2), 0, {1})}};
    EXPECT_EQ(writesAfter(from3), want3);
}

TEST_F(EditPaths, ARecalledProgramsRoutesShowAndTheFirstClickSendsTheFlip) {
    // Program 4 on the device differs from the live routes in three pairs.
    const int n = 4;
    struct Flip {
        int output, input;
    };
    const Flip flips[] = {{2, 5}, {2, 2}, {6, 0}};
    sim.update([&](devsim::DeviceState& s) {
        for (const Flip& f : flips) {
            std::uint8_t& on = s.programs[n - 1].outputs[static_cast<std::size_t>(f.output)]
                                                        [16 + static_cast<std::size_t>(f.input)];
            on = on ? 0 : 1;
        }
    });
    const devsim::DeviceState::Program program = sim.state().programs[n - 1];
    CDSPSMatrixDlg& matrix = editor->RoutingMatrix();
    ASSERT_TRUE(matrix.IsWindowVisible());

    SetProgramInfoByte(1, static_cast<BYTE>(n));
    dlg->RecallProgram(n);
    ASSERT_TRUE(pumpUntil([this] { return dlg->count(WM_MEET_DSP_REFRESH) == 1; }));
    ASSERT_TRUE(pumpUntil([this] { return editor->IsWindowEnabled() != FALSE; }));
    ASSERT_TRUE(waitQuiet(mark()));
    for (int o = 0; o < 8; ++o)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(
                matrix.RouteButton(o, i).GetCheck() != 0,
                program.outputs[static_cast<std::size_t>(o)][16 + static_cast<std::size_t>(i)] != 0)
                << o << "," << i;

    // (2, 5) is on in the program: the first click switches it off on the device.
    ASSERT_EQ(program.outputs[2][16 + 5], 1);
    const std::size_t from = mark();
    ctltest::click(matrix.GetDlgItem(4723));
    EXPECT_FALSE(matrix.RouteButton(2, 5).GetCheck());
    const Bytes recalled(program.outputs[2].begin(), program.outputs[2].end());
    const std::vector<Write> want = {{1, 8 + 2, 0, 2, with(groupOf(recalled, 2), 5, {0})}};
    EXPECT_EQ(writesAfter(from), want);
}

TEST_F(EditPaths, ARouteToggleFlipsTheModelsRouteWhateverTheButtonShows) {
    // (2, 5) is off in the seed; a button made to look on still switches the route on.
    CDSPSMatrixDlg& matrix = editor->RoutingMatrix();
    matrix.RouteButton(2, 5).SetCheck(1);
    const std::size_t from = mark();
    ctltest::click(matrix.GetDlgItem(4723));
    EXPECT_TRUE(matrix.RouteButton(2, 5).GetCheck());
    EXPECT_EQ(model().GetOut(2)->GetRouteOn(5), 1);
    // The same for a cell of the gain matrix: (3, 0) is off in the seed.
    ctltest::click(matrix.GetDlgItem(4701));
    CDSPBMatrixDlg& cell = editor->GainCell(3, 0);
    cell.OnOffButton().SetCheck(1);
    ctltest::click(cell.GetDlgItem(4801));
    EXPECT_TRUE(cell.OnOffButton().GetCheck());
    EXPECT_EQ(model().GetOut(3)->GetRouteOn(0), 1);
    const std::vector<Write> want = {
        {1, 8 + 2, 0, 2, with(groupOf(seededOutput(2), 2), 5, {1})},
        {1, 8 + 3, 0, 2, with(groupOf(seededOutput(3), 2), 0, {1})},
    };
    EXPECT_EQ(writesAfter(from), want);
}

TEST_F(EditPaths, CellFaderEndsAndTypedGain) {
    ctltest::click(editor->RoutingMatrix().GetDlgItem(4701));
    CDSPBMatrixDlg& cell = editor->GainCell(2, 5);
    CBitmapSlider& fader = cell.Fader();
    // The seed's code for (2, 5) is 120 - 20 - 2 = 98.
    EXPECT_EQ(cell.GainEdit().GetWindowText(), "-11.0");
    EXPECT_EQ(fader.GetPos(), 120 - 98);

    const std::size_t from = mark();
    fader.SetPos(0);  // the top
    cell.SendMessage(WM_SLIDER_MOVED, 4804, 0);
    EXPECT_EQ(cell.GainEdit().GetWindowText(), "0.0");
    EXPECT_EQ(model().GetOut(2)->GetCrosspointGain(5), 120);
    ASSERT_TRUE(waitQuiet(from));
    fader.SetPos(120);  // the bottom
    cell.SendMessage(WM_SLIDER_MOVING, 4804, 120);
    EXPECT_EQ(cell.GainEdit().GetWindowText(), "-60.0");
    EXPECT_EQ(model().GetOut(2)->GetCrosspointGain(5), 0);
    ASSERT_TRUE(waitQuiet(from));
    typeInto(&cell.GainEdit(), "-0.5");
    EXPECT_EQ(model().GetOut(2)->GetCrosspointGain(5), 119);
    EXPECT_EQ(fader.GetPos(), 1);

    const Bytes gains = groupOf(seededOutput(2), 3);
    const std::vector<Write> want = {
        {1, 8 + 2, 0, 3, with(gains, 5, {120})},
        {1, 8 + 2, 0, 3, with(gains, 5, {0})},
        {1, 8 + 2, 0, 3, with(gains, 5, {119})},
    };
    EXPECT_EQ(writesAfter(from), want);
}

// A drag on the response display, as the mouse does it: hover, press, move, release.
void dragOnDisplay(CDrawCurve& display, CPoint from, CPoint to) {
    mousetest::hover(&display, from);
    mousetest::press(&display, from);
    mousetest::drag(&display, to);
    mousetest::release(&display, to);
    ctltest::pump();
}

TEST_F(EditPaths, ABandDraggedOnTheDisplaySendsItsGroup) {
    // Band 3 of input 0: bytes 64..71, group 8. Straight up: louder at the same frequency.
    // Input 5 shares group 0 with input 0: the EQ editor's reload copies the band to it.
    CFilter* band = model().GetIn(0)->GetFilter(3);
    const CPoint at = band->GetCentreHandle().CenterPoint();
    takeCalls();
    const std::size_t from = mark();
    dragOnDisplay(editor->Display(), at, CPoint(at.x, at.y - 30));
    EXPECT_EQ(takeCalls(), "3600:band:3");  // the EQ editor reloads the dragged band
    const std::vector<Write> writes = writesAfter(from);
    ASSERT_EQ(writes.size(), 2u);
    const Bytes seeded = groupOf(seededInput(0), 8);  // frequency 116, gain code 188
    for (std::size_t k = 0; k < 2; ++k) {
        const Write& w = writes[k];
        EXPECT_EQ((Write{w.dataClass, w.block, w.index, w.group, {}}),
                  (Write{1, k == 0 ? 0 : 5, 0, 8, {}}));
        ASSERT_EQ(w.bytes.size(), 8u);
        EXPECT_EQ(w.bytes[0], 116);
        EXPECT_EQ(w.bytes[1], 0);
        EXPECT_GT(w.bytes[2] | (w.bytes[3] << 8), 188);
        EXPECT_EQ(Bytes(w.bytes.begin() + 4, w.bytes.end()),
                  Bytes(seeded.begin() + 4, seeded.end()));
    }
    EXPECT_EQ(writes[1].bytes, writes[0].bytes);
}

TEST_F(EditPaths, TheHighPassDraggedLeftSwitchesOffAndRightStopsAtTheLowPass) {
    // Input 1 has its high-pass at index 40 and its low-pass at 200 (bytes 104..111, group 13);
    // inputs 3 and 6 share its group, with the high-pass off (0) and the low-pass at 240.
    ctltest::click(editor->InputStrip(1).GetDlgItem(3101));
    CDrawCurve& display = editor->Display();
    CFilter* highPass = model().GetIn(1)->GetHighPass();
    const CRect plot = display.GetPlotRect();
    takeCalls();
    const std::size_t from = mark();
    CPoint at = highPass->GetCentreHandle().CenterPoint();
    dragOnDisplay(display, at, CPoint(plot.left - 5, at.y));
    EXPECT_EQ(takeCalls(), "3800:drag:7");
    // The group's other members had the high-pass off already.
    const std::vector<Write> off = {{1, 1, 0, 13, {0x00, 0x00, 2, 2, 0xC8, 0x00, 2, 2}}};
    EXPECT_EQ(writesAfter(from), off);

    const std::size_t from2 = mark();
    at = highPass->GetCentreHandle().CenterPoint();
    dragOnDisplay(display, at, CPoint(plot.right - 2, at.y));
    EXPECT_EQ(takeCalls(), "3800:drag:7");
    // Linked, the index goes as it is: input 1's low-pass bounds it, theirs stay.
    std::vector<Write> atLowPass = writesAfter(from2);
    std::sort(atLowPass.begin(), atLowPass.end(),
              [](const Write& a, const Write& b) { return a.block < b.block; });
    const std::vector<Write> want = {
        {1, 1, 0, 13, {0xC8, 0x00, 2, 2, 0xC8, 0x00, 2, 2}},
        {1, 3, 0, 13, {0xC8, 0x00, 2, 2, 0xF0, 0x00, 2, 2}},
        {1, 6, 0, 13, {0xC8, 0x00, 2, 2, 0xF0, 0x00, 2, 2}},
    };
    EXPECT_EQ(atLowPass, want);
}

TEST_F(EditPaths, ADragReachesTheLinkedChannelsAlsoWithASwitchOrHoverRightAfterRelease) {
    // The release delivers the dragged point at once: a channel switch or a hover on another
    // handle before the display's next tick cannot take the copy from the linked channel.
    CDrawCurve& display = editor->Display();
    CFilter* band3 = model().GetIn(0)->GetFilter(3);
    CFilter* band5 = model().GetIn(5)->GetFilter(3);
    CPoint at = band3->GetCentreHandle().CenterPoint();
    mousetest::hover(&display, at);
    mousetest::press(&display, at);
    mousetest::drag(&display, CPoint(at.x + 40, at.y - 20));
    mousetest::release(&display, CPoint(at.x + 40, at.y - 20));
    ctltest::click(editor->InputStrip(2).GetDlgItem(3101));  // no pump in between
    EXPECT_EQ(band5->GetFreqIndex(), band3->GetFreqIndex());
    EXPECT_EQ(band5->GetGainCode(), band3->GetGainCode());
    EXPECT_NE(band3->GetGainCode(), 188);  // the seeded gain of input 0's band 3

    // The same with a hover on band 1's handle right after the release, on input 5's group.
    ctltest::click(editor->InputStrip(5).GetDlgItem(3101));
    ctltest::pump();
    at = band5->GetCentreHandle().CenterPoint();
    mousetest::hover(&display, at);
    mousetest::press(&display, at);
    mousetest::drag(&display, CPoint(at.x - 30, at.y + 25));
    mousetest::release(&display, CPoint(at.x - 30, at.y + 25));
    mousetest::hover(&display, model().GetIn(5)->GetFilter(1)->GetCentreHandle().CenterPoint());
    EXPECT_EQ(band3->GetFreqIndex(), band5->GetFreqIndex());
    EXPECT_EQ(band3->GetGainCode(), band5->GetGainCode());
    // The editor shows input 5's band 3 where the drag left it.
    char hz[32];
    std::snprintf(hz, sizeof hz, "%.1f", FrequencyGrid[band5->GetFreqIndex()]);
    EXPECT_EQ(editor->InputEq().GetDlgItem(3611)->GetWindowText(), hz);
}

TEST_F(EditPaths, CurvePointsReloadTheirEditors) {
    takeCalls();
    const struct {
        int point, kind;
        const char* want;
    } cases[] = {
        {3, 0, "3600:band:3"},
        {0, 0, "3600:band:0"},
        {7, 0, "3800:drag:7"},
        {8, 0, "3800:drag:8"},
        {6, 2, "4300:band:6"},
        {7, 2, "4500:drag:7"},
        {8, 2, "4500:drag:8"},
        {3, 1, ""},
        {9, 0, ""},
        {-1, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(editor->SendMessage(WM_DSP_CURVE_POINT, static_cast<WPARAM>(c.point), c.kind), 1);
        EXPECT_EQ(takeCalls(), c.want);
    }
}

}  // namespace
