/*
 * Turns control events of seven EQ bands into filter edits and shows filters back in the controls.
 * OnCommand and WindowProc reduce a control id to a control kind and a band; the handler reads the
 * control, keeps the value in a member such as m_gainCode and writes it to the bound filter. The
 * Link methods for filter values take only the band and read that member, so it must be set before
 * they run. LoadChannel and ReloadBand go the other way, from filter to controls. Gain and
 * bandwidth each have two controls, and a handler moves the partner of the one used.
 */
#include "dsp/CDSPEQDlg.h"

#include "dsp/BlockEditorRules.h"
#include "dsp/DrawCurve.h"
#include "dsp/DspDisplayCalls.h"
#include "dsp/DspEditorGlobals.h"
#include "dsp/DspLinkedChannels.h"
#include "model/DSPAudioData.h"
#include "model/Filter.h"
#include "model/GlobalDef.h"

namespace {

const char* const kBandTypes[] = {"参量", "低调", "高调"};  // item index = type code
const char* const kShelfSlopes[] = {"6dB", "12dB"};         // item index = shelf mode

}  // namespace

// The base is built before m_traits exists, so it takes its ids from the parameter. The traits are
// then copied, and the caller's struct need not outlive the constructor.
CDSPEQDlg::CDSPEQDlg(const DspEqTraits& traits)
    : CDSPBlockDlg(traits.templateId, traits.background), m_traits(traits) {}

// Model and channel are read at the time of the call, so the same handler code serves whichever
// channel was loaded last. Callers use what f wrote into their locals as soon as this returns
// true.
template <class F>
bool CDSPEQDlg::withBand(int band, F&& f) {
    return WithChannelFilter(m_model, m_traits.input, m_channel, band, f);
}

template <class F>
void CDSPEQDlg::withLinkedBands(int band, F&& f) {
    WithLinkedFilters(m_model, m_traits.input, m_channel, band, f);
}

BOOL CDSPEQDlg::OnInitDialog() {
    CDSPBlockDlg::OnInitDialog();
    CreateDspListFont(m_listFont, 11);  // "12dB" beside the arrow in a 30-unit column
    for (int b = 0; b < kBands; ++b) {
        const std::size_t i = static_cast<std::size_t>(b);
        // The spin position is an index 0..240 into FrequencyGrid, not a scaled number, so step
        // and offset are zero and the field needs the table set below.
        SetUpNumberField(m_freq[i], ControlId(kFreq, b), m_freqSpin[i], ControlId(kFreqSpin, b),
                         kMaxFreq, 0.0, 0.0, NUM_EDIT_TABLE);
        m_freq[i].SetTable(FrequencyGrid.data());
        m_freq[i].SetType(NUM_EDIT_TABLE);
        // The position is the gain code itself: 0 is -20.0 dB, 200 is 0.0 dB and 230 is 230 x 0.1
        // - 20 = +3.0 dB.
        SetUpNumberField(m_gain[i], ControlId(kGain, b), m_gainSpin[i], ControlId(kGainSpin, b),
                         kMaxGain, 0.1, 20.0, NUM_EDIT_SCALED_UNIT);
        SetUpNumberField(m_width[i], ControlId(kWidth, b), m_widthSpin[i], ControlId(kWidthSpin, b),
                         kMaxWidth, 0.01, 0.0, NUM_EDIT_BANDWIDTH);
        // The Q spin has the same range as the width spin because both hold the bandwidth code;
        // only the field's way of showing it differs.
        SetUpNumberField(m_q[i], ControlId(kQ, b), m_qSpin[i], ControlId(kQSpin, b), kMaxWidth, 0.0,
                         0.0, NUM_EDIT_Q);
        m_qSpin[i].ShowWindow(SW_SHOW);  // the one spin the operator sees

        SetUpFader(m_fader[i], ControlId(kFader, b), m_traits.faderChannel, m_traits.faderChannel + 1,
                   m_traits.faderChannel + 2, kMaxGain);
        // The thumb runs right of the channel picture's scale.
        m_fader[i].SetMargin(25, 0, 0, 0);

        // Each band owns six consecutive pictures: band 0 has 14701..14706 and band 6 has
        // 14737..14742, just before those of the EQ-on switch.
        const UINT face = 14701 + 6 * static_cast<UINT>(b);
        m_bandOn[i].SubclassDlgItem(ControlId(kBandOn, b), this);
        m_bandOn[i].SetBitmaps(face, face + 1, face + 2, face + 3, face + 4, face + 5);

        m_type[i].SubclassDlgItem(ControlId(kType, b), this);
        for (const char* item : kBandTypes) m_type[i].AddString(item);
        m_type[i].SetCurSel(0);
        m_shelf[i].SubclassDlgItem(ControlId(kShelf, b), this);
        for (const char* item : kShelfSlopes) m_shelf[i].AddString(item);
        m_shelf[i].SetFont(&m_listFont);
        // Matches the type selected above: item 0 is a peaking band, which shows no slope list.
        // LoadChannel corrects this once the real type is known.
        m_shelf[i].ShowWindow(SW_HIDE);
    }
    m_eqOn.SubclassDlgItem(ControlId(kEqOn), this);
    m_eqOn.SetBitmaps(14743, 14744, 14745, 14746, 14747, 14748);
    return TRUE;
}

