// What the AGC editor (dialog 3900) and the compressor editor (4600) share: the threshold,
// ratio, response-time and release-time fields with their spins, the on/off button, the "In"
// and "Out" meters and the active indicator, which the device status feeds. The controls sit
// at the same offsets from the template id in both; the AGC adds its target level (offset 2).
// The derived editor sets up its plot and does what each edit means.
#pragma once

#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CSignalLamp.h"
#include "controls/CXPButton.h"
#include "dsp/CDSPBlockDlg.h"
#include "dsp/DspStatePicture.h"
#include "dsp/DynamicsPlot.h"

// What tells the two editors apart here.
struct DynamicsEditorTraits {
    UINT templateId;
    UINT background;
    UINT onOffFaces[6];  // normal, hover, pressed, checked normal, hover, pressed
    int inLampType;
    int outLampType;
    // Offsets in DeviceStatusFrame: the "In" and "Out" levels of channel ch at inLevel + ch
    // and outLevel + ch, its active flag at bit ch of activeBits.
    int inLevel;
    int outLevel;
    int activeBits;
    int thresholdMin;  // threshold codes thresholdMin..1000
};

class CDSPDynamicsDlg : public CDSPBlockDlg {
public:
    // Offsets of the controls from the template id; a field's spin is 5 further on.
    enum : UINT {
        kThreshold = 1,
        kTarget = 2,
        kRatio = 3,
        kAttack = 4,
        kRelease = 5,
        kSpin = 5,
        kPlot = 11,
        kOnOff = 12,
        kInLamp = 13,
        kOutLamp = 14,
        kIndicator = 15
    };
    static constexpr UINT kIndicatorLit = 14908;
    static constexpr UINT kIndicatorUnlit = 14909;

    explicit CDSPDynamicsDlg(const DynamicsEditorTraits& traits);

    // The shared fields, button, meters and indicator (the derived editor adds its own and
    // the plot afterwards).
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Meters and indicator from the last device status while the conference link is open;
    // both meters dark and the indicator unlit while it is closed.
    void RefreshStatus();
    // Both meters dark and the indicator unlit, as with the link closed.
    void ClearMeters();

    // The handlers (fields and spins notify with code 0, the button with a click).
    virtual void OnThreshold() = 0;
    virtual void OnTarget() {}
    virtual void OnRatio() = 0;
    virtual void OnAttack() = 0;
    virtual void OnRelease() = 0;
    virtual void OnOnOff() = 0;

    UINT ControlId(UINT offset) const { return m_traits.templateId + offset; }
    CXPButton& OnOffButton() { return m_onOff; }
    CSignalLamp& InLamp() { return m_inLamp; }
    CSignalLamp& OutLamp() { return m_outLamp; }
    CDspStatePicture& Indicator() { return m_indicator; }

protected:
    // A field with its spin: the type's step and offset first, then the range min..max; the
    // spin is shown beside its field.
    void SetUpField(CNumEdit& edit, CNumSpin& spin, UINT field, int min, int max, double step,
                    double offset, int type);

    // The plot on control kPlot, its linked spins already given: set up as the editors do it
    // (Init, the model, channel 0); its drags reach OnPlotDrag.
    void SetUpPlot(CDynamicsPlot& plot);
    // A drag on the plot stored code for handle in the shown channel.
    virtual void OnPlotDrag(DynHandle handle, int code) = 0;

    CNumEdit m_thresholdEdit;
    CNumEdit m_ratioEdit;
    CNumEdit m_attackEdit;
    CNumEdit m_releaseEdit;
    CNumSpin m_thresholdSpin;
    CNumSpin m_ratioSpin;
    CNumSpin m_attackSpin;
    CNumSpin m_releaseSpin;
    CXPButton m_onOff;
    CSignalLamp m_inLamp;
    CSignalLamp m_outLamp;
    CDspStatePicture m_indicator;

private:
    DynamicsEditorTraits m_traits;
};
