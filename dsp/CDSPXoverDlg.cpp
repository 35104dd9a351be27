/*
 * Carries frequency, slope and family between the controls and the two filters of the bound
 * channel. A user's change enters through OnCommand, is written to the channel's own filter, and
 * is then copied to the linked channels from the member that holds the last value; the display is
 * redrawn last. When the filter is missing, the handlers stop before the copy and the redraw.
 * LoadChannel goes the other way and only fills the controls.
 */
#include "dsp/CDSPXoverDlg.h"

#include "dsp/BlockEditorRules.h"
#include "dsp/DspDisplayCalls.h"
#include "dsp/DspLinkedChannels.h"
#include "frame/LinkGlobals.h"
#include "model/DSPAudioData.h"
#include "model/Filter.h"
#include "model/GlobalDef.h"

namespace {

// Item index = code (CrossoverSlope 0..6, CrossoverFamily 0..2).
const char* const kSlopes[] = {"12db", "18db", "24db", "30db", "36db", "42db", "48db"};
const char* const kFamilies[] = {"宁克", "贝塞尔", "巴特沃斯"};
constexpr int kSlopeCount = 7;
constexpr int kFamilyCount = 3;

}  // namespace

CDSPXoverDlg::CDSPXoverDlg(const DspXoverTraits& traits)
    : CDSPBlockDlg(traits.templateId, traits.background), m_traits(traits) {}

// The two templates are defined in this source file, so only code in this file can use them.
template <class F>
bool CDSPXoverDlg::withSide(Side side, F&& f) {
    return WithChannelFilter(m_model, m_traits.input, m_channel, pointOf(side), f);
}

template <class F>
void CDSPXoverDlg::withLinkedSides(Side side, F&& f) {
    WithLinkedFilters(m_model, m_traits.input, m_channel, pointOf(side), f);
}

BOOL CDSPXoverDlg::OnInitDialog() {
    CDSPBlockDlg::OnInitDialog();
    // The order high, low in these arrays must match Side, because the loop index s is also the
    // index into the control arrays that the handlers address by side.
    const UINT families[2] = {m_traits.highFamily, m_traits.lowFamily};
    const UINT slopes[2] = {m_traits.highSlope, m_traits.lowSlope};
    const UINT freqs[2] = {m_traits.highFreq, m_traits.lowFreq};
    const UINT spins[2] = {m_traits.highSpin, m_traits.lowSpin};
    // Small enough for "巴特沃斯" in the narrow lists.
    CreateDspListFont(m_listFont, 11);
    for (std::size_t s = 0; s < 2; ++s) {
        if (families[s]) {
            m_family[s].SubclassDlgItem(families[s], this);
            for (const char* item : kFamilies) m_family[s].AddString(item);
            m_family[s].SetCurSel(0);
            m_family[s].SetFont(&m_listFont);
        }
        m_slope[s].SubclassDlgItem(slopes[s], this);
        for (const char* item : kSlopes) m_slope[s].AddString(item);
        m_slope[s].SetCurSel(0);
        m_slope[s].SetFont(&m_listFont);
        // The spin counts positions 0..240 in FrequencyGrid, not hertz. Step and offset are 0
        // because the field takes its numbers from the table.
        SetUpNumberField(m_freq[s], freqs[s], m_spin[s], spins[s], kMaxFreq, 0.0, 0.0,
                         NUM_EDIT_TABLE);
        m_freq[s].SetTable(FrequencyGrid.data());
        m_freq[s].SetType(NUM_EDIT_TABLE);
    }
    return TRUE;
}

void CDSPXoverDlg::LoadChannel(int channel) {
    CDSPBlockDlg::LoadChannel(channel);
    for (const Side side : {High, Low}) {
        int freq = 0, slope = 0, family = 0;
        const bool exists = withSide(side, [&](CFilter& f) {
            freq = f.GetXoverFreqIndex();
            slope = f.GetXoverSlope();
            family = f.GetXoverFamily();
        });
        // A side without a filter leaves its controls as they were, and the other side is still
        // loaded.
        if (!exists) continue;
        m_spin[side].SetPos(freq);
        m_slope[side].SetCurSel(ListItemForCode(slope, kSlopeCount));
        // Without a family id the list was never attached in OnInitDialog, so it has no window to
        // select in.
        if (m_family[side].GetSafeHwnd())
            m_family[side].SetCurSel(ListItemForCode(family, kFamilyCount));
    }
}

// ---- handlers ----

void CDSPXoverDlg::OnHighPassFreq() {
    takeFreq(High);
}

void CDSPXoverDlg::OnLowPassFreq() {
    takeFreq(Low);
}