// The slope list and the bandwidth and Q fields are never shown together. A type that
// FieldsForBandType answers with Unchanged leaves the controls of the band as they are.
void CDSPEQDlg::showBandFields(int band, int type) {
    const EqBandFields fields = FieldsForBandType(type);
    if (fields == EqBandFields::Unchanged) return;
    const std::size_t i = static_cast<std::size_t>(band);
    const int peak = fields == EqBandFields::Peak ? SW_SHOW : SW_HIDE;
    const int shelf = fields == EqBandFields::Shelf ? SW_SHOW : SW_HIDE;
    m_shelf[i].ShowWindow(shelf);
    m_width[i].ShowWindow(peak);
    m_widthSpin[i].ShowWindow(peak);
    m_q[i].ShowWindow(peak);
    m_qSpin[i].ShowWindow(peak);
}

// The base call comes first because withBand below works on m_channel, which the base binds.
void CDSPEQDlg::LoadChannel(int channel) {
    CDSPBlockDlg::LoadChannel(channel);
    m_eqOnState = m_traits.getEqOn(channel);
    m_eqOn.SetCheck(m_eqOnState > 0);
    for (int b = 0; b < kBands; ++b) {
        int type = 0, freq = 0, width = 0, gain = 0, shelf = 0;
        // The codes are only copied out while the filter is held; the controls are set afterwards,
        // outside the lock.
        const bool exists = withBand(b, [&](CFilter& f) {
            type = f.GetType();
            freq = f.GetFreqIndex();
            width = f.GetBandwidthCode();
            gain = f.GetGainCode();
            shelf = f.GetShelfMode();
        });
        // A band without a filter keeps whatever its controls showed before.
        if (!exists) continue;
        const std::size_t i = static_cast<std::size_t>(b);
        // 3 and 2 are the lengths of the two lists filled in OnInitDialog and must change with
        // them.
        m_type[i].SetCurSel(ListItemForCode(type, 3));
        m_shelf[i].SetCurSel(ListItemForCode(shelf, 2));
        m_freqSpin[i].SetPos(freq);
        m_gainSpin[i].SetPos(gain);
        m_fader[i].SetPosInverted(gain);
        m_widthSpin[i].SetPos(width);
        m_qSpin[i].SetPos(width);
        m_bandOn[i].SetCheck(m_traits.getBandOn(channel, b) > 0);
        showBandFields(b, type);
    }
    if (m_traits.input)
        ShowInputOnDisplay(channel);
    else
        ShowOutputOnDisplay(channel);
    if (CDrawCurve* display = g_pDrawCurve) {
        display->SetSelectedPoint(0);
        display->Refresh(0);
        display->Invalidate(TRUE);
    }
}

