/*
 * Draws the AGC curve of one input channel and writes dragged handles back to it. FetchChannel
 * must set m_input first; without an input there is no scene and drags are ignored. BuildScene
 * computes the curve points from the channel's codes and keeps them in m_points, which DragCode
 * later uses to turn a mouse height into a code. ApplyDrag then stores that code in the model and
 * in the matching spin control.
 */
#include "dsp/AGCPlot.h"

#include "controls/CNumSpin.h"
#include "model/DSPAudioData.h"

namespace {

constexpr Color kThresholdColour{0, 255, 0};
constexpr Color kTargetColour{0, 0, 255};
constexpr Color kRatioColour{255, 255, 0};

}  // namespace

CAGCPlot::CAGCPlot() : CDynamicsPlot(kAgcPlotUnits) {}

CAGCPlot::~CAGCPlot() = default;

// The plot keeps these pointers without owning them, so the controls must outlive its use of them.
// Each may be null, in which case a drag changes the model alone.
void CAGCPlot::SetLinkedSpins(CNumSpin* threshold, CNumSpin* target, CNumSpin* ratio) {
    m_thresholdSpin = threshold;
    m_targetSpin = target;
    m_ratioSpin = ratio;
}

void CAGCPlot::FetchChannel() {
    m_input = m_model ? m_model->GetIn(m_channel) : nullptr;
}

// Reads the codes from the model on each call, so a change made through a spin or a drag is seen
// at once; without an input the result is a default AgcCodes.
AgcCodes CAGCPlot::codes() const {
    if (!m_input) return {};
    return {m_input->GetAgcThreshold(), m_input->GetAgcTarget(), m_input->GetAgcRatio()};
}

bool CAGCPlot::BuildScene(Scene& scene) {
    if (!m_input) return false;
    const AgcCodes c = codes();
    // The points are kept as a member because DragCode needs the geometry of the last scene built,
    // so a scene must be built before a drag is evaluated.
    m_points = AgcCurveOf(m_frame, c.threshold, c.target, c.ratio);
    scene.curve = {m_points.start, m_points.threshold, m_points.ratio, m_points.target};
    scene.curveCount = 4;
    scene.curveColour = Color::FromCOLORREF(m_input->GetColor());
    // The threshold is drawn last, on top where the handles meet.
    scene.handles = {Handle{DynHandle::Target, m_points.target, kTargetColour},
                     Handle{DynHandle::Ratio, m_points.ratio, kRatioColour},
                     Handle{DynHandle::Threshold, m_points.threshold, kThresholdColour}};
    scene.handleCount = 3;
    return true;
}

std::span<const DynHandle> CAGCPlot::HitOrder() const {
    // The order depends on the current threshold code, so it is worked out anew for each hit test.
    return AgcHitOrder(codes().threshold);
}

std::optional<int> CAGCPlot::DragCode(DynHandle handle, int y) const {
    if (!m_input) return std::nullopt;
    return AgcDragCode(m_frame, codes(), m_points, handle, y);
}

void CAGCPlot::ApplyDrag(DynHandle handle, int code) {
    if (!m_input) return;
    switch (handle) {
        case DynHandle::Threshold:
            m_input->SetAgcThreshold(code);
            if (m_thresholdSpin) m_thresholdSpin->SetPos(code);
            break;
        case DynHandle::Target:
            m_input->SetAgcTarget(code);
            if (m_targetSpin) m_targetSpin->SetPos(code);
            break;
        case DynHandle::Ratio:
            m_input->SetAgcRatio(code);
            if (m_ratioSpin) m_ratioSpin->SetPos(code);  // already a snapped code
            break;
        case DynHandle::None:
            break;
    }
}
