/*
 * Steps the index of the buddy edit on UDN_DELTAPOS and limits how often the parent hears of it.
 * The buddy holds the index that counts, and m_position caches the last one known here. While the
 * mouse button is down, onDeltaPos only marks a change as pending, and OnTimer or OnLButtonUp
 * reports it; without the button it reports at once.
 */
#include "controls/CNumSpin.h"

#include "controls/CNumEdit.h"

CNumSpin::CNumSpin() = default;
CNumSpin::~CNumSpin() = default;

CWnd* CNumSpin::SetBuddy(CWnd* buddy) {
    return CSpinButtonCtrl::SetBuddy(buddy);
}

// Null also when the buddy is a window of another class than CNumEdit.
CNumEdit* CNumSpin::GetBuddy() const {
    return dynamic_cast<CNumEdit*>(CSpinButtonCtrl::GetBuddy());
}

void CNumSpin::GetRange(int& lower, int& upper) const {
    CSpinButtonCtrl::GetRange32(lower, upper);
}

void CNumSpin::SetRange(int min, int max) {
    m_min = min;
    m_max = max;
    if ((m_buddy = GetBuddy())) m_buddy->SetIndexRange(min, max);
    CSpinButtonCtrl::SetRange32(min, max);
}

int CNumSpin::GetPos() {
    if ((m_buddy = GetBuddy())) m_position = m_buddy->GetIndex();
    return m_position;
}

void CNumSpin::SetPos(int pos) {
    if (pos > m_max) pos = m_max;
    if (pos < m_min) pos = m_min;
    m_position = pos;
    if ((m_buddy = GetBuddy())) m_buddy->SetIndex(pos);
}

BOOL CNumSpin::IsBuddyModified() const {
    const CNumEdit* buddy = GetBuddy();
    return buddy ? buddy->IsModified() : FALSE;
}

void CNumSpin::SetLocked(BOOL locked) {
    m_locked = locked;
    if (!m_buddy) m_buddy = GetBuddy();
    if (m_buddy) m_buddy->SetLocked(locked);
    EnableWindow(!locked);
}

void CNumSpin::notifyParent() {
    CWnd* parent = GetParent();
    if (!parent) return;
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0),
                        reinterpret_cast<LPARAM>(m_hWnd) & 0xFFFF);
}

void CNumSpin::onDeltaPos(int delta) {
    m_buddy = GetBuddy();
    if (!m_buddy || CWnd::GetFocus() != m_buddy) return;
    // Text typed since the last read counts as the starting point; GetPos parses it and updates
    // m_position.
    int start = m_buddy->IsModified() ? GetPos() : m_position;
    // The wider type keeps the sum from overflowing int before the clamp. In a range of 0 to 10,
    // position 9 and delta 3 give 12, then 10.
    long long next = static_cast<long long>(start) + delta;
    if (next > m_max) next = m_max;
    if (next < m_min) next = m_min;
    const int v = static_cast<int>(next);
    if (v != m_position) {
        m_position = v;
        m_changePending = TRUE;
    }
    m_buddy->SetIndex(v);
    if (!m_buttonDown) notifyParent();
}

BOOL CNumSpin::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_NOTIFY) {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (hdr && hdr->code == UDN_DELTAPOS) {
            onDeltaPos(reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
            if (result) *result = 0;  // the control's own step goes ahead
            return TRUE;
        }
    }
    return CSpinButtonCtrl::OnChildNotify(msg, wParam, lParam, result);
}

void CNumSpin::OnLButtonDown(UINT flags, CPoint point) {
    SetTimer(kRepeatTimer, m_repeatPeriod);
    // Set before the base handler runs, so that a step raised inside it is already held back for
    // the timer.
    m_buttonDown = TRUE;
    SetCapture();
    CSpinButtonCtrl::OnLButtonDown(flags, point);
}

void CNumSpin::OnLButtonUp(UINT flags, CPoint point) {
    m_buttonDown = FALSE;
    KillTimer(kRepeatTimer);
    if (m_changePending) {
        m_changePending = FALSE;
        notifyParent();
    }
    ReleaseCapture();
    CSpinButtonCtrl::OnLButtonUp(flags, point);
}

void CNumSpin::OnTimer(UINT_PTR id) {
    if (id == kRepeatTimer && m_changePending) {
        // Cleared before sending, so that a step arriving while the parent handles the message is
        // kept for the next period.
        m_changePending = FALSE;
        notifyParent();
    }
    CSpinButtonCtrl::OnTimer(id);
}