void CDSPEQDlg::selectOnDisplay(int band) {
    if (CDrawCurve* display = g_pDrawCurve) display->SetSelectedPoint(band);
}

// ---- handlers ----

void CDSPEQDlg::OnBandType(int band) {
    if (!isBand(band)) return;
    const int type = m_type[static_cast<std::size_t>(band)].GetCurSel();
    // No selection gives -1, which the cast to WORD below would turn into 65535, so it has to be
    // caught here.
    if (type < 0) return;
    m_bandType = static_cast<WORD>(type);
    if (!withBand(band, [this](CFilter& f) { f.SetBandType(m_bandType); })) return;
    showBandFields(band, type);
    LinkBandType(band);
    RefreshDspDisplay(band);
}

void CDSPEQDlg::OnBandFreq(int band) {
    if (!isBand(band)) return;
    m_freqIndex = static_cast<WORD>(m_freqSpin[static_cast<std::size_t>(band)].GetPos());
    // The setter stores the index and the Apply call puts it into effect, so the two stay in this
    // order. Both run in one callback and thus under one lock.
    const bool exists = withBand(band, [this](CFilter& f) {
        f.SetFreqIndex(m_freqIndex);
        f.ApplyFreqIndex();
    });
    if (!exists) return;
    selectOnDisplay(band);
    LinkFreq(band);
    RefreshDspDisplay(band);
}

void CDSPEQDlg::OnBandGain(int band) {
    if (!isBand(band)) return;
    // The spin is the source of the value even when the notification came from the edit field. The
    // fader follows before the code goes to the filter.
    const int code = m_gainSpin[static_cast<std::size_t>(band)].GetPos();
    m_fader[static_cast<std::size_t>(band)].SetPosInverted(code);
    takeGain(band, code);
}

// The accepted ids are the seven faders: with template 3600 they are 3671..3677, and 3673 is band
// 2. The upper bound is exclusive, since 3678 is already the first band-on button. The position in
// the message is ignored and read from the fader instead, inverted so that it becomes a gain code.
LRESULT CDSPEQDlg::OnFader(UINT id, int) {
    if (id < ControlId(kFader) || id >= ControlId(kFader, kBands)) return 1;
    const int band = static_cast<int>(id - ControlId(kFader));
    const int code = m_fader[static_cast<std::size_t>(band)].GetPosInverted();
    m_gainSpin[static_cast<std::size_t>(band)].SetPos(code);
    takeGain(band, code);
    return 1;
}

// Common end of both gain paths. Each caller has already moved the other control, so this touches
// only the filter, the linked channels and the display. Without a filter it stops before linking,
// and only m_gainCode has changed.
void CDSPEQDlg::takeGain(int band, int code) {
    m_gainCode = static_cast<WORD>(code);
    const bool exists = withBand(band, [this](CFilter& f) {
        f.SetGainCode(m_gainCode);
        f.ApplyGainCode();
    });
    if (!exists) return;
    selectOnDisplay(band);
    LinkGain(band);
    RefreshDspDisplay(band);
}

void CDSPEQDlg::OnBandWidth(int band) {
    if (!isBand(band)) return;
    const std::size_t i = static_cast<std::size_t>(band);
    takeBandwidth(band, m_widthSpin[i].GetPos(), m_qSpin[i]);
}

void CDSPEQDlg::OnBandQ(int band) {
    if (!isBand(band)) return;
    const std::size_t i = static_cast<std::size_t>(band);
    takeBandwidth(band, m_qSpin[i].GetPos(), m_widthSpin[i]);
}

