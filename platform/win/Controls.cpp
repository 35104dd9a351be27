// The standard control classes: thin calls on their Qt widgets. Changes made here never send
// notifications (signals are blocked), except where the standard control sends one as well
// (an edit's EN_CHANGE on a text set).
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/gdi/private/DcPrivate.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/win/CButton.h"
#include "platform/win/CComboBox.h"
#include "platform/win/CEdit.h"
#include "platform/win/CIPAddressCtrl.h"
#include "platform/win/CImageList.h"
#include "platform/win/CListCtrl.h"
#include "platform/win/CProgressCtrl.h"
#include "platform/win/CSpinButtonCtrl.h"
#include "platform/win/CStatic.h"
#include "platform/win/private/ControlWidgets.h"

using qtconv::fromQ;
using qtconv::toQ;

// Shared creation path of the control classes: fills a WindowSpec, has createWindow build the peer
// inside the parent's widget, then binds it to the C++ object. Fails with FALSE when the object
// already has a window, or when the parent is null or has no peer.
BOOL createControl(CWnd* self, WndKind kind, const char* text, DWORD style, const RECT& rect,
                   CWnd* parent, UINT id) {
    if (self->m_hWnd || !parent || !parent->peer()) return FALSE;
    WindowSpec desc;
    desc.kind = kind;
    // WS_CHILD is forced on, so callers may leave it out of the style.
    desc.style = style | WS_CHILD;
    desc.id = id;
    desc.text = toQ(text);
    desc.geometry = qtconv::toQRect(rect);
    WndPeer* p = createWindow(desc, parent->peer()->widget);
    self->attachPeer(p);
    // Comes after attachPeer so that an override already finds its window attached when it sets
    // things up.
    self->PreSubclassWindow();
    return TRUE;
}

namespace {
// Null means either no window yet or a widget of another class, so one test in the caller covers
// both and the method falls back to its default result.
template <class W>
W* widgetAs(const CWnd* w) {
    return w->peer() ? dynamic_cast<W*>(w->peer()->widget) : nullptr;
}
}  // namespace

// ---- CButton ----

BOOL CButton::Create(const char* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WndKind::Button, caption, style, rect, parent, id);
}

// The widget's class decides, not the style bits: a check box has three states, a radio button
// two, and another kind of button or a missing window reports BST_UNCHECKED.
int CButton::GetCheck() const {
    if (auto* c = widgetAs<QCheckBox>(this)) {
        return c->checkState() == Qt::Checked            ? BST_CHECKED
               : c->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                         : BST_UNCHECKED;
    }
    if (auto* r = widgetAs<QRadioButton>(this)) return r->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

// For a check box a value other than BST_CHECKED or BST_INDETERMINATE clears it; for a radio
// button a value other than BST_CHECKED does.
void CButton::SetCheck(int check) {
    if (auto* c = widgetAs<QCheckBox>(this)) {
        QSignalBlocker block(c);
        c->setCheckState(check == BST_CHECKED         ? Qt::Checked
                         : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                                      : Qt::Unchecked);
    } else if (auto* r = widgetAs<QRadioButton>(this)) {
        QSignalBlocker block(r);
        r->setChecked(check == BST_CHECKED);
    }
}

// Combines the check state with bit 0x0004, which is set while the button is held down. A checked
// box being pressed gives 1 | 4 = 5.
UINT CButton::GetState() const {
    UINT s = static_cast<UINT>(GetCheck());
    if (auto* b = widgetAs<QAbstractButton>(this); b && b->isDown()) s |= 0x0004;
    return s;
}

void CButton::SetState(BOOL highlight) {
    if (auto* b = widgetAs<QAbstractButton>(this)) b->setDown(highlight);
}

UINT CButton::GetButtonStyle() const {
    return peer() ? static_cast<UINT>(peer()->style & 0xFFFF) : 0;
}

void CButton::SetButtonStyle(UINT style, BOOL redraw) {
    if (!peer()) return;
    // Swaps the low 16 bits, where the button's own styles live, and keeps the window styles above
    // them: 0x50010003 with a new style of 0x000B becomes 0x5001000B.
    peer()->style = (peer()->style & ~0xFFFFu) | (style & 0xFFFF);
    if (redraw) Invalidate();
}

// Draws nothing here; it is the hook that OnChildNotify calls when the button is asked to paint
// itself.
void CButton::DrawItem(LPDRAWITEMSTRUCT) {}

// Takes the draw request that comes back from the parent and turns it into a DrawItem call. The
// TRUE return says the message is dealt with; other messages go on to CWnd.
BOOL CButton::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_DRAWITEM) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        if (result) *result = TRUE;
        return TRUE;
    }
    return CWnd::OnChildNotify(msg, wParam, lParam, result);
}

// ---- CStatic ----

BOOL CStatic::Create(const char* text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WndKind::Static, text, style, rect, parent, id);
}

