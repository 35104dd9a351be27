// The window layer's application of the DSP editor's benchmarks, made once, offscreen. It
// lives until the process ends: destroying it at exit would run after the window layer's own
// statics are gone.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/win/UiRuntime.h"

inline void EnsureBenchApp() {
    static UiApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "bench_dsp";
        static char* argv[] = {name, nullptr};
        return new UiApplication(argc, argv);
    }();
    benchmark::DoNotOptimize(app);
}
