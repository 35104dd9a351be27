/*
 * Lays a channel's curve out flat across the frequency grid, then replaces only its y values with
 * the bank's sum, so layout must come first.
 */
#include "model/DSPChannelCurve.h"

#include "model/EQ.h"

namespace {

// Margins of the plot inside the editor's curve window.
constexpr float kPlotLeft = 35.0f;
constexpr float kPlotTop = 10.0f;

}  // namespace

void LayOutChannelCurve(ChannelCurve& curve, int plotWidth, int plotHeight) {
    for (int i = 0; i < kFrequencyGridCount; ++i) {
        curve[i].x = FrequencyToX(FrequencyGrid[i], plotWidth) + kPlotLeft;
        curve[i].y = static_cast<float>(plotHeight / 2);
    }
}

int SumChannelCurve(ChannelCurve& curve, CEQ& eq, int plotHeight) {
    const float z = DbToY(0.0, plotHeight) + kPlotTop;
    // The line sits on a whole pixel: z = 110.5 gives 110, and the points shift by -0.5 with it.
    const int zeroDbLine = static_cast<int>(z);
    eq.SumResponse();
    const auto& summed = eq.GetSummedCurve();
    for (int i = 0; i < kFrequencyGridCount; ++i)
        curve[i].y = (static_cast<float>(zeroDbLine) + summed[i].y) - z;
    return zeroDbLine;
}
