// A channel strip of the DSP editor: name, source, mute, gain (edit and fader), level lamp, the
// select button that brings the channel's editors into view and the curve toggle that overlays
// its response on the display. The input and output strips are twins; this base holds all
// they share; the derived strip only gives its DspStripTraits.
//
// A strip changes the model through the channel's setters (and the name and link-group bytes
// through the record writers) and never sends a frame.
#pragma once

#include <array>

#include "controls/CBitmapSlider.h"
#include "controls/CEnglishEdit.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CSignalLamp.h"
#include "controls/CXPButton.h"
#include "dsp/CDspChildDlg.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CComboBox.h"

class CDSPAudioData;
class CDSPMainDlg;

// What tells an input strip from an output strip: its resources, messages and page, and where
// its channel's data lives.
struct DspStripTraits {
    UINT templateId;     // 3100 / 4000; the controls are templateId + 1 .. + 9
    UINT background;     // unselected; the selected picture is background + 1
    UINT selectFirst;    // select button faces of channel n: selectFirst + 6n .. + 5
    UINT muteFaces[6];   // normal, hover, pressed, checked normal, hover, pressed
    UINT curveFirst;     // curve toggle: curveFirst .. + 2 unchecked; checked faces of
                         // channel n at curveFirst + 6 + n, + 16 + n, + 26 + n
    UINT faderChannel;   // the thumb and the active thumb follow
    int lampType;        // 0 input, 1 output
    int levelByte;       // the channel's level in the device status: levelByte + n
    int page;            // the page on which this direction's channel is edited
    UINT selectMessage;  // sent to the editor window with (selectWParam, n)
    WPARAM selectWParam;
    UINT sourceMessage;              // posted to the editor window with (n, new source)
    const char* const* sourceNames;  // eight items, item index = link group

    // Channel n's gain and mute in the model (the model is never null here).
    int (*getGain)(CDSPAudioData& model, int n);
    void (*setGain)(CDSPAudioData& model, int n, int gain);
    int (*getMute)(CDSPAudioData& model, int n);
    void (*setMute)(CDSPAudioData& model, int n, int mute);
    // Its name and link group in the record.
    CString (*getName)(int n);
    BOOL (*setName)(int n, const CString& name);
    int (*getGroup)(int n);
    // Non-zero while channel n's gain is locked; null for a direction without locks.
    BYTE (*locked)(int n);
    // The editor window's copy of channel n's gain to its linked channels.
    void (CDSPMainDlg::*linkGain)(int n);
    // The curve overlay flags of this direction, and the channel selected on its page.
    std::array<int, 8>* curveShown;
    int* selected;
};

class CDSPChannelStripDlg : public CDspChildDlg {
public:
    // Gain codes 0..920 stand for -80.0 .. +12.0 dB in 0.1 dB steps.
    static constexpr int kMaxGain = 920;

    // Offsets of the controls from the template id.
    enum : UINT {
        kSelect = 1,
        kCurve = 2,
        kMute = 3,
        kFader = 4,
        kLamp = 5,
        kGainEdit = 6,
        kGainSpin = 7,
        kNameEdit = 8,
        kSource = 9
    };

    explicit CDSPChannelStripDlg(const DspStripTraits& traits);

    // Binds the strip to channel n and loads its select and curve toggle faces (once, after
    // creation).
    void SetChannel(int n);
    // Rebinds to channel n and loads every control from the model and the record.
    void LoadChannel(int n);
    // Gain edit and fader from the model's gain.
    void RefreshGain();
    // The lamp from the last device status while the conference link is open, else dark.
    void RefreshLevel();
    // Marks the strip whose editors are shown.
    void SetSelected(BOOL selected);

    int GetChannel() const { return m_channel; }
    BOOL IsSelected() const { return m_select.GetCheck(); }
    UINT ControlId(UINT offset) const { return m_traits.templateId + offset; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

    // The handlers, one per control.
    void OnSelect();
    void OnMute();
    void OnCurveToggle();
    void OnGainEdit();
    void OnFader();
    void OnSourceChange();
    void OnNameKillFocus();

protected:
    CBitmap& BackgroundToPaint() override;

    CDSPAudioData* m_model = nullptr;
    int m_channel = 0;

    CXPButton m_select;
    CXPButton m_curve;
    CXPButton m_mute;
    CBitmapSlider m_fader;
    CSignalLamp m_lamp;
    CNumEdit m_gainEdit;
    CNumSpin m_gainSpin;
    CEnglishEdit m_nameEdit;
    CComboBox m_source;

private:
    int modelGain() const;
    int modelMute() const;
    int& curveShown(int n) const;
    BOOL gainLocked() const;
    void linkGain();
    // A new gain from the edit or the fader: the model, the other control, the linked
    // channels; nothing when it is the gain the channel has.
    void takeGain(int gain, BOOL fromFader);

    DspStripTraits m_traits;
    CBitmap m_selectedBackground;
    CFont m_sourceFont;
};
