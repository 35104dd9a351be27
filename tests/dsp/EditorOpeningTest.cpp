// Opening the editor over the seeded device: the input page with strip 0 selected and the
// device's values in every strip, the page switches, and keys that close nothing.
#include <QTimer>

#include "EditorFixture.h"
#include "frame/LinkGlobals.h"
#include "link/DspEditorLink.h"
#include "model/DspChannelRecords.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CEdit.h"

namespace {

using namespace dsptest;

CString textOf(CWnd* w) {
    return w ? w->GetWindowText() : CString("<none>");
}

class EditorOpening : public EditorTest {};

TEST_F(EditorOpening, ShowsTheInputPageWithTheDevicesValues) {
    InputCurveShown[3] = 1;  // chosen in an earlier opening
    OutputCurveShown[5] = 1;
    openEditor();
    EXPECT_EQ(g_pDSPMainDlg.load(), editor.get());
    EXPECT_EQ(DspPage, DSP_PAGE_INPUT);
    EXPECT_EQ(SelectedInput, 0);

    CRect client;
    editor->GetClientRect(&client);
    EXPECT_EQ(client.Width(), 1366);
    EXPECT_EQ(client.Height(), 768);
    // Held at that size: the window manager can neither stretch nor shrink it.
    QWidget* top = ctltest::widgetOf(editor.get());
    EXPECT_EQ(top->minimumSize(), QSize(1366, 768));
    EXPECT_EQ(top->maximumSize(), QSize(1366, 768));

    // Strip 0 is the selected one; the others are not.
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(editor->InputStrip(i).IsSelected(), i == 0);
        EXPECT_FALSE(editor->OutputStrip(i).IsSelected());
    }

    // What the seeded device holds, as the strips show it.
    const char* inputNames[8] = {"ABCDEF", "Podium", "Chair", "Guest1",
                                 "Guest2", "Wless",  "Aux",   "Music"};
    const int inputGroups[8] = {0, 1, 2, 1, 4, 0, 1, 7};
    const char* outputNames[8] = {"Hall",  "Stage", "Rec",   "Lobby",
                                  "Monit", "Zone6", "Zone7", "Line"};
    const int outputGroups[8] = {0, 1, 2, 1, 4, 5, 1, 7};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        CDSPInCHDlg& in = editor->InputStrip(i);
        EXPECT_EQ(textOf(in.GetDlgItem(3108)), inputNames[i]);
        auto* source = static_cast<CComboBox*>(in.GetDlgItem(3109));
        EXPECT_EQ(source->GetCurSel(), inputGroups[i]);
        // Gain 600 + 25 i: -20.0, -17.5, ... dB; input 3 is locked.
        char gain[16];
        std::snprintf(gain, sizeof gain, "%.1f", (600 + 25 * i) * 0.1 - 80.0);
        EXPECT_EQ(textOf(in.GetDlgItem(3106)), i == 3 ? "锁定" : gain);
        EXPECT_EQ(in.GetDlgItem(3104)->IsWindowVisible(), i != 3);
        auto* mute = static_cast<CXPButton*>(in.GetDlgItem(3103));
        EXPECT_EQ(mute->GetCheck(), i == 4);
        // The selected input's toggle is on; the earlier overlay is still chosen.
        auto* curve = static_cast<CXPButton*>(in.GetDlgItem(3102));
        EXPECT_EQ(curve->GetCheck(), i == 0 || i == 3);

        CDSPOutCHDlg& out = editor->OutputStrip(i);
        EXPECT_EQ(textOf(out.GetDlgItem(4008)), outputNames[i]);
        EXPECT_EQ(static_cast<CComboBox*>(out.GetDlgItem(4009))->GetCurSel(), outputGroups[i]);
        std::snprintf(gain, sizeof gain, "%.1f", (720 + 20 * i) * 0.1 - 80.0);
        EXPECT_EQ(textOf(out.GetDlgItem(4006)), gain);
        EXPECT_EQ(static_cast<CXPButton*>(out.GetDlgItem(4003))->GetCheck(), i == 7);
        EXPECT_EQ(static_cast<CXPButton*>(out.GetDlgItem(4002))->GetCheck(), i == 5);
    }

    // The input page: six input editors loaded with input 0, in order; routing matrix shown,
    // cells hidden.
    EXPECT_TRUE(editor->RoutingMatrix().IsWindowVisible());
    EXPECT_FALSE(editor->GainCell(0, 0).IsWindowVisible());
    EXPECT_TRUE(editor->InputEq().IsWindowVisible());
    EXPECT_FALSE(editor->OutputEq().IsWindowVisible());
    for (UINT id : {4766u, 4767u, 4768u, 4769u}) EXPECT_TRUE(editor->Button(id).IsWindowVisible());
    // Routes of the seed: output o takes inputs o and o + 1.
    for (int o = 0; o < 8; ++o)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(editor->RoutingMatrix().RouteButton(o, i).GetCheck(),
                      i == o || i == (o + 1) % 8)
                << o << "," << i;
}

