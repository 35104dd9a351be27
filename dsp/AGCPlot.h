// The AGC transfer plot of one input channel, inside the AGC editor (static 3911, subclassed):
// the unity line, the curve from the bottom left through the threshold point, the ratio point
// (what the AGC gives at the threshold input) and the target point, and three handles: the
// threshold (green) and the target (blue) slide along the unity line, the ratio (yellow) moves
// up and down. Levels span codes 0..1000 (-80 .. +20 dBu) on both axes.
#pragma once

#include "dsp/DynamicsPlot.h"

class CDSPAudioInData;
class CNumSpin;

class CAGCPlot : public CDynamicsPlot {
public:
    CAGCPlot();
    ~CAGCPlot() override;

    // The editor's spins a drag moves (not owned; any may be null).
    void SetLinkedSpins(CNumSpin* threshold, CNumSpin* target, CNumSpin* ratio);
    // The points of the last draw.
    const AgcCurvePoints& GetPoints() const { return m_points; }

protected:
    void FetchChannel() override;
    bool BuildScene(Scene& scene) override;
    std::span<const DynHandle> HitOrder() const override;
    std::optional<int> DragCode(DynHandle handle, int y) const override;
    void ApplyDrag(DynHandle handle, int code) override;

private:
    AgcCodes codes() const;

    CDSPAudioInData* m_input = nullptr;
    AgcCurvePoints m_points;
    CNumSpin* m_thresholdSpin = nullptr;
    CNumSpin* m_targetSpin = nullptr;
    CNumSpin* m_ratioSpin = nullptr;
};
