// Cost of the response arithmetic the DSP editor runs on every edit and mouse move.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/DspChannelRecords.h"
#include "model/EQ.h"

namespace {

// One plot size for the single filters and the banks, so the timings are taken over the same area.
const CRect kPlot(0, 0, 600, 400);

// Sets up one CEQ bank and switches its seven bands on in the image record of the same kind and
// channel. The image filled here is the one the benchmarks later hand to SumResponse, so bank and
// image have to be set up together.
void SetUpBank(CEQ& eq, int kind, int channel, DspImage& image) {
    eq.Create(kind, channel);
    eq.SetPlotRect(kPlot);
    for (int j = 0; j < 7; ++j) {
        CFilter* f = eq.GetAt(j);
        // The bands get different gain codes in steps of 30: band 0 gets 150, band 3 gets 240 and
        // band 6 gets 330.
        f->SetGainCode(static_cast<WORD>(150 + 30 * j));
        f->ApplyGainCode();
        if (kind == CEQ::InputKind)
            image.Input(channel).SetBandOn(j, 1);
        else
            image.Output(channel).SetBandOn(j, 1);
    }
    // For both crossovers the frequency index and slope are set first and the apply call comes
    // last, so one call takes in the finished settings.
    eq.GetHighPass()->SetXoverFreqIndex(30);
    eq.GetHighPass()->SetXoverSlope(6);
    eq.GetHighPass()->ApplyHighPassFreq();
    eq.GetLowPass()->SetXoverFreqIndex(210);
    eq.GetLowPass()->SetXoverFamily(CFilter::Bessel);
    eq.GetLowPass()->SetXoverSlope(5);
    eq.GetLowPass()->ApplyLowPassFreq();
}

void BM_PeakResponse(benchmark::State& state) {
    CFilter f;
    f.SetPlotRect(kPlot);
    f.SetFreqIndex(99);
    f.SetGainCode(320);
    f.ApplyCodes();
    // Setup stays above this loop, so just ComputeResponse is timed.
    for (auto _ : state) {
        f.ComputeResponse();
        // Marks the result as used; otherwise the compiler could drop work whose output nobody
        // reads.
        benchmark::DoNotOptimize(f.GetResponse().data());
    }
}
BENCHMARK(BM_PeakResponse);

// Four second-order sections: the most work one filter can take.
void BM_CrossoverResponse48dB(benchmark::State& state) {
    CFilter f;
    f.SetType(CFilter::HighPass);
    f.SetBandFlag(0);
    f.SetPlotRect(kPlot);
    f.SetXoverFreqIndex(120);
    f.SetXoverSlope(6);
    f.ApplyHighPassFreq();
    for (auto _ : state) {
        f.ComputeResponse();
        benchmark::DoNotOptimize(f.GetResponse().data());
    }
}
BENCHMARK(BM_CrossoverResponse48dB);

void BM_ChannelSum(benchmark::State& state) {
    DspImage image;
    CEQ eq;
    SetUpBank(eq, CEQ::InputKind, 0, image);
    for (auto _ : state) {
        eq.SumResponse(image);
        benchmark::DoNotOptimize(eq.GetSummedCurve().data());
    }
}
BENCHMARK(BM_ChannelSum);

void BM_SumAllSixteenChannels(benchmark::State& state) {
    DspImage image;
    std::vector<std::unique_ptr<CEQ>> banks;
    for (int i = 0; i < 16; ++i) {
        // The vector holds pointers, so a bank stays at its address when the vector grows.
        banks.push_back(std::make_unique<CEQ>());
        // Banks 0 to 7 are inputs and 8 to 15 outputs; bank 11, for example, is output channel 3.
        SetUpBank(*banks.back(), i < 8 ? CEQ::InputKind : CEQ::OutputKind, i % 8, image);
    }
    for (auto _ : state) {
        for (auto& eq : banks) eq->SumResponse(image);
        benchmark::DoNotOptimize(banks[15]->GetSummedCurve().data());
    }
}
BENCHMARK(BM_SumAllSixteenChannels);

// What a device reply costs: every band and crossover of sixteen channels unpacked and summed.
void BM_UnpackAllSixteenChannels(benchmark::State& state) {
    DspImage image;
    std::vector<std::unique_ptr<CEQ>> banks;
    for (int i = 0; i < 16; ++i) {
        banks.push_back(std::make_unique<CEQ>());
        SetUpBank(*banks.back(), i < 8 ? CEQ::InputKind : CEQ::OutputKind, i % 8, image);
    }
    // Packs the banks into the image before timing, so that the loop below unpacks the settings
    // made by SetUpBank. Input channel i belongs to bank i, output channel i to bank 8 + i.
    for (int i = 0; i < 8; ++i) {
        for (int j = 0; j < 7; ++j) {
            banks[i]->PackBand(&image.Input(i).Band(j), j);
            banks[8 + i]->PackBand(&image.Output(i).Band(j), j);
        }
        banks[i]->PackCrossover(&image.Input(i).Crossover());
        banks[8 + i]->PackCrossover(&image.Output(i).Crossover());
    }
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i) {
            CEQ& eq = *banks[i];
            for (int j = 0; j < 7; ++j)
                eq.UnpackBand(i < 8 ? &image.Input(i).Band(j) : &image.Output(i - 8).Band(j), j);
            eq.UnpackCrossover(i < 8 ? &image.Input(i).Crossover()
                                     : &image.Output(i - 8).Crossover());
            // Summing comes last, after the seven bands and the crossover have been unpacked.
            eq.SumResponse(image);
        }
        benchmark::DoNotOptimize(banks[15]->GetSummedCurve().data());
    }
}
BENCHMARK(BM_UnpackAllSixteenChannels);

