/*
 * Connects the shared dynamics editor to an output's compressor. LoadChannel fills the fields from
 * the model; an edit goes the other way through store, which writes the shown output and then its
 * linked ones. Drags on the plot arrive through OnPlotDrag, where only the linked outputs still
 * need the value.
 */
#include "dsp/CDSPOutCompDlg.h"

#include "dsp/DspLinkedChannels.h"
#include "model/DSPAudioData.h"

namespace {

const DynamicsEditorTraits kCompTraits = {
    .templateId = CDSPOutCompDlg::IDD,
    .background = 15900,
    .onOffFaces = {15904, 15905, 15906, 15901, 15902, 15903},
    .inLampType = 4,
    .outLampType = 5,
    .inLevel = 112,
    .outLevel = 120,
    .activeBits = 95,
    .thresholdMin = kCompThresholdBase,
};

}  // namespace

CDSPOutCompDlg::CDSPOutCompDlg() : CDSPDynamicsDlg(kCompTraits) {}

BOOL CDSPOutCompDlg::OnInitDialog() {
    CDSPDynamicsDlg::OnInitDialog();
    m_plot.SetLinkedSpins(&m_thresholdSpin, &m_ratioSpin);
    SetUpPlot(m_plot);
    return TRUE;
}

CDSPAudioOutData* CDSPOutCompDlg::output() const {
    return m_model ? m_model->GetOut(m_channel) : nullptr;
}

void CDSPOutCompDlg::LoadChannel(int channel) {
    // Comes first because output() picks the record by m_channel, not by the argument.
    CDSPBlockDlg::LoadChannel(channel);
    CDSPAudioOutData* out = output();
    if (!out) return;
    m_thresholdSpin.SetPos(out->GetCompThreshold());
    m_ratioSpin.SetPos(out->GetCompRatio());
    m_attackSpin.SetPos(out->GetCompAttack());
    m_releaseSpin.SetPos(out->GetCompRelease());
    m_plot.SetChannel(channel);
    m_onOff.SetCheck(out->GetCompOn() != 0);
}

// Taking the setter as a member pointer lets the four fields and the on/off switch share one path.
// Without a model or output, neither the shown output nor the linked ones are changed.
void CDSPOutCompDlg::store(Setter set, int v) {
    CDSPAudioOutData* out = output();
    if (!out) return;
    (out->*set)(v);
    ForLinkedOutputs(m_model, m_channel, [set, v](CDSPAudioOutData& o) { (o.*set)(v); });
}

void CDSPOutCompDlg::OnThreshold() {
    store(&CDSPAudioOutData::SetCompThreshold, m_thresholdSpin.GetPos());
    m_plot.Redraw();
}

void CDSPOutCompDlg::OnRatio() {
    // Any code the spin steps to is kept; only a drag on the plot snaps it.
    store(&CDSPAudioOutData::SetCompRatio, m_ratioSpin.GetPos());
    m_plot.Redraw();
}

void CDSPOutCompDlg::OnAttack() {
    store(&CDSPAudioOutData::SetCompAttack, m_attackSpin.GetPos());
    m_plot.Redraw();
}

void CDSPOutCompDlg::OnRelease() {
    store(&CDSPAudioOutData::SetCompRelease, m_releaseSpin.GetPos());
    m_plot.Redraw();
}

void CDSPOutCompDlg::OnOnOff() {
    // Tested before the button changes, so it does not flip when there is nothing to store.
    if (!output()) return;
    // The new state is the opposite of the button's: checked gives 0, unchecked gives 1. Linked
    // outputs receive this same value instead of each toggling its own.
    const int on = m_onOff.GetCheck() ? 0 : 1;
    m_onOff.SetCheck(on);
    store(&CDSPAudioOutData::SetCompOn, on);
}

void CDSPOutCompDlg::OnPlotDrag(DynHandle handle, int code) {
    // The plot has stored the code in the shown output; its linked outputs follow.
    if (handle == DynHandle::Threshold)
        ForLinkedOutputs(m_model, m_channel,
                         [code](CDSPAudioOutData& o) { o.SetCompThreshold(code); });
    else if (handle == DynHandle::Ratio)
        ForLinkedOutputs(m_model, m_channel, [code](CDSPAudioOutData& o) { o.SetCompRatio(code); });
}