// Shows a new bitmap and hands back the handle of the one shown before, or null if there was none.
// A handle that resolves to no bitmap data clears the picture.
HBITMAP CStatic::SetBitmap(HBITMAP bitmap) {
    auto* s = widgetAs<StaticWidget>(this);
    if (!s) return nullptr;
    // Has to be read before the assignment below replaces the member it comes from.
    HBITMAP old = s->bitmap ? gdi::toHandle(s->bitmap.get()) : nullptr;
    BitmapData* d = gdi::bitmapOf(bitmap);
    // The widget takes a share in the ownership of the bitmap data, so the pixels stay alive for
    // painting as long as they are set here.
    s->bitmap = d ? d->shared_from_this() : nullptr;
    s->update();
    return old;
}

HBITMAP CStatic::GetBitmap() const {
    auto* s = widgetAs<StaticWidget>(this);
    return s && s->bitmap ? gdi::toHandle(s->bitmap.get()) : nullptr;
}

HICON CStatic::SetIcon(HICON icon) {
    auto* s = widgetAs<StaticWidget>(this);
    if (!s) return nullptr;
    HICON old = reinterpret_cast<HICON>(s->icon);
    // Unlike the bitmap, the icon is kept without a share in its ownership, so it has to outlive
    // its use by this control.
    s->icon = gdi::iconOf(icon);
    s->update();
    return old;
}

// ---- CEdit ----

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WndKind::Edit, "", style, rect, parent, id);
}

void CEdit::LimitText(int maxChars) {
    // Zero or a negative limit means no special limit and becomes 32767, which is also QLineEdit's
    // own default.
    if (auto* e = widgetAs<QLineEdit>(this)) e->setMaxLength(maxChars > 0 ? maxChars : 32767);
}

UINT CEdit::GetLimitText() const {
    auto* e = widgetAs<QLineEdit>(this);
    return e ? static_cast<UINT>(e->maxLength()) : 0;
}

// Translates a start and end pair into Qt's start and length. A start of -1 drops the selection, 0
// with -1 takes the whole text, and a negative end otherwise means the end of the text.
void CEdit::SetSel(int start, int end, BOOL) {
    auto* e = widgetAs<QLineEdit>(this);
    if (!e) return;
    // In the general case SetSel(2, 5) selects 3 characters from 2, and SetSel(3, -1) on a text of
    // 10 selects 7. An end before the start would give a negative length, which std::max turns
    // into 0.
    if (start == -1)
        e->deselect();
    else if (start == 0 && end == -1)
        e->selectAll();
    else
        e->setSelection(start,
                        std::max(0, (end < 0 ? static_cast<int>(e->text().size()) : end) - start));
}

// The end is exclusive: with "cd" selected in "abcdef" the result is 2 and 4. Without a selection
// both values are the cursor position, and without an edit widget both are 0.
void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    auto* e = widgetAs<QLineEdit>(this);
    if (!e) return;
    if (e->hasSelectedText()) {
        start = e->selectionStart();
        end = start + static_cast<int>(e->selectedText().size());
    } else {
        start = end = e->cursorPosition();
    }
}

void CEdit::ReplaceSel(const char* text, BOOL) {
    // QLineEdit's insert replaces the selected text, or inserts at the cursor if nothing is
    // selected. Signals stay open here, so the change is reported like a typed one.
    if (auto* e = widgetAs<QLineEdit>(this)) e->insert(toQ(text));
}

// Two records of the state are changed together, the Qt flag that stops typing and the ES_READONLY
// bit in the peer's style; code that tests the style relies on both agreeing.
BOOL CEdit::SetReadOnly(BOOL readOnly) {
    auto* e = widgetAs<QLineEdit>(this);
    if (!e) return FALSE;
    e->setReadOnly(readOnly);
    if (readOnly)
        peer()->style |= ES_READONLY;
    else
        peer()->style &= ~ES_READONLY;
    e->update();
    return TRUE;
}

BOOL CEdit::GetModify() const {
    auto* e = widgetAs<QLineEdit>(this);
    return e && e->isModified();
}

void CEdit::SetModify(BOOL modified) {
    if (auto* e = widgetAs<QLineEdit>(this)) e->setModified(modified);
}

// The character is only tested for zero: a non-zero one turns masking on with Qt's own mask
// symbol, and zero shows the plain text again.
void CEdit::SetPasswordChar(char ch) {
    if (auto* e = widgetAs<QLineEdit>(this))
        e->setEchoMode(ch ? QLineEdit::Password : QLineEdit::Normal);
}

// ---- CComboBox ----

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WndKind::ComboBox, "", style, rect, parent, id);
}

