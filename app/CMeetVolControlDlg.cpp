/*
 * Keeps each volume row's fader, number and stored value in step. An edit arrives through
 * OnCommand and a drag through WindowProc; each updates the other control and then calls storeRow,
 * which writes either a DSP input's gain or a word of the meeting block. An input gain is then
 * passed on to the inputs linked with it. Loading runs the other way, from storedValue to showRow,
 * and stores nothing itself. PlaybackMuteFlag is kept apart from the playback level, so muting
 * leaves the level intact.
 */
#include "app/CMeetVolControlDlg.h"

#include "app/MeetKeys.h"
#include "controls/SkinBackground.h"
#include "frame/LinkGlobals.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/MeetingBlock.h"

namespace {

constexpr int kAuxRow = 10;
constexpr int kRecordRow = 12;
constexpr int kEditLimit = 8;

// Turns a control id into a row, or -1 outside the block of ids starting at first. The signed
// subtraction makes an id below first negative instead of wrapping: first + 3 gives row 3, first -
// 1 gives -1.
int rowOfId(UINT id, UINT first) {
    const int row = static_cast<int>(id) - static_cast<int>(first);
    return row >= 0 && row < kVolumeRowCount ? row : -1;
}

// Input i's gain as its record holds it.
int recordGain(int i) {
    // The guard covers just this read and is released on return.
    LinkLockGuard lock;
    return DspDeviceImage.Input(i).GetGain();
}

}  // namespace

CMeetVolControlDlg::CMeetVolControlDlg(CDSPAudioData* model) : CDialogEx(IDD), m_pModel(model) {}

CMeetVolControlDlg::~CMeetVolControlDlg() = default;

// Looked up on each call, so without a model of its own the page follows the current
// g_pDSPAudioData. The result can be null, and callers check for that.
CDSPAudioData* CMeetVolControlDlg::model() const {
    return m_pModel ? m_pModel : g_pDSPAudioData;
}

BOOL CMeetVolControlDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_background.LoadBitmap(IDB_VOLUME_BACK);
    const CSize size = m_background.GetSize();
    if (size.cx > 0) MoveWindow(0, 0, size.cx, size.cy, FALSE);

    for (int row = 0; row < kVolumeRowCount; ++row) {
        const VolumeRow& r = kVolumeRows[row];
        const UINT at = static_cast<UINT>(row);
        CBitmapSlider& fader = m_faders[row];
        // Faders, edits and spins each have consecutive ids in row order; rowOfId depends on this
        // to find the row again.
        fader.SubclassDlgItem(IDC_VOLUME_FADER_FIRST + at, this);
        fader.SetBitmapChannel(IDB_VOLUME_CHANNEL, IDB_VOLUME_CHANNEL);
        fader.SetBitmapThumb(IDB_VOLUME_THUMB, IDB_VOLUME_THUMB_ACTIVE);
        fader.SetMargin(0, 0, 0, 0);
        fader.SetVertical(TRUE);
        fader.SetRange(0, r.max);
        fader.SetDrawFocusRect(FALSE);

        CNumEdit& edit = m_edits[row];
        CNumSpin& spin = m_spins[row];
        edit.SubclassDlgItem(IDC_VOLUME_EDIT_FIRST + at, this);
        spin.SubclassDlgItem(IDC_VOLUME_SPIN_FIRST + at, this);
        spin.SetBuddy(&edit);
        edit.SetStep(r.step);
        edit.SetOffset(r.offset);
        edit.SetUnit("");
        edit.SetType(r.type);
        spin.SetRange(0, r.max);
        edit.SetLimitText(kEditLimit);
        // Though hidden, the spin still holds the row's number: the page reads and sets it through
        // the spin's GetPos and SetPos.
        spin.ShowWindow(SW_HIDE);
    }

    const UINT off = IDB_VOLUME_SWITCH_OFF;
    const UINT on = IDB_VOLUME_SWITCH_ON;
    m_auxOn.SubclassDlgItem(IDC_VOLUME_AUX_ON, this);
    // Each face has three consecutive bitmaps: the off set first, then the on set.
    m_auxOn.SetBitmaps(off, off + 1, off + 2, on, on + 1, on + 2);
    m_recordOn.SubclassDlgItem(IDC_VOLUME_RECORD_ON, this);
    m_recordOn.SetBitmaps(off, off + 1, off + 2, on, on + 1, on + 2);
    // The mute switch is "on" while the playback is muted, so its faces are the other way
    // round: a playing output shows the "on" face.
    m_mute.SubclassDlgItem(IDC_VOLUME_MUTE, this);
    m_mute.SetBitmaps(on, on + 1, on + 2, off, off + 1, off + 2);
    return TRUE;
}