void CDSPXoverDlg::takeFreq(Side side) {
    // The spin supplies the index even when the notification came from the field, since the two
    // are buddies.
    const int typed = m_spin[side].GetPos();
    int index = typed;
    bool exists = false;
    {
        // Both withSide calls lock again inside this guard, so LinkLock has to allow re-entry by
        // the same thread. The block ends before the control, link and display work.
        LinkLockGuard lock;  // the other side's index and the write as one step
        int bound = 0;
        // Without the other side's filter there is no bound to test against, so exists stays false
        // and nothing is written.
        if (withSide(side == High ? Low : High,
                     [&](CFilter& f) { bound = f.GetXoverFreqIndex(); })) {
            // With the low-pass at index 120, a high-pass typed as 150 becomes 120, while one
            // typed as 90 stays 90.
            index = side == High ? OrderHighPass(typed, bound) : OrderLowPass(typed, bound);
            exists = withSide(side, [&](CFilter& f) {
                f.SetXoverFreqIndex(static_cast<WORD>(index));
                if (side == High)
                    f.ApplyHighPassFreq();
                else
                    f.ApplyLowPassFreq();
            });
        }
    }
    if (!exists) return;
    // A crossing value sits on the other side's index, and the field says so.
    if (index != typed) m_spin[side].SetPos(index);
    // Must be set before linkFreq, which reads this member and not the filter. It holds the index
    // after the order test, so the linked channels get the corrected value.
    m_freqIndex = static_cast<WORD>(index);
    linkFreq(side);
    RefreshDspDisplay(pointOf(side));
}

void CDSPXoverDlg::OnHighPassSlope() {
    takeSlope(High);
}

void CDSPXoverDlg::OnLowPassSlope() {
    takeSlope(Low);
}

void CDSPXoverDlg::takeSlope(Side side) {
    const int code = m_slope[side].GetCurSel();
    // GetCurSel gives a negative value when no item is selected, and that must not reach the WORD
    // cast below.
    if (code < 0) return;
    m_slopeCode = static_cast<WORD>(code);
    const bool exists = withSide(side, [this](CFilter& f) {
        f.SetXoverSlope(m_slopeCode);
        f.ApplyHighPassSlope();  // recomputes either side
    });
    if (!exists) return;
    linkSlope(side);
    RefreshDspDisplay(pointOf(side));
}

void CDSPXoverDlg::takeFamily(Side side) {
    const int code = m_family[side].GetCurSel();
    if (code < 0) return;
    m_familyCode = static_cast<WORD>(code);
    const bool exists = withSide(side, [this](CFilter& f) {
        f.SetXoverFamily(m_familyCode);
        // A new family needs the same recomputation as a new slope, so both share this call.
        f.ApplyHighPassSlope();
    });
    if (!exists) return;
    linkFamily(side);
    RefreshDspDisplay(pointOf(side));
}

// The model already holds the dragged frequency, so the bound channel's filter is only read here.
// No order test is made.
void CDSPXoverDlg::ReloadAfterDrag(int point) {
    NoteCall("drag", point);
    if (point != kHighPassPoint && point != kLowPassPoint) return;
    const Side side = point == kHighPassPoint ? High : Low;
    int index = 0;
    if (!withSide(side, [&](CFilter& f) { index = f.GetXoverFreqIndex(); })) return;
    m_spin[side].SetPos(index);
    m_freqIndex = static_cast<WORD>(index);
    linkFreq(side);
    RefreshDspDisplay(pointOf(side));
}

// ---- copies to the linked channels ----

void CDSPXoverDlg::linkFreq(Side side) {
    // A local copy lets the callback work without touching the dialog's members.
    const WORD index = m_freqIndex;
    withLinkedSides(side, [index](CFilter& f) {
        f.SetXoverFreqIndex(index);
        f.ApplyHighPassFreq();
    });
}

void CDSPXoverDlg::linkSlope(Side side) {
    const WORD code = m_slopeCode;
    withLinkedSides(side, [code](CFilter& f) {
        f.SetXoverSlope(code);
        f.ApplyHighPassSlope();
    });
}

void CDSPXoverDlg::linkFamily(Side side) {
    const WORD code = m_familyCode;
    withLinkedSides(side, [code](CFilter& f) {
        f.SetXoverFamily(code);
        f.ApplyHighPassSlope();
    });
}

// Each of the last-value members serves both sides, so the Link methods are meant for the side
// handled last. After a high-pass change to 120, LinkLowPassFreq would write 120 into the linked
// low-pass filters.
void CDSPXoverDlg::LinkHighPassFreq() {
    linkFreq(High);
}
void CDSPXoverDlg::LinkLowPassFreq() {
    linkFreq(Low);
}
void CDSPXoverDlg::LinkHighPassSlope() {
    linkSlope(High);
}
void CDSPXoverDlg::LinkLowPassSlope() {
    linkSlope(Low);
}

// ---- messages ----

BOOL CDSPXoverDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == m_traits.highFreq || id == m_traits.highSpin) {
        // Only notification code 0 takes a value. Other codes from these ids are used up here and
        // do not reach the base class.
        if (code == 0) OnHighPassFreq();
        return TRUE;
    }
    if (id == m_traits.lowFreq || id == m_traits.lowSpin) {
        if (code == 0) OnLowPassFreq();
        return TRUE;
    }
    if (id == m_traits.highSlope || id == m_traits.lowSlope) {
        if (code == CBN_SELCHANGE) takeSlope(id == m_traits.highSlope ? High : Low);
        return TRUE;
    }
    // The family lists are not tested above, so a dialog that has them must catch their ids in its
    // own OnCommand and call takeFamily.
    return CDSPBlockDlg::OnCommand(wParam, lParam);
}