// Works out the position and leaves the insertion to InsertString, which does not look at CBS_SORT
// itself. Returns the index the string ended up at.
int CComboBox::AddString(const char* text) {
    auto* c = widgetAs<QComboBox>(this);
    if (!c) return CB_ERR;
    int index = c->count();
    // A sorted list is scanned for the first item greater than the text, ignoring case; because of
    // the <= an equal string goes after those present. Adding "banana" to "Apple", "Cherry" stops
    // at index 1.
    if (peer()->style & CBS_SORT) {
        const QString t = toQ(text);
        index = 0;
        while (index < c->count() && c->itemText(index).compare(t, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    return InsertString(index, text);
}

int CComboBox::InsertString(int index, const char* text) {
    auto* c = widgetAs<QComboBox>(this);
    if (!c) return CB_ERR;
    // An index out of range, such as -1, appends.
    if (index < 0 || index > c->count()) index = c->count();
    QSignalBlocker block(c);
    // Read before the insertion, since Qt may change the current index during it. The selection
    // then follows its item: with 2 selected, inserting at 1 makes it 3, while inserting at 3
    // leaves it at 2.
    const int current = c->currentIndex();
    c->insertItem(index, toQ(text));
    // Adding strings selects nothing (Qt would select the first one).
    c->setCurrentIndex(current < 0 ? -1 : (current >= index ? current + 1 : current));
    return index;
}

// Returns the number of strings left, not the index. The strings after the removed one move down
// by one.
int CComboBox::DeleteString(UINT index) {
    auto* c = widgetAs<QComboBox>(this);
    if (!c || static_cast<int>(index) >= c->count()) return CB_ERR;
    QSignalBlocker block(c);
    const int current = c->currentIndex();
    c->removeItem(static_cast<int>(index));
    // Qt would move on to a neighbouring item when the current one goes; here the box is left with
    // no selection.
    if (current == static_cast<int>(index)) c->setCurrentIndex(-1);
    return c->count();
}

void CComboBox::ResetContent() {
    if (auto* c = widgetAs<QComboBox>(this)) {
        QSignalBlocker block(c);
        c->clear();
    }
}

int CComboBox::GetCount() const {
    auto* c = widgetAs<QComboBox>(this);
    return c ? c->count() : 0;
}

int CComboBox::GetCurSel() const {
    auto* c = widgetAs<QComboBox>(this);
    return c ? c->currentIndex() : CB_ERR;
}

// An index out of range clears the selection and returns CB_ERR, so SetCurSel(-1) does its work
// and still returns CB_ERR.
int CComboBox::SetCurSel(int index) {
    auto* c = widgetAs<QComboBox>(this);
    if (!c) return CB_ERR;
    QSignalBlocker block(c);
    if (index < 0 || index >= c->count()) {
        c->setCurrentIndex(-1);
        return CB_ERR;
    }
    c->setCurrentIndex(index);
    // Only an editable combo box has a line edit; for a plain drop-down list the pointer is null.
    if (c->lineEdit()) c->lineEdit()->setCursorPosition(0);  // the item's text from its start
    return index;
}

// The length returned is that of the converted CString, which can differ from the number of
// QString characters. On CB_ERR the caller's text is left as it was.
int CComboBox::GetLBText(int index, CString& text) const {
    auto* c = widgetAs<QComboBox>(this);
    if (!c || index < 0 || index >= c->count()) return CB_ERR;
    text = fromQ(c->itemText(index));
    return text.GetLength();
}

// A bad index gives an empty string, which looks the same as an empty item; use the overload above
// where the two must be told apart.
CString CComboBox::GetLBText(int index) const {
    CString s;
    GetLBText(index, s);
    return s;
}

int CComboBox::GetLBTextLen(int index) const {
    CString s;
    return GetLBText(index, s);
}

int CComboBox::SetItemData(int index, UINT_PTR data) {
    auto* c = widgetAs<QComboBox>(this);
    if (!c || index < 0 || index >= c->count()) return CB_ERR;
    // Kept as an unsigned 64-bit value so that a pointer-sized number passes through QVariant
    // without loss.
    c->setItemData(index, QVariant::fromValue<qulonglong>(data));
    return 0;
}

// An item whose data was never set gives 0, since an empty QVariant converts to 0. A bad index
// gives CB_ERR cast to UINT_PTR, so callers must compare with the same cast.
UINT_PTR CComboBox::GetItemData(int index) const {
    auto* c = widgetAs<QComboBox>(this);
    if (!c || index < 0 || index >= c->count()) return static_cast<UINT_PTR>(CB_ERR);
    return static_cast<UINT_PTR>(c->itemData(index).toULongLong());
}

// Looks for the whole text, ignoring case, in a circle that starts after startAfter and ends with
// startAfter itself.
int CComboBox::FindStringExact(int startAfter, const char* text) const {
    auto* c = widgetAs<QComboBox>(this);
    if (!c || c->count() == 0) return CB_ERR;
    const QString t = toQ(text);
    const int n = c->count();
    for (int k = 1; k <= n; ++k) {
        // The modulo wraps the search round: with 4 items and startAfter 2 the order is 3, 0, 1,
        // 2. A negative startAfter counts as -1 and gives 0, 1, 2, 3.
        const int i = ((startAfter < 0 ? -1 : startAfter) + k) % n;
        if (c->itemText(i).compare(t, Qt::CaseInsensitive) == 0) return i;
    }
    return CB_ERR;
}

// Same circular search as FindStringExact, but the item need only begin with the text, and the
// match is selected as well. If nothing matches, the selection stays as it is.
int CComboBox::SelectString(int startAfter, const char* text) {
    auto* c = widgetAs<QComboBox>(this);
    if (!c || c->count() == 0) return CB_ERR;
    const QString t = toQ(text);
    const int n = c->count();
    for (int k = 1; k <= n; ++k) {
        const int i = ((startAfter < 0 ? -1 : startAfter) + k) % n;
        if (c->itemText(i).startsWith(t, Qt::CaseInsensitive)) return SetCurSel(i);
    }
    return CB_ERR;
}

BOOL CComboBox::GetDroppedState() const {
    auto* c = widgetAs<QComboBox>(this);
    return c && c->view() && c->view()->isVisible();
}

void CComboBox::ShowDropDown(BOOL show) {
    auto* c = widgetAs<QComboBox>(this);
    if (!c) return;
    if (show)
        c->showPopup();
    else
        c->hidePopup();
}

// ---- CListCtrl ----

namespace {
// Rows are the tree's top-level items. A non-null result also proves that the list widget exists,
// which is why callers that have tested it use their own widget pointer without a further check.
QTreeWidgetItem* itemOf(const CListCtrl* l, int i) {
    auto* w = widgetAs<ListViewWidget>(l);
    return (w && i >= 0 && i < w->topLevelItemCount()) ? w->topLevelItem(i) : nullptr;
}
}  // namespace

CListCtrl::CListCtrl() {
    // The header object asks the list's widget for its columns through this pointer. As a member
    // of the list it cannot outlive what it points to.
    m_header.m_pList = this;
}
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WndKind::ListView, "", style, rect, parent, id);
}

int CHeaderCtrl::GetItemCount() const {
    auto* w = m_pList ? widgetAs<ListViewWidget>(m_pList) : nullptr;
    return w ? w->columnCount() : 0;
}

// Returns the index really used: a column past the end is appended, a negative one is refused with
// -1. The last parameter is ignored.
int CListCtrl::InsertColumn(int column, const char* heading, int format, int width, int) {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!w || column < 0) return -1;
    const int n = w->columnCount();
    if (column > n) column = n;
    w->model()->insertColumn(column);
    // If insertColumn has left the count at the n read before it, the column is made here; the
    // heading, alignment and width set below need it to exist.
    if (w->columnCount() == n) w->setColumnCount(n + 1);  // the first column
    w->headerItem()->setText(column, toQ(heading));
    // Any format other than the centre and right values gives left alignment.
    const int align = format == LVCFMT_CENTER  ? Qt::AlignHCenter
                      : format == LVCFMT_RIGHT ? Qt::AlignRight
                                               : Qt::AlignLeft;
    w->headerItem()->setData(column, Qt::TextAlignmentRole, align | Qt::AlignVCenter);
    w->model()->setHeaderData(column, Qt::Horizontal, align | Qt::AlignVCenter,
                              Qt::TextAlignmentRole);
    // A negative width selects a default of 100 pixels.
    w->setColumnWidth(column, width >= 0 ? width : 100);
    return column;
}