TEST_F(EditorOpening, LoadsTheInputEditorsInOrder) {
    editor = std::make_unique<CDSPMainDlg>();
    ASSERT_TRUE(editor->Create(CDSPMainDlg::IDD, nullptr));
    EXPECT_EQ(takeCalls(),
              "3600:load:0 3400:load:0 3800:load:0 3900:load:0 3500:load:0 3300:load:0");
}

TEST_F(EditorOpening, PagesShowTheirChildrenAndButtons) {
    openEditor();
    takeCalls();
    // Input -> matrix: buttons, editors, display and routing matrix go, the cells come.
    editor->RoutingMatrix().OnGainPage();
    EXPECT_EQ(DspPage, DSP_PAGE_MATRIX);
    EXPECT_FALSE(editor->InputStrip(0).IsSelected());
    for (UINT id : {4766u, 4767u, 4768u, 4769u}) EXPECT_FALSE(editor->Button(id).IsWindowVisible());
    EXPECT_FALSE(editor->RoutingMatrix().IsWindowVisible());
    EXPECT_FALSE(editor->InputEq().IsWindowVisible());
    EXPECT_FALSE(editor->GetDlgItem(CDSPMainDlg::IDC_DISPLAY)->IsWindowVisible());
    EXPECT_TRUE(editor->GainCell(7, 7).IsWindowVisible());
    EXPECT_EQ(takeCalls(), "");

    // Matrix -> input through a strip's select button: the buttons are back.
    ctltest::click(editor->InputStrip(2).GetDlgItem(3101));
    EXPECT_EQ(DspPage, DSP_PAGE_INPUT);
    EXPECT_EQ(SelectedInput, 2);
    EXPECT_TRUE(editor->InputStrip(2).IsSelected());
    for (UINT id : {4766u, 4767u, 4768u, 4769u}) EXPECT_TRUE(editor->Button(id).IsWindowVisible());
    EXPECT_TRUE(editor->RoutingMatrix().IsWindowVisible());
    EXPECT_FALSE(editor->GainCell(7, 7).IsWindowVisible());
    EXPECT_EQ(takeCalls(),
              "3600:load:2 3400:load:2 3800:load:2 3900:load:2 3500:load:2 3300:load:2");

    // Selecting the selected strip again does nothing.
    ctltest::click(editor->InputStrip(2).GetDlgItem(3101));
    EXPECT_EQ(takeCalls(), "");

    // Input -> output 6: the highlight moves, the five output editors load.
    ctltest::click(editor->OutputStrip(6).GetDlgItem(4001));
    EXPECT_EQ(DspPage, DSP_PAGE_OUTPUT);
    EXPECT_FALSE(editor->InputStrip(2).IsSelected());
    EXPECT_TRUE(editor->OutputStrip(6).IsSelected());
    EXPECT_FALSE(editor->InputEq().IsWindowVisible());
    EXPECT_TRUE(editor->OutputEq().IsWindowVisible());
    EXPECT_EQ(takeCalls(), "4100:load:6 4200:load:6 4300:load:6 4500:load:6 4600:load:6");
    // Output 6 -> output 1 keeps the page.
    ctltest::click(editor->OutputStrip(1).GetDlgItem(4001));
    EXPECT_FALSE(editor->OutputStrip(6).IsSelected());
    EXPECT_TRUE(editor->OutputStrip(1).IsSelected());
    EXPECT_EQ(takeCalls(), "4100:load:1 4200:load:1 4300:load:1 4500:load:1 4600:load:1");
}

TEST_F(EditorOpening, CurveTogglesChooseOverlaysExceptTheEditedChannel) {
    openEditor();
    auto toggle = [&](CDSPChannelStripDlg& strip) {
        return static_cast<CXPButton*>(strip.GetDlgItem(strip.ControlId(2)));
    };
    // The selected input's toggle on the input page stays on: its curve is the edited one.
    ctltest::click(toggle(editor->InputStrip(0)));
    EXPECT_TRUE(toggle(editor->InputStrip(0))->GetCheck());
    EXPECT_EQ(InputCurveShown[0], 0);
    // Another input's toggle flips its overlay.
    ctltest::click(toggle(editor->InputStrip(6)));
    EXPECT_TRUE(toggle(editor->InputStrip(6))->GetCheck());
    EXPECT_EQ(InputCurveShown[6], 1);
    // On the output page input 0 is an overlay like any other.
    ctltest::click(editor->OutputStrip(2).GetDlgItem(4001));
    EXPECT_FALSE(toggle(editor->InputStrip(0))->GetCheck());
    ctltest::click(toggle(editor->InputStrip(0)));
    EXPECT_EQ(InputCurveShown[0], 1);
    EXPECT_TRUE(toggle(editor->InputStrip(0))->GetCheck());
    ctltest::click(toggle(editor->OutputStrip(2)));  // the edited output
    EXPECT_EQ(OutputCurveShown[2], 0);
    EXPECT_TRUE(toggle(editor->OutputStrip(2))->GetCheck());
}

