// The response display as a window, inside a stand-in parent laid out like the editor's
// template: its place, the mouse through the real handlers, the notifications the parent is
// sent, the cursor, and what the paint shows (grid, "All Bypass", overlays), with pictures for
// the eye in the build tree.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CurveTestSupport.h"
#include "MouseEvents.h"
#include "dsp/DrawCurve.h"
#include "dsp/DspEditorMessages.h"
#include "model/EQ.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CDialog.h"
#include "platform/win/MessageHook.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/RenderWindow.h"
#include "platform/win/private/WndPeer.h"

namespace {

constexpr UINT IDD_STAND_IN = 63215;
constexpr UINT IDC_CURVE = 3214;

// The editor's template: 758 x 410 dialog units in Arial 9, the display at (103, 11),
// 478 x 162.
void registerTemplate() {
    RegisterDialogTemplate({.id = IDD_STAND_IN,
                            .caption = "DSP",
                            .style = WS_POPUP,
                            .cx = 758,
                            .cy = 410,
                            .controls = {
                                {IDC_CURVE, CtlClass::Static, "", 103, 11, 478, 162, WS_VISIBLE},
                            }});
}

// Records every WM_DSP_CURVE_POINT as "point/kind".
class StandInDlg : public CDialog {
public:
    StandInDlg() : CDialog(IDD_STAND_IN) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_DSP_CURVE_POINT) {
            log.push_back(std::to_string(wParam) + "/" + std::to_string(lParam));
            return 1;
        }
        return CDialog::WindowProc(msg, wParam, lParam);
    }
    std::string joined() const {
        std::string s;
        for (const auto& e : log) s += (s.empty() ? "" : " ") + e;
        return s;
    }
    std::vector<std::string> log;
};

QWidget* widgetOf(CWnd* w) {
    return w && w->peer() ? w->peer()->widget : nullptr;
}

void pump() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents);
}

bool pumpUntil(const std::function<bool()>& pred, int limitMs = 5000) {
    QElapsedTimer t;
    t.start();
    while (!pred() && t.elapsed() < limitMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
    return pred();
}

using mousetest::drag;
using mousetest::hover;
using mousetest::press;
using mousetest::release;

COLORREF at(const QImage& img, int x, int y) {
    return qtconv::fromQColor(img.pixelColor(x, y));
}

bool near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

int countNear(const QImage& img, const CRect& area, COLORREF colour, int tolerance) {
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += near(at(img, x, y), colour, tolerance);
    return n;
}

class DrawCurveWindowTest : public curvetest::ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        registerTemplate();
        ASSERT_TRUE(dlg.Create(IDD_STAND_IN));
        ASSERT_TRUE(curve.SubclassDlgItem(IDC_CURVE, &dlg));
        // As the editor sets it up.
        curve.SetModel(&model);
        curve.Init();
        curve.SetKind(CDrawCurve::InputCurves);
        curve.SetNotifyWnd(&dlg);
        curve.SelectInput(0);
        // The test ticks timer 3 itself, so a real tick never splits a drag in two.
        curve.KillTimer(CDrawCurve::kNotifyTimer);
        dlg.ShowWindow(SW_SHOW);
        pump();
    }
    void TearDown() override {
        dlg.DestroyWindow();
        ModelTest::TearDown();
    }
    CEQ& bank(int kind = 0, int ch = 0) {
        return kind == 0 ? model.GetIn(ch)->GetEQ() : model.GetOut(ch)->GetEQ();
    }
    CPoint handle(int i, int kind = 0, int ch = 0) {
        return bank(kind, ch).GetAt(i)->GetCentreHandle().CenterPoint();
    }
    void tick() {
        curve.SendMessage(WM_TIMER, CDrawCurve::kNotifyTimer);
        pump();
    }
    // Band `point` dragged up in three steps through the display's own calls.
    void dragUp(int point, int kind = 0, int ch = 0) {
        const CPoint start = handle(point, kind, ch);
        curve.TrackMouse(start);
        curve.BeginPress(start);
        for (int dy : {-8, -16, -24}) curve.TrackMouse(start + CPoint(0, dy));
    }
    QImage image() {
        pump();
        return renderWindowImage(&curve);
    }

    StandInDlg dlg;
    CDrawCurve curve;
};