BOOL CListCtrl::DeleteColumn(int column) {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!w || column < 0 || column >= w->columnCount()) return FALSE;
    // The tree model removes no columns of its own: move the later columns' texts, headings
    // and widths one to the left and drop the last. The row data stays with the row.
    const int n = w->columnCount();
    QSignalBlocker block(w);
    QTreeWidgetItem* head = w->headerItem();
    // Copying runs from left to right so that each source is read before it is overwritten.
    // Deleting column 0 of A, B, C gives B, C, C, and the last one is then dropped.
    for (int c = column; c + 1 < n; ++c) {
        head->setText(c, head->text(c + 1));
        head->setData(c, Qt::TextAlignmentRole, head->data(c + 1, Qt::TextAlignmentRole));
        w->model()->setHeaderData(
            c, Qt::Horizontal, w->model()->headerData(c + 1, Qt::Horizontal, Qt::TextAlignmentRole),
            Qt::TextAlignmentRole);
        w->setColumnWidth(c, w->columnWidth(c + 1));
    }
    for (int i = 0; i < w->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = w->topLevelItem(i);
        for (int c = column; c + 1 < n; ++c) it->setText(c, it->text(c + 1));
        // Blanks the last cell before the column count shrinks, so that its old text cannot turn
        // up again if a column is added there later.
        it->setText(n - 1, QString());
    }
    head->setText(n - 1, QString());
    w->setColumnCount(n - 1);
    return TRUE;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!w || column < 0 || column >= w->columnCount()) return FALSE;
    w->setColumnWidth(column, width);
    return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
    auto* w = widgetAs<ListViewWidget>(this);
    return (w && column >= 0 && column < w->columnCount()) ? w->columnWidth(column) : 0;
}