TEST_F(EditorOpening, RefreshAllTakesTheImageIntoTheModelAndEveryStrip) {
    openEditor();
    takeCalls();
    {
        // As a recalled program lands in the live image.
        LinkLockGuard lock;
        DspDeviceImage.Input(2).SetGain(800);
        DspDeviceImage.Output(5).SetMute(1);
        DspDeviceImage.Output(4).SetRouteOn(0, 1);  // off in the seed
        DspDeviceImage.Output(4).SetRouteOn(4, 0);  // on in the seed
    }
    ASSERT_FALSE(editor->RoutingMatrix().RouteButton(4, 0).GetCheck());
    editor->RefreshAll();
    EXPECT_EQ(model().GetIn(2)->GetGain(), 800);
    EXPECT_TRUE(editor->RoutingMatrix().RouteButton(4, 0).GetCheck());
    EXPECT_FALSE(editor->RoutingMatrix().RouteButton(4, 4).GetCheck());
    EXPECT_EQ(editor->InputStrip(2).GetDlgItem(3106)->GetWindowText(), "0.0");
    EXPECT_TRUE(static_cast<CXPButton*>(editor->OutputStrip(5).GetDlgItem(4003))->GetCheck());
    EXPECT_EQ(takeCalls(),
              "3600:load:0 3400:load:0 3800:load:0 3900:load:0 3500:load:0 3300:load:0");
    // On the matrix page the cells are reloaded instead.
    editor->RoutingMatrix().OnGainPage();
    {
        LinkLockGuard lock;
        DspDeviceImage.Output(1).SetCrosspointGain(3, 40);
    }
    editor->RefreshAll();
    EXPECT_EQ(editor->GainCell(1, 3).GainEdit().GetWindowText(), "-40.0");
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(EditorOpening, EnterAndEscapeCloseNothing) {
    openEditor();
    ctltest::showAndActivate(editor.get());
    CWnd* gain = editor->InputStrip(1).GetDlgItem(3106);
    CWnd* name = editor->OutputStrip(2).GetDlgItem(4008);
    for (CWnd* w : {static_cast<CWnd*>(editor.get()), gain, name}) {
        w->SetFocus();
        ctltest::key(w, Qt::Key_Return);
        ctltest::key(w, Qt::Key_Escape);
        ctltest::pump();
    }
    EXPECT_TRUE(editor->IsWindowVisible());
    EXPECT_EQ(g_pDSPMainDlg.load(), editor.get());
    // The focus left the field for its strip.
    EXPECT_NE(CWnd::GetFocus(), name);
}

}  // namespace

namespace {

using namespace dsptest;

class EditorModal : public EditorTest {};

// The conference window's button 1908 runs the editor modally over the loaded link; inside
// its loop the editor shows the device and an edit reaches the device; either close button
// ends it, and the conference window shows its home view again.
TEST_F(EditorModal, Button1908RunsTheEditorOverTheLoadedLink) {
    for (UINT closeId : {4766u, 4767u}) {
        SCOPED_TRACE(closeId);
        bool ran = false;
        QTimer::singleShot(0, [&] {
            CDSPMainDlg* open = OpenDspEditor();
            ASSERT_NE(open, nullptr);
            ran = pumpUntil([&] { return open->IsWindowVisible() != 0; });
            EXPECT_EQ(DspPage, DSP_PAGE_INPUT);
            EXPECT_TRUE(open->InputStrip(0).IsSelected());
            EXPECT_EQ(open->OutputStrip(1).GetDlgItem(4008)->GetWindowText(), "Stage");
            const std::size_t from = mark();
            ctltest::click(open->InputStrip(4).GetDlgItem(3103));  // muted in the seed
            EXPECT_TRUE(waitQuiet(from));
            Bytes group = groupOf(seededInput(4), 1);
            group[2] = closeId == 4766u ? 0 : 1;  // off, then on again
            EXPECT_EQ(writesSince(from), (std::vector<Write>{{1, 4, 0, 1, group}}));
            ctltest::click(open->GetDlgItem(static_cast<int>(closeId)));
        });
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MEET_DSP, BN_CLICKED), 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(g_pDSPMainDlg.load(), nullptr);
        EXPECT_EQ(dlg->Button(IDC_MEET_HOME).GetCheck(), 1);
        // The mute stays on the device after the editor closed.
        EXPECT_EQ(sim.state().inputs[4][10], closeId == 4766u ? 0 : 1);
    }
}

}  // namespace
