/*
 * Edits the settings of one meeting mode at a time, directly in the shared meeting block. Refresh
 * and a tab click both go through SelectModeTab, which picks the mode's record and fills the
 * controls from it. In the other direction, OnCommand passes row and combo changes to handlers
 * that write the new value straight back, with no OK or apply step. The attendance count lies
 * outside the mode records, so a tab change leaves it alone. The controls must be attached by
 * OnInitDialog before Refresh can fill them.
 */
#include "app/CMeetModeSetDlg.h"

#include "app/ModeSettings.h"
#include "model/MeetingBlock.h"
#include "res/zq4760/MeetSessionIds.h"

namespace {

constexpr const char* kAlwaysAllowed = "始终允许";
// Parallel to kDuckingIds and m_ducking: index 0 chairman, 1 host, 2 delegate. All three must keep
// the same order, or a combo would write another role's field.
constexpr int kDuckingFields[3] = {ModeRecord::kChairmanDucking, ModeRecord::kHostDucking,
                                   ModeRecord::kDelegateDucking};
constexpr UINT kDuckingIds[3] = {IDC_MODE_CHAIR_DUCKING, IDC_MODE_HOST_DUCKING,
                                 IDC_MODE_DELEGATE_DUCKING};
// Each row's spin is found as its edit's id + 1, so the resource ids must stay in adjacent pairs.
constexpr UINT kTimeIds[3] = {IDC_MODE_CHAIR_TIME, IDC_MODE_HOST_TIME, IDC_MODE_DELEGATE_TIME};

void setUpRow(CWnd* page, CNumEdit& edit, CNumSpin& spin, UINT editId, UINT spinId, int type,
              double step, int min, int max, int pos) {
    edit.SubclassDlgItem(editId, page);
    spin.SubclassDlgItem(spinId, page);
    spin.SetBuddy(&edit);
    edit.SetStep(step);
    edit.SetType(type);
    edit.SetLimitText(8);
    spin.SetRange(min, max);
    spin.SetPos(pos);
}

void setUpCombo(CWnd* page, CColorComboBox& combo, UINT id,
                std::initializer_list<const char*> items) {
    combo.SubclassDlgItem(id, page);
    combo.SetBorderColor(0x9B9B9B);
    combo.SetColors(0, 0xFACDB6, 0, 0xFACDB6);
    combo.SetArrowGeometry(10, 6, 8);
    for (const char* item : items) combo.AddItem(item);
    combo.SetCurSel(0);
}

}  // namespace

CMeetModeSetDlg::CMeetModeSetDlg() : CMeetPage(IDD_MEET_MODE_SET) {}

CMeetModeSetDlg::~CMeetModeSetDlg() = default;

BOOL CMeetModeSetDlg::OnInitDialog() {
    CMeetPage::OnInitDialog();
    SetSkin(IDB_MODE_SET_BACK_FIRST, true);

    for (int m = 0; m < kMeetingModes; ++m) {
        m_tabs[m].SubclassDlgItem(IDC_MODE_TAB_FIRST + static_cast<UINT>(m), this);
        // Six consecutive bitmaps per tab: tab 2 uses offsets 12 to 17 from IDB_MODE_TAB_FIRST.
        const UINT f = IDB_MODE_TAB_FIRST + 6 * static_cast<UINT>(m);
        m_tabs[m].SetBitmaps(f, f + 1, f + 2, f + 3, f + 4, f + 5);
    }
    setUpRow(this, m_delegateCount, m_delegateCountSpin, IDC_MODE_DELEGATE_COUNT,
             IDC_MODE_DELEGATE_COUNT_SPIN, NUM_EDIT_STEPS, 1.0, 1, 96, 1);
    // Rows 0 and 1 (chairman, host) range over 0..30, row 2 (delegate) over 1..30. Positions count
    // steps, not seconds; SpeakingTimeSeconds and SpeakingTimePosition convert.
    for (int r = 0; r < 3; ++r)
        setUpRow(this, m_times[r], m_timeSpins[r], kTimeIds[r], kTimeIds[r] + 1, NUM_EDIT_STEPS,
                 kSpeakingTimeStep, r < 2 ? 0 : 1, 30, 0);
    setUpRow(this, m_attendees, m_attendeesSpin, IDC_MODE_ATTENDEES, IDC_MODE_ATTENDEES_SPIN,
             NUM_EDIT_COUNT_UNIT, 1.0, 0, 96, 0);
    for (UINT i = 0; i < 3; ++i)
        setUpRow(this, m_unused[i], m_unusedSpins[i], IDC_MODE_UNUSED_FIRST + 2 * i,
                 IDC_MODE_UNUSED_FIRST + 2 * i + 1, NUM_EDIT_MIC_ID, 1.0, 1, 96, 1);
    m_unusedButton.SubclassDlgItem(IDC_MODE_UNUSED_BUTTON, this);
    const UINT u = IDB_MODE_UNUSED_BUTTON;
    m_unusedButton.SetBitmaps(u, u + 1, u + 2, u + 3, u + 4, u + 5);

    for (int r = 0; r < 3; ++r)
        setUpCombo(this, m_ducking[r], kDuckingIds[r], {"-9", "-6", "-3", "0"});
    // The item order is the stored format: onComboChanged writes the index itself, so the third
    // item is saved as 2. Reordering the items would change the meaning of saved settings.
    setUpCombo(this, m_timeLimitMode, IDC_MODE_TIME_LIMIT_MODE, {"自动关闭", "手动关闭", "不限时"});
    return TRUE;
}