// OnBandWidth passes the Q spin as other and OnBandQ the width spin, so no conversion is needed:
// one code drives both fields. The partner is moved even if the band has no filter.
void CDSPEQDlg::takeBandwidth(int band, int code, CNumSpin& other) {
    other.SetPos(code);  // both fields show the same bandwidth
    m_bandwidthCode = static_cast<WORD>(code);
    const bool exists = withBand(band, [this](CFilter& f) {
        f.SetBandwidthCode(m_bandwidthCode);
        f.ApplyBandwidthCode();
    });
    if (!exists) return;
    selectOnDisplay(band);
    LinkBandwidth(band);
    RefreshDspDisplay(band);
}

// The slope is applied and linked only when it differs from the filter's own. Picking the same
// item again, having no selection or having no filter leaves changed false, so the linked channels
// are not written; the display is redrawn in any case.
void CDSPEQDlg::OnShelfSlope(int band) {
    if (!isBand(band)) return;
    const int mode = m_shelf[static_cast<std::size_t>(band)].GetCurSel();
    bool changed = false;
    if (mode >= 0) {
        withBand(band, [&](CFilter& f) {
            if (f.GetShelfMode() == mode) return;
            f.SetShelfMode(mode);
            f.ApplyShelfMode();
            changed = true;
        });
    }
    if (changed) {
        m_shelfMode = static_cast<WORD>(mode);
        LinkShelfSlope(band);
    }
    RefreshDspDisplay(band);
}

// The new state is the opposite of what the button shows, and SetCheck then makes the button show
// it. The record is written before LinkBandOn, whose copy function receives no value and so
// depends on what is stored.
void CDSPEQDlg::OnBandOn(int band) {
    if (!isBand(band)) return;
    CXPButton& button = m_bandOn[static_cast<std::size_t>(band)];
    const int on = button.GetCheck() ? 0 : 1;
    m_traits.setBandOn(m_channel, band, on);
    button.SetCheck(on);
    LinkBandOn(band);
    RefreshDspDisplay(band);
}

void CDSPEQDlg::OnEqOn() {
    // Toggles from the button's face like OnBandOn, and likewise stores the state before LinkEqOn
    // copies it to the group.
    m_eqOnState = m_eqOn.GetCheck() ? 0 : 1;
    m_traits.setEqOn(m_channel, m_eqOnState);
    LinkEqOn();
    m_eqOn.SetCheck(m_eqOnState);
    // The switch concerns the whole channel: the band shown stays selected.
    if (CDrawCurve* display = g_pDrawCurve) display->Refresh(display->GetSelectedPoint());
}

// The bound filter already holds the dragged values, so it is read and not written. Type, slope
// and switches are left alone, as a drag does not set them here. The three members must be filled
// before LinkBandCodes, which reads them.
void CDSPEQDlg::ReloadBand(int band) {
    NoteCall("band", band);
    if (!isBand(band)) return;
    int freq = 0, width = 0, gain = 0;
    const bool exists = withBand(band, [&](CFilter& f) {
        freq = f.GetFreqIndex();
        width = f.GetBandwidthCode();
        gain = f.GetGainCode();
    });
    if (!exists) return;
    const std::size_t i = static_cast<std::size_t>(band);
    m_freqSpin[i].SetPos(freq);
    m_gainSpin[i].SetPos(gain);
    m_fader[i].SetPosInverted(gain);
    m_widthSpin[i].SetPos(width);
    m_qSpin[i].SetPos(width);  // a bandwidth drag changes the Q as well
    m_freqIndex = static_cast<WORD>(freq);
    m_gainCode = static_cast<WORD>(gain);
    m_bandwidthCode = static_cast<WORD>(width);
    LinkBandCodes(band);
    RefreshDspDisplay(band);
}

// ---- copies to the linked channels ----

void CDSPEQDlg::LinkBandType(int band) {
    // The value is copied to a local so that the callback carries it by value, as in the Link
    // methods below.
    const WORD type = m_bandType;
    withLinkedBands(band, [type](CFilter& f) {
        f.SetBandType(type);
        f.ApplyType();
    });
}

void CDSPEQDlg::LinkFreq(int band) {
    const WORD index = m_freqIndex;
    withLinkedBands(band, [index](CFilter& f) {
        f.SetFreqIndex(index);
        f.ApplyFreqIndex();
    });
}