TEST_F(DrawCurveWindowTest, PlacedLeftOfTheMatrixAndAboveTheEditors) {
    CRect r;
    curve.GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    EXPECT_LT(r.right, 1029);  // the routing matrix starts at x 1029
    EXPECT_LT(r.bottom, 340);  // the block editors start at y 340
    // About (180, 21, 836 x 304): the layer's Arial 9 measures 14 pixels high where the
    // original platform's measures 15, which makes the display 284 high here.
    EXPECT_NEAR(r.left, 180, 2);
    EXPECT_NEAR(r.top, 20, 2);
    EXPECT_NEAR(r.Width(), 836, 3);
    EXPECT_GE(r.Height(), 280);
    // The plot inside it, and the model drawing to the plot's size.
    CRect client;
    curve.GetClientRect(&client);
    EXPECT_EQ(curve.GetPlotRect(), CRect(35, 10, client.right - 10, client.bottom - 20));
    EXPECT_EQ(model.GetPlotWidth(), client.Width() - 45);
    EXPECT_EQ(model.GetPlotHeight(), client.Height() - 30);
}

// The display's paint covers it whole: a drag step repaints the display alone, never the
// window's skin under it.
TEST_F(DrawCurveWindowTest, ADragStepRepaintsTheDisplayAlone) {
    int displayPaints = 0;
    int parentPaints = 0;
    const int hook = InstallCallWndRetHook([&](const CWPRETSTRUCT& m) {
        if (m.message != WM_PAINT && m.message != WM_ERASEBKGND) return;
        if (m.hwnd == curve.GetSafeHwnd() && m.message == WM_PAINT) ++displayPaints;
        if (m.hwnd == dlg.GetSafeHwnd()) ++parentPaints;
    });
    const CPoint start = handle(3);
    curve.TrackMouse(start);
    curve.BeginPress(start);
    curve.TrackMouse(start + CPoint(0, -12));
    EXPECT_TRUE(pumpUntil([&] { return displayPaints > 0; }));
    pump();
    RemoveCallWndRetHook(hook);
    curve.EndPress();
    EXPECT_EQ(parentPaints, 0);
}

TEST_F(DrawCurveWindowTest, MouseHoverThenDragNotifiesOnceAtRelease) {
    const CPoint start = handle(3);
    const DspImage before = [&] {
        DspImage image;
        model.PackImage(image);
        return image;
    }();
    hover(&curve, start);
    pump();
    EXPECT_EQ(curve.GetTracker().GetSelectedPoint(), 3);
    DspImage afterHover;
    model.PackImage(afterHover);
    EXPECT_TRUE(afterHover == before);  // hovering changes nothing

    press(&curve, start);
    drag(&curve, start + CPoint(0, -20));
    drag(&curve, start + CPoint(0, -40));
    EXPECT_EQ(dlg.joined(), "");  // nothing until the tick or the release
    release(&curve, start + CPoint(0, -40));
    pump();
    EXPECT_EQ(dlg.joined(), "3/0");
    EXPECT_GT(bank().GetAt(3)->GetGainCode(), 200);
    tick();
    EXPECT_EQ(dlg.joined(), "3/0");
    // The band stays selected after the release, also away from every handle.
    hover(&curve, CPoint(40, 15));
    pump();
    EXPECT_EQ(curve.GetTracker().GetSelectedPoint(), 3);
}

TEST_F(DrawCurveWindowTest, SeveralStepsWithinOneTickGiveOneNotification) {
    dragUp(3);
    tick();
    EXPECT_EQ(dlg.joined(), "3/0");
    tick();
    EXPECT_EQ(dlg.joined(), "3/0");
    curve.TrackMouse(handle(3) + CPoint(0, -10));  // one more step: one more notification
    tick();
    EXPECT_EQ(dlg.joined(), "3/0 3/0");
    curve.EndPress();
    EXPECT_EQ(dlg.joined(), "3/0 3/0");  // nothing left to send
}

TEST_F(DrawCurveWindowTest, ReleaseThenSwitchOrHoverStillDeliversTheDraggedPoint) {
    dragUp(3);
    curve.EndPress();
    curve.SelectInput(1);  // the operator picks another channel at once
    tick();
    EXPECT_EQ(dlg.joined(), "3/0");

    dlg.log.clear();
    dragUp(5, 0, 1);
    curve.EndPress();
    curve.TrackMouse(handle(2, 0, 1));  // hovering another band before the tick
    tick();
    EXPECT_EQ(dlg.joined(), "5/0");
}