// Points into this object, so it is not null even before Create and must not be deleted; the
// header then reports 0 columns.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() {
    return &m_header;
}

// Returns the row really used; a negative or too large index appends. The row is filled before it
// joins the tree, so setting it up raises no change signals.
int CListCtrl::InsertItem(int item, const char* text) {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!w) return -1;
    if (item < 0 || item > w->topLevelItemCount()) item = w->topLevelItemCount();
    auto* it = new QTreeWidgetItem();
    // Replaces Qt's default flags, which would also allow dragging, dropping and a check box.
    it->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    it->setText(0, toQ(text));
    // The row's user value sits in column 0 under this role, the same place SetItemData and
    // GetItemData use, and starts as 0.
    it->setData(0, Qt::UserRole + 1, QVariant::fromValue<qulonglong>(0));
    QSignalBlocker block(w);
    w->insertTopLevelItem(item, it);
    return item;
}

BOOL CListCtrl::DeleteItem(int item) {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!itemOf(this, item)) return FALSE;
    QSignalBlocker block(w);
    // Taking the item out hands its ownership back from the tree, so it has to be deleted here.
    // Later rows move up by one, which matters to loops that delete by index.
    delete w->takeTopLevelItem(item);
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!w) return FALSE;
    QSignalBlocker block(w);
    w->clear();
    return TRUE;
}

int CListCtrl::GetItemCount() const {
    auto* w = widgetAs<ListViewWidget>(this);
    return w ? w->topLevelItemCount() : 0;
}

BOOL CListCtrl::SetItemText(int item, int subItem, const char* text) {
    QTreeWidgetItem* it = itemOf(this, item);
    auto* w = widgetAs<ListViewWidget>(this);
    // The row is tested first: if it is found, the widget exists too, so columnCount can be called
    // on it.
    if (!it || subItem < 0 || subItem >= w->columnCount()) return FALSE;
    it->setText(subItem, toQ(text));
    return TRUE;
}

CString CListCtrl::GetItemText(int item, int subItem) const {
    QTreeWidgetItem* it = itemOf(this, item);
    return it ? fromQ(it->text(subItem)) : CString();
}

BOOL CListCtrl::SetItemData(int item, UINT_PTR data) {
    QTreeWidgetItem* it = itemOf(this, item);
    if (!it) return FALSE;
    it->setData(0, Qt::UserRole + 1, QVariant::fromValue<qulonglong>(data));
    return TRUE;
}

UINT_PTR CListCtrl::GetItemData(int item) const {
    QTreeWidgetItem* it = itemOf(this, item);
    return it ? static_cast<UINT_PTR>(it->data(0, Qt::UserRole + 1).toULongLong()) : 0;
}

// The mask names the bits to change and state gives their new values: mask LVIS_SELECTED with
// state 0 deselects the row, while a state bit outside the mask has no effect.
BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask) {
    auto* w = widgetAs<ListViewWidget>(this);
    QTreeWidgetItem* it = itemOf(this, item);
    if (!it) return FALSE;
    QSignalBlocker block(w);
    if (mask & LVIS_SELECTED) it->setSelected(state & LVIS_SELECTED);
    // Focus can be given to a row but not taken away: clearing LVIS_FOCUSED changes nothing.
    // NoUpdate moves the current row without touching the selection, which setCurrentIndex could
    // otherwise alter.
    if ((mask & LVIS_FOCUSED) && (state & LVIS_FOCUSED))
        w->selectionModel()->setCurrentIndex(w->model()->index(item, 0),
                                             QItemSelectionModel::NoUpdate);
    w->viewport()->update();
    return TRUE;
}

UINT CListCtrl::GetItemState(int item, UINT mask) const {
    auto* w = widgetAs<ListViewWidget>(this);
    QTreeWidgetItem* it = itemOf(this, item);
    if (!it) return 0;
    UINT s = 0;
    if (it->isSelected()) s |= LVIS_SELECTED;
    if (w->currentItem() == it) s |= LVIS_FOCUSED;
    return s & mask;
}

