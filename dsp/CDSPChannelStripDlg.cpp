/*
 * Keeps one channel strip in step with the model. Loading copies model and record values into the
 * controls, and control notifications travel back through the function pointers in the traits, so
 * the same code serves both directions. Mute, gain and name are written from here, while selection
 * and source changes go to the editor window as messages. SetChannel and LoadChannel need a
 * created dialog, because they work on controls that OnInitDialog subclasses. The overlay flags
 * and the selected channel sit outside the strip and are reached through pointers in the traits.
 */
#include "dsp/CDSPChannelStripDlg.h"

#include "dsp/CDSPMainDlg.h"
#include "dsp/DspDisplayCalls.h"
#include "dsp/DspEditorPage.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "model/DSPAudioData.h"

CDSPChannelStripDlg::CDSPChannelStripDlg(const DspStripTraits& traits)
    : CDspChildDlg(traits.templateId, traits.background), m_traits(traits) {}

int CDSPChannelStripDlg::modelGain() const {
    return m_model ? m_traits.getGain(*m_model, m_channel) : 0;
}

int CDSPChannelStripDlg::modelMute() const {
    return m_model ? m_traits.getMute(*m_model, m_channel) : 0;
}

// The mask keeps the index inside the eight flags, so 9 would land on 1. The result is a
// reference, which lets OnCurveToggle flip the shared flag in place.
int& CDSPChannelStripDlg::curveShown(int n) const {
    return (*m_traits.curveShown)[static_cast<std::size_t>(n & 7)];
}

// The pointer is tested first because a direction without locks leaves it null; such a strip
// counts as unlocked.
BOOL CDSPChannelStripDlg::gainLocked() const {
    return m_traits.locked && m_traits.locked(m_channel);
}

// With a parent that is not the editor window the cast gives null and the gain stays on this
// channel alone.
void CDSPChannelStripDlg::linkGain() {
    if (auto* editor = dynamic_cast<CDSPMainDlg*>(GetParent()))
        (editor->*m_traits.linkGain)(m_channel);
}

BOOL CDSPChannelStripDlg::OnInitDialog() {
    CDspChildDlg::OnInitDialog();
    m_model = g_pDSPAudioData;
    m_channel = 0;
    m_selectedBackground.LoadBitmap(m_traits.background + 1);

    m_select.SubclassDlgItem(ControlId(kSelect), this);
    m_curve.SubclassDlgItem(ControlId(kCurve), this);
    m_mute.SubclassDlgItem(ControlId(kMute), this);
    const UINT* m = m_traits.muteFaces;
    m_mute.SetBitmaps(m[0], m[1], m[2], m[3], m[4], m[5]);
    SetChannel(0);

    SetUpFader(m_fader, ControlId(kFader), m_traits.faderChannel, m_traits.faderChannel + 1,
               m_traits.faderChannel + 2, kMaxGain);
    m_lamp.SubclassDlgItem(ControlId(kLamp), this);
    m_lamp.SetType(m_traits.lampType);
    SetUpNumberField(m_gainEdit, ControlId(kGainEdit), m_gainSpin, ControlId(kGainSpin), kMaxGain,
                     0.1, 80.0, NUM_EDIT_TENTHS);

    m_nameEdit.SubclassDlgItem(ControlId(kNameEdit), this);
    m_nameEdit.SetBackgroundColor(0xFACDB6);
    m_nameEdit.SetTextColor(RGB(0, 0, 0));
    m_nameEdit.SetLimitText(6);

    m_sourceFont.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_SWISS, "Arial");
    m_source.SubclassDlgItem(ControlId(kSource), this);
    for (int k = 0; k < kDspInputCount; ++k) m_source.AddString(m_traits.sourceNames[k]);
    m_source.SetCurSel(0);
    m_source.SetFont(&m_sourceFont);
    m_nameEdit.SetFont(&m_sourceFont);  // six letters fit the field
    return TRUE;
}

// Channel 2 takes select faces selectFirst + 12 to + 17 and checked curve faces curveFirst + 8, +
// 18 and + 28; the three unchecked curve faces are the same for all channels.
void CDSPChannelStripDlg::SetChannel(int n) {
    m_channel = n;
    const UINT s = m_traits.selectFirst + 6 * static_cast<UINT>(n);
    m_select.SetBitmaps(s, s + 1, s + 2, s + 3, s + 4, s + 5);
    const UINT c = m_traits.curveFirst;
    const UINT k = static_cast<UINT>(n);
    m_curve.SetBitmaps(c, c + 1, c + 2, c + 6 + k, c + 16 + k, c + 26 + k);
}

void CDSPChannelStripDlg::LoadChannel(int n) {
    m_channel = n;
    const int group = m_traits.getGroup(m_channel);
    const int mute = modelMute();
    const int gain = modelGain();

    m_nameEdit.SetWindowText(m_traits.getName(m_channel));
    m_mute.SetCheck(mute == 1);

    const BOOL locked = gainLocked();
    m_gainSpin.SetLocked(locked);
    // A locked strip hides its fader and leaves both gain controls at their earlier positions. The
    // next load without the lock shows the fader again and brings both up to the model's gain.
    if (locked) {
        m_fader.ShowWindow(SW_HIDE);
    } else {
        m_fader.ShowWindow(SW_SHOW);
        m_gainSpin.SetPos(gain);
        m_fader.SetPosInverted(gain);
    }

    // On its own page the selected channel's toggle is on (its curve is the edited one). Every
    // other toggle shows its overlay flag, also at the first load, where a toggle left as it
    // was would hide an overlay chosen in an earlier opening.
    if (DspPage == m_traits.page && n == *m_traits.selected)
        m_curve.SetCheck(1);
    else
        m_curve.SetCheck(curveShown(n));

    // A group byte outside the list shows no source.
    m_source.SetCurSel(group >= 0 && group < kDspInputCount ? group : -1);
}

