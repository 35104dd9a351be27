/*
 * Times the header write and the finishing of one frame at two payload lengths; the payload is
 * filled once, before the timed loop.
 */
#include <benchmark/benchmark.h>

#include "frame/DeviceFrame.h"
#include "frame/LinkFrameRecord.h"

// Building and finishing one frame, for the status poll (L = 8) and the largest block (L = 120).
static void BM_BuildAndFinishFrame(benchmark::State& state) {
    const int length = static_cast<int>(state.range(0));
    CSendDataDSP f;
    FrameHeader h;
    h.command = CMD_WRITE;
    h.link = 4;
    h.dataClass = DC_LIVE_BLOCK;
    h.block = 15;
    h.group = 2;
    h.length = static_cast<WORD>(length);
    for (int i = 0; i < length; ++i) f.record[FO_PAYLOAD + i] = static_cast<BYTE>(i);
    for (auto _ : state) {
        WriteFrameHeader(f.record.bytes, h);
        FinishDeviceFrame(f.record);
        // Payload ends at FO_PAYLOAD + length - 1, so this observes the byte right after it.
        benchmark::DoNotOptimize(f.record.bytes[FO_PAYLOAD + length]);
    }
    // Throughput counts whole frames, overhead included.
    state.SetBytesProcessed(state.iterations() * (length + FRAME_OVERHEAD));
}
BENCHMARK(BM_BuildAndFinishFrame)->Arg(8)->Arg(120);
