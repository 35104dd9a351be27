// The editor of the noise gate of an input (dialog 3300, background 14400): the threshold
// (code - 120 dB, shown whole from -120 to 0), the on/off button and the gate's state from the
// device status (14401 passing, 14402 blocking). An edit goes to the model and to the inputs
// linked with the edited one, which take the value back from its record (bytes 16 and 17).
#pragma once

#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CXPButton.h"
#include "dsp/CDSPBlockDlg.h"
#include "dsp/DspStatePicture.h"

class CDSPAudioInData;

class CDSPInNoisegateDlg : public CDSPBlockDlg {
public:
    static constexpr UINT IDD = 3300;
    enum : UINT {
        IDC_STATE = 3301,
        IDC_THRESHOLD = 3302,
        IDC_THRESHOLD_SPIN = 3303,
        IDC_ON = 3304
    };
    static constexpr UINT kPassing = 14401;
    static constexpr UINT kBlocking = 14402;

    CDSPInNoisegateDlg() : CDSPBlockDlg(IDD, 14400) {}

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The threshold and the on/off button from the model.
    void LoadChannel(int channel) override;
    // Blocking while the conference link is open and bit ch of status byte 93 is clear;
    // passing otherwise (also with the link closed).
    void RefreshStatus();
    // The picture of no link: passing.
    void ClearState();

    void OnThreshold();
    void OnOnOff();

    CXPButton& OnOffButton() { return m_onOff; }
    CDspStatePicture& StatePicture() { return m_state; }

private:
    CDSPAudioInData* input() const;

    CNumEdit m_thresholdEdit;
    CNumSpin m_thresholdSpin;
    CXPButton m_onOff;
    CDspStatePicture m_state;
};
