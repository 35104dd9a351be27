// Cost of the response display: a full repaint with every other channel overlaid, the curves
// a paint recomputes, and one drag step of a band with its repaint. Figures to hold against
// the model's own (one channel's sum, all sixteen, one drag step).
#include <benchmark/benchmark.h>

#include "BenchApp.h"
#include "EditorFloor.h"

#include "dsp/CurveScene.h"
#include "dsp/CurveTracker.h"
#include "dsp/DrawCurve.h"
#include "dsp/DspEditorGlobals.h"
#include "model/DSPAudioData.h"
#include "model/EQ.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/win/WindowImage.h"
#include "platform/win/private/RenderWindow.h"

namespace {

// Every band of every channel in use, with crossovers, all sixteen curves overlaid.
template <class Channel>
void shape(Channel* ch, int seed) {
    for (int j = 0; j < kEqBandCount; ++j) {
        CFilter* f = ch->GetFilter(j);
        f->SetFreqIndex(static_cast<WORD>(20 + 30 * j + seed));
        f->ApplyFreqIndex();
        f->SetGainCode(static_cast<WORD>(120 + (j * 37 + seed * 11) % 160));
        f->ApplyGainCode();
    }
    ch->GetHighPass()->SetXoverFreqIndex(static_cast<WORD>(10 + seed));
    ch->GetHighPass()->SetXoverSlope(6);
    ch->GetHighPass()->ApplyHighPassFreq();
    ch->GetLowPass()->SetXoverFreqIndex(static_cast<WORD>(220 - seed));
    ch->GetLowPass()->ApplyLowPassFreq();
}

struct Display {
    Display() {
        parent.Create(nullptr, "bench", WS_POPUP, CRect(0, 0, 1366, 768), nullptr, 0);
        curve.Create("", WS_CHILD | WS_VISIBLE, CRect(180, 21, 1016, 325), &parent, 3214);
        curve.SetModel(&model);
        curve.Init();
        curve.KillTimer(CDrawCurve::kNotifyTimer);
        curve.SetKind(CDrawCurve::InputCurves);
        curve.SelectInput(0);
        for (int i = 0; i < kDspInputCount; ++i) {
            shape(model.GetIn(i), i);
            shape(model.GetOut(i), 3 * i);
            for (int j = 0; j < kEqBandCount; ++j) {
                DspDeviceImage.Input(i).SetBandOn(j, 1);
                DspDeviceImage.Output(i).SetBandOn(j, 1);
            }
            DspDeviceImage.Input(i).SetEqOn(1);
            DspDeviceImage.Output(i).SetEqOn(1);
        }
        InputCurveShown.fill(1);
        OutputCurveShown.fill(1);
    }
    CDSPAudioData model;
    CWnd parent;
    CDrawCurve curve;
};

Display& display() {
    EnsureBenchApp();  // before the display's members load cursors and fonts
    static Display* d = new Display;
    return *d;
}

// Band `band` hovered (index 3 is band 4, as the repaint benchmarks show the display), and
// its floor.
DisplayFloor hoveredFloor(Display& d, int band = 3) {
    CEQ& eq = d.model.GetIn(0)->GetEQ();
    d.curve.TrackMouse(eq.GetAt(band)->GetCentreHandle().CenterPoint());
    DisplayFloor floor;
    floor.take(d.model, d.curve, eq.GetAt(band));
    return floor;
}

// The display painted whole into an image, as a repaint of it paints it.
void repaint(Display& d) {
    CBitmap picture;
    RenderWindowToBitmap(&d.curve, picture);
    benchmark::DoNotOptimize(picture.GetSize());
}

// The paint step of the whole control: axes, grid, the edited curve, fifteen overlays, the
// hovered band's area, label and boxes, into an image. The hovered band alternates between
// bands 4 and 5 (each with its floor), so every repaint draws the curves again instead of
// showing the display's kept picture.
void BM_FullRepaintSixteenCurves(benchmark::State& state) {
    Display& d = display();
    const DisplayFloor floors[] = {hoveredFloor(d, 3), hoveredFloor(d, 4)};
    const CPoint hovered[] = {d.model.GetIn(0)->GetFilter(3)->GetCentreHandle().CenterPoint(),
                              d.model.GetIn(0)->GetFilter(4)->GetCentreHandle().CenterPoint()};
    QImage floorPicture(floors[0].size(), QImage::Format_RGB32);
    FloorRatio ratio;
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        d.curve.TrackMouse(hovered[step]);  // outside both timings
        ratio.editor([&] { repaint(d); });
        ratio.floor(state, [&] {
            QPainter p(&floorPicture);
            floors[step].paint(p);
        });
    }
    ratio.report(state);
}
BENCHMARK(BM_FullRepaintSixteenCurves)->Unit(benchmark::kMillisecond);

// A repaint of the display with nothing changed since its last paint: the scene is taken from
// the model and compared, and the kept picture of the plot copied (a whole-editor repaint).
void BM_UnchangedRepaintSixteenCurves(benchmark::State& state) {
    Display& d = display();
    const DisplayFloor floor = hoveredFloor(d);
    QImage floorPicture(floor.size(), QImage::Format_RGB32);
    FloorRatio ratio;
    for (auto _ : state) {
        ratio.editor([&] { repaint(d); });
        ratio.floor(state, [&] {
            QPainter p(&floorPicture);
            floor.paint(p);
        });
    }
    ratio.report(state);
}
BENCHMARK(BM_UnchangedRepaintSixteenCurves)->Unit(benchmark::kMillisecond);