BOOL CMeetModeSetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // BN_CLICKED is 0, the same code the numeric rows report with, so only the id ranges tell a
    // tab click from a row change.
    if (code == BN_CLICKED && id >= IDC_MODE_TAB_FIRST && id < IDC_MODE_TAB_FIRST + kMeetingModes) {
        SelectModeTab(static_cast<int>(id - IDC_MODE_TAB_FIRST), true);
        return TRUE;
    }
    // Numeric rows report with code 0, from the edit or its spin alike.
    if (code == 0 && ((id >= IDC_MODE_DELEGATE_COUNT && id <= IDC_MODE_DELEGATE_TIME_SPIN) ||
                      id == IDC_MODE_ATTENDEES || id == IDC_MODE_ATTENDEES_SPIN)) {
        onRowChanged(id);
        return TRUE;
    }
    if (code == CBN_SELCHANGE) {
        onComboChanged(id);
        return TRUE;
    }
    return CMeetPage::OnCommand(wParam, lParam);
}

void CMeetModeSetDlg::Refresh() {
    // Passes false because the mode was just read from the block; nothing needs writing back. If
    // the block holds an invalid mode, the previous tab and its values stay, while the attendance
    // below is still updated.
    SelectModeTab(GetMeetingByte(mb::kCurrentMode), false);
    m_attendeesSpin.SetPos(GetMeetingByte(mb::kAttendance));
}

void CMeetModeSetDlg::SelectModeTab(int mode, bool makeCurrent) {
    // A mode the device should not send has no tab and no record.
    if (!IsMeetingMode(mode)) return;
    for (int m = 0; m < kMeetingModes; ++m) m_tabs[m].SetCheck(m == mode ? 1 : 0);
    m_delegateCount.EnableWindow(DelegateCountEnabled(mode) ? TRUE : FALSE);
    m_timeLimitMode.ShowWindow(TimeLimitModeShown(mode) ? SW_SHOW : SW_HIDE);
    // The backgrounds follow the mode order: mode 2 uses IDB_MODE_SET_BACK_FIRST + 2.
    SetSkin(IDB_MODE_SET_BACK_FIRST + static_cast<UINT>(mode));
    m_mode = mode;
    // Must come before RefreshModeControls, which reads the current mode from the block to decide
    // whether the delegate time is enabled; m_mode must be set by then too, since record() depends
    // on it.
    if (makeCurrent) SetMeetingByte(mb::kCurrentMode, static_cast<BYTE>(mode));
    RefreshModeControls();
}

void CMeetModeSetDlg::RefreshModeControls() {
    const int r = record();
    m_delegateCountSpin.SetPos(GetMeetingByte(r + ModeRecord::kDelegateMicsOpen));
    for (int i = 0; i < 3; ++i)
        m_ducking[i].SetCurSel(DuckingSelection(GetMeetingByte(r + kDuckingFields[i])));
    m_times[0].SetWindowText(kAlwaysAllowed);
    m_times[1].SetWindowText(kAlwaysAllowed);
    const bool delegateTime = DelegateTimeEnabled(GetMeetingByte(mb::kCurrentMode));
    m_times[2].EnableWindow(delegateTime ? TRUE : FALSE);
    m_timeSpins[2].SetPos(SpeakingTimePosition(GetMeetingWord(r + ModeRecord::kDelegateTime)));
    // Set after the spin's position, so that this text is what remains in the edit when the mode
    // has no delegate time.
    if (!delegateTime) m_times[2].SetWindowText(kAlwaysAllowed);
    m_timeLimitMode.SetCurSel(TimeLimitSelection(GetMeetingByte(r + ModeRecord::kTimeLimitMode)));
}

int CMeetModeSetDlg::record() const {
    return mb::ModeRecordOffset(m_mode);
}

// The value is taken from the spin whichever of the pair reported. The delegate count (1..96) and
// attendance (0..96) ranges fit the byte they are cast to.
void CMeetModeSetDlg::onRowChanged(UINT id) {
    switch (id) {
        case IDC_MODE_DELEGATE_COUNT:
        case IDC_MODE_DELEGATE_COUNT_SPIN:
            SetMeetingByte(record() + ModeRecord::kDelegateMicsOpen,
                           static_cast<BYTE>(m_delegateCountSpin.GetPos()));
            break;
        case IDC_MODE_DELEGATE_TIME:
        case IDC_MODE_DELEGATE_TIME_SPIN:
            SetMeetingWord(record() + ModeRecord::kDelegateTime,
                           SpeakingTimeSeconds(m_timeSpins[2].GetPos()));
            break;
        case IDC_MODE_ATTENDEES:
        case IDC_MODE_ATTENDEES_SPIN:
            SetMeetingByte(mb::kAttendance, static_cast<BYTE>(m_attendeesSpin.GetPos()));
            break;
        default:  // the chairman's and host's times are shown only
            break;
    }
}

void CMeetModeSetDlg::onComboChanged(UINT id) {
    for (int i = 0; i < 3; ++i) {
        if (id != kDuckingIds[i]) continue;
        const int sel = m_ducking[i].GetCurSel();
        // A negative index means no selection and leaves the record unchanged.
        if (sel >= 0) SetMeetingByte(record() + kDuckingFields[i], DuckingFromSelection(sel));
        return;
    }
    if (id == IDC_MODE_TIME_LIMIT_MODE) {
        const int sel = m_timeLimitMode.GetCurSel();
        // Without the check, a selection of -1 would be stored as 255.
        if (sel >= 0) SetMeetingByte(record() + ModeRecord::kTimeLimitMode, static_cast<BYTE>(sel));
    }
}
