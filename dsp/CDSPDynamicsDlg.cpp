/*
 * Sets up the controls common to both dynamics editors and routes their notifications to handlers
 * that the derived editor supplies. Edits and spins arrive at the same handler for their field,
 * while plot drags go to OnPlotDrag. Level data flows the other way, from a copy of the device
 * status into the lamps and the indicator. SetUpPlot comes after the base OnInitDialog, since it
 * hands on the model pointer stored there.
 */
#include "dsp/CDSPDynamicsDlg.h"

#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"

namespace {

constexpr int kLevelTop = 1000;  // threshold and target codes end at +20 dBu

}  // namespace

CDSPDynamicsDlg::CDSPDynamicsDlg(const DynamicsEditorTraits& traits)
    : CDSPBlockDlg(traits.templateId, traits.background), m_traits(traits) {}

void CDSPDynamicsDlg::SetUpField(CNumEdit& edit, CNumSpin& spin, UINT field, int min, int max,
                                 double step, double offset, int type) {
    SetUpNumberField(edit, ControlId(field), spin, ControlId(field + kSpin), max, step, offset,
                     type);
    // SetUpNumberField is given a maximum but no minimum, so the lower bound is set here; release,
    // for example, starts at 50.
    spin.SetRange(min, max);
    spin.ShowWindow(SW_SHOW);
}

BOOL CDSPDynamicsDlg::OnInitDialog() {
    CDSPBlockDlg::OnInitDialog();
    // Codes are tenths of a dB offset by 80: 800 shows 0 and 1000 shows +20.
    SetUpField(m_thresholdEdit, m_thresholdSpin, kThreshold, m_traits.thresholdMin, kLevelTop, 0.1,
               80.0, NUM_EDIT_SCALED_UNIT);
    SetUpField(m_ratioEdit, m_ratioSpin, kRatio, 1, 191, 0.0, 0.0, NUM_EDIT_RATIO);
    SetUpField(m_attackEdit, m_attackSpin, kAttack, 0, 1006, 0.0, 0.0, NUM_EDIT_RESPONSE);
    SetUpField(m_releaseEdit, m_releaseSpin, kRelease, 50, 5000, 1.0, 0.0, NUM_EDIT_RELEASE);
    m_releaseSpin.SetPos(50);

    m_onOff.SubclassDlgItem(ControlId(kOnOff), this);
    const UINT* f = m_traits.onOffFaces;
    m_onOff.SetBitmaps(f[0], f[1], f[2], f[3], f[4], f[5]);
    m_inLamp.SubclassDlgItem(ControlId(kInLamp), this);
    m_inLamp.SetType(m_traits.inLampType);
    m_outLamp.SubclassDlgItem(ControlId(kOutLamp), this);
    m_outLamp.SetType(m_traits.outLampType);
    m_indicator.SubclassDlgItem(ControlId(kIndicator), this);
    m_indicator.SetPictures(kIndicatorLit, kIndicatorUnlit);
    return TRUE;
}

void CDSPDynamicsDlg::SetUpPlot(CDynamicsPlot& plot) {
    plot.SubclassDlgItem(ControlId(kPlot), this);
    plot.Init();
    plot.SetModel(m_model);
    plot.SetChannel(0);
    // The listener captures this editor, so the plot must not report drags after the editor is
    // gone.
    plot.SetDragListener([this](DynHandle handle, int code) { OnPlotDrag(handle, code); });
}

BOOL CDSPDynamicsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // This also keeps the unsigned subtraction below from wrapping for ids under the template's.
    if (id <= m_traits.templateId || id > ControlId(kIndicator))
        return CDSPBlockDlg::OnCommand(wParam, lParam);
    UINT offset = id - m_traits.templateId;
    if (offset == kOnOff) {
        if (code == BN_CLICKED) OnOnOff();
        return TRUE;
    }
    // Spin offsets 6 to 10 become field offsets 1 to 5: with template 3900, id 3908 gives 8, then
    // 3, the ratio.
    if (offset > kSpin && offset <= kSpin + kRelease) offset -= kSpin;
    if (code != 0) return CDSPBlockDlg::OnCommand(wParam, lParam);
    switch (offset) {
        case kThreshold:
            OnThreshold();
            return TRUE;
        case kTarget:
            OnTarget();
            return TRUE;
        case kRatio:
            OnRatio();
            return TRUE;
        case kAttack:
            OnAttack();
            return TRUE;
        case kRelease:
            OnRelease();
            return TRUE;
        default:
            return CDSPBlockDlg::OnCommand(wParam, lParam);
    }
}

void CDSPDynamicsDlg::RefreshStatus() {
    NoteCall("status", 0);
    // With the link closed the meters are cleared, so levels from an earlier status do not stay
    // lit.
    if (ConferenceLinkType == 0) {
        ClearMeters();
        return;
    }
    BYTE status[kDeviceStatusSize];
    CopyDeviceStatus(status);
    // The mask keeps the level offsets and the bit shift within 0 to 7. For channel 5 an active
    // byte of 0x20 shifts down to 1 and lights the indicator.
    const int ch = m_channel & 7;
    m_inLamp.SetLevel(status[m_traits.inLevel + ch]);
    m_outLamp.SetLevel(status[m_traits.outLevel + ch]);
    m_indicator.Show((status[m_traits.activeBits] >> ch) & 1);
}

void CDSPDynamicsDlg::ClearMeters() {
    m_inLamp.Clear();
    m_outLamp.Clear();
    m_indicator.Show(FALSE);
}
