// Cost of posting and delivering a message to a window, and of painting a full-window skinned
// dialog (the paint steps of the dialog and its controls into an image).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/res/DialogTemplate.h"
#include "platform/res/SkinTable.h"
#include "platform/win/CDialog.h"
#include "platform/win/UiRuntime.h"
#include "platform/win/WindowImage.h"

namespace {

// One application and runtime for all benchmarks (headless).
void ensureApp() {
    // The final 0 keeps a platform already chosen in the environment. The variable has to be set
    // before the application object is built below.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // These are static because the application is given them and lives on after this function
    // returns.
    static int argc = 1;
    static char name[] = "bench_platform_ui";
    static char* argv[] = {name, nullptr};
    // Initialised after the layer's own statics that the constructor creates, so destroyed
    // before them at exit.
    static const std::unique_ptr<UiApplication> app = std::make_unique<UiApplication>(argc, argv);
}

// Counts the benchmark's own message and returns without calling CWnd, so default handling adds
// nothing to the measured delivery. Other messages take the normal path.
class CountingWnd : public CWnd {
public:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_USER + 1) {
            ++received;
            return 0;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
    long received = 0;
};

void BM_PostAndDeliver(benchmark::State& state) {
    ensureApp();
    CountingWnd w;
    w.Create(nullptr, "bench", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Posts the whole batch, then processes events until the queue is empty, so no message is
        // left over for the next round to pay for.
        for (int i = 0; i < batch; ++i) w.PostMessage(WM_USER + 1, i);
        while (PendingPostedMessages() > 0) UiApplication::ProcessEvents();
    }
    // Counts messages, not rounds: with Arg(100) one iteration adds 100 items, which makes the
    // rates of the two batch sizes comparable.
    state.SetItemsProcessed(state.iterations() * batch);
    benchmark::DoNotOptimize(w.received);
}
BENCHMARK(BM_PostAndDeliver)->Arg(1)->Arg(100);

constexpr UINT kBenchDialog = 59900, kBenchBack = 59901, kBenchButton = 59902;

// A dialog whose whole face is one bitmap: loaded once at initialisation and copied to the window
// through a memory DC at every paint.
class SkinnedDlg : public CDialog {
public:
    SkinnedDlg() : CDialog(kBenchDialog) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        m_back.LoadBitmap(kBenchBack);
        return TRUE;
    }
    void OnPaint() override {
        CPaintDC dc(this);
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap* old = mem.SelectObject(&m_back);
        dc.BitBlt(0, 0, m_back.GetSize().cx, m_back.GetSize().cy, &mem, 0, 0, SRCCOPY);
        // Takes m_back out of the memory DC again before that DC is destroyed; the bitmap is a
        // member and is selected anew at the next paint.
        mem.SelectObject(old);
    }
    CBitmap m_back;
};

void BM_PaintSkinnedDialog(benchmark::State& state) {
    ensureApp();
    const SkinSpec skins[] = {
        {kBenchBack, 1366, 768, SkinKind::Background, "DSP", RGB(32, 52, 82), RGB(255, 255, 255)},
        {kBenchButton, 110, 44, SkinKind::Button, "首页", RGB(46, 84, 140), RGB(255, 255, 255)},
    };
    // Skins and template are both registered before the dialog is created, because creation looks
    // them up by id.
    RegisterSkinTable(skins);
    DialogTemplate t{.id = kBenchDialog,
                     .caption = "bench",
                     .style = WS_POPUP,
                     .cx = 1366,
                     .cy = 768,
                     .units = DialogUnits::Pixels,
                     .controls = {}};
    // Adds 40 pairs of a label and a skinned picture, 80 controls in ten columns and four rows.
    // Pair 13 lands at x = 400, y = 100. The last column ends at 1300 and the last row at 272, so
    // everything fits the 1366 by 768 dialog. The id ranges 1000 to 1039 and 2000 to 2039 do not
    // meet.
    for (UINT i = 0; i < 40; ++i) {
        const int x = 10 + static_cast<int>(i % 10) * 130, y = 40 + static_cast<int>(i / 10) * 60;
        t.controls.push_back({1000 + i, CtlClass::Static, "标签", x, y, 120, 20, WS_VISIBLE});
        t.controls.push_back({2000 + i, CtlClass::Static, "", x, y + 22, 110, 30,
                              WS_VISIBLE | SS_BITMAP, 0, kBenchButton});
    }
    RegisterDialogTemplate(t);
    SkinnedDlg dlg;
    dlg.Create(kBenchDialog);
    for (auto _ : state) {
        // A new bitmap in each round, so making and freeing the picture is part of the measured
        // time.
        CBitmap picture;
        RenderWindowToBitmap(&dlg, picture);
        benchmark::DoNotOptimize(picture.GetSize());
    }
}
BENCHMARK(BM_PaintSkinnedDialog)->Unit(benchmark::kMillisecond);

}  // namespace
