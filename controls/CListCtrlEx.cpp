/*
 * Ties a heap record to each row inserted here through the native item data value, and keeps
 * column records found by column number. Custom draw takes its colours from both. BeginEdit closes
 * an open edit, places the column's editor and attaches the hook; EndEdit, called directly or
 * through WM_LISTEX_END_EDIT, detaches it, obtains the text and writes it back. An end callback
 * may insert or delete rows, so row numbers are checked again after it. Double clicks, Tab and
 * typed characters all lead to BeginEdit.
 */
#include "controls/CListCtrlEx.h"

#include <algorithm>

#include "controls/ListEditRules.h"
#include "platform/win/CEdit.h"

CListCtrlEx::CListCtrlEx() = default;

CListCtrlEx::~CListCtrlEx() {
    // The hook goes first, so that no report arrives while the records are being freed.
    m_hook.Detach();
    m_rows.clear();
    m_columns.clear();
}

// ---- records ----

int CListCtrlEx::columnCount() {
    CHeaderCtrl* header = GetHeaderCtrl();
    return header ? header->GetItemCount() : 0;
}

// Null for a row outside the list or one whose data value is not in m_rows. The value is compared
// before use, so a foreign one is not followed; the search grows with the number of rows.
CListCtrlEx::ItemData* CListCtrlEx::rowRecord(int item) const {
    if (item < 0 || item >= GetItemCount()) return nullptr;
    auto* record = reinterpret_cast<ItemData*>(CListCtrl::GetItemData(item));
    // Only records of this list count: a data value set through the plain list is no record.
    for (const auto& r : m_rows)
        if (r.get() == record) return record;
    return nullptr;
}

// Finds where a row is now, by its record, after insertions or deletions have moved it; -1 if it
// has gone.
int CListCtrlEx::findRow(const ItemData* record) const {
    if (!record) return -1;
    const int n = GetItemCount();
    for (int i = 0; i < n; ++i)
        if (reinterpret_cast<const ItemData*>(CListCtrl::GetItemData(i)) == record) return i;
    return -1;
}

CListCtrlEx::ColumnInfo* CListCtrlEx::columnRecord(int column) const {
    for (const auto& c : m_columns)
        if (c->column == column) return c.get();
    return nullptr;
}

CListCtrlEx::ColumnInfo* CListCtrlEx::makeColumnRecord(int column) {
    if (ColumnInfo* c = columnRecord(column)) return c;
    auto c = std::make_unique<ColumnInfo>();
    c->column = column;
    m_columns.push_back(std::move(c));
    // The vector holds pointers, so its growth does not move the records: m_activeEdit and the
    // pointer SetColumnEditor returns stay valid until the list is destroyed.
    return m_columns.back().get();
}

CListCtrlEx::CellInfo* CListCtrlEx::cellRecord(ItemData* row, int column) const {
    if (!row) return nullptr;
    for (const auto& c : row->cells)
        if (c->column == column) return c.get();
    return nullptr;
}

// ---- rows and columns ----

int CListCtrlEx::InsertItem(int item, const char* text) {
    const int index = CListCtrl::InsertItem(item, text);
    if (index < 0) return index;
    m_rows.push_back(std::make_unique<ItemData>());
    CListCtrl::SetItemData(index, reinterpret_cast<UINT_PTR>(m_rows.back().get()));
    return index;
}

BOOL CListCtrlEx::DeleteAllItems() {
    // From here until the native rows are gone their data values match no record, so a lookup in
    // between gives null.
    m_rows.clear();
    return CListCtrl::DeleteAllItems();
}

// Column 0 is deleted over and over because the others move down: three columns leave 2, 1 and 0,
// then DeleteColumn fails and ends the loop.
BOOL CListCtrlEx::deleteAllColumns() {
    // Until deletion fails, or stops taking columns away.
    for (int before = columnCount(); DeleteColumn(0); before = columnCount()) {
        if (columnCount() >= before) break;
    }
    return columnCount() == 0;
}

BOOL CListCtrlEx::DeleteAllItemsAndColumns() {
    const BOOL items = DeleteAllItems();
    // Runs even if deleting the rows failed; the results are joined afterwards.
    const BOOL columns = deleteAllColumns();
    return items && columns;
}

BOOL CListCtrlEx::SetItemData(int item, DWORD data) {
    ItemData* row = rowRecord(item);
    // A row inserted through the plain list has no record yet and gets one here, which replaces
    // its native data value.
    if (!row) {
        if (item < 0 || item >= GetItemCount()) return FALSE;
        m_rows.push_back(std::make_unique<ItemData>());
        row = m_rows.back().get();
        CListCtrl::SetItemData(item, reinterpret_cast<UINT_PTR>(row));
    }
    row->data = data;
    return TRUE;
}

