// Cost of the DSP editor window around its display: a whole-window repaint with all sixteen
// curves drawn and the block editors, one drag step of a band on the display with inputs 0..7
// linked (the drag, the notification, the EQ editor's reload of the band and its copy to the
// seven others, and the display's repaint), and the switch from the input to the output page.
// Repaints are measured twice: the window painted whole into an image, and what the step
// invalidated painted by the event loop, as on screen (into the window's backing store).
// Each repaint also paints its floor in turn (plain Qt, the same picture; EditorFloor.h) and
// reports x_floor, its time over the floor's. The floor benchmarks time the floors alone, and
// the pictures they paint are checked against the editor's own (differing_px).
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "EditorFloor.h"

#include "dsp/CDSPMainDlg.h"
#include "dsp/DrawCurve.h"
#include "dsp/DspEditorGlobals.h"
#include "dsp/DspEditorPage.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/EQ.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/private/GdiData.h"
#include "platform/win/UiRuntime.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/RenderWindow.h"
#include "res/zq4760/Resources.h"

namespace {

// The model and the editor live until the process ends: destroying them at exit would run
// after the window layer's own statics are gone.
struct Editor {
    Editor() {
        EnsureBenchApp();
        RegisterZq4760Resources();
        model = new CDSPAudioData;
        g_pDSPAudioData = model;
        for (int i = 0; i < kDspInputCount; ++i) {
            // Every input in group 0, every band switched on, distinct bands.
            DspDeviceImage.Input(i).SetLinkGroup(0);
            DspDeviceImage.Output(i).SetLinkGroup(static_cast<BYTE>(i));
            InputLinkGroups[i] = 0;
            OutputLinkGroups[i] = i;
            for (int j = 0; j < kEqBandCount; ++j) {
                DspDeviceImage.Input(i).SetBandOn(j, 1);
                DspDeviceImage.Output(i).SetBandOn(j, 1);
                for (CFilter* f : {model->GetIn(i)->GetFilter(j), model->GetOut(i)->GetFilter(j)}) {
                    f->SetFreqIndex(static_cast<WORD>(20 + 30 * j + i));
                    f->SetGainCode(static_cast<WORD>(120 + (j * 37 + i * 11) % 160));
                    f->ApplyCodes();
                }
            }
            DspDeviceImage.Input(i).SetEqOn(1);
            DspDeviceImage.Output(i).SetEqOn(1);
        }
        InputCurveShown.fill(1);
        OutputCurveShown.fill(1);
        window = new CDSPMainDlg;
        window->Create(CDSPMainDlg::IDD, nullptr);
        window->ShowWindow(SW_SHOW);
        window->Display().KillTimer(CDrawCurve::kNotifyTimer);
        UiApplication::ProcessEvents();
        floor.take(*model, *window, window->Display());
        UiApplication::ProcessEvents();
    }
    CDSPAudioData* model = nullptr;
    CDSPMainDlg* window = nullptr;
    EditorFloor floor;
};

Editor& editor() {
    static Editor* e = new Editor;
    return *e;
}

// The whole editor window painted into an image: background, sixteen strips, the display with
// sixteen curves, the routing matrix and the block editors.
void BM_EditorFullRepaintSixteenCurves(benchmark::State& state) {
    Editor& e = editor();
    FloorRatio ratio;
    QImage floorPicture(e.floor.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        ratio.editor([&] {
            CBitmap picture;
            RenderWindowToBitmap(e.window, picture);
            benchmark::DoNotOptimize(picture.GetSize());
        });
        ratio.floor(state, [&] { e.floor.paint(floorPicture); });
    }
    ratio.report(state);
}
BENCHMARK(BM_EditorFullRepaintSixteenCurves)->Unit(benchmark::kMillisecond);

// The floors alone: the whole window, and the display at the start of a drag step.
void BM_FloorEditorWindow(benchmark::State& state) {
    Editor& e = editor();
    QImage picture(e.floor.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        e.floor.paint(picture);
        benchmark::DoNotOptimize(picture.constBits());
    }
    const QImage shown = renderWindowImage(e.window);
    state.counters["differing_px"] = static_cast<double>(DifferingPixels(e.floor.paintImage(), shown));
    // The picture the editor benchmarks take is the same one.
    CBitmap bitmap;
    RenderWindowToBitmap(e.window, bitmap);
    state.counters["bitmap_differing_px"] =
        static_cast<double>(DifferingPixels(bitmap.data()->image, shown));
}
BENCHMARK(BM_FloorEditorWindow)->Unit(benchmark::kMillisecond);

enum class Paint { None, Image, EventLoop };

// The repaint a step asks for: the window whole into an image, or what was invalidated by the
// event loop.
void paint(Paint how, CWnd& window) {
    if (how == Paint::Image) {
        CBitmap picture;
        RenderWindowToBitmap(&window, picture);
        benchmark::DoNotOptimize(picture.GetSize());
    } else if (how == Paint::EventLoop) {
        UiApplication::ProcessEvents();
    }
}

// One mouse step of a band 3 drag on input 0, then what the display's timer does: the point
// goes to the editor window, whose EQ editor reloads band 3 and copies its codes to inputs
// 1..7; then the display is painted (the seven linked curves recomputed with it), on screen
// also the editor's background under it.
void linkedDragSteps(benchmark::State& state, Paint how) {
    Editor& e = editor();
    e.window->ShowPage(DSP_PAGE_INPUT, 0);
    CDrawCurve& display = e.window->Display();
    CFilter* band = e.model->GetIn(0)->GetFilter(3);
    // Every run starts from the same gain: a run leaves the band where its last step put it, so
    // the runs would creep to the +-20 dB limit, where steps stop changing anything.
    static const WORD startGain = band->GetGainCode();
    band->SetGainCode(startGain);
    band->ApplyCodes();
    const CPoint start = band->GetCentreHandle().CenterPoint();
    display.TrackMouse(start);
    display.BeginPress(start);
    // The floor: the display as the drag shows it, painted whole.
    DisplayFloor floor;
    floor.take(*e.model, display, band);
    QImage floorPicture(floor.size(), QImage::Format_RGB32);
    FloorRatio ratio;
    int dy = 0;
    for (auto _ : state) {
        ratio.editor([&] {
            dy = dy == 45 ? -45 : dy + 3;  // every step changes the gain, within +-20 dB
            display.TrackMouse(start + CPoint(0, dy));
            display.OnTimer(CDrawCurve::kNotifyTimer);
            paint(how, display);
        });
        if (how != Paint::None) ratio.floor(state, [&] {
                QPainter p(&floorPicture);
                floor.paint(p);
            });
    }
    if (how != Paint::None) ratio.report(state);
    display.EndPress();
    if (e.model->GetIn(7)->GetFilter(3)->GetGainCode() != band->GetGainCode())
        state.SkipWithError("the linked input did not follow the drag");
}
void BM_LinkedDragStepEightInputs(benchmark::State& state) {
    linkedDragSteps(state, Paint::Image);
}
BENCHMARK(BM_LinkedDragStepEightInputs)->Unit(benchmark::kMillisecond);
void BM_LinkedDragStepEightInputsOnScreen(benchmark::State& state) {
    linkedDragSteps(state, Paint::EventLoop);
}
BENCHMARK(BM_LinkedDragStepEightInputsOnScreen)->Unit(benchmark::kMillisecond);
void BM_LinkedDragStepEightInputsWithoutPaint(benchmark::State& state) {
    linkedDragSteps(state, Paint::None);
}
BENCHMARK(BM_LinkedDragStepEightInputsWithoutPaint)->Unit(benchmark::kMicrosecond);

// The switch from the input page to the output page: editors hidden and shown, the five output
// editors loaded; then the repaint that shows it. The way back is not counted.
void pageSwitches(benchmark::State& state, Paint how) {
    Editor& e = editor();
    // The floor: the window as the output page shows it.
    e.window->ShowPage(DSP_PAGE_OUTPUT, 2);
    UiApplication::ProcessEvents();
    EditorFloor floor;
    floor.take(*e.model, *e.window, e.window->Display());
    UiApplication::ProcessEvents();
    FloorRatio ratio;
    QImage floorPicture(floor.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        state.PauseTiming();
        e.window->ShowPage(DSP_PAGE_INPUT, 2);
        if (how == Paint::EventLoop) UiApplication::ProcessEvents();
        state.ResumeTiming();
        ratio.editor([&] {
            e.window->ShowPage(DSP_PAGE_OUTPUT, 2);
            paint(how, *e.window);
        });
        if (how != Paint::None) ratio.floor(state, [&] { floor.paint(floorPicture); });
    }
    if (how != Paint::None) ratio.report(state);
}
void BM_InputToOutputPage(benchmark::State& state) {
    pageSwitches(state, Paint::None);
}
BENCHMARK(BM_InputToOutputPage)->Unit(benchmark::kMillisecond);
void BM_InputToOutputPageWithRepaint(benchmark::State& state) {
    pageSwitches(state, Paint::Image);
}
BENCHMARK(BM_InputToOutputPageWithRepaint)->Unit(benchmark::kMillisecond);
void BM_InputToOutputPageOnScreen(benchmark::State& state) {
    pageSwitches(state, Paint::EventLoop);
}
BENCHMARK(BM_InputToOutputPageOnScreen)->Unit(benchmark::kMillisecond);

}  // namespace
