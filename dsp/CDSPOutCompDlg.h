// The editor of the compressor of an output (dialog 4600, background 15900): the threshold,
// ratio, response and release time fields with their spins, the on/off button, the transfer
// plot, the "In" and "Out" meters and the active indicator.
//
// An edit stores the field's value through the output's setter, copies the same value to the
// outputs linked with it and redraws the plot. Nothing is sent from here.
#pragma once

#include "dsp/CDSPDynamicsDlg.h"
#include "dsp/CompPlot.h"

class CDSPOutCompDlg : public CDSPDynamicsDlg {
public:
    static constexpr UINT IDD = 4600;

    CDSPOutCompDlg();

    BOOL OnInitDialog() override;
    // Every field, the plot and the on/off button from the model; the meters and the
    // indicator stay as they are.
    void LoadChannel(int channel) override;

    void OnThreshold() override;
    void OnRatio() override;
    void OnAttack() override;
    void OnRelease() override;
    void OnOnOff() override;
    // The linked channels follow a drag as they follow the fields.
    void OnPlotDrag(DynHandle handle, int code) override;

    CCompPlot& Plot() { return m_plot; }

private:
    using Setter = void (CDSPAudioOutData::*)(int);
    CDSPAudioOutData* output() const;
    // Stores v in the shown output and its linked outputs.
    void store(Setter set, int v);

    CCompPlot m_plot;
};