BOOL CMeetVolControlDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // BN_CLICKED is itself 0, so an id that matches no switch must leave this block and reach the
    // row test below.
    if (code == BN_CLICKED) {
        switch (id) {
            case IDC_VOLUME_AUX_ON:
                OnAuxSwitch();
                return TRUE;
            case IDC_VOLUME_RECORD_ON:
                OnRecordSwitch();
                return TRUE;
            case IDC_VOLUME_MUTE:
                OnMuteSwitch();
                return TRUE;
            default:
                break;
        }
    }
    // Numeric edits and spins report with code 0.
    if (code == 0) {
        int row = rowOfId(id, IDC_VOLUME_EDIT_FIRST);
        if (row < 0) row = rowOfId(id, IDC_VOLUME_SPIN_FIRST);
        if (row >= 0) {
            OnRowEdited(row);
            return TRUE;
        }
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

LRESULT CMeetVolControlDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // wParam carries the fader's control id. Both messages are consumed here even when the id
    // belongs to no row.
    if (msg == WM_SLIDER_MOVING || msg == WM_SLIDER_MOVED) {
        const int row = rowOfId(static_cast<UINT>(wParam), IDC_VOLUME_FADER_FIRST);
        if (row >= 0) OnRowDragged(row);
        return 0;
    }
    return CDialogEx::WindowProc(msg, wParam, lParam);
}

BOOL CMeetVolControlDlg::PreTranslateMessage(MSG* msg) {
    return PreTranslateMeetKeys(*this, msg);
}

void CMeetVolControlDlg::OnPaint() {
    PaintSkinBackground(*this, m_background);
}

BOOL CMeetVolControlDlg::OnEraseBkgnd(CDC*) {
    // Reports the background as erased, because OnPaint draws it; a separate erase would flicker.
    return TRUE;
}

// ---- rows ----

void CMeetVolControlDlg::showRow(int row, int value) {
    m_faders[row].SetPos(FaderPositionOf(kVolumeRows[row].max, value));
    m_spins[row].SetPos(value);
}

int CMeetVolControlDlg::storedValue(int row) const {
    const VolumeRow& r = kVolumeRows[row];
    // A negative blockOffset marks a DSP input row, whose row number is also the input index.
    // Without a model or input the value reads as 0.
    if (r.blockOffset >= 0) return GetMeetingWord(r.blockOffset);
    const CDSPAudioInData* in = model() ? model()->GetIn(row) : nullptr;
    return in ? in->GetGain() : 0;
}

void CMeetVolControlDlg::storeRow(int row, int value) {
    const VolumeRow& r = kVolumeRows[row];
    if (r.blockOffset < 0) {
        if (CDSPAudioInData* in = model() ? model()->GetIn(row) : nullptr) {
            // Must come before LinkInputGains, which takes the gain from the input's record and
            // not from this value.
            in->SetGain(value);
            LinkInputGains(row);
        }
        return;
    }
    SetMeetingWord(r.blockOffset, static_cast<WORD>(value));
    if (row == kVolumePlaybackRow) {
        // A newly entered playback level decides the mute state again, replacing what the mute
        // switch had set.
        PlaybackMuteFlag = MuteForLevel(value);
        m_mute.SetCheck(PlaybackMuteFlag);
    }
}

void CMeetVolControlDlg::OnRowEdited(int row) {
    if (row < 0 || row >= kVolumeRowCount) return;
    const int value = m_spins[row].GetPos();
    // Just the fader is moved, since the spin already holds the new value; OnRowDragged is the
    // mirror case.
    m_faders[row].SetPos(FaderPositionOf(kVolumeRows[row].max, value));
    storeRow(row, value);
}

void CMeetVolControlDlg::OnRowDragged(int row) {
    if (row < 0 || row >= kVolumeRowCount) return;
    const int value = FaderValueOf(kVolumeRows[row].max, m_faders[row].GetPos());
    m_spins[row].SetPos(value);
    storeRow(row, value);
}