// The search begins after start, so -1 includes row 0. With both flags a row must be selected and
// focused; with neither the next row is returned. Gives -1 at the end.
int CListCtrl::GetNextItem(int start, UINT flags) const {
    const int n = GetItemCount();
    for (int i = start + 1; i < n; ++i) {
        if ((flags & LVNI_SELECTED) && !(GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)) continue;
        if ((flags & LVNI_FOCUSED) && !(GetItemState(i, LVIS_FOCUSED) & LVIS_FOCUSED)) continue;
        return i;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const {
    UINT n = 0;
    for (int i = 0; i < GetItemCount(); ++i)
        if (GetItemState(i, LVIS_SELECTED)) ++n;
    return n;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    const int i = GetNextItem(-1, LVNI_SELECTED);
    // A POSITION holds the row index plus 1, so that row 0 differs from the null that ends the
    // walk.
    return i < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(i + 1));
}

// Returns the row stored in pos and moves pos on to the next selected one. With rows 0 and 3
// selected, pos 1 returns 0 and becomes 4, then returns 3 and becomes null. Since pos is a row
// number, inserting or deleting rows during the walk shifts what it refers to.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    const int i = static_cast<int>(reinterpret_cast<UINT_PTR>(pos)) - 1;
    const int next = GetNextItem(i, LVNI_SELECTED);
    pos = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<UINT_PTR>(next + 1));
    return i;
}

BOOL CListCtrl::EnsureVisible(int item, BOOL) {
    auto* w = widgetAs<ListViewWidget>(this);
    QTreeWidgetItem* it = itemOf(this, item);
    if (!it) return FALSE;
    w->scrollToItem(it, QAbstractItemView::EnsureVisible);
    return TRUE;
}

BOOL CListCtrl::Scroll(CSize size) {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!w) return FALSE;
    // Makes the horizontal bar count in pixels, the unit in which size.cx is added. The bars
    // themselves keep the values within their range.
    w->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    w->horizontalScrollBar()->setValue(w->horizontalScrollBar()->value() + size.cx);
    w->verticalScrollBar()->setValue(w->verticalScrollBar()->value() + size.cy);
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int area, CRect& rect) const {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!itemOf(this, item) || subItem < 0 || subItem >= w->columnCount()) return FALSE;
    QRect r = w->visualRect(w->model()->index(item, subItem));
    // For sub-item 0, LVIR_BOUNDS means the whole row, so the cells of the other columns are
    // joined on. In other cases the result is the one cell.
    if (area == LVIR_BOUNDS && subItem == 0) {
        for (int c = 1; c < w->columnCount(); ++c)
            r = r.united(w->visualRect(w->model()->index(item, c)));
    }
    // visualRect counts from the viewport, while callers get coordinates of the whole control. If
    // the viewport starts 24 pixels down, a row at y 0 is reported at y 24.
    rect = qtconv::fromQRect(r.translated(w->viewport()->pos()));
    return TRUE;
}

// Gives the bounds of the whole row whatever the last argument asks for. On failure the caller's
// rectangle is not written.
BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT) const {
    CRect r;
    if (!rect || !GetSubItemRect(item, 0, LVIR_BOUNDS, r)) return FALSE;
    *rect = r;
    return TRUE;
}

// The range is ignored: the whole visible area is repainted, and TRUE is returned even without a
// window.
BOOL CListCtrl::RedrawItems(int, int) {
    if (auto* w = widgetAs<ListViewWidget>(this)) w->viewport()->update();
    return TRUE;
}

BOOL CListCtrl::Update(int item) {
    return RedrawItems(item, item);
}

// Replaces the whole style word rather than merging it; to add one bit, combine it with
// GetExtendedStyle first.
DWORD CListCtrl::SetExtendedStyle(DWORD exStyle) {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!w) return 0;
    const DWORD old = w->extendedStyle;
    w->extendedStyle = exStyle;
    w->viewport()->update();
    return old;
}

DWORD CListCtrl::GetExtendedStyle() const {
    auto* w = widgetAs<ListViewWidget>(this);
    return w ? w->extendedStyle : 0;
}

COLORREF CListCtrl::GetTextColor() const {
    auto* w = widgetAs<ListViewWidget>(this);
    return w ? qtconv::fromQColor(w->textColour) : 0;
}

BOOL CListCtrl::SetTextColor(COLORREF colour) {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!w) return FALSE;
    w->textColour = qtconv::toQColor(colour);
    w->viewport()->update();
    return TRUE;
}

COLORREF CListCtrl::GetTextBkColor() const {
    auto* w = widgetAs<ListViewWidget>(this);
    return w ? qtconv::fromQColor(w->textBkColour) : 0;
}

BOOL CListCtrl::SetTextBkColor(COLORREF colour) {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!w) return FALSE;
    w->textBkColour = qtconv::toQColor(colour);
    w->viewport()->update();
    return TRUE;
}

BOOL CListCtrl::SetBkColor(COLORREF colour) {
    auto* w = widgetAs<ListViewWidget>(this);
    if (!w) return FALSE;
    QPalette pal = w->viewport()->palette();
    // Colours the viewport's base, the area behind the rows; the background of the text is a
    // separate value, set by SetTextBkColor.
    pal.setColor(QPalette::Base, qtconv::toQColor(colour));
    w->viewport()->setPalette(pal);
    return TRUE;
}

