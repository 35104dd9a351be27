// The compressor transfer plot of one output channel, inside the compressor editor (static
// 4611, subclassed): the unity line stands for the curve below the threshold; above it the
// curve runs from the threshold point to the plot's right edge at the level the ratio gives
// there. Two handles: the threshold (cyan) slides along the unity line, the ratio (magenta, at
// the end point) moves up and down. Levels span threshold codes 400..1000 (-40 .. +20 dBu).
#pragma once

#include "dsp/DynamicsPlot.h"

class CDSPAudioOutData;
class CNumSpin;

class CCompPlot : public CDynamicsPlot {
public:
    CCompPlot();
    ~CCompPlot() override;

    // The editor's spins a drag moves (not owned; either may be null).
    void SetLinkedSpins(CNumSpin* threshold, CNumSpin* ratio);
    // The points of the last draw.
    const CompCurvePoints& GetPoints() const { return m_points; }

protected:
    void FetchChannel() override;
    bool BuildScene(Scene& scene) override;
    std::span<const DynHandle> HitOrder() const override;
    std::optional<int> DragCode(DynHandle handle, int y) const override;
    void ApplyDrag(DynHandle handle, int code) override;

private:
    CompCodes codes() const;

    CDSPAudioOutData* m_output = nullptr;
    CompCurvePoints m_points;
    CNumSpin* m_thresholdSpin = nullptr;
    CNumSpin* m_ratioSpin = nullptr;
};
