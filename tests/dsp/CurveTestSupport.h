// Shared set-up of the response display's tests: a DSP model laid out for a display of the
// editor's size, and a few ways to shape its channels' filters.
#pragma once

#include <gtest/gtest.h>

#include "dsp/CurveLayout.h"
#include "dsp/DspEditorGlobals.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/Filter.h"

namespace curvetest {

// The display's client size in the editor (its template rectangle in pixels).
constexpr int kClientWidth = 836;
constexpr int kClientHeight = 304;

inline CRect Client() {
    return CRect(0, 0, kClientWidth, kClientHeight);
}

// A band's frequency index, gain code and bandwidth code, applied as an editor would.
inline void SetBand(CFilter* f, int index, int gainCode, int bandwidthCode = 95) {
    f->SetFreqIndex(static_cast<WORD>(index));
    f->ApplyFreqIndex();
    f->SetGainCode(static_cast<WORD>(gainCode));
    f->ApplyGainCode();
    f->SetBandwidthCode(static_cast<WORD>(bandwidthCode));
}

inline void SetCrossover(CFilter* f, int index) {
    f->SetXoverFreqIndex(static_cast<WORD>(index));
    f->ApplyHighPassFreq();
}

// Model on a clean image; curve overlay flags cleared (they are program-wide).
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        DspDeviceImage.Clear();
        InputCurveShown.fill(0);
        OutputCurveShown.fill(0);
        plot = CurvePlotRect(Client());
        model.SetPlotRect(plot);
    }
    void TearDown() override {
        DspDeviceImage.Clear();
        InputCurveShown.fill(0);
        OutputCurveShown.fill(0);
    }
    // Every band of input or output ch counts in its curve, and its EQ is on.
    static void SwitchEqOn(bool output, int ch) {
        for (int j = 0; j < kEqBandCount; ++j) {
            if (output)
                DspDeviceImage.Output(ch).SetBandOn(j, 1);
            else
                DspDeviceImage.Input(ch).SetBandOn(j, 1);
        }
        if (output)
            DspDeviceImage.Output(ch).SetEqOn(1);
        else
            DspDeviceImage.Input(ch).SetEqOn(1);
    }

    CDSPAudioData model;
    CRect plot;
};

}  // namespace curvetest
