/*
 * Keeps an index as the field's value and converts it to text and back with NumEditFormat and
 * NumEditParse, both fed by params(). Typing sets m_modified through OnChildNotify; losing the
 * focus parses the text, shows it again and sends the parent a WM_COMMAND, while GetIndex parses
 * on demand and clears the flag. While the field is locked, the index is kept behind the lock
 * text.
 */
#include "controls/CNumEdit.h"

#include "platform/gdi/CDC.h"
#include "platform/sys/MessageBox.h"

namespace {

const char* const kLockedText = "锁定";
const char* const kBadFrequency = "错误的Freq值";
constexpr COLORREF kFrameColour = 0xC8C8C8;

}  // namespace

CNumEdit::CNumEdit() = default;
CNumEdit::~CNumEdit() = default;

NumEditParams CNumEdit::params() const {
    NumEditParams p;
    p.type = m_type;
    p.min = m_min;
    p.max = m_max;
    p.step = m_step;
    p.offset = m_offset;
    p.unit = m_unit;
    p.oneDecimal = m_oneDecimal != FALSE;
    p.table = m_table.data();
    return p;
}

void CNumEdit::SetType(int type) {
    m_type = type;
    Refresh();
}

void CNumEdit::SetTable(const double* values) {
    if (!values) return;
    // With m_max 3 and room in the table, values[0] to values[3] are read, so the source must hold
    // four.
    for (int i = 0; i <= m_max && i < kNumEditTableSize; ++i) m_table[i] = values[i];
}

void CNumEdit::SetIndexRange(int min, int max) {
    m_min = min;
    m_max = max;
}

void CNumEdit::SetIndex(int index) {
    if (index < m_min || index > m_max) return;
    m_index = index;
    Refresh();
}

int CNumEdit::Refresh() {
    if (m_locked) {
        SetWindowText(kLockedText);
        return 0;
    }
    const NumEditShown shown = NumEditFormat(params(), m_index);
    // The field adopts the index that the formatter returns, so value and text agree.
    m_index = shown.index;
    SetWindowText(shown.text);
    return 1;
}

int CNumEdit::FindNearestTableIndex(double x) {
    const int i = NumEditNearestTableIndex(m_table.data(), m_max, x);
    if (i < 0) AfxMessageBox(kBadFrequency);
    return i;
}

void CNumEdit::applyParsed(const NumEditParsed& parsed) {
    if (parsed.lookupFailed) AfxMessageBox(kBadFrequency);
    m_index = parsed.index;
}

int CNumEdit::GetIndex() {
    if (m_modified) {
        applyParsed(
            NumEditParse(params(), GetWindowText(), m_index, true, NumEditParseMode::Quiet));
        m_modified = FALSE;
    }
    return m_index;
}

void CNumEdit::SetLocked(BOOL locked) {
    // Set before Refresh, which picks the lock text or the kept index by this flag.
    m_locked = locked;
    Refresh();
    EnableWindow(!locked);
}

void CNumEdit::notifyParent() {
    CWnd* parent = GetParent();
    if (!parent) return;
    parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0),
                        reinterpret_cast<LPARAM>(m_hWnd) & 0xFFFF);
}

void CNumEdit::OnKillFocus(CWnd* newWnd) {
    CEdit::OnKillFocus(newWnd);
    const NumEditParsed parsed =
        NumEditParse(params(), GetWindowText(), m_index, m_modified, NumEditParseMode::KillFocus);
    if (!parsed.handled) return;  // the ratio keeps its typed text until the next refresh
    applyParsed(parsed);
    // Leaving an untouched field neither rewrites the text nor reports. For a typed one the flag
    // stays set until GetIndex clears it.
    if (!m_modified) return;
    Refresh();
    notifyParent();
}

void CNumEdit::RedrawParentArea() {
    CWnd* parent = GetParent();
    if (!parent) return;
    CRect r;
    GetWindowRect(&r);
    parent->ScreenToClient(&r);
    r.DeflateRect(2, 2);
    parent->InvalidateRect(&r, FALSE);
}

BOOL CNumEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_COMMAND && (HIWORD(wParam) == EN_CHANGE || HIWORD(wParam) == EN_UPDATE)) {
        // SetWindowText clears the edit's modify flag, so text written by Refresh does not count
        // as typed.
        if (GetModify()) m_modified = TRUE;
        RedrawParentArea();
        if (result) *result = 0;
        return TRUE;
    }
    return CEdit::OnChildNotify(msg, wParam, lParam, result);
}

HBRUSH CNumEdit::CtlColor(CDC* dc, UINT) {
    // The brush is a member because Windows uses the handle after the return; the old one is freed
    // before the next is created.
    m_brush.DeleteObject();
    m_brush.CreateSolidBrush(m_backColour);
    if (dc) {
        dc->SetBkColor(m_backColour);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(m_textColour);
    }
    return m_brush;
}

void CNumEdit::OnPaint() {
    // The edit paints itself first; the grey frame goes on top so that it stays visible.
    Default();
    // Default has already validated the update region, so a paint DC would be clipped to nothing
    // here.
    CDC* dc = GetDC();
    if (!dc) return;
    CRect r;
    GetWindowRect(&r);
    ScreenToClient(&r);
    CBrush frame(kFrameColour);
    dc->FrameRect(&r, &frame);
    ReleaseDC(dc);
}
