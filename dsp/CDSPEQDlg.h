// The editor of the seven parametric EQ bands of one channel: per band its type, frequency,
// gain (field and fader), bandwidth and Q (a shelf shows its slope instead) and its band-on
// switch, and the EQ-on switch of the whole channel. The input and output editors are twins
// (dialogs 3600 and 4300, control ids 700 apart); this base holds all they share, the derived
// editor only gives its DspEqTraits.
//
// An edit goes into the bound channel's filter through its setters (the switches into the
// channel's record), is copied to the channels of the same link group and redraws the
// response display; the change-sender finds and sends it. Filter changes hold LinkLock, as the
// link threads pack the same filters.
#pragma once

#include <array>

#include "controls/CBitmapSlider.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CXPButton.h"
#include "dsp/CDSPBlockDlg.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CComboBox.h"

class CFilter;

// What tells the input EQ editor from the output one.
struct DspEqTraits {
    UINT templateId;    // 3600 / 4300; the controls are templateId + 1 .. + 85
    UINT background;    // 14700 / 15700
    UINT faderChannel;  // also the active picture; the thumb and the active thumb follow
    bool input;         // the channels edited: inputs (input curves on the display) or outputs
    // The switches in channel n's record, and their copies into its link group.
    int (*getBandOn)(int n, int band);
    void (*setBandOn)(int n, int band, int on);
    void (*copyBandOn)(int n, int band);
    int (*getEqOn)(int n);
    void (*setEqOn)(int n, int on);
    void (*copyEqOn)(int n);
};

class CDSPEQDlg : public CDSPBlockDlg {
public:
    static constexpr int kBands = 7;
    static constexpr int kMaxFreq = 240;
    static constexpr int kMaxGain = 400;   // +20.0 dB; code x 0.1 - 20
    static constexpr int kMaxWidth = 295;  // 3.00 octaves; code x 0.01 + 0.05

    // Offsets of band 0's controls from the template id; band b's control is offset + b.
    enum : UINT {
        kType = 1,
        kFreq = 8,
        kGain = 15,
        kWidth = 22,
        kShelf = 29,
        kQ = 36,
        kFreqSpin = 43,
        kGainSpin = 50,
        kWidthSpin = 57,
        kQSpin = 64,
        kFader = 71,
        kBandOn = 78,
        kEqOn = 85
    };

    explicit CDSPEQDlg(const DspEqTraits& traits);

    BOOL OnInitDialog() override;
    // Binds the editor to channel 0..7, shows its bands and switches and aims the display at
    // it (band 0 selected).
    void LoadChannel(int channel) override;
    // After a drag of band point 0..6 on the display: the band's frequency, gain, bandwidth and
    // Q controls from the model, then its codes to the linked channels.
    void ReloadBand(int band);

    // The handlers, one per control kind; band 0..6.
    void OnBandType(int band);
    void OnBandFreq(int band);
    void OnBandGain(int band);
    void OnBandWidth(int band);
    void OnBandQ(int band);
    void OnShelfSlope(int band);
    void OnBandOn(int band);
    void OnEqOn();
    // WM_SLIDER_MOVING / WM_SLIDER_MOVED of a fader; other ids do nothing. Returns 1.
    LRESULT OnFader(UINT id, int position);

    // The copies of the value just handled to the other channels of the link group.
    void LinkBandType(int band);
    void LinkFreq(int band);
    void LinkGain(int band);
    void LinkBandwidth(int band);
    void LinkShelfSlope(int band);
    void LinkBandCodes(int band);
    void LinkBandOn(int band);
    void LinkEqOn();

    UINT ControlId(UINT offset, int band = 0) const {
        return m_traits.templateId + offset + static_cast<UINT>(band);
    }

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

private:
    static bool isBand(int band) { return band >= 0 && band < kBands; }
    // Calls f(filter) on band b of the bound channel under LinkLock; false when there is none.
    template <class F>
    bool withBand(int band, F&& f);
    // Calls f(filter) on band b of every linked channel, under LinkLock.
    template <class F>
    void withLinkedBands(int band, F&& f);
    // Shows the bandwidth and Q fields of a peaking band or the slope list of a shelf.
    void showBandFields(int band, int type);
    // The display's selected point := band, whatever it hovers.
    void selectOnDisplay(int band);
    // A new bandwidth code from either field: the other field follows.
    void takeBandwidth(int band, int code, CNumSpin& other);
    // A new gain code from the field or the fader.
    void takeGain(int band, int code);

    DspEqTraits m_traits;
    std::array<CComboBox, kBands> m_type;
    std::array<CNumEdit, kBands> m_freq;
    std::array<CNumSpin, kBands> m_freqSpin;
    std::array<CNumEdit, kBands> m_gain;
    std::array<CNumSpin, kBands> m_gainSpin;
    std::array<CNumEdit, kBands> m_width;
    std::array<CNumSpin, kBands> m_widthSpin;
    std::array<CNumEdit, kBands> m_q;
    std::array<CNumSpin, kBands> m_qSpin;
    std::array<CComboBox, kBands> m_shelf;
    std::array<CBitmapSlider, kBands> m_fader;
    std::array<CXPButton, kBands> m_bandOn;
    CXPButton m_eqOn;
    CFont m_listFont;

    // The last values handled, which the copies write to the linked channels.
    WORD m_bandType = 0;
    WORD m_freqIndex = 0;
    WORD m_gainCode = 0;
    WORD m_shelfMode = 0;
    WORD m_bandwidthCode = 0;
    int m_eqOnState = 0;
};