TEST_F(DrawCurveWindowTest, OutputCurvesNotifyKindTwo) {
    curve.SetKind(CDrawCurve::OutputCurves);
    curve.SelectOutput(4);
    dragUp(6, 2, 4);
    tick();
    EXPECT_EQ(dlg.joined(), "6/2");
    EXPECT_GT(bank(2, 4).GetAt(6)->GetGainCode(), 200);
    EXPECT_EQ(bank(0, 4).GetAt(6)->GetGainCode(), 200);  // the input of that number untouched
}

TEST_F(DrawCurveWindowTest, TimerThreeSendsWhileTheDragGoesOn) {
    curve.Init();  // starts timer 3 again
    dragUp(2);
    EXPECT_TRUE(pumpUntil([&] { return !dlg.log.empty(); }));
    EXPECT_EQ(dlg.joined(), "2/0");
    curve.EndPress();
}

TEST_F(DrawCurveWindowTest, CursorFollowsTheHoveredHandle) {
    QWidget* w = widgetOf(&curve);
    // The cursor is chosen before the move is handled, so each spot is visited twice.
    auto cursorAt = [&](CPoint p) {
        hover(&curve, p);
        hover(&curve, p + CPoint(1, 0));
        pump();
        return w->cursor().shape();
    };
    EXPECT_EQ(cursorAt(handle(4)), Qt::SizeAllCursor);
    EXPECT_EQ(cursorAt(CPoint(400, 30)), Qt::ArrowCursor);
    EXPECT_EQ(cursorAt(handle(8) - CPoint(2, 0)), Qt::SizeHorCursor);
}

TEST_F(DrawCurveWindowTest, GridWhereTheMappingPutsIt) {
    SwitchEqOn(false, 0);  // no "All Bypass" over the grid
    curve.Refresh(-1);
    const QImage img = image();
    const CRect plot = curve.GetPlotRect();
    const COLORREF grid = RGB(21, 180, 21);
    // Vertical lines: x = 35 + (plot width / 3) log10(f / 20), checked four pixels under the
    // plot's top, where nothing else is drawn.
    const int decade = plot.Width() / 3;
    const int y = plot.top + 4;
    const int hz[] = {30,  40,  50,  60,   70,   80,   90,   100,  200,  300,  400,  500,  600,
                      700, 800, 900, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};
    std::vector<int> lines;
    for (int f : hz) lines.push_back(static_cast<int>(decade * std::log10(f / 20.0) + 35.0));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(hz[i]);
        EXPECT_EQ(at(img, lines[i], y), grid);
    }
    for (int x = plot.left + 1; x < plot.right - 1; ++x) {
        if (std::find(lines.begin(), lines.end(), x) != lines.end()) continue;
        EXPECT_NE(at(img, x, y), grid) << "x " << x;
    }
    // Horizontal lines every 10 dB: y = plot top + k x height / 8, checked at x 60 (left of
    // the 30 Hz line). k = 4 carries the flat curves, k = 8 is the plot's bottom edge.
    const int h = plot.Height();
    for (int k : {1, 2, 3, 5, 6, 7}) {
        const int ly = plot.top + static_cast<int>(k * h / 8.0);
        SCOPED_TRACE(k);
        EXPECT_EQ(at(img, 60, ly), grid);
        EXPECT_NE(at(img, 60, ly - 1), grid);
        EXPECT_NE(at(img, 60, ly + 1), grid);
    }
    // The plot's frame and the black margin with its labels around it.
    EXPECT_EQ(at(img, plot.left, plot.top + 4), RGB(0, 180, 0));
    EXPECT_EQ(at(img, 2, 2), RGB(0, 0, 0));
}

TEST_F(DrawCurveWindowTest, GridLiesOverTheSelectedBandsArea) {
    SwitchEqOn(false, 0);
    curvetest::SetBand(bank().GetAt(3), 120, 330, 200);  // wide, +13 dB
    curve.TrackMouse(handle(3));
    const QImage img = image();
    const CRect plot = curve.GetPlotRect();
    const COLORREF area = RGB(68, 86, 98), grid = RGB(21, 180, 21);
    // A row about 5 dB up, above the handle numbers on the 0 dB line, crosses the area.
    const int y = CurveDbLineY(plot, 4) - 16;
    int first = -1, last = -1;
    for (int x = plot.left; x < plot.right; ++x) {
        if (at(img, x, y) != area) continue;
        if (first < 0) first = x;
        last = x;
    }
    ASSERT_GT(last - first, 60);
    int crossed = 0;
    for (int x : curve.GetGridX()) {
        if (x < first + 3 || x > last - 3) continue;  // the curve runs along the sides
        EXPECT_EQ(at(img, x, y), grid) << "x " << x;
        ++crossed;
    }
    EXPECT_GE(crossed, 2);
}

