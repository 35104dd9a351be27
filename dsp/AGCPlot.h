// The AGC transfer plot of one input channel, inside the AGC editor (static 3911, subclassed):
// the unity line, the curve from the bottom left through the threshold point, the ratio point
// (what the AGC gives at the threshold input) and the target point, and three handles: the
// threshold (green) and the target (blue) slide along the unity line, the ratio (yellow) moves
// up and down. Levels span codes 0..1000 (-80 .. +20 dBu) on both axes.
#pragma once

#include "dsp/DynamicsPlot.h"

class CDSPAudioData;
class CDSPAudioInData;
class CNumSpin;

class CAGCPlot : public CDynamicsPlot {
public:
    CAGCPlot();
    ~CAGCPlot() override;

    // The editor's spins a drag moves (not owned; any may be null).
    void SetLinkedSpins(CNumSpin* threshold, CNumSpin* target, CNumSpin* ratio);
    // Binds the model's inputs and fetches the current channel again.
    void SetModel(CDSPAudioData* model);
    // Input 0..7 (another index shows no curve), then redraws.
    void SetChannel(int input);
    int GetChannel() const { return m_channel; }
    // The points of the last draw.
    const AgcCurvePoints& GetPoints() const { return m_points; }

protected:
    bool BuildScene(Scene& scene) override;
    std::span<const DynHandle> HitOrder() const override;
    std::optional<int> DragCode(DynHandle handle, int y) const override;
    void ApplyDrag(DynHandle handle, int code) override;

private:
    AgcCodes codes() const;

    CDSPAudioData* m_model = nullptr;
    CDSPAudioInData* m_input = nullptr;
    int m_channel = 0;
    AgcCurvePoints m_points;
    CNumSpin* m_thresholdSpin = nullptr;
    CNumSpin* m_targetSpin = nullptr;
    CNumSpin* m_ratioSpin = nullptr;
};
