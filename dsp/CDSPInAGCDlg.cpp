#include "dsp/CDSPInAGCDlg.h"

#include "dsp/DspLinkedChannels.h"
#include "model/DSPAudioData.h"

namespace {

const DynamicsEditorSpec kAgcSpec = {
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

constexpr int kLevelTop = 1000;

}  // namespace

CDSPInAGCDlg::CDSPInAGCDlg() : CDSPDynamicsDlg(kAgcSpec) {}

BOOL CDSPInAGCDlg::OnInitDialog() {
    CDSPDynamicsDlg::OnInitDialog();
    SetUpField(m_targetEdit, m_targetSpin, kTarget, 0, kLevelTop, 0.1, 80.0, NUM_EDIT_SCALED_UNIT);
    m_plot.SetLinkedSpins(&m_thresholdSpin, &m_targetSpin, &m_ratioSpin);
    SetUpPlot(m_plot);
    return TRUE;
}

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

void CDSPInAGCDlg::linkField(Field field) {
    const int v = ReadInputRecord(m_channel, [field](const InputChannelRecord& r) -> int {
        switch (field) {
            case Field::Threshold:
                return r.GetAgcThreshold();
            case Field::Target:
                return r.GetAgcTarget();
            case Field::Attack:
                return r.GetAgcAttack();
            case Field::Release:
                return r.GetAgcRelease();
            case Field::Ratio:
                return r.GetAgcRatio();
            case Field::On:
                return r.GetAgcOn();
        }
        return 0;
    });
    ForLinkedInputs(m_model, m_channel, [field, v](CDSPAudioInData& in) {
        switch (field) {
            case Field::Threshold:
                in.SetAgcThreshold(v);
                break;
            case Field::Target:
                in.SetAgcTarget(v);
                break;
            case Field::Attack:
                in.SetAgcAttack(v);
                break;
            case Field::Release:
                in.SetAgcRelease(v);
                break;
            case Field::Ratio:
                in.SetAgcRatio(v);
                break;
            case Field::On:
                in.SetAgcOn(v);
                break;
        }
    });
}

void CDSPInAGCDlg::storeThreshold(int v) {
    input()->SetAgcThreshold(v);
    m_thresholdSpin.SetPos(v);
    linkField(Field::Threshold);
}

void CDSPInAGCDlg::storeTarget(int v) {
    input()->SetAgcTarget(v);
    m_targetSpin.SetPos(v);
    linkField(Field::Target);
}

void CDSPInAGCDlg::OnThreshold() {
    CDSPAudioInData* in = input();
    if (!in) return;
    const int v = m_thresholdSpin.GetPos();
    const int target = in->GetAgcTarget();
    if (v > target)
        storeThreshold(target);
    else if (v != in->GetAgcThreshold())
        storeThreshold(v);
    m_plot.Redraw();
}

void CDSPInAGCDlg::OnTarget() {
    CDSPAudioInData* in = input();
    if (!in) return;
    const int v = m_targetSpin.GetPos();
    const int threshold = in->GetAgcThreshold();
    if (v < threshold)
        storeTarget(threshold);
    else if (v != in->GetAgcTarget())
        storeTarget(v > kLevelTop ? kLevelTop : v);
    m_plot.Redraw();
}

void CDSPInAGCDlg::OnRatio() {
    CDSPAudioInData* in = input();
    if (!in) return;
    // Any code the spin steps to is kept; only a drag on the plot snaps it.
    const int v = m_ratioSpin.GetPos();
    if (v != in->GetAgcRatio()) {
        in->SetAgcRatio(v);
        linkField(Field::Ratio);
    }
    m_plot.Redraw();
}

void CDSPInAGCDlg::OnAttack() {
    CDSPAudioInData* in = input();
    if (!in) return;
    in->SetAgcAttack(m_attackSpin.GetPos());
    linkField(Field::Attack);
}

void CDSPInAGCDlg::OnRelease() {
    CDSPAudioInData* in = input();
    if (!in) return;
    in->SetAgcRelease(m_releaseSpin.GetPos());
    linkField(Field::Release);
}

void CDSPInAGCDlg::OnOnOff() {
    CDSPAudioInData* in = input();
    if (!in) return;
    const int on = m_onOff.GetCheck() ? 0 : 1;
    m_onOff.SetCheck(on);
    in->SetAgcOn(on);
    // Dark until the device reports the new state.
    m_indicator.Show(FALSE);
    linkField(Field::On);
}

void CDSPInAGCDlg::OnPlotDrag(DynHandle handle, int) {
    // The plot has stored the code in the shown input; its linked inputs follow.
    if (handle == DynHandle::Threshold)
        linkField(Field::Threshold);
    else if (handle == DynHandle::Target)
        linkField(Field::Target);
    else if (handle == DynHandle::Ratio)
        linkField(Field::Ratio);
}