void CMeetVolControlDlg::LinkInputGains(int i) {
    CDSPAudioData* m = model();
    if (!m || i < 0 || i >= kVolumeInputRows) return;
    int groups[kVolumeInputRows];
    BYTE locks[kVolumeInputRows];
    {
        // The groups are copied under the lock and used after it is released, so the model and
        // window calls below run without it.
        LinkLockGuard lock;
        for (int j = 0; j < kVolumeInputRows; ++j) groups[j] = InputLinkGroups[j];
    }
    for (int j = 0; j < kVolumeInputRows; ++j) locks[j] = GetMeetingByte(mb::kLockItems + j);
    const int gain = recordGain(i);
    for (int j : InputsFollowing(i, groups, locks)) {
        if (CDSPAudioInData* in = m->GetIn(j)) in->SetGain(gain);
        // Shows the gain without going through storeRow, so a following input does not start
        // another round of linking.
        showRow(j, gain);
    }
}

void CMeetVolControlDlg::LoadAll() {
    // Input rows come from the model; the loop below covers the rows kept in the block. While
    // muted, the playback row shows 0 although its level is kept: a stored 20 appears as 0 and
    // stays 20 in the block.
    ReloadInputGains();
    for (int row = kVolumeInputRows; row < kVolumeRowCount; ++row)
        showRow(row, row == kVolumePlaybackRow && PlaybackMuteFlag ? 0 : storedValue(row));
    m_mute.SetCheck(PlaybackMuteFlag);
    m_auxOn.SetCheck(GetMeetingByte(mb::kAuxOn) != 0);
    m_recordOn.SetCheck(GetMeetingByte(mb::kRecordInputOn) != 0);
}

void CMeetVolControlDlg::ReloadInputGains() {
    for (int row = 0; row < kVolumeInputRows; ++row) showRow(row, storedValue(row));
}

void CMeetVolControlDlg::ApplyLockFlags() {
    for (int row = 0; row < kVolumeRowCount; ++row) {
        const BYTE locked = GetMeetingByte(kVolumeRows[row].lockOffset);
        m_faders[row].ShowWindow(locked ? SW_HIDE : SW_SHOW);
        m_spins[row].SetLocked(locked ? TRUE : FALSE);
    }
    // The lock byte is inverted here: non-zero means locked, so the switch is disabled.
    const BOOL aux = GetMeetingByte(kVolumeRows[kAuxRow].lockOffset) ? FALSE : TRUE;
    const BOOL mute = GetMeetingByte(kVolumeRows[kVolumePlaybackRow].lockOffset) ? FALSE : TRUE;
    const BOOL record = GetMeetingByte(kVolumeRows[kRecordRow].lockOffset) ? FALSE : TRUE;
    m_auxOn.EnableWindow(aux);
    m_mute.EnableWindow(mute);
    m_recordOn.EnableWindow(record);
}

// ---- switches ----

void CMeetVolControlDlg::OnAuxSwitch() {
    // Any non-zero byte counts as on and becomes 0; only 0 becomes 1.
    const BYTE on = GetMeetingByte(mb::kAuxOn) ? 0 : 1;
    SetMeetingByte(mb::kAuxOn, on);
    m_auxOn.SetCheck(on);
}

void CMeetVolControlDlg::OnRecordSwitch() {
    const BYTE on = GetMeetingByte(mb::kRecordInputOn) ? 0 : 1;
    SetMeetingByte(mb::kRecordInputOn, on);
    m_recordOn.SetCheck(on);
}

void CMeetVolControlDlg::OnMuteSwitch() {
    const int level = GetMeetingWord(mb::kPlaybackLevel);
    const MuteSwitch m = ToggleMute(level, PlaybackMuteFlag);
    // ToggleMute can refuse the change; then flag, row and mirror stay as they were.
    if (!m.changed) return;
    PlaybackMuteFlag = m.muted;
    showRow(kVolumePlaybackRow, m.rowShows);
    m_mute.SetCheck(m.muted);
    // The level itself has not changed: a mirror that differs in its first byte makes the
    // change-sender send the player block again, with the level as 0 while muted.
    const BYTE differs = static_cast<BYTE>((level & 0xFF) ^ 0xFF);
    WriteMeetingMirror(mb::kPlaybackLevel, &differs, 1);
}

CXPButton& CMeetVolControlDlg::Switch(UINT id) {
    if (id == IDC_VOLUME_AUX_ON) return m_auxOn;
    if (id == IDC_VOLUME_RECORD_ON) return m_recordOn;
    // Any id other than the two above yields the mute switch.
    return m_mute;
}