void CDSPEQDlg::LinkGain(int band) {
    const WORD code = m_gainCode;
    withLinkedBands(band, [code](CFilter& f) {
        f.SetGainCode(code);
        f.ApplyGainCode();
    });
}

void CDSPEQDlg::LinkBandwidth(int band) {
    const WORD code = m_bandwidthCode;
    withLinkedBands(band, [code](CFilter& f) {
        f.SetBandwidthCode(code);
        f.ApplyBandwidthCode();
    });
}

void CDSPEQDlg::LinkShelfSlope(int band) {
    const int mode = m_shelfMode;
    withLinkedBands(band, [mode](CFilter& f) {
        f.SetShelfMode(mode);
        f.ApplyGainCode();  // recomputes the response with the new slope
    });
}

void CDSPEQDlg::LinkBandCodes(int band) {
    // All three codes are set first and applied with one ApplyCodes, instead of one Apply call for
    // each code.
    const WORD freq = m_freqIndex, gain = m_gainCode, width = m_bandwidthCode;
    withLinkedBands(band, [=](CFilter& f) {
        f.SetFreqIndex(freq);
        f.SetGainCode(gain);
        f.SetBandwidthCode(width);
        f.ApplyCodes();
    });
}

void CDSPEQDlg::LinkBandOn(int band) {
    m_traits.copyBandOn(m_channel, band);
}

void CDSPEQDlg::LinkEqOn() {
    m_traits.copyEqOn(m_channel);
}

// ---- messages ----

BOOL CDSPEQDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // The bounds cover offsets 1..85. They also keep offset - 1 below from wrapping round, as the
    // ids are unsigned.
    if (id < ControlId(kType) || id > ControlId(kEqOn))
        return CDSPBlockDlg::OnCommand(wParam, lParam);
    const UINT offset = id - m_traits.templateId;
    // The EQ-on switch is a single control with no band, so it is taken out before the split into
    // rows of seven.
    if (offset == kEqOn) {
        if (code == BN_CLICKED) OnEqOn();
        return TRUE;
    }
    // Controls lie in rows of seven, starting at offset 1. Id 3617 with template 3600 has offset
    // 17: 16 % 7 gives band 2, and 16 / 7 * 7 + 1 gives 15, which is kGain. The split works only
    // while each offset in the enum is 1 plus a multiple of kBands.
    const int band = static_cast<int>((offset - 1) % kBands);
    switch ((offset - 1) / kBands * kBands + 1) {
        case kType:
            if (code == CBN_SELCHANGE) OnBandType(band);
            return TRUE;
        case kShelf:
            if (code == CBN_SELCHANGE) OnShelfSlope(band);
            return TRUE;
        case kBandOn:
            if (code == BN_CLICKED) OnBandOn(band);
            return TRUE;
        // Field and spin share a handler because the handler reads the spin in both cases.
        // Notifications with another code are consumed without effect.
        case kFreq:
        case kFreqSpin:
            if (code == 0) OnBandFreq(band);
            return TRUE;
        case kGain:
        case kGainSpin:
            if (code == 0) OnBandGain(band);
            return TRUE;
        case kWidth:
        case kWidthSpin:
            if (code == 0) OnBandWidth(band);
            return TRUE;
        case kQ:
        case kQSpin:
            if (code == 0) OnBandQ(band);
            return TRUE;
        // The fader row, offsets 71..77, ends up here; fader moves arrive through WindowProc
        // instead.
        default:
            return CDSPBlockDlg::OnCommand(wParam, lParam);
    }
}

// Both the moves during a drag and the final one are handled alike, so the model follows the thumb
// while it is dragged.
LRESULT CDSPEQDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SLIDER_MOVING || msg == WM_SLIDER_MOVED)
        return OnFader(static_cast<UINT>(wParam), static_cast<int>(lParam));
    return CDSPBlockDlg::WindowProc(msg, wParam, lParam);
}
