/*
 * Supplies the compressor's part of a plot whose drawing and dragging are driven by CDynamicsPlot.
 * FetchChannel picks the output, BuildScene turns its codes into curve and handles, and DragCode
 * and ApplyDrag turn a mouse position into a code, then into a model and spin change. Without an
 * output each of these steps yields nothing.
 */
#include "dsp/CompPlot.h"

#include "controls/CNumSpin.h"
#include "model/DSPAudioData.h"

namespace {

constexpr Color kThresholdColour{0, 255, 255};
constexpr Color kRatioColour{255, 0, 255};

}  // namespace

CCompPlot::CCompPlot() : CDynamicsPlot(kCompPlotUnits) {}

CCompPlot::~CCompPlot() = default;

void CCompPlot::SetLinkedSpins(CNumSpin* threshold, CNumSpin* ratio) {
    m_thresholdSpin = threshold;
    m_ratioSpin = ratio;
}

void CCompPlot::FetchChannel() {
    // The pointer is kept for the later calls, so it must be fetched again whenever the model or
    // the channel changes.
    m_output = m_model ? m_model->GetOut(m_channel) : nullptr;
}

CompCodes CCompPlot::codes() const {
    if (!m_output) return {};
    return {m_output->GetCompThreshold(), m_output->GetCompRatio()};
}

bool CCompPlot::BuildScene(Scene& scene) {
    if (!m_output) return false;
    const CompCodes c = codes();
    // Kept in a member because DragCode measures against the points of the last scene built.
    m_points = CompCurveOf(m_frame, c.threshold, c.ratio);
    scene.curve[0] = m_points.threshold;
    scene.curve[1] = m_points.end;
    scene.curveCount = 2;
    scene.curveColour = Color::FromCOLORREF(m_output->GetColor());
    scene.handles[0] = Handle{DynHandle::Threshold, m_points.threshold, kThresholdColour};
    scene.handles[1] = Handle{DynHandle::Ratio, m_points.end, kRatioColour};
    scene.handleCount = 2;
    return true;
}

std::span<const DynHandle> CCompPlot::HitOrder() const {
    return CompHitOrder();
}

std::optional<int> CCompPlot::DragCode(DynHandle handle, int y) const {
    if (!m_output) return std::nullopt;
    return CompDragCode(m_frame, codes(), m_points, handle, y);
}

void CCompPlot::ApplyDrag(DynHandle handle, int code) {
    if (!m_output) return;
    // Handles other than these two are ignored.
    if (handle == DynHandle::Threshold) {
        m_output->SetCompThreshold(code);
        if (m_thresholdSpin) m_thresholdSpin->SetPos(code);
    } else if (handle == DynHandle::Ratio) {
        m_output->SetCompRatio(code);
        if (m_ratioSpin) m_ratioSpin->SetPos(code);  // already a snapped code
    }
}
