/*
 * Edits one input's gain control settings and keeps threshold and target in order. A handler reads
 * its spin, limits the value where needed and passes it to store with an AgcParam, whose two
 * functions let one routine serve each parameter for the shown and the linked inputs. Threshold
 * and target are limited twice: in the handler against the shown input, and in the setter against
 * the input being written. LoadChannel only fills the controls, and the handlers do nothing
 * without an input.
 */
#include "dsp/CDSPInAGCDlg.h"

#include <algorithm>

#include "dsp/DspLinkedChannels.h"
#include "model/DSPAudioData.h"

namespace {

const DynamicsEditorTraits kAgcTraits = {
    .templateId = CDSPInAGCDlg::IDD,
    .background = 14900,
    .onOffFaces = {14904, 14905, 14906, 14901, 14902, 14903},
    .inLampType = 2,
    .outLampType = 3,
    .inLevel = 96,
    .outLevel = 104,
    .activeBits = 94,
    .thresholdMin = 0,
};

// Highest target code; with the field's step 0.1 and offset 80 it reads 1000 x 0.1 - 80 = 20.0.
constexpr int kLevelTop = 1000;

// Each parameter's setter and its field of the input's record (bytes 24..36). Threshold and
// target keep each channel's own order: a linked input's target may differ from the edited
// one's, and its threshold must never end above its target.
constexpr CDSPInAGCDlg::AgcParam kAgcThreshold{
    [](CDSPAudioInData& c, int v) { c.SetAgcThreshold(std::min(v, c.GetAgcTarget())); },
    [](const InputChannelRecord& r) -> int { return r.GetAgcThreshold(); }};
// Mirror of the threshold rule: if a linked input has threshold 700 and the edited target is 600,
// that input gets 700, not 600.
constexpr CDSPInAGCDlg::AgcParam kAgcTarget{
    [](CDSPAudioInData& c, int v) { c.SetAgcTarget(std::max(v, c.GetAgcThreshold())); },
    [](const InputChannelRecord& r) -> int { return r.GetAgcTarget(); }};
constexpr CDSPInAGCDlg::AgcParam kAgcAttack{
    [](CDSPAudioInData& c, int v) { c.SetAgcAttack(v); },
    [](const InputChannelRecord& r) -> int { return r.GetAgcAttack(); }};
constexpr CDSPInAGCDlg::AgcParam kAgcRelease{
    [](CDSPAudioInData& c, int v) { c.SetAgcRelease(v); },
    [](const InputChannelRecord& r) -> int { return r.GetAgcRelease(); }};
constexpr CDSPInAGCDlg::AgcParam kAgcRatio{
    [](CDSPAudioInData& c, int v) { c.SetAgcRatio(v); },
    [](const InputChannelRecord& r) -> int { return r.GetAgcRatio(); }};
constexpr CDSPInAGCDlg::AgcParam kAgcOn{
    [](CDSPAudioInData& c, int v) { c.SetAgcOn(v); },
    [](const InputChannelRecord& r) -> int { return r.GetAgcOn(); }};

}  // namespace

CDSPInAGCDlg::CDSPInAGCDlg() : CDSPDynamicsDlg(kAgcTraits) {}

BOOL CDSPInAGCDlg::OnInitDialog() {
    CDSPDynamicsDlg::OnInitDialog();
    SetUpField(m_targetEdit, m_targetSpin, kTarget, 0, kLevelTop, 0.1, 80.0, NUM_EDIT_SCALED_UNIT);
    // The plot gets pointers to the spins, which are members of this dialog like the plot itself.
    // The base has to set up its own controls first.
    m_plot.SetLinkedSpins(&m_thresholdSpin, &m_targetSpin, &m_ratioSpin);
    SetUpPlot(m_plot);
    return TRUE;
}

// Looked up anew on each call, so it follows m_channel and gives null while no model is set.
CDSPAudioInData* CDSPInAGCDlg::input() const {
    return m_model ? m_model->GetIn(m_channel) : nullptr;
}

void CDSPInAGCDlg::LoadChannel(int channel) {
    CDSPBlockDlg::LoadChannel(channel);
    CDSPAudioInData* in = input();
    if (!in) return;
    m_thresholdSpin.SetPos(in->GetAgcThreshold());
    m_targetSpin.SetPos(in->GetAgcTarget());
    m_ratioSpin.SetPos(in->GetAgcRatio());
    m_attackSpin.SetPos(in->GetAgcAttack());
    m_releaseSpin.SetPos(in->GetAgcRelease());
    m_plot.SetChannel(channel);
    m_onOff.SetCheck(in->GetAgcOn() != 0);
}

// The caller has already limited v for the shown input; param.set may limit it again for each
// input it is applied to.
void CDSPInAGCDlg::store(const AgcParam& param, int v) {
    StoreAndLinkInput(m_model, m_channel, v, param.set, param.read);
}

void CDSPInAGCDlg::OnThreshold() {
    CDSPAudioInData* in = input();
    if (!in) return;
    const int v = m_thresholdSpin.GetPos();
    const int target = in->GetAgcTarget();
    // The first test matters when the stored threshold already equals the target. With both at 600
    // and 650 typed, 600 is stored again and the spin is pulled back from 650 to 600.
    if (v > target || v != in->GetAgcThreshold()) {
        const int threshold = v > target ? target : v;
        store(kAgcThreshold, threshold);
        m_thresholdSpin.SetPos(threshold);
    }
    m_plot.Redraw();
}

void CDSPInAGCDlg::OnTarget() {
    CDSPAudioInData* in = input();
    if (!in) return;
    const int v = m_targetSpin.GetPos();
    const int threshold = in->GetAgcThreshold();
    if (v < threshold || v != in->GetAgcTarget()) {
        // The lower bound is the threshold and the upper one kLevelTop: with threshold 500, a
        // typed 450 becomes 500. The spin is then set to what was stored.
        const int target = v < threshold ? threshold : std::min(v, kLevelTop);
        store(kAgcTarget, target);
        m_targetSpin.SetPos(target);
    }
    m_plot.Redraw();
}

void CDSPInAGCDlg::OnRatio() {
    CDSPAudioInData* in = input();
    if (!in) return;
    // Any code the spin steps to is kept; only a drag on the plot snaps it.
    const int v = m_ratioSpin.GetPos();
    if (v != in->GetAgcRatio()) store(kAgcRatio, v);
    m_plot.Redraw();
}

void CDSPInAGCDlg::OnAttack() {
    if (input()) store(kAgcAttack, m_attackSpin.GetPos());
}

void CDSPInAGCDlg::OnRelease() {
    if (input()) store(kAgcRelease, m_releaseSpin.GetPos());
}

void CDSPInAGCDlg::OnOnOff() {
    if (!input()) return;
    // The new state is the opposite of the button's face, which is updated before the value is
    // stored.
    const int on = m_onOff.GetCheck() ? 0 : 1;
    m_onOff.SetCheck(on);
    store(kAgcOn, on);
    // Dark until the device reports the new state.
    m_indicator.Show(FALSE);
}

// Uses the same AgcParam setters as the fields, so each linked input also keeps its own threshold
// at or below its target during a drag. A handle other than these three changes nothing.
void CDSPInAGCDlg::OnPlotDrag(DynHandle handle, int code) {
    // The plot has stored the code in the shown input; its linked inputs follow.
    if (handle == DynHandle::Threshold)
        store(kAgcThreshold, code);
    else if (handle == DynHandle::Target)
        store(kAgcTarget, code);
    else if (handle == DynHandle::Ratio)
        store(kAgcRatio, code);
}
