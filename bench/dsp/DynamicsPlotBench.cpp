// Cost of the AGC plot: one mouse step of a handle drag inside the AGC editor (the code from
// the mouse height, the input's setter, the spin, the copy to two linked inputs, the redraw
// request), without and with the repaint it asks for, and a paint of the plot alone.
#include <benchmark/benchmark.h>

#include "BenchApp.h"

#include "dsp/CDSPInAGCDlg.h"
#include "link/DspSnapshots.h"
#include "model/DSPAudioData.h"
#include "model/DspRecordFields.h"
#include "platform/gdi/CBitmap.h"
#include "platform/win/WindowImage.h"
#include "res/zq4760/Resources.h"

namespace {

// The AGC editor of input 3, linked with inputs 1 and 6, in a window of its own. Lives until
// the process ends (the window layer's statics go first at exit).
struct AgcEditor {
    AgcEditor() {
        RegisterZq4760Resources();
        g_pDSPAudioData = &model;
        ResetDspDefaults();
        for (int c : {1, 3, 6}) SetInputLinkGroup(c, 1);
        parent.Create(nullptr, "bench", WS_POPUP, CRect(0, 0, 442, 283), nullptr, 0);
        editor.Create(CDSPInAGCDlg::IDD, &parent);
        for (int c = 0; c < kDspInputCount; ++c) {
            model.GetIn(c)->SetAgcThreshold(300);
            model.GetIn(c)->SetAgcTarget(800);
            model.GetIn(c)->SetAgcRatio(10);
        }
        editor.LoadChannel(3);
    }
    CDSPAudioData model;
    CWnd parent;
    CDSPInAGCDlg editor;
};

AgcEditor& agcEditor() {
    EnsureBenchApp();
    static AgcEditor* e = new AgcEditor;
    return *e;
}

// Press on the handle, then move it up and down so that every step stores a new code.
void dragSteps(benchmark::State& state, DynHandle handle, bool repaint) {
    AgcEditor& e = agcEditor();
    CAGCPlot& plot = e.editor.Plot();
    const CPoint start = plot.GetHandleRect(handle).TopLeft() + CPoint(3, 3);
    plot.OnMouseMove(0, start);
    plot.OnLButtonDown(MK_LBUTTON, start);
    int dy = 0;
    for (auto _ : state) {
        dy = dy == 30 ? -30 : dy + 3;
        plot.OnMouseMove(MK_LBUTTON, start + CPoint(0, dy));
        if (repaint) {
            CBitmap picture;
            RenderWindowToBitmap(&plot, picture);
            benchmark::DoNotOptimize(picture.GetSize());
        }
    }
    plot.OnLButtonUp(0, start);
}

void BM_AgcPlotThresholdDragStep(benchmark::State& state) {
    dragSteps(state, DynHandle::Threshold, false);
}
BENCHMARK(BM_AgcPlotThresholdDragStep)->Unit(benchmark::kMicrosecond);

void BM_AgcPlotRatioDragStep(benchmark::State& state) {
    dragSteps(state, DynHandle::Ratio, false);
}
BENCHMARK(BM_AgcPlotRatioDragStep)->Unit(benchmark::kMicrosecond);

void BM_AgcPlotDragStepWithRepaint(benchmark::State& state) {
    dragSteps(state, DynHandle::Threshold, true);
}
BENCHMARK(BM_AgcPlotDragStepWithRepaint)->Unit(benchmark::kMicrosecond);

void BM_AgcPlotPaint(benchmark::State& state) {
    CAGCPlot& plot = agcEditor().editor.Plot();
    for (auto _ : state) {
        CBitmap picture;
        RenderWindowToBitmap(&plot, picture);
        benchmark::DoNotOptimize(picture.GetSize());
    }
}
BENCHMARK(BM_AgcPlotPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
