// The polarity editor of an input (dialog 3500) or an output (4200): one button, checked
// while the channel's polarity is inverted. A click inverts or restores the channel, and the
// channels linked with it take the same state from its record (byte 11).
#pragma once

#include "controls/CXPButton.h"
#include "dsp/CDSPBlockDlg.h"

struct DspPolarityTraits {
    UINT templateId;  // the button is templateId + 1
    UINT background;
    UINT faces[6];
    bool input;
};

class CDSPPolDlg : public CDSPBlockDlg {
public:
    explicit CDSPPolDlg(const DspPolarityTraits& traits);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The button's checked state from the model.
    void LoadChannel(int channel) override;
    void OnToggle();

    UINT ButtonId() const { return m_traits.templateId + 1; }
    CXPButton& Button() { return m_button; }

private:
    DspPolarityTraits m_traits;
    CXPButton m_button;
};