// Sets both controls whether or not the gain is locked, and leaves the fader's visibility to
// LoadChannel.
void CDSPChannelStripDlg::RefreshGain() {
    const int gain = modelGain();
    m_gainSpin.SetPos(gain);
    m_fader.SetPosInverted(gain);
}

void CDSPChannelStripDlg::RefreshLevel() {
    if (ConferenceLinkType == 0) {
        m_lamp.Clear();
        return;
    }
    // The level is read from a local copy of the status; channel 3 finds its own at levelByte + 3.
    BYTE status[kDeviceStatusSize];
    CopyDeviceStatus(status);
    m_lamp.SetLevel(status[m_traits.levelByte + m_channel]);
}

// A strip losing the selection falls back to its overlay flag. The repaint is needed because
// BackgroundToPaint chooses the picture by the select button's check.
void CDSPChannelStripDlg::SetSelected(BOOL selected) {
    m_select.SetCheck(selected);
    m_curve.SetCheck(selected ? 1 : curveShown(m_channel));
    Invalidate(FALSE);
}

CBitmap& CDSPChannelStripDlg::BackgroundToPaint() {
    return m_select.GetCheck() ? m_selectedBackground : m_background;
}

BOOL CDSPChannelStripDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Ids outside the strip's nine controls leave here, before the unsigned subtraction below
    // could wrap. With template 3100 the range is 3101 to 3109, and 3106 becomes offset 6, the
    // gain edit.
    if (id < ControlId(kSelect) || id > ControlId(kSource))
        return CDspChildDlg::OnCommand(wParam, lParam);
    switch (id - m_traits.templateId) {
        case kSelect:
            if (code == BN_CLICKED) OnSelect();
            return TRUE;
        case kMute:
            if (code == BN_CLICKED) OnMute();
            return TRUE;
        case kCurve:
            if (code == BN_CLICKED) OnCurveToggle();
            return TRUE;
        case kGainEdit:
        case kGainSpin:
            if (code == 0) OnGainEdit();
            return TRUE;
        case kSource:
            if (code == CBN_SELCHANGE) OnSourceChange();
            return TRUE;
        case kNameEdit:
            if (code == EN_KILLFOCUS) OnNameKillFocus();
            return TRUE;
        default:
            return CDspChildDlg::OnCommand(wParam, lParam);
    }
}

LRESULT CDSPChannelStripDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SLIDER_MOVING || msg == WM_SLIDER_MOVED) {
        // Slider messages from another control are answered with 1 as well, but they do not touch
        // the gain.
        if (wParam == ControlId(kFader)) OnFader();
        return 1;
    }
    return CDspChildDlg::WindowProc(msg, wParam, lParam);
}

void CDSPChannelStripDlg::OnSelect() {
    if (m_select.GetCheck()) return;  // already selected: nothing to bring into view
    // The handler just sends the request; the strip's mark and background change through
    // SetSelected. Without an editor window nothing is sent.
    if (CDSPMainDlg* editor = OpenDspEditor())
        editor->SendMessage(m_traits.selectMessage, m_traits.selectWParam, m_channel);
}

void CDSPChannelStripDlg::OnMute() {
    // Mute is never linked.
    if (!m_model) return;
    // The model's mute decides the direction of the flip, not the button's check.
    if (modelMute()) {
        m_mute.SetCheck(0);
        m_traits.setMute(*m_model, m_channel, 0);
    } else {
        m_mute.SetCheck(1);
        m_traits.setMute(*m_model, m_channel, 1);
    }
}

void CDSPChannelStripDlg::OnCurveToggle() {
    // The edited channel's curve is drawn anyway.
    if (DspPage == m_traits.page && m_channel == *m_traits.selected) return;
    int& shown = curveShown(m_channel);
    shown = shown ? 0 : 1;
    m_curve.SetCheck(shown);
    RefreshDspDisplay(-1);
}

void CDSPChannelStripDlg::OnGainEdit() {
    takeGain(m_gainSpin.GetPos(), FALSE);
}

void CDSPChannelStripDlg::OnFader() {
    takeGain(m_fader.GetPosInverted(), TRUE);
}

// The equality test ends the handler when a control reports the gain the channel already has. The
// model is written before the other control moves, so a notification coming back from that control
// would find an equal gain and stop. Linking comes last because it copies the gain this channel
// holds in the model.
void CDSPChannelStripDlg::takeGain(int gain, BOOL fromFader) {
    if (!m_model || gain == modelGain()) return;
    m_traits.setGain(*m_model, m_channel, gain);
    if (fromFader)
        m_gainSpin.SetPos(gain);
    else
        m_fader.SetPosInverted(gain);
    linkGain();
}

void CDSPChannelStripDlg::OnSourceChange() {
    const int source = m_source.GetCurSel();
    // An empty selection gives a negative index. Choosing the present group again is dropped too,
    // so the linked settings are not taken over a second time.
    if (source < 0 || source == m_traits.getGroup(m_channel)) return;
    // The editor window writes the new group together with the settings it takes over, under
    // the link lock: written here, the group byte alone could go out first.
    if (CDSPMainDlg* editor = OpenDspEditor())
        editor->PostMessage(m_traits.sourceMessage, static_cast<WPARAM>(m_channel), source);
}

void CDSPChannelStripDlg::OnNameKillFocus() {
    // Names are never linked; the changed bytes reach the device through the change-sender.
    if (!m_traits.setName(m_channel, m_nameEdit.GetWindowText()))
        m_nameEdit.SetWindowText(m_traits.getName(m_channel));
}