DWORD CListCtrlEx::GetItemData(int item) const {
    // A result of 0 can mean a stored 0, a row without a record or a row outside the list.
    const ItemData* row = rowRecord(item);
    return row ? row->data : 0;
}

void CListCtrlEx::SetCellColors(int item, int subItem, COLORREF background, COLORREF text) {
    if (item < 0 || item >= GetItemCount() || subItem < 0 || subItem >= columnCount()) return;
    ItemData* row = rowRecord(item);
    if (!row) {
        m_rows.push_back(std::make_unique<ItemData>());
        row = m_rows.back().get();
        CListCtrl::SetItemData(item, reinterpret_cast<UINT_PTR>(row));
    }
    CellInfo* cell = cellRecord(row, subItem);
    if (!cell) {
        row->cells.push_back(std::make_unique<CellInfo>());
        cell = row->cells.back().get();
        cell->column = subItem;
    }
    // The colours are just stored; they show when the cell is next drawn.
    cell->background = background;
    cell->text = text;
}

void CListCtrlEx::SetColumnColors(int column, COLORREF background, COLORREF text) {
    if (column < 0 || column >= columnCount()) return;
    ColumnInfo* c = makeColumnRecord(column);
    c->background = background;
    c->text = text;
}

CListCtrlEx::ColumnInfo* CListCtrlEx::SetColumnEditor(int column, EditCallback begin,
                                                      EditCallback end, CWnd* editor) {
    // The column number is not checked against the header, so an editor can be registered before
    // its column exists.
    ColumnInfo* c = makeColumnRecord(column);
    c->begin = begin;
    c->end = end;
    c->editor = editor;
    return c;
}

void CListCtrlEx::SetColumnReadOnly(int column, BOOL readOnly) {
    if (column < 0 || column >= columnCount()) return;
    makeColumnRecord(column)->readOnly = readOnly;
}

BOOL CListCtrlEx::AppendNewRow() {
    // The base list adds nothing, so Tab in an empty list opens no cell unless a derived class
    // overrides this.
    return FALSE;
}

// ---- editing ----

CRect CListCtrlEx::placeEditor(int item, int subItem) {
    // Vertical scrolling comes first, because the cell rectangle read next depends on it.
    EnsureVisible(item, FALSE);
    CRect r;
    GetSubItemRect(item, subItem, LVIR_LABEL, r);
    CRect client;
    GetClientRect(&client);
    const ListScroll scroll = ListScrollToShow(r.left, r.right, client.Width());
    if (scroll.first) Scroll(CSize(scroll.first, 0));
    if (scroll.second) Scroll(CSize(scroll.second, 0));
    // Scrolling has moved the cell, so its rectangle is read again. The right edge is then kept
    // four pixels inside the client area: with a width of 200, a cell ending at 250 is cut to 196.
    GetSubItemRect(item, subItem, LVIR_LABEL, r);
    if (r.right > client.Width() - 4) r.right = client.Width() - 4;
    return r;
}

