// One cell of the gain matrix (dialog 4800): the route switch and the crosspoint gain (edit
// and fader) of one (output, input) pair. Gain code c = 0..120 stands for c x 0.5 - 60 dB.
// Cells are never linked.
#pragma once

#include "controls/CBitmapSlider.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CXPButton.h"
#include "dsp/CDspChildDlg.h"

class CDSPAudioData;
class CDSPAudioOutData;

class CDSPBMatrixDlg : public CDspChildDlg {
public:
    static constexpr UINT IDC_ON = 4801;
    static constexpr UINT IDC_GAIN = 4802;
    static constexpr UINT IDC_GAIN_SPIN = 4803;
    static constexpr UINT IDC_FADER = 4804;
    static constexpr int kMaxGain = 120;

    CDSPBMatrixDlg();

    BOOL OnInitDialog() override;
    // Binds the cell to (output, input) and takes its picture (once, after creation).
    void SetCell(int output, int input);
    // The controls from the model.
    void Refresh();
    void OnOnOff();
    // The edit's or the spin's new code: fader and model follow (stored even when unchanged).
    void OnGainEdit();
    // The fader's new position: edit and model follow.
    void OnFader();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    int GetOutput() const { return m_output; }
    int GetInput() const { return m_input; }
    CXPButton& OnOffButton() { return m_onOff; }
    CNumEdit& GainEdit() { return m_gainEdit; }
    CNumSpin& GainSpin() { return m_gainSpin; }
    CBitmapSlider& Fader() { return m_fader; }

private:
    void setGain(int code);

    CDSPAudioData* m_model = nullptr;
    CDSPAudioOutData* m_out = nullptr;
    int m_output = 0;
    int m_input = 0;
    int m_on = 0;
    int m_gain = 0;
    CXPButton m_onOff;
    CNumEdit m_gainEdit;
    CNumSpin m_gainSpin;
    CBitmapSlider m_fader;
};