CImageList* CListCtrl::SetImageList(CImageList* list, int imageListType) {
    // The type is used directly as an array index below, so other values have to be turned away
    // first.
    if (imageListType != LVSIL_NORMAL && imageListType != LVSIL_SMALL) return nullptr;
    CImageList* old = m_imageLists[imageListType];
    // Only the pointer is kept and the list is not owned, so it must stay alive while it is set
    // here.
    m_imageLists[imageListType] = list;
    auto* w = widgetAs<ListViewWidget>(this);
    if (w && imageListType == LVSIL_SMALL) {
        // The small images feed into the row height, hence the new layout; without a list their
        // height counts as 0.
        w->smallImageHeight = list ? list->GetImageSize().cy : 0;
        w->doItemsLayout();
    }
    return old;
}

CImageList* CListCtrl::GetImageList(int imageListType) const {
    if (imageListType != LVSIL_NORMAL && imageListType != LVSIL_SMALL) return nullptr;
    return m_imageLists[imageListType];
}

// ---- CSpinButtonCtrl ----

void setSpinBuddy(WndPeer* spin, WndPeer* buddy) {
    auto* s = dynamic_cast<SpinWidget*>(spin->widget);
    if (!s) return;
    if (s->buddy) {
        // The old buddy's link is cleared only if it still points to this spin, since another spin
        // may have taken it over.
        if (WndPeer* old = peerOf(s->buddy); old && old->arrowKeySpin == s)
            old->arrowKeySpin = nullptr;
    }
    s->buddy = buddy ? buddy->widget : nullptr;
    if (!buddy) return;
    if (spin->style & UDS_ARROWKEYS) buddy->arrowKeySpin = s;
    if (spin->style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
        // The arrows sit on the buddy's edge and the buddy gives up their width.
        QRect b = buddy->widget->geometry();
        // Both rectangles are in parent coordinates, so the placement fits a spin and a buddy with
        // the same parent.
        const int w = s->width();
        if (spin->style & UDS_ALIGNRIGHT) {
            b.setWidth(std::max(0, b.width() - w));
            // QRect's right() is the last pixel inside, hence the + 1. A buddy at x 10 and 100
            // wide with a 16-wide spin shrinks to 84, ending at 93; the spin covers 94 to 109, so
            // the pair fills the old space.
            s->setGeometry(b.right() + 1, b.top(), w, b.height());
        } else {
            // The spin takes the buddy's old left edge, so it is placed before setLeft moves that
            // edge; setLeft keeps the right edge and so narrows the buddy.
            s->setGeometry(b.left(), b.top(), w, b.height());
            b.setLeft(b.left() + w);
        }
        buddy->widget->setGeometry(b);
    }
    if (spin->style & UDS_SETBUDDYINT) setWidgetText(buddy, QString::number(s->pos));
}

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WndKind::Spin, "", style, rect, parent, id);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) {
    // Read first, because setSpinBuddy overwrites the link it comes from.
    CWnd* old = GetBuddy();
    if (peer()) setSpinBuddy(peer(), buddy ? buddy->peer() : nullptr);
    return old;
}

CWnd* CSpinButtonCtrl::GetBuddy() const {
    auto* s = widgetAs<SpinWidget>(this);
    return s && s->buddy ? wndOf(s->buddy) : nullptr;
}

void CSpinButtonCtrl::SetRange(short lower, short upper) {
    SetRange32(lower, upper);
}

// Stored as given: lower may be greater than upper, and the position is not adjusted until the
// next SetPos.
void CSpinButtonCtrl::SetRange32(int lower, int upper) {
    if (auto* s = widgetAs<SpinWidget>(this)) {
        s->lower = lower;
        s->upper = upper;
    }
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
    GetRange32(lower, upper);
}

void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const {
    auto* s = widgetAs<SpinWidget>(this);
    lower = s ? s->lower : 0;
    upper = s ? s->upper : 0;
}

int CSpinButtonCtrl::SetPos(int pos) {
    auto* s = widgetAs<SpinWidget>(this);
    if (!s) return 0;
    const int old = s->pos;
    // std::clamp needs its bounds in order, and a reversed range is allowed here, so they are
    // sorted first. With a range of 100 to 0, SetPos(130) stores 100.
    s->pos = std::clamp(pos, std::min(s->lower, s->upper), std::max(s->lower, s->upper));
    if ((peer()->style & UDS_SETBUDDYINT) && s->buddy) {
        if (WndPeer* b = peerOf(s->buddy)) setWidgetText(b, QString::number(s->pos));
    }
    return old;
}

int CSpinButtonCtrl::GetPos() const {
    auto* s = widgetAs<SpinWidget>(this);
    return s ? s->pos : 0;
}