TEST_F(DrawCurveWindowTest, AxesFollowANewSize) {
    auto labelPixels = [](const QImage& img, const CRect& r) {
        return countNear(img, r, RGB(200, 200, 200), 60);
    };
    CRect client;
    curve.GetClientRect(&client);
    // "20K" under the plot's right end, "-40" at the bottom of the left margin.
    const CRect oldRight(client.right - 30, client.bottom - 18, client.right, client.bottom);
    EXPECT_GT(labelPixels(image(), oldRight), 10);

    curve.MoveWindow(20, 20, 600, 250);
    curve.Init();
    curve.KillTimer(CDrawCurve::kNotifyTimer);
    const QImage img = image();
    const CRect plot = curve.GetPlotRect();
    EXPECT_EQ(plot, CRect(35, 10, 590, 230));
    EXPECT_GT(labelPixels(img, CRect(570, 231, 600, 250)), 10);
    EXPECT_GT(labelPixels(img, CRect(0, 215, 35, 240)), 10);
    EXPECT_EQ(at(img, plot.right - 1, plot.top + 4), RGB(0, 180, 0));  // the plot's frame
    EXPECT_EQ(at(img, 2, 2), RGB(0, 0, 0));
}

TEST_F(DrawCurveWindowTest, AllBypassOverTheEditedCurveWhileItsEqIsOff) {
    const CRect plot = curve.GetPlotRect();
    const CRect text(plot.left + plot.Width() / 2 - 150, plot.top + plot.Height() / 3 - 10,
                     plot.left + plot.Width() / 2 + 150, plot.top + plot.Height() / 3 + 60);
    const COLORREF fill = RGB(155, 155, 155);
    EXPECT_GT(countNear(image(), text, fill, 0), 200);  // EQ-on byte 0

    DspDeviceImage.Input(0).SetEqOn(1);
    curve.Refresh(-1);
    EXPECT_EQ(countNear(image(), text, fill, 0), 0);
    // Only the edited channel's switch counts: an overlaid input with its EQ off shows nothing.
    InputCurveShown[3] = 1;
    curve.Refresh(-1);
    EXPECT_EQ(countNear(image(), text, fill, 0), 0);
}

TEST_F(DrawCurveWindowTest, InputOverlaysStayOnTheOutputCurves) {
    SwitchEqOn(false, 2);
    curvetest::SetBand(model.GetIn(2)->GetFilter(3), 120, 330);
    InputCurveShown[2] = 1;
    curve.SetKind(CDrawCurve::OutputCurves);
    curve.SelectOutput(0);
    // The +13 dB peak of input 2 rises above everything else on the plot: look for its colour
    // above the 0 dB line.
    const CRect plot = curve.GetPlotRect();
    const CRect above(plot.left, plot.top, plot.right, plot.top + plot.Height() / 2 - 4);
    const COLORREF colour = model.GetIn(2)->GetColor();
    EXPECT_GT(countNear(image(), above, colour, 8), 20);
    InputCurveShown[2] = 0;
    curve.Refresh(-1);
    EXPECT_EQ(countNear(image(), plot, colour, 8), 0);
}