// The display's floor alone (plain Qt, the same picture as the repaint above).
void BM_FloorDisplaySixteenCurves(benchmark::State& state) {
    Display& d = display();
    const DisplayFloor floor = hoveredFloor(d);
    QImage picture(floor.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&picture);
        floor.paint(p);
    }
    state.counters["differing_px"] =
        static_cast<double>(DifferingPixels(floor.paintImage(), renderWindowImage(&d.curve)));
}
BENCHMARK(BM_FloorDisplaySixteenCurves)->Unit(benchmark::kMillisecond);

// Two scenes of sixteen curves compared, as a repaint does before it decides to draw (the
// hovered band differs only at the end: the compare runs through every curve).
void BM_SceneCompareSixteenCurves(benchmark::State& state) {
    Display& d = display();
    CurveSceneRequest request;
    request.kind = 0;
    request.plot = d.curve.GetPlotRect();
    request.inputShown = InputCurveShown;
    request.outputShown = OutputCurveShown;
    CurveScene a, b;
    BuildCurveScene(d.model, request, a);
    BuildCurveScene(d.model, request, b);
    b.boxColour ^= 1;
    b.hasBoxes = a.hasBoxes = true;
    for (auto _ : state) benchmark::DoNotOptimize(SameCurveScene(a, b));
}
BENCHMARK(BM_SceneCompareSixteenCurves)->Unit(benchmark::kMicrosecond);

// What a paint takes from the model under LinkLock: sixteen curves summed again, copied with
// the area, labels and boxes.
void BM_SceneSixteenCurves(benchmark::State& state) {
    Display& d = display();
    CurveScene scene;
    CurveSceneRequest request;
    request.kind = 0;
    request.selectedPoint = 3;
    request.plot = d.curve.GetPlotRect();
    request.inputShown = InputCurveShown;
    request.outputShown = OutputCurveShown;
    for (auto _ : state) {
        BuildCurveScene(d.model, request, scene);
        benchmark::DoNotOptimize(scene.overlays.data());
    }
}
BENCHMARK(BM_SceneSixteenCurves)->Unit(benchmark::kMicrosecond);

// The model's part alone: sixteen UpdateCurve calls.
void BM_UpdateSixteenCurves(benchmark::State& state) {
    Display& d = display();
    for (auto _ : state) {
        for (int i = 0; i < kDspInputCount; ++i) {
            d.model.GetIn(i)->UpdateCurve();
            d.model.GetOut(i)->UpdateCurve();
        }
        benchmark::DoNotOptimize(d.model.GetIn(0)->GetCurve().data());
    }
}
BENCHMARK(BM_UpdateSixteenCurves)->Unit(benchmark::kMicrosecond);

// One mouse step of a band drag on the display (the filter's drag operation under the lock),
// without and with the repaint it asks for.
void dragSteps(benchmark::State& state, bool withRepaint) {
    Display& d = display();
    CEQ& eq = d.model.GetIn(0)->GetEQ();
    // Every run starts from the same gain: a run leaves the band where its last step put it, so
    // the runs would creep to the +-20 dB limit, where steps stop changing anything.
    static const WORD startGain = eq.GetAt(3)->GetGainCode();
    eq.GetAt(3)->SetGainCode(startGain);
    eq.GetAt(3)->ApplyGainCode();
    const CPoint start = eq.GetAt(3)->GetCentreHandle().CenterPoint();
    d.curve.TrackMouse(start);
    d.curve.BeginPress(start);
    int dy = 0;
    for (auto _ : state) {
        dy = dy == 45 ? -45 : dy + 3;  // every step changes the gain, within +-20 dB
        d.curve.TrackMouse(start + CPoint(0, dy));
        if (withRepaint) repaint(d);
    }
    d.curve.EndPress();
}
void BM_DragStep(benchmark::State& state) {
    dragSteps(state, false);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);
void BM_DragStepWithRepaint(benchmark::State& state) {
    dragSteps(state, true);
}
BENCHMARK(BM_DragStepWithRepaint)->Unit(benchmark::kMillisecond);

// The two steps of a paint alone, into an image of the display's size: the axes, then the
// plot with everything on it.
struct MemoryDc {
    MemoryDc() {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, 836, 304);
        dc.SelectObject(&bitmap);
    }
    CDC dc;
    CBitmap bitmap;
};

void BM_DrawFrame(benchmark::State& state) {
    Display& d = display();
    MemoryDc mem;
    for (auto _ : state) d.curve.DrawFrame(&mem.dc);
}
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMillisecond);

// The plot drawn anew on each call: the hovered band alternates, as in the full repaint.
void BM_DrawResponseSixteenCurves(benchmark::State& state) {
    Display& d = display();
    MemoryDc mem;
    const CPoint hovered[] = {d.model.GetIn(0)->GetFilter(3)->GetCentreHandle().CenterPoint(),
                              d.model.GetIn(0)->GetFilter(4)->GetCentreHandle().CenterPoint()};
    int step = 0;
    for (auto _ : state) {
        step ^= 1;
        d.curve.TrackMouse(hovered[step]);
        d.curve.DrawResponse(&mem.dc);
    }
}
BENCHMARK(BM_DrawResponseSixteenCurves)->Unit(benchmark::kMillisecond);

}  // namespace
