// The editor of one channel's high-pass and low-pass: per side a frequency field and a slope
// list (the output editor adds an alignment family list per side). The input and output
// editors share this body; each gives its DspXoverTraits.
//
// A typed or stepped frequency keeps the order of the two sides (the high-pass never above the
// low-pass); the copies to the linked channels take the value as it is. Every change goes into
// the channel's filter through its setters under LinkLock, is copied to the channels of the
// same link group and redraws the response display.
#pragma once

#include <array>

#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "dsp/CDSPBlockDlg.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CComboBox.h"

class CFilter;

// What tells the input editor from the output one. A family id of 0: no family list.
struct DspXoverTraits {
    UINT templateId;
    UINT background;
    UINT highSlope, lowSlope;    // slope lists
    UINT highFreq, lowFreq;      // frequency fields
    UINT highSpin, lowSpin;      // their spins
    UINT highFamily, lowFamily;  // family lists, or 0
    bool input;                  // the channels edited: inputs or outputs
};

class CDSPXoverDlg : public CDSPBlockDlg {
public:
    static constexpr int kMaxFreq = 240;
    static constexpr int kHighPassPoint = 7;  // the filters' places in the bank and on the display
    static constexpr int kLowPassPoint = 8;

    explicit CDSPXoverDlg(const DspXoverTraits& traits);

    BOOL OnInitDialog() override;
    // Binds the editor to channel 0..7 and shows its two filters; the display is left alone.
    void LoadChannel(int channel) override;
    // After a drag of point 7 (high-pass) or 8 (low-pass) on the display: that side's
    // frequency from the model, copied to the linked channels. Other points: nothing.
    void ReloadAfterDrag(int point);

    void OnHighPassFreq();
    void OnLowPassFreq();
    void OnHighPassSlope();
    void OnLowPassSlope();

    // The copies of the value just handled to the linked channels (no order test).
    void LinkHighPassFreq();
    void LinkLowPassFreq();
    void LinkHighPassSlope();
    void LinkLowPassSlope();

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    enum Side { High = 0, Low = 1 };

    // A new family from side's list; the output editor's family handlers.
    void takeFamily(Side side);
    // The last family handled into side's filter of every linked channel.
    void linkFamily(Side side);

private:
    static int pointOf(Side side) { return side == High ? kHighPassPoint : kLowPassPoint; }
    // Calls f(filter) on side's filter of the bound channel under LinkLock; false when there
    // is none.
    template <class F>
    bool withSide(Side side, F&& f);
    // Calls f(filter) on side's filter of every linked channel, under LinkLock.
    template <class F>
    void withLinkedSides(Side side, F&& f);
    void takeFreq(Side side);
    void takeSlope(Side side);
    void linkFreq(Side side);
    void linkSlope(Side side);

    DspXoverTraits m_traits;
    std::array<CComboBox, 2> m_slope;
    std::array<CNumEdit, 2> m_freq;
    std::array<CNumSpin, 2> m_spin;
    std::array<CComboBox, 2> m_family;
    CFont m_listFont;

    // The last values handled, which the copies write to the linked channels.
    WORD m_freqIndex = 0;
    WORD m_slopeCode = 0;
    WORD m_familyCode = 0;
};