// The display keeps its last picture of each kind and shows it again while nothing it shows
// changed: every repaint after a change in the model, the flags or the display's own state
// must equal what a fresh display paints in the same state (never a stale picture), and so
// must a repaint after no change at all.
TEST_F(DrawCurveWindowTest, EveryRepaintEqualsAFreshDisplaysPaint) {
    SwitchEqOn(false, 0);
    SwitchEqOn(false, 2);
    SwitchEqOn(true, 3);
    InputCurveShown[2] = 1;
    using Step = std::function<void(CDrawCurve&)>;
    std::vector<Step> shown;  // the display's own steps so far, for the fresh one to repeat
    auto fresh = [&] {
        StandInDlg otherDlg;
        CDrawCurve other;
        EXPECT_TRUE(otherDlg.Create(IDD_STAND_IN));
        EXPECT_TRUE(other.SubclassDlgItem(IDC_CURVE, &otherDlg));
        other.SetModel(&model);
        other.Init();
        other.KillTimer(CDrawCurve::kNotifyTimer);
        for (const Step& step : shown) step(other);
        otherDlg.ShowWindow(SW_SHOW);
        pump();
        const QImage img = renderWindowImage(&other);
        otherDlg.DestroyWindow();
        return img;
    };
    auto onBoth = [&](Step step) {
        shown.push_back(step);
        step(curve);
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"nothing", [] {}},
        {"edited band's gain", [&] { curvetest::SetBand(bank().GetAt(3), 110, 320); }},
        {"overlaid input's band", [&] { curvetest::SetBand(model.GetIn(2)->GetFilter(1), 60, 90); }},
        {"overlay shown", [&] { InputCurveShown[5] = OutputCurveShown[3] = 1; }},
        {"overlay hidden", [&] { InputCurveShown[2] = 0; }},
        {"band switched off", [&] { DspDeviceImage.Input(0).SetBandOn(3, 0); }},
        {"hovered band", [&] {
             const CPoint p = handle(5);
             onBoth([p](CDrawCurve& c) { c.TrackMouse(p); });
         }},
        {"hover left", [&] { onBoth([](CDrawCurve& c) { c.TrackMouse(CPoint(400, 30)); }); }},
        {"selected band", [&] { onBoth([](CDrawCurve& c) { c.Refresh(1); }); }},
        {"EQ off", [&] { DspDeviceImage.Input(0).SetEqOn(0); }},
        {"output curves", [&] {
             onBoth([](CDrawCurve& c) {
                 c.SetKind(CDrawCurve::OutputCurves);
                 c.SelectOutput(3);
             });
         }},
        {"input changed while the outputs show", [&] {
             curvetest::SetBand(bank().GetAt(5), 170, 300);
             DspDeviceImage.Input(0).SetEqOn(1);
         }},
        {"back to the inputs", [&] {
             onBoth([](CDrawCurve& c) {
                 c.SetKind(CDrawCurve::InputCurves);
                 c.SelectInput(0);
             });
         }},
        {"output changed while the inputs show", [&] {
             curvetest::SetBand(bank(2, 3).GetAt(2), 40, 280);
         }},
        {"the outputs again", [&] {
             onBoth([](CDrawCurve& c) {
                 c.SetKind(CDrawCurve::OutputCurves);
                 c.SelectOutput(3);
             });
         }},
        {"another output", [&] { onBoth([](CDrawCurve& c) { c.SelectOutput(2); }); }},
    };
    onBoth([](CDrawCurve& c) {
        c.SetKind(CDrawCurve::InputCurves);
        c.SelectInput(0);
    });
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        image();  // the picture before the change, kept
        change.apply();
        const QImage after = image();
        const QImage expected = fresh();
        ASSERT_EQ(after.size(), expected.size());
        EXPECT_TRUE(after == expected);
    }
}

// Pictures for the eye: the input curves with a hovered band and overlays of other channels,
// and the output curves with their EQ off.
TEST_F(DrawCurveWindowTest, RendersPictures) {
    struct Band {
        int band, index, gain, width;
    };
    auto shape = [&](bool output, int ch, std::initializer_list<Band> bands, int hp, int lp) {
        CEQ& eq = bank(output ? 2 : 0, ch);
        for (const Band& b : bands) curvetest::SetBand(eq.GetAt(b.band), b.index, b.gain, b.width);
        curvetest::SetCrossover(eq.GetHighPass(), hp);
        curvetest::SetCrossover(eq.GetLowPass(), lp);
        SwitchEqOn(output, ch);
    };
    shape(false, 0, {{1, 40, 260, 60}, {3, 110, 320, 95}, {5, 170, 130, 40}}, 20, 225);
    shape(false, 2, {{2, 80, 150, 120}, {4, 140, 280, 60}}, 0, 240);
    shape(false, 5, {{0, 15, 300, 100}, {6, 200, 120, 80}}, 35, 210);
    shape(true, 1, {{3, 100, 250, 200}}, 50, 190);
    model.GetIn(0)->GetFilter(6)->SetBandType(CFilter::HighShelf);
    curvetest::SetBand(model.GetIn(0)->GetFilter(6), 215, 280);
    InputCurveShown[2] = InputCurveShown[5] = 1;
    OutputCurveShown[1] = 1;

    curve.SelectInput(0);
    curve.TrackMouse(handle(3));
    const CString dir = ZQ_TEST_OUTPUT_DIR;
    ASSERT_TRUE(RenderWindowToPng(&curve, dir + "/dsp_curve_input.png"));

    curve.SetKind(CDrawCurve::OutputCurves);
    curve.SelectOutput(3);
    curve.Refresh(-1);
    pump();
    ASSERT_TRUE(RenderWindowToPng(&curve, dir + "/dsp_curve_output.png"));
}

}  // namespace
