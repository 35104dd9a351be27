// The editor of the automatic gain control of an input (dialog 3900, background 14900): the
// threshold, target level, ratio, response and release time fields with their spins, the
// on/off button, the transfer plot, the "In" and "Out" meters and the active indicator.
//
// An edit goes to the model through the input's setter and then to the inputs linked with it,
// each taking the value back from the edited input's record (bytes 24..36). The threshold
// never rises above the target: a threshold typed above it becomes the target, a target typed
// below it becomes the threshold. Nothing is sent from here.
#pragma once

#include "dsp/AGCPlot.h"
#include "dsp/CDSPDynamicsDlg.h"

class InputChannelRecord;

class CDSPInAGCDlg : public CDSPDynamicsDlg {
public:
    static constexpr UINT IDD = 3900;

    CDSPInAGCDlg();

    BOOL OnInitDialog() override;
    // Every field, the plot and the on/off button from the model; the meters and the
    // indicator stay as they are.
    void LoadChannel(int channel) override;

    void OnThreshold() override;
    void OnTarget() override;
    void OnRatio() override;
    void OnAttack() override;
    void OnRelease() override;
    void OnOnOff() override;
    // The linked channels follow a drag as they follow the fields.
    void OnPlotDrag(DynHandle handle, int code) override;

    CAGCPlot& Plot() { return m_plot; }

    // A parameter's setter and its field in the input's record.
    struct AgcParam {
        void (*set)(CDSPAudioInData&, int);
        int (*read)(const InputChannelRecord&);
    };

private:
    CDSPAudioInData* input() const;
    // v into the shown input, then each linked input takes the value back from its record.
    void store(const AgcParam& param, int v);

    CNumEdit m_targetEdit;
    CNumSpin m_targetSpin;
    CAGCPlot m_plot;
};
