/*
 * Keeps the button's check mark in step with the bound channel's polarity. LoadChannel shows the
 * stored polarity, while a click goes through OnCommand to OnToggle. OnToggle works out the new
 * state from the model, not from the button, then shows it and passes it to StoreAndLink.
 */
#include "dsp/CDSPPolDlg.h"

#include "dsp/DspLinkedChannels.h"

CDSPPolDlg::CDSPPolDlg(const DspPolarityTraits& traits)
    : CDSPBlockDlg(traits.templateId, traits.background), m_traits(traits) {}

BOOL CDSPPolDlg::OnInitDialog() {
    CDSPBlockDlg::OnInitDialog();
    m_button.SubclassDlgItem(ButtonId(), this);
    const UINT* f = m_traits.faces;
    m_button.SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
    return TRUE;
}

void CDSPPolDlg::LoadChannel(int channel) {
    CDSPBlockDlg::LoadChannel(channel);
    WithDspChannel(m_model, m_traits.input, m_channel,
                   [this](auto& c) { m_button.SetCheck(c.GetPolarity() != 0); });
}

BOOL CDSPPolDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == ButtonId() && HIWORD(wParam) == BN_CLICKED) {
        OnToggle();
        return TRUE;
    }
    return CDSPBlockDlg::OnCommand(wParam, lParam);
}

void CDSPPolDlg::OnToggle() {
    // Stays -1 when there is no channel to read, and the handler then ends before the button or
    // the model changes.
    int polarity = -1;
    WithDspChannel(m_model, m_traits.input, m_channel,
                   [&polarity](auto& c) { polarity = c.GetPolarity() ? 0 : 1; });
    if (polarity < 0) return;
    m_button.SetCheck(polarity);
    // The linked channels take this channel's state, not each its own opposite.
    StoreAndLink(
        m_model, m_traits.input, m_channel, polarity, [](auto& c, int x) { c.SetPolarity(x); },
        [](const auto& r) { return r.GetPolarity(); });
}
