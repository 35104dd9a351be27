/*
 * Copies what one paint needs out of the live model, and compares two such copies so that an
 * unchanged picture need not be drawn again. BuildCurveScene finds the edited channel's bank under
 * LinkLock, then fills area, overlays, edited curve, handles, value label and boxes. Data behind a
 * false flag may be left over from an earlier paint, so SameCurveScene tests each flag before the
 * data it covers.
 */
#include "dsp/CurveScene.h"

#include <algorithm>
#include <cstring>

#include "dsp/CurveLayout.h"
#include "frame/LinkGlobals.h"
#include "model/DSPAudioData.h"

namespace {

constexpr int kInputKind = CEQ::InputKind;
constexpr int kOutputKind = CEQ::OutputKind;

// The caller must hold LinkLock. UpdateCurve comes first because it may change the points that are
// copied below.
template <class Channel>
void TakeCurve(Channel& ch, int kind, int channel, CurveTrace& out) {
    ch.UpdateCurve();
    out.kind = kind;
    out.channel = channel;
    out.colour = ch.GetColor();
    const ChannelCurve& curve = ch.GetCurve();
    for (int i = 0; i < kFrequencyGridCount; ++i) out.points[i] = PointF{curve[i].x, curve[i].y};
}

// Appends to the list, so the order of calls sets the drawing order. With flags 1,0,1,1 and skip
// 2, channels 0 and 3 are added; a skip of -1 matches no channel.
template <class Channel>
void AddOverlays(CDSPAudioData& model, Channel* (CDSPAudioData::*get)(int), int kind,
                 std::span<const int> shown, int skip, CurveScene& scene) {
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        if (!shown[i] || i == skip) continue;
        Channel* ch = (model.*get)(i);
        if (!ch) continue;
        // The trace is added empty and filled in place, which avoids copying its point array.
        scene.overlays.emplace_back();
        TakeCurve(*ch, kind, i, scene.overlays.back());
    }
}

// The position counts from zero, so position 0 reads "1". The two crossover types get their letter
// wherever they stand in the bank.
CString HandleNumber(const CFilter& f, int position) {
    CString text;
    if (f.GetType() == CFilter::HighPass)
        text = "H";
    else if (f.GetType() == CFilter::LowPass)
        text = "L";
    else
        text.Format("%d", position + 1);
    return text;
}

int HandleIndex(const CFilter& f) {
    const bool crossover = f.GetType() == CFilter::HighPass || f.GetType() == CFilter::LowPass;
    return crossover ? f.GetXoverFreqIndex() : f.GetFreqIndex();
}

// T must have no padding bytes, or equal values could differ. 0.0f and -0.0f count as different,
// which costs no more than a redraw.
template <class T, size_t N>
bool SameBits(const std::array<T, N>& a, const std::array<T, N>& b) {
    return std::memcmp(a.data(), b.data(), sizeof(T) * N) == 0;
}

bool SameTrace(const CurveTrace& a, const CurveTrace& b) {
    return a.kind == b.kind && a.channel == b.channel && a.colour == b.colour &&
           SameBits(a.points, b.points);
}

bool SameHandle(const CurveHandleText& a, const CurveHandleText& b) {
    return a.rect == b.rect && a.text == b.text && a.align == b.align;
}

}  // namespace

bool SameCurveScene(const CurveScene& a, const CurveScene& b) {
    if (a.drawn != b.drawn || a.kind != b.kind) return false;
    if (!a.drawn) return true;  // only the plot's frame
    if (a.hasArea != b.hasArea || (a.hasArea && !SameBits(a.area, b.area))) return false;
    if (a.allBypass != b.allBypass || !SameTrace(a.edited, b.edited)) return false;
    // This form of std::equal also compares the lengths, so lists of different size are unequal
    // and neither is read past its end.
    if (!std::equal(a.overlays.begin(), a.overlays.end(), b.overlays.begin(), b.overlays.end(),
                    SameTrace))
        return false;
    if (!std::equal(a.handles.begin(), a.handles.end(), b.handles.begin(), b.handles.end(),
                    SameHandle))
        return false;
    if (a.hasValue != b.hasValue ||
        (a.hasValue && (a.valueRect != b.valueRect || a.valueText != b.valueText)))
        return false;
    return a.hasBoxes == b.hasBoxes &&
           (!a.hasBoxes || (a.leftBox == b.leftBox && a.rightBox == b.rightBox &&
                            a.boxColour == b.boxColour));
}

