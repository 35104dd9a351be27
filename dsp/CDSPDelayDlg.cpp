/*
 * Shows one delay code in three fields that differ in their number format alone. A change in one
 * field is copied to the other two spins and then stored and linked, and LoadChannel sets all
 * three from the model. The traits' input flag decides whether an input or an output channel is
 * reached.
 */
#include "dsp/CDSPDelayDlg.h"

#include "dsp/DspLinkedChannels.h"

namespace {

constexpr int kFieldTypes[3] = {NUM_EDIT_DELAY_MS, NUM_EDIT_DELAY_METRES, NUM_EDIT_DELAY_FEET};

}  // namespace

CDSPDelayDlg::CDSPDelayDlg(const DspDelayTraits& traits)
    : CDSPBlockDlg(traits.templateId, traits.background), m_traits(traits) {}

// Field offsets start at 1 and the array at 0, so kFeet (3) is element 2. The caller has to pass
// kMs to kFeet, as there is no range check here.
CNumSpin& CDSPDelayDlg::spin(UINT field) {
    return m_spins[field - kMs];
}

BOOL CDSPDelayDlg::OnInitDialog() {
    CDSPBlockDlg::OnInitDialog();
    // A field's spin lies three ids further on: fields at offsets 1 to 3 have spins at 4 to 6.
    for (UINT f = kMs; f <= kFeet; ++f)
        SetUpNumberField(m_edits[f - kMs], ControlId(f), spin(f), ControlId(f + kSpin), kMaxDelay,
                         0.0, 0.0, kFieldTypes[f - kMs]);
    m_onOff.SubclassDlgItem(ControlId(kOnOff), this);
    const UINT* b = m_traits.onOffFaces;
    m_onOff.SetBitmaps(b[0], b[1], b[2], b[3], b[4], b[5]);
    return TRUE;
}

void CDSPDelayDlg::LoadChannel(int channel) {
    CDSPBlockDlg::LoadChannel(channel);
    WithDspChannel(m_model, m_traits.input, m_channel, [this](auto& c) {
        for (CNumSpin& s : m_spins) s.SetPos(c.GetDelay());
        m_onOff.SetCheck(c.GetDelayOn() != 0);
    });
}

BOOL CDSPDelayDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == ControlId(kOnOff) && code == BN_CLICKED) {
        OnOnOff();
        return TRUE;
    }
    if (id >= ControlId(kMs) && id <= ControlId(kFeet + kSpin) && code == 0) {
        UINT field = id - m_traits.templateId;
        // A spin's id is folded onto its field: with template 3400, id 3405 gives 5, then 2, the
        // metres field.
        if (field > kFeet) field -= kSpin;
        OnDelay(field);
        return TRUE;
    }
    return CDSPBlockDlg::OnCommand(wParam, lParam);
}

void CDSPDelayDlg::OnDelay(UINT field) {
    if (field < kMs || field > kFeet) return;
    const int v = spin(field).GetPos();
    for (UINT f = kMs; f <= kFeet; ++f)
        if (f != field) spin(f).SetPos(v);
    StoreAndLink(
        m_model, m_traits.input, m_channel, v, [](auto& c, int x) { c.SetDelay(x); },
        [](const auto& r) { return r.GetDelay(); });
}

void CDSPDelayDlg::OnOnOff() {
    // The value stays -1 if no channel is reached, and the handler then ends before the button or
    // the model changes.
    int on = -1;
    WithDspChannel(m_model, m_traits.input, m_channel,
                   [&on](auto& c) { on = c.GetDelayOn() ? 0 : 1; });
    if (on < 0) return;
    m_onOff.SetCheck(on);
    StoreAndLink(
        m_model, m_traits.input, m_channel, on, [](auto& c, int x) { c.SetDelayOn(x); },
        [](const auto& r) { return r.GetDelayOn(); });
}