BOOL CListCtrlEx::BeginEdit(int item, int subItem) {
    // The record is remembered instead of the number: if the end callback deletes row 2, row 5 is
    // found again as row 4. If the row itself is deleted, findRow gives -1 and the range check
    // refuses the edit.
    ItemData* remembered = (item >= 0 && item < GetItemCount()) ? rowRecord(item) : nullptr;
    EndEdit(TRUE);
    // Ending the previous edit may have moved rows.
    if (remembered) item = findRow(remembered);

    if (item < 0 || item >= GetItemCount() || subItem < 0 || subItem >= columnCount()) return FALSE;
    ColumnInfo* column = columnRecord(subItem);
    if (column && column->readOnly) return FALSE;

    // Placed before the editor is looked for, so a cell without one is still scrolled into view
    // although the result is FALSE. A read-only cell has already been refused and does not scroll.
    const CRect rect = placeEditor(item, subItem);
    if (!column || !(column->editor || column->begin)) {
        m_activeEdit = nullptr;
        return FALSE;
    }
    m_activeEdit = column;
    // EndEdit writes back to this cell, and the next Tab starts from it.
    m_editItem = m_tabItem = item;
    m_editSubItem = m_tabSubItem = subItem;

    CString text = GetItemText(item, subItem);
    if (column->begin)
        column->begin(&column->editor, item, subItem, text, GetItemData(item), this, TRUE);
    // Read after the begin callback, which may have put in another editor; a null one calls the
    // edit off.
    CWnd* editor = column->editor;
    if (!editor) {
        m_activeEdit = nullptr;
        return FALSE;
    }

    // The search restarts at the top each time, so a row that refuses to be deselected would be
    // found for ever without the break.
    for (int i = GetNextItem(-1, LVNI_SELECTED); i != -1; i = GetNextItem(-1, LVNI_SELECTED))
        if (!SetItemState(i, 0, LVIS_SELECTED)) break;
    // With a begin callback, filling the editor is the callback's task.
    if (!column->begin) editor->SetWindowText(text);
    // The rectangle is in the list's client coordinates, so the editor must be the list's child
    // before it is positioned.
    editor->SetParent(this);
    editor->SetWindowPos(&wndTop, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
    editor->ShowWindow(SW_SHOW);
    editor->SetFocus();
    // Attached last, so that showing and focusing the editor are over before the hook watches it;
    // EndEdit takes an attached hook as the sign of an open edit.
    m_hook.Attach(editor->GetSafeHwnd(), m_hWnd, nullptr);
    return TRUE;
}

void CListCtrlEx::EndEdit(BOOL commit) {
    // The lock is recursive because hiding the editor or running the end callback can lead back
    // into this method on the same thread.
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Unregistering first makes a second report (hiding the editor moves the focus, and the
    // hook sees that) find nothing to end.
    if (!m_hook.Detach()) return;
    ColumnInfo* column = m_activeEdit;
    if (!column || !column->editor) return;
    column->editor->ShowWindow(SW_HIDE);

    const int item = m_editItem;
    const int subItem = m_editSubItem;
    CString text;
    DWORD data = 0;
    const bool exists = item >= 0 && item < GetItemCount();
    if (exists) {
        text = GetItemText(item, subItem);
        data = GetItemData(item);
    } else {
        // The row has gone during the edit. The end callback still runs, with empty text and data
        // 0, but nothing is written whatever it returns.
        commit = FALSE;
    }
    if (column->end) {
        // The result replaces the caller's flag, so the callback can refuse a commit or turn a
        // cancel into a write.
        commit = column->end(&column->editor, item, subItem, text, data, this, commit);
    } else if (column->editor) {
        text = column->editor->GetWindowText();
    }
    // Checked again because the end callback may have deleted rows.
    const bool stillThere = item >= 0 && item < GetItemCount();
    if (commit && exists && stillThere) SetItemText(item, subItem, text);
    // Also done after a cancel, to repaint the row where the editor stood.
    if (stillThere) RedrawItems(item, item);
    m_activeEdit = nullptr;
}

bool CListCtrlEx::isInEditor(HWND hwnd) const {
    if (!m_activeEdit || !m_activeEdit->editor || !hwnd) return false;
    CWnd* editor = m_activeEdit->editor;
    // The child test covers composite editors, such as a combo box whose inner edit has the focus.
    return hwnd == editor->GetSafeHwnd() || editor->IsChild(CWnd::FromHandle(hwnd));
}

bool CListCtrlEx::typeIntoSelectedRow(const MSG* msg) {
    const WPARAM ch = msg->wParam;
    if (ch < 0x20 || ch == 0x7F || m_activeEdit) return false;  // control characters
    // With Ctrl or Alt held the key is taken as a command, not as text.
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    const int item = GetNextItem(-1, LVNI_SELECTED);
    if (item < 0) return false;
    const int columns = columnCount();
    for (int subItem = 0; subItem < columns; ++subItem) {
        const ColumnInfo* column = columnRecord(subItem);
        // Columns are tried from left to right, and the first one whose editor opens gets the
        // character.
        if (!column || column->readOnly || !(column->editor || column->begin)) continue;
        if (!BeginEdit(item, subItem)) continue;
        // The character replaces the cell's text, as if typed into the editor.
        CWnd* editor = m_activeEdit ? m_activeEdit->editor : nullptr;
        if (auto* edit = dynamic_cast<CEdit*>(editor)) edit->SetSel(0, -1);
        if (editor) editor->SendMessage(WM_CHAR, ch, msg->lParam);
        return true;
    }
    return false;
}

bool CListCtrlEx::handleTab(bool backward) {
    int items = GetItemCount();
    // A forward Tab in an empty list may create its first row; a backward one does not.
    if (!backward && items == 0 && AppendNewRow()) {
        items = GetItemCount();
        m_tabSubItem = 0;
    }
    // Steps from cell to cell until one opens, passing read-only cells and those without an
    // editor. Leaving the table ends the walk with false, and the key goes on to the base class.
    while (items > 0 && columnCount() > 0) {
        const ListTabStep step =
            NextListTabCell({m_tabItem, m_tabSubItem}, items, columnCount(), backward);
        m_tabItem = step.cell.item;
        m_tabSubItem = step.cell.subItem;
        if (!step.inside) break;
        if (BeginEdit(m_tabItem, m_tabSubItem)) return true;
        // BeginEdit ends the previous edit, whose callback may have changed the number of rows.
        items = GetItemCount();
    }
    return false;
}

// ---- messages ----

void CListCtrlEx::PreSubclassWindow() {
    // These colours are the fallback in onCustomDraw; they are read once, so a later change of the
    // list's own colours does not alter them.
    m_defaultBackground = GetTextBkColor();
    m_defaultText = GetTextColor();
    CListCtrl::PreSubclassWindow();
    SetExtendedStyle(LVS_EX_FULLROWSELECT);
    ModifyStyle(0, LVS_REPORT);
}

BOOL CListCtrlEx::PreTranslateMessage(MSG* msg) {
    if (msg && msg->message == WM_KEYDOWN) {
        if (msg->wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0) {
            if (isInEditor(msg->hwnd)) {
                // Handled from the list's side once the editor's own processing is over.
                m_postedTabBackward = GetKeyState(VK_SHIFT) < 0;
                ++m_postedTabs;
                PostMessage(WM_KEYDOWN, msg->wParam, msg->lParam);
                return TRUE;
            }
            if (msg->hwnd == m_hWnd) {
                bool backward = GetKeyState(VK_SHIFT) < 0;
                if (m_postedTabs > 0) {
                    --m_postedTabs;
                    // Shift may have been released before the posted Tab arrives, so the direction
                    // saved at the key press counts.
                    backward = m_postedTabBackward;
                }
                if (handleTab(backward)) return TRUE;
            }
        }
        // Enter and Escape in the editor end the edit (through the hook); the dialog's
        // default and cancel buttons must not see them.
        if ((msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) && isInEditor(msg->hwnd)) {
            ::SendMessage(msg->hwnd, WM_KEYDOWN, msg->wParam, msg->lParam);
            return TRUE;
        }
    }
    // A character typed on the selected row opens the row's editable cell and goes into it.
    if (msg && msg->message == WM_CHAR && msg->hwnd == m_hWnd && typeIntoSelectedRow(msg))
        return TRUE;
    return CListCtrl::PreTranslateMessage(msg);
}

LRESULT CListCtrlEx::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // A non-zero wParam commits the edit, 0 cancels it.
    if (msg == WM_LISTEX_END_EDIT) EndEdit(wParam != 0);
    return CListCtrl::WindowProc(msg, wParam, lParam);
}

LRESULT CListCtrlEx::onCustomDraw(NMLVCUSTOMDRAW* draw) {
    const DWORD stage = draw->nmcd.dwDrawStage;
    // The list asks in stages, and each answer requests the next: whole list, row, cell. Without
    // the first two answers the cell stage, where colours are set, would not come.
    if (stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
    if (stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
    if (stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) return CDRF_DODEFAULT;

    const int item = static_cast<int>(draw->nmcd.dwItemSpec);
    const int subItem = draw->iSubItem;
    const CellInfo* cell = cellRecord(rowRecord(item), subItem);
    const ColumnInfo* column = columnRecord(subItem);
    ListCellColours cellColours;
    ListCellColours columnColours;
    if (cell) cellColours = {cell->background, cell->text};
    if (column) columnColours = {column->background, column->text};
    const ListColourResult r =
        ResolveListCellColours(cell ? &cellColours : nullptr, column ? &columnColours : nullptr,
                               {m_defaultBackground, m_defaultText});
    // CLR_NONE_SET leaves the colour the list has already put into the structure.
    if (r.background != CLR_NONE_SET) draw->clrTextBk = r.background;
    if (r.text != CLR_NONE_SET) draw->clrText = r.text;
    return r.changed ? CDRF_NEWFONT : CDRF_DODEFAULT;
}

BOOL CListCtrlEx::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_NOTIFY) {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (!hdr) return CListCtrl::OnChildNotify(msg, wParam, lParam, result);
        if (hdr->code == NM_DBLCLK) {
            auto* activate = reinterpret_cast<NMITEMACTIVATE*>(lParam);
            const BOOL opened = BeginEdit(activate->iItem, activate->iSubItem);
            if (result) *result = opened;
            return opened;  // nothing opened: the parent sees the double click
        }
        if (hdr->code == NM_CUSTOMDRAW) {
            const LRESULT r = onCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            if (result) *result = r;
            // CDRF_DODEFAULT is 0, so a cell drawn with unchanged colours counts as not handled
            // here.
            return r != 0;
        }
        if (hdr->code == LVN_COLUMNCLICK) {
            if (result) *result = 0;
            return TRUE;  // the rows keep their order
        }
    }
    return CListCtrl::OnChildNotify(msg, wParam, lParam, result);
}