void BuildCurveScene(CDSPAudioData& model, const CurveSceneRequest& request, CurveScene& scene) {
    scene.drawn = false;
    scene.kind = request.kind;
    scene.hasArea = scene.hasValue = scene.hasBoxes = scene.allBypass = false;
    // Clearing a vector keeps its capacity, so later paints seldom allocate.
    scene.overlays.clear();
    scene.handles.clear();

    // Held until the function returns, because filters are still read in the last block.
    LinkLockGuard lock;
    CEQ* bank = nullptr;
    if (request.kind == kInputKind) {
        if (CDSPAudioInData* in = model.GetIn(request.input)) bank = &in->GetEQ();
    } else if (request.kind == kOutputKind) {
        if (CDSPAudioOutData* out = model.GetOut(request.output)) bank = &out->GetEQ();
    }
    if (!bank) return;
    scene.drawn = true;

    // The filter at the selected point, else the one under the mouse.
    CFilter* shown = bank->GetAt(request.selectedPoint);
    // If this is null too, area and value label are left out, while curves and handles are still
    // taken.
    if (!shown) shown = request.current;
    if (shown) {
        scene.hasArea = true;
        const auto& outline = shown->GetCurvePoints();
        for (int i = 0; i < CFilter::kCurvePointCount; ++i) scene.area[i] = outline[i];
    }

    // Both directions' overlays on either kind; the edited channel is drawn on its own.
    AddOverlays(model, &CDSPAudioData::GetIn, kInputKind, request.inputShown,
                request.kind == kInputKind ? request.input : -1, scene);
    // The skip applies to the edited kind alone: while input 2 is edited, output 2 still gets its
    // overlay.
    AddOverlays(model, &CDSPAudioData::GetOut, kOutputKind, request.outputShown,
                request.kind == kOutputKind ? request.output : -1, scene);
    if (request.kind == kInputKind) {
        // No null test is needed: bank was reached through the same channel under this lock.
        TakeCurve(*model.GetIn(request.input), kInputKind, request.input, scene.edited);
        scene.allBypass = DspDeviceImage.Input(request.input).GetEqOn() == 0;
    } else {
        TakeCurve(*model.GetOut(request.output), kOutputKind, request.output, scene.edited);
        scene.allBypass = DspDeviceImage.Output(request.output).GetEqOn() == 0;
    }

    // Texts are drawn in list order, so the first filter ends on top, matching CurveTracker::scan,
    // which picks the lowest index.
    for (int k = bank->GetSize() - 1; k >= 0; --k) {
        const CFilter& f = *bank->GetAt(k);
        scene.handles.push_back(
            {f.GetCentreHandle(), HandleNumber(f, k),
             CurveHandleLabelAlign(f.GetCentreHandle(), request.plot, HandleIndex(f))});
    }

    if (shown) {
        scene.hasValue = true;
        scene.valueRect = shown->GetLabelRect();
        scene.valueText = shown->FormatLabel();
    }

    // Boxes follow the current filter and not the selected point, so a selection alone shows none.
    const CFilter* current = request.current;
    if (current && current->GetType() == CFilter::Peak) {
        scene.hasBoxes = true;
        scene.leftBox = current->GetLeftHandle();
        scene.rightBox = current->GetRightHandle();
        // Needs the edited curve taken above.
        scene.boxColour = scene.edited.colour;
    }
}
