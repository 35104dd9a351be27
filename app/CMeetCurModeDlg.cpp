/*
 * Keeps the checked button, the mode byte of MeetingBlock and the mirror used by the change-sender
 * in step. A click goes through SelectMode and is stored as an edit to be sent; a change on the
 * device goes through ApplyDeviceStatus and is stored in block and mirror together. A running
 * sign-in or vote blocks both ways. Labels are built from the block's mode records, so a record
 * must be written before its button is relabelled.
 */
#include "app/CMeetCurModeDlg.h"

#include "app/MeetKeys.h"
#include "controls/SkinBackground.h"
#include "link/ConferenceGlobals.h"
#include "link/LinkMessageBoxes.h"
#include "model/MeetingBlock.h"
#include "res/zq4760/MeetMainIds.h"

namespace {

bool validMode(int mode) {
    return mode >= 0 && mode < CMeetCurModeDlg::kModeCount;
}

bool busy() {
    return SignInRunning || VoteRunning;
}

}  // namespace

CMeetCurModeDlg::CMeetCurModeDlg() : CDialogEx(IDD_MEET_CUR_MODE) {}

CMeetCurModeDlg::~CMeetCurModeDlg() = default;

BOOL CMeetCurModeDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_background.LoadBitmap(IDB_CUR_MODE_BACK);
    const CSize size = m_background.GetSize();
    if (size.cx > 0) MoveWindow(0, 0, size.cx, size.cy, FALSE);
    // One index ties mode, control and pictures together: mode 2 uses control IDC_CUR_MODE_FIRST +
    // 2 and the pictures 12 to 17 after the first.
    for (int m = 0; m < kModeCount; ++m) {
        CXPButton& b = m_modes[m];
        b.SubclassDlgItem(IDC_CUR_MODE_FIRST + m, this);
        b.SetTextLayout(1);
        b.SetLabelMode(1);
        b.SetTextAlign(DT_CENTER);
        b.SetTextOffsetX(19);
        b.SetTextOffsetY(8);
        b.SetFontSize(18);
        // Starting texts only; relabel replaces them with the values of the mode record.
        b.SetLabel1("3  话筒");
        b.SetLabel2("900秒");
        const UINT first = IDB_CUR_MODE_FIRST + 6 * static_cast<UINT>(m);
        b.SetBitmaps(first, first + 1, first + 2, first + 3, first + 4, first + 5);
    }
    return TRUE;
}

BOOL CMeetCurModeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    // The button's distance from the first id is the mode, so the control ids must stay
    // consecutive and in mode order.
    if (HIWORD(wParam) == BN_CLICKED && id >= static_cast<int>(IDC_CUR_MODE_FIRST) &&
        id < static_cast<int>(IDC_CUR_MODE_FIRST) + kModeCount) {
        SelectMode(id - static_cast<int>(IDC_CUR_MODE_FIRST), 1);
        return TRUE;
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

BOOL CMeetCurModeDlg::PreTranslateMessage(MSG* msg) {
    return PreTranslateMeetKeys(*this, msg);
}

void CMeetCurModeDlg::OnPaint() {
    PaintSkinBackground(*this, m_background);
}

BOOL CMeetCurModeDlg::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CMeetCurModeDlg::SelectMode(int mode, int store) {
    // Checked before busy(), so a bad mode, such as one read from the block by Refresh, is dropped
    // without a message.
    if (!validMode(mode)) return;
    if (busy()) {
        ShowBusyMessage();
        return;
    }
    checkOnly(mode);
    if (store) SetMeetingByte(mb::kCurrentMode, static_cast<BYTE>(mode));
}

void CMeetCurModeDlg::Refresh(bool refuseWhileBusy) {
    // With refuseWhileBusy true the call is made even when busy, because SelectMode is what shows
    // the message. The labels are renewed in either case.
    if (refuseWhileBusy || !busy()) SelectMode(GetMeetingByte(mb::kCurrentMode), 1);
    RelabelAll();
}

void CMeetCurModeDlg::RelabelAll() {
    for (int m = 0; m < kModeCount; ++m) relabel(m);
}

void CMeetCurModeDlg::ApplyDeviceStatus(const DeviceStatus& status) {
    if (!IsStatusEvent(status, ds::kModeChanged)) return;
    const int mode = status.Byte(ds::kMeetingMode);
    if (!validMode(mode)) return;
    // An unchanged mode skips this part, but its time and microphone limit below are still taken.
    if (mode != GetMeetingByte(mb::kCurrentMode)) {
        if (busy()) {
            // The operator's mode stays in the block and goes back to the device.
            ShowBusyMessage();
            const BYTE b = static_cast<BYTE>(mode);
            // Block and mirror now differ on purpose. With 1 in the block and 3 on the device, the
            // mirror becomes 3 and the change-sender finds 1 as the edit to send.
            WriteMeetingMirror(mb::kCurrentMode, &b, 1);
        } else {
            // Block and mirror in one step: the change-sender never sees the device's own
            // change as an edit.
            SetMeetingByteFromDevice(mb::kCurrentMode, static_cast<BYTE>(mode));
            checkOnly(mode);
        }
    }
    const int record = mb::ModeRecordOffset(mode);
    SetMeetingWordFromDevice(record + ModeRecord::kDelegateTime, status.Word(ds::kModeSeconds));
    SetMeetingByteFromDevice(record + ModeRecord::kDelegateMicsOpen,
                             status.Byte(ds::kModeMicCount));
    relabel(mode);
}

int CMeetCurModeDlg::GetCheckedMode() const {
    // The lowest checked mode wins; checkOnly normally leaves just one.
    for (int m = 0; m < kModeCount; ++m)
        if (m_modes[m].GetCheck()) return m;
    return -1;
}

void CMeetCurModeDlg::checkOnly(int mode) {
    for (int m = 0; m < kModeCount; ++m) m_modes[m].SetCheck(m == mode ? 1 : 0);
}

// Reads the block, not a device status, so ApplyDeviceStatus must store the new values first. The
// mode is used as an index without a check: callers pass 0 to 4. A limit of 4 and a time of 900
// give "4个话筒" and "900秒".
void CMeetCurModeDlg::relabel(int mode) {
    const int record = mb::ModeRecordOffset(mode);
    CString limit, time;
    limit.Format("%d个话筒", GetMeetingByte(record + ModeRecord::kDelegateMicsOpen));
    time.Format("%d秒", GetMeetingWord(record + ModeRecord::kDelegateTime));
    m_modes[mode].SetLabel1(limit);
    m_modes[mode].SetLabel2(time);
}
