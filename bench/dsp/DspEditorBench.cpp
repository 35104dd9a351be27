// Cost of the DSP editor window around its display: a whole-window repaint with all sixteen
// curves drawn, one drag step of a band on the display with inputs 0..7 linked (the drag, the
// band's codes copied to the seven others as the EQ editor copies them, their curves, and the
// display's repaint), and the switch from the input page to the output page with the repaint
// it causes.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "dsp/CDSPMainDlg.h"
#include "dsp/DrawCurve.h"
#include "dsp/DspEditorGlobals.h"
#include "dsp/DspEditorPage.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/EQ.h"
#include "platform/gdi/CBitmap.h"
#include "platform/win/UiRuntime.h"
#include "platform/win/WindowImage.h"
#include "res/zq4760/Resources.h"

namespace {

// The application, the model and the editor live until the process ends: destroying them at
// exit would run after the window layer's own statics are gone.
struct Editor {
    Editor() {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_dsp";
        static char* argv[] = {name, nullptr};
        app = new UiApplication(argc, argv);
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
    }
    UiApplication* app = nullptr;
    CDSPAudioData* model = nullptr;
    CDSPMainDlg* window = nullptr;
};

Editor& editor() {
    static Editor* e = new Editor;
    return *e;
}

// The whole editor window painted into an image: background, sixteen strips, the display with
// sixteen curves, the routing matrix and the block editors.
void BM_EditorFullRepaintSixteenCurves(benchmark::State& state) {
    Editor& e = editor();
    for (auto _ : state) {
        CBitmap picture;
        RenderWindowToBitmap(e.window, picture);
        benchmark::DoNotOptimize(picture.GetSize());
    }
}
BENCHMARK(BM_EditorFullRepaintSixteenCurves)->Unit(benchmark::kMillisecond);

// One mouse step of a band 3 drag on input 0, its codes copied to inputs 1..7, their curves
// recomputed and the display painted: into an image (whole), by the event loop (what the step
// invalidated, as on screen), or not at all.
enum class Paint { Image, EventLoop, None };
void linkedDragSteps(benchmark::State& state, Paint paint) {
    Editor& e = editor();
    CDrawCurve& display = e.window->Display();
    CFilter* band = e.model->GetIn(0)->GetFilter(3);
    const CPoint start = band->GetCentreHandle().CenterPoint();
    display.TrackMouse(start);
    display.BeginPress(start);
    int dy = 0;
    for (auto _ : state) {
        dy = dy == 60 ? -60 : dy + 3;  // every step changes the gain
        display.TrackMouse(start + CPoint(0, dy));
        for (int i = 1; i < kDspInputCount; ++i) {
            CFilter* linked = e.model->GetIn(i)->GetFilter(3);
            linked->SetFreqIndex(band->GetFreqIndex());
            linked->SetGainCode(band->GetGainCode());
            linked->SetBandwidthCode(band->GetBandwidthCode());
            linked->ApplyCodes();
            e.model->GetIn(i)->UpdateCurve();
        }
        if (paint == Paint::Image) {
            CBitmap picture;
            RenderWindowToBitmap(&display, picture);
            benchmark::DoNotOptimize(picture.GetSize());
        } else if (paint == Paint::EventLoop) {
            UiApplication::ProcessEvents();
        }
    }
    display.EndPress();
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

// A click on an output strip while the input page shows: the page changes, the output editors
// load, and the event loop repaints what changed (on screen: into the window's backing store).
// The way back to the input page is not counted.
void BM_InputToOutputPageSwitch(benchmark::State& state) {
    Editor& e = editor();
    e.window->ShowPage(DSP_PAGE_INPUT, 0);
    UiApplication::ProcessEvents();
    for (auto _ : state) {
        e.window->ShowPage(DSP_PAGE_OUTPUT, 0);
        UiApplication::ProcessEvents();
        state.PauseTiming();
        e.window->ShowPage(DSP_PAGE_INPUT, 0);
        UiApplication::ProcessEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InputToOutputPageSwitch)->Unit(benchmark::kMillisecond);

}  // namespace
