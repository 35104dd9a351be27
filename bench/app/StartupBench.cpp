// Start-up of the whole program: ZQ4760 offscreen from exec to the end of the process, the
// conference window closed right after its first completed paint; beside it the same measure
// of a minimal Qt Widgets window with a CJK label, and the two in turn as ratios. Each run is
// one process (fork, exec, wait): the time is the wall time of the process, the memory its
// peak resident set.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

struct RunResult {
    bool ok = false;
    double seconds = 0;
    double peakMiB = 0;
};

// Runs the probe in folder, headless, and waits for it.
RunResult runProbe(const std::string& probe, const std::string& folder) {
    RunResult r;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return r;
    if (pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("ZQ4760_LOG_DIR", (folder + "/log").c_str(), 1);
        // The platform's start-up notices would bury the figures.
        if (const int null = open("/dev/null", O_WRONLY); null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        execl(probe.c_str(), probe.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

void measure(benchmark::State& state, const char* probeName) {
    const std::string probe = std::string(ZQ_PROBE_DIR) + "/" + probeName;
    std::string folder = (std::filesystem::temp_directory_path() / "zqstartXXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    for (auto _ : state) {
        const RunResult r = runProbe(probe, folder);
        if (!r.ok) {
            state.SkipWithError("the probe did not end normally");
            break;
        }
        state.SetIterationTime(r.seconds);
        state.counters["peak_RSS_MiB"] = r.peakMiB;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void BM_Zq4760Startup(benchmark::State& state) {
    measure(state, "zq4760_startup_probe");
}
void BM_MinimalQtWindowStartup(benchmark::State& state) {
    measure(state, "qt_startup_probe");
}

// The two in turn, one pair per iteration, so that both meet the same machine: the time is
// ZQ4760's, x_qt_time and x_qt_peak its wall time and peak memory over the minimal window's.
void BM_Zq4760StartupOverMinimalQt(benchmark::State& state) {
    const std::string dir = std::string(ZQ_PROBE_DIR) + "/";
    std::string folder = (std::filesystem::temp_directory_path() / "zqstartXXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    double zqTime = 0, qtTime = 0, zqPeak = 0, qtPeak = 0;
    for (auto _ : state) {
        const RunResult zq = runProbe(dir + "zq4760_startup_probe", folder);
        const RunResult qt = runProbe(dir + "qt_startup_probe", folder);
        if (!zq.ok || !qt.ok) {
            state.SkipWithError("a probe did not end normally");
            break;
        }
        state.SetIterationTime(zq.seconds);
        zqTime += zq.seconds;
        qtTime += qt.seconds;
        zqPeak = std::max(zqPeak, zq.peakMiB);
        qtPeak = std::max(qtPeak, qt.peakMiB);
    }
    if (qtTime > 0 && qtPeak > 0) {
        state.counters["x_qt_time"] = zqTime / qtTime;
        state.counters["x_qt_peak"] = zqPeak / qtPeak;
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

// One process per repetition; the median of ten is the figure.
BENCHMARK(BM_Zq4760Startup)
    ->Iterations(1)
    ->Repetitions(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_MinimalQtWindowStartup)
    ->Iterations(1)
    ->Repetitions(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Zq4760StartupOverMinimalQt)
    ->Iterations(1)
    ->Repetitions(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ReportAggregatesOnly(true);

}  // namespace
