// The compressor transfer plot of one output channel, inside the compressor editor (static
// 4611, subclassed): the unity line stands for the curve below the threshold; above it the
// curve runs from the threshold point to the plot's right edge at the level the ratio gives
// there. Two handles: the threshold (cyan) slides along the unity line, the ratio (magenta, at
// the end point) moves up and down. Levels span threshold codes 400..1000 (-40 .. +20 dBu).
#pragma once

#include "dsp/DynamicsPlot.h"

class CDSPAudioData;
class CDSPAudioOutData;
class CNumSpin;

class CCompPlot : public CDynamicsPlot {
public:
    CCompPlot();
    ~CCompPlot() override;

    // The editor's spins a drag moves (not owned; either may be null).
    void SetLinkedSpins(CNumSpin* threshold, CNumSpin* ratio);
    // Binds the model's outputs and fetches the current channel again.
    void SetModel(CDSPAudioData* model);
    // Output 0..7 (another index shows no curve), then redraws.
    void SetChannel(int output);
    int GetChannel() const { return m_channel; }
    // The points of the last draw.
    const CompCurvePoints& GetPoints() const { return m_points; }

protected:
    bool BuildScene(Scene& scene) override;
    std::span<const DynHandle> HitOrder() const override;
    std::optional<int> DragCode(DynHandle handle, int y) const override;
    void ApplyDrag(DynHandle handle, int code) override;

private:
    CompCodes codes() const;

    CDSPAudioData* m_model = nullptr;
    CDSPAudioOutData* m_output = nullptr;
    int m_channel = 0;
    CompCurvePoints m_points;
    CNumSpin* m_thresholdSpin = nullptr;
    CNumSpin* m_ratioSpin = nullptr;
};
