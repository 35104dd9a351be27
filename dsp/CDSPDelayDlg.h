// The delay editor of an input (dialog 3400) or an output (4100): one delay of 0..32 whole
// milliseconds shown three ways, as the time ("%.3f" ms), and as the distance sound covers in
// it (0.331 m and 1.086 ft per millisecond), each field with a hidden spin, and the on/off
// button. A value typed or stepped in any field shows in all three; it goes to the model and
// to the channels linked with the edited one, which take it back from its record (delay at
// 12..13, on at 14).
#pragma once

#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CXPButton.h"
#include "dsp/CDSPBlockDlg.h"

struct DspDelayTraits {
    UINT templateId;  // the controls follow: ms, m, ft fields, their spins, the button
    UINT background;
    UINT onOffFaces[6];
    bool input;
};

class CDSPDelayDlg : public CDSPBlockDlg {
public:
    // Offsets of the controls from the template id.
    enum : UINT { kMs = 1, kMetres = 2, kFeet = 3, kSpin = 3, kOnOff = 7 };
    static constexpr int kMaxDelay = 32;

    explicit CDSPDelayDlg(const DspDelayTraits& traits);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The delay into all three fields and the on/off button from the model.
    void LoadChannel(int channel) override;

    // The delay changed in the field of offset kMs, kMetres or kFeet.
    void OnDelay(UINT field);
    void OnOnOff();

    UINT ControlId(UINT offset) const { return m_traits.templateId + offset; }
    CXPButton& OnOffButton() { return m_onOff; }

private:
    CNumSpin& spin(UINT field);

    DspDelayTraits m_traits;
    CNumEdit m_edits[3];
    CNumSpin m_spins[3];
    CXPButton m_onOff;
};
