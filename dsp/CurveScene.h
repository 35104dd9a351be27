// What one paint of the frequency-response display shows, taken from the DSP model in one
// short hold of LinkLock: the curves (recomputed only for the channels drawn), the selected
// filter's area and value label, the handle numbers and the bandwidth boxes. The paint then
// draws from this copy without the lock, so a link thread unpacking the model never meets a
// half-drawn filter, and tests read what would be drawn without a window.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "model/Filter.h"
#include "model/GlobalDef.h"
#include "platform/gdi/Graphics.h"
#include "platform/sys/CString.h"
#include "platform/sys/Types.h"

class CDSPAudioData;

// One channel's summed response in client coordinates.
struct CurveTrace {
    int kind = 0;  // 0 input, 2 output
    int channel = 0;
    COLORREF colour = 0;
    std::array<PointF, kFrequencyGridCount> points{};
};

struct CurveHandleText {
    CRect rect;      // the filter's point handle
    CString text;    // "1".."7", "H", "L"
    UINT align = 0;  // DT_LEFT, DT_RIGHT or DT_CENTER
};

struct CurveScene {
    bool drawn = false;  // false: a kind other than 0 or 2, or no such channel; only the frame
    int kind = 0;
    // The selected filter's response outline, filled.
    bool hasArea = false;
    std::array<POINT, CFilter::kCurvePointCount> area{};
    // Other channels' curves whose overlay flag is set, inputs first.
    std::vector<CurveTrace> overlays;
    // The edited channel's curve, and whether its whole EQ is switched off.
    CurveTrace edited;
    bool allBypass = false;
    // Every filter's number, from the last filter to the first.
    std::vector<CurveHandleText> handles;
    // The selected filter's value label.
    bool hasValue = false;
    CRect valueRect;
    CString valueText;
    // The bandwidth boxes of a hovered or dragged peaking band, outlined in the edited
    // channel's colour.
    bool hasBoxes = false;
    CRect leftBox;
    CRect rightBox;
    COLORREF boxColour = 0;
};

struct CurveSceneRequest {
    int kind = 0;  // 0 input curves, 2 output curves
    int input = 0;
    int output = 0;
    int selectedPoint = -1;           // the tracker's selection
    CFilter* current = nullptr;       // the tracker's current filter
    CRect plot;                       // client coordinates
    std::span<const int> inputShown;  // overlay flags
    std::span<const int> outputShown;
};

// Fills scene (its buffers are reused from one paint to the next).
void BuildCurveScene(CDSPAudioData& model, const CurveSceneRequest& request, CurveScene& scene);

// Whether two scenes draw the same picture: every field the paint reads, points compared bit
// for bit.
bool SameCurveScene(const CurveScene& a, const CurveScene& b);