// ---- CProgressCtrl ----

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WndKind::Progress, "", style, rect, parent, id);
}

void CProgressCtrl::SetRange(short lower, short upper) {
    SetRange32(lower, upper);
}

void CProgressCtrl::SetRange32(int lower, int upper) {
    // The progress values are atomics found through the window handle, not through the Qt widget
    // as in the other controls; after a visible change the methods ask for drawing with
    // RequestRepaint.
    if (auto st = progressState(m_hWnd)) {
        st->lower = lower;
        st->upper = upper;
        RequestRepaint(m_hWnd);
    }
}

void CProgressCtrl::GetRange(int& lower, int& upper) const {
    auto st = progressState(m_hWnd);
    lower = st ? st->lower.load() : 0;
    upper = st ? st->upper.load() : 0;
}

int CProgressCtrl::SetPos(int pos) {
    auto st = progressState(m_hWnd);
    if (!st) return 0;
    // Stores the new position and fetches the old one in a single step. The value is not limited
    // to the range here.
    const int old = st->pos.exchange(pos);
    RequestRepaint(m_hWnd);
    return old;
}

int CProgressCtrl::GetPos() const {
    auto st = progressState(m_hWnd);
    return st ? st->pos.load() : 0;
}

int CProgressCtrl::OffsetPos(int delta) {
    auto st = progressState(m_hWnd);
    if (!st) return 0;
    const int old = st->pos.fetch_add(delta);
    RequestRepaint(m_hWnd);
    return old;
}

// Needs no repaint, as the step size matters only to the next StepIt.
int CProgressCtrl::SetStep(int step) {
    auto st = progressState(m_hWnd);
    return st ? st->stepSize.exchange(step) : 0;
}

int CProgressCtrl::StepIt() {
    auto st = progressState(m_hWnd);
    if (!st) return 0;
    const int old = st->pos;
    int next = old + st->stepSize;
    // With a range of 0 to 100 and a step of 10, position 95 gives 105 and wraps to 5, while 90
    // gives exactly 100 and stays there. The return value is the position before the step.
    if (next > st->upper) next = st->lower + (next - st->upper);  // wraps, as the bar does
    st->pos = next;
    RequestRepaint(m_hWnd);
    return old;
}

// ---- CIPAddressCtrl ----

BOOL CIPAddressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return createControl(this, WndKind::IpAddress, "", style, rect, parent, id);
}

// The control's text is the one place the address is kept, so setting, reading and clearing all go
// through the window text.
void CIPAddressCtrl::SetAddress(BYTE f0, BYTE f1, BYTE f2, BYTE f3) {
    CString s;
    s.Format("%u.%u.%u.%u", f0, f1, f2, f3);
    SetWindowText(s);
}

// The highest byte is the first field: 0x01020304 gives 1, 2, 3 and 4.
void CIPAddressCtrl::SetAddress(DWORD a) {
    SetAddress(static_cast<BYTE>(a >> 24), static_cast<BYTE>(a >> 16), static_cast<BYTE>(a >> 8),
               static_cast<BYTE>(a));
}

// Splits the text at the dots and returns how many of the four fields hold a valid number. The
// text "1..300.7" gives 1, 0, 0, 7 and returns 2.
int CIPAddressCtrl::GetAddress(BYTE& f0, BYTE& f1, BYTE& f2, BYTE& f3) const {
    BYTE* out[4] = {&f0, &f1, &f2, &f3};
    const QStringList parts = toQ(GetWindowText()).split(QLatin1Char('.'));
    int filled = 0;
    for (int i = 0; i < 4; ++i) {
        *out[i] = 0;
        // The output was set to 0 just above, so a field that is missing, empty, not a number or
        // over 255 reads as 0 and is not counted.
        if (i >= parts.size() || parts[i].isEmpty()) continue;
        bool ok = false;
        const int v = parts[i].toInt(&ok);
        if (!ok || v < 0 || v > 255) continue;
        *out[i] = static_cast<BYTE>(v);
        ++filled;
    }
    return filled;
}

int CIPAddressCtrl::GetAddress(DWORD& address) const {
    BYTE a, b, c, d;
    const int n = GetAddress(a, b, c, d);
    // Reverses the packing of SetAddress(DWORD). The casts come before the shifts because a BYTE
    // would be promoted to a signed int, and shifting by 24 could then reach its sign bit.
    address = (DWORD(a) << 24) | (DWORD(b) << 16) | (DWORD(c) << 8) | DWORD(d);
    return n;
}

// Three dots with nothing between them stand for four empty fields and count as blank, as does
// text made only of spaces. Four zeros are an address and do not.
BOOL CIPAddressCtrl::IsBlank() const {
    return GetWindowText().Trim().IsEmpty() || GetWindowText() == "...";
}

void CIPAddressCtrl::ClearAddress() {
    SetWindowText("");
}