// One mouse move while dragging a band point: the band moves, its channel is summed again, and
// each linked channel takes the band's codes and is summed again. Arg = linked channels.
void BM_DragStep(benchmark::State& state) {
    // Must not exceed 7: there are eight banks, bank 0 is the dragged one and banks 1 to linked
    // are its followers.
    const int linked = static_cast<int>(state.range(0));
    DspImage image;
    std::vector<std::unique_ptr<CEQ>> banks;
    for (int i = 0; i < 8; ++i) {
        banks.push_back(std::make_unique<CEQ>());
        SetUpBank(*banks.back(), CEQ::InputKind, i, image);
    }
    CFilter* band = banks[0]->GetAt(4);
    // The drag starts at the middle of the band's own handle, as if the user had taken hold of the
    // point there.
    band->BeginDrag(band->GetCentreHandle().CenterPoint());
    int x = 0;
    for (auto _ : state) {
        // Moves the point in each round: x runs 7, 14 and so on to 497, then wraps to 4. The mouse
        // position therefore stays within 60 to 559 across and 120 to 244 down, inside the plot.
        x = (x + 7) % 500;
        band->DragCentre(CPoint(60 + x, 120 + x / 4));
        banks[0]->SumResponse(image);
        for (int i = 1; i <= linked; ++i) {
            CFilter* copy = banks[i]->GetAt(4);
            // The three codes are copied first and applied with one call, before the linked bank
            // is summed.
            copy->SetFreqIndex(band->GetFreqIndex());
            copy->SetGainCode(band->GetGainCode());
            copy->SetBandwidthCode(band->GetBandwidthCode());
            copy->ApplyCodes();
            banks[i]->SumResponse(image);
        }
        // The last bank summed in this round; with no linked channels it is the dragged bank
        // itself.
        benchmark::DoNotOptimize(banks[linked]->GetSummedCurve().data());
    }
}
// The arguments give one, three and eight channel sums per mouse move.
BENCHMARK(BM_DragStep)->Arg(0)->Arg(2)->Arg(7);

}  // namespace
