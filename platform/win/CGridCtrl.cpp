// The grid keeps its cells itself; a Qt table view inside the taken-over window only shows them
// (through a model that reads the cells) and reports clicks and keys. Selection and focus are the
// grid's own, so programmatic changes never notify and user changes always do.
#include "platform/win/CGridCtrl.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/gdi/CDC.h"
#include "platform/gdi/private/DcPrivate.h"
#include "platform/gdi/private/GdiData.h"
#include "platform/gdi/private/QtConvert.h"
#include "platform/win/CEdit.h"
#include "platform/win/private/WndPeer.h"

using qtconv::toQColor;

namespace {

// Read-only adapter through which Qt sees the grid. It stores nothing, so a change of the counts
// has to be announced with reset(), while a change of text needs just a repaint. GridDelegate and
// GridView also reach the grid through its grid(), so they must cope with null after detach().
class GridModel : public QAbstractTableModel {
public:
    explicit GridModel(CGridCtrl* grid) : m_grid(grid) {}
    // The view is deleted later than the grid, by deleteLater. Dropping the pointer inside a reset
    // leaves the view with an empty table, so a late paint or key finds no grid to call.
    void detach() {
        beginResetModel();
        m_grid = nullptr;
        endResetModel();
    }
    void reset() {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override {
        // A valid parent is a cell, and cells of a table have no children, so the answer for it is
        // 0.
        return parent.isValid() || !m_grid ? 0 : m_grid->GetRowCount();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() || !m_grid ? 0 : m_grid->GetColumnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!m_grid || role != Qt::DisplayRole) return {};
        return qtconv::toQ(m_grid->GetItemText(index.row(), index.column()));
    }
    // Without ItemIsSelectable and ItemIsEditable Qt neither selects nor edits a cell itself; both
    // are the grid's work.
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }
    CGridCtrl* grid() const { return m_grid; }

private:
    CGridCtrl* m_grid;
};

// Paints a cell as the grid describes it: colours, format flags through CDC::DrawText, font,
// selection, and the grid lines on its right and bottom edges.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridModel* model, QObject* parent) : QStyledItemDelegate(parent), m_model(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        CGridCtrl* g = m_model->grid();
        const CGridCell* cell = g ? g->GetCell(index.row(), index.column()) : nullptr;
        if (!cell) return;
        const bool fixed =
            index.row() < g->GetFixedRowCount() || index.column() < g->GetFixedColumnCount();
        // In list mode the range starts at column 0, so it can cover heading columns. With 1 fixed
        // column of 4 the range is 0 to 3, but column 0 keeps its heading colours.
        const bool selected = !fixed && g->IsCellSelected(index.row(), index.column());
        QColor bk = fixed ? toQColor(GetSysColor(COLOR_BTNFACE)) : QColor(Qt::white);
        QColor fg = Qt::black;
        if (cell->GetBackClr() != CLR_NONE_SET) bk = toQColor(cell->GetBackClr());
        if (cell->GetTextClr() != CLR_NONE_SET) fg = toQColor(cell->GetTextClr());
        // Comes after the cell's own colours, so the selection stays visible on coloured cells.
        if (selected) {
            bk = toQColor(GetSysColor(COLOR_HIGHLIGHT));
            fg = toQColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
        }
        const QRect r = option.rect;
        painter->save();
        painter->fillRect(r, bk);
        {
            // The CDC borrows the view's painter for the text alone. It is detached before the
            // grid lines are drawn, and the save and restore around it keep its settings from
            // leaking into the next cell.
            CDC dc;
            QPainter* p = painter;
            gdi::attachPainter(
                dc, [p] { return p; }, r);
            auto font = std::make_shared<FontData>(option.font);
            // A cell font replaces the view's font as a whole; the two are not merged.
            if (const LOGFONT* lf = cell->GetFont()) {
                font = std::make_shared<FontData>();
                font->lf = *lf;
            }
            gdi::selectFont(dc, font);
            dc.SetTextColor(qtconv::fromQColor(fg));
            dc.SetBkMode(TRANSPARENT);
            // QRect's right() and bottom() are the last pixels inside, CRect's the first ones
            // outside. A cell at 0,0 of 64 by 22 has right() 63 and bottom() 21, giving the text 2
            // to 62 across and 0 to 22 down: clear of the line at x 63 and centred on the full
            // height.
            CRect tr(r.left() + 2, r.top(), r.right() - 1, r.bottom() + 1);
            // With DT_CALCRECT, DrawText would measure the text and draw nothing.
            dc.DrawText(cell->GetText(), &tr, cell->GetFormat() & ~DT_CALCRECT);
            gdi::detachPainter(dc);
        }
        // Drawn last, over background and text. Each cell draws just its right and bottom edge, so
        // neighbours share a single line.
        painter->setPen(toQColor(g->GetGridLineColor()));
        painter->drawLine(r.topRight(), r.bottomRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }

private:
    GridModel* m_model;
};

// Turns Qt's mouse and key events into calls of userSelect, EditCell and typeIntoCell. The
// handlers leave out the QTableView versions, so Qt's own current cell and selection do not
// interfere with the grid's.
class GridView : public QTableView {
public:
    GridView(GridModel* model, QWidget* parent) : QTableView(parent), m_model(model) {
        setModel(model);
        // A view does not own its delegate; the parent given here is what deletes it.
        setItemDelegate(new GridDelegate(model, this));
        setShowGrid(false);
        horizontalHeader()->hide();
        verticalHeader()->hide();
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        horizontalHeader()->setMinimumSectionSize(0);
        verticalHeader()->setMinimumSectionSize(0);
        setSelectionMode(QAbstractItemView::NoSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
        setFocusPolicy(Qt::StrongFocus);
        setFrameShape(QFrame::Box);
        setWordWrap(false);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        CGridCtrl* g = m_model->grid();
        if (!g || e->button() != Qt::LeftButton) return;
        setFocus(Qt::MouseFocusReason);
        const QModelIndex i = indexAt(e->position().toPoint());
        // A press on the empty area beyond the cells takes the focus but changes no selection.
        if (i.isValid()) g->userSelect(i.row(), i.column(), e->modifiers() & Qt::ShiftModifier);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        CGridCtrl* g = m_model->grid();
        if (!g || e->button() != Qt::LeftButton) return;
        const QModelIndex i = indexAt(e->position().toPoint());
        if (i.isValid()) g->EditCell(i.row(), i.column());
    }
    // Left empty so that dragging does not start Qt's own selection or scrolling.
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    // Arrow keys move from the grid's focus cell, not from Qt's current index, and end in
    // userSelect just as a click does. F2 and characters may open the editor.
    void keyPressEvent(QKeyEvent* e) override {
        CGridCtrl* g = m_model->grid();
        if (!g) return;
        const GridCellId f = g->GetFocusCell();
        int row = f.row, col = f.col;
        switch (e->key()) {
            case Qt::Key_Up:
                --row;
                break;
            case Qt::Key_Down:
                ++row;
                break;
            case Qt::Key_Left:
                --col;
                break;
            case Qt::Key_Right:
                ++col;
                break;
            case Qt::Key_F2:
                g->EditCell(f.row, f.col);
                return;
            default:
                // A key the grid has no use for is ignored, so Qt passes it on to the parent
                // widget.
                if (!g->typeIntoCell(e->text().toStdU32String(),
                                     e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
                    e->ignore();
                return;
        }
        row = std::clamp(row, g->GetFixedRowCount(), g->GetRowCount() - 1);
        col = std::clamp(col, g->GetFixedColumnCount(), g->GetColumnCount() - 1);
        // At the edge of the grid the limited cell is the focus cell again, so nothing is selected
        // and the parent gets no LVN_ITEMCHANGED.
        if (row >= 0 && col >= 0 && (row != f.row || col != f.col))
            g->userSelect(row, col, e->modifiers() & Qt::ShiftModifier);
    }

private:
    GridModel* m_model;
};

}  // namespace

// Keeps the Qt types out of the header. Both members are null until PreSubclassWindow builds the
// view, so the grid can be sized and filled before it has a window; code that touches the table
// tests it first.
struct CGridCtrl::View {
    GridModel* model = nullptr;  // owned by the view
    QPointer<GridView> table;
};

namespace {

// The grid's own editor: Enter stores, Escape cancels, losing the focus stores. The keys stop
// here so that the dialog's OK and Cancel never see them.
class GridInPlaceEdit : public CEdit {
public:
    explicit GridInPlaceEdit(CGridCtrl* grid) : m_grid(grid) {}
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
            // EndEdit hides the editor but does not delete it, which matters here because this
            // method still runs on the editor.
            m_grid->EndEdit(msg->wParam == VK_RETURN);
            return TRUE;
        }
        return CEdit::PreTranslateMessage(msg);
    }
    UINT OnGetDlgCode() override { return DLGC_WANTALLKEYS; }
    // After Enter or Escape the edit is already over when the focus leaves, and this EndEdit
    // returns at once. It does its work when the user moves elsewhere.
    void OnKillFocus(CWnd* newWnd) override {
        CEdit::OnKillFocus(newWnd);
        m_grid->EndEdit(TRUE);
    }

private:
    CGridCtrl* m_grid;
};

}  // namespace

// The View must exist before the setters run, since each of them reaches reshape, which reads it.
// The fixed counts come last because they are checked against the counts and may raise them.
CGridCtrl::CGridCtrl(int rows, int cols, int fixedRows, int fixedCols) : m_view(new View) {
    SetRowCount(rows);
    SetColumnCount(cols);
    SetFixedRowCount(fixedRows);
    SetFixedColumnCount(fixedCols);
}

CGridCtrl::~CGridCtrl() {
    // The editor goes first, while the grid can still hear its last focus loss.
    m_editRow = m_editCol = -1;
    // With the edit row cleared above, an EndEdit caused by this focus loss returns at once: the
    // typed text is dropped and the parent is not notified.
    m_editor.reset();
    if (m_view->model) m_view->model->detach();
    if (m_view->table) {
        m_view->table->hide();
        m_view->table->deleteLater();
    }
}

void CGridCtrl::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    // A second call keeps the view already built.
    if (!peer() || m_view->table) return;
    QWidget* host = peer()->widget;
    m_view->model = new GridModel(this);
    auto* table = new GridView(m_view->model, host);
    // setModel does not take ownership, so the model is made a child of the table and goes with
    // it.
    m_view->model->setParent(table);
    m_view->table = table;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    // A grid made by a template may have no font of its own: it takes its parent's.
    if (peer()->font) table->setFont(peer()->font->font());
    // Hands the new view the counts, widths and row height that were set before there was a
    // window.
    reshape();
    table->show();
}

// ---- size ----

void CGridCtrl::reshape() {
    // The edited cell is gone, so its text cannot be stored. The parent still gets
    // LVN_ENDLABELEDIT, with the old row and column.
    if (m_editRow >= GetRowCount() || m_editCol >= GetColumnCount()) EndEdit(FALSE);
    auto clipRange = [this] {
        if (!m_selection.IsValid()) return;
        if (!SetSelectedRange(m_selection.minRow, m_selection.minCol, m_selection.maxRow,
                              m_selection.maxCol))
            m_selection = GridRange{};
    };
    // After going from 5 rows to 3, a selection of rows 1 to 4 becomes 1 to 2, and one of rows 3
    // to 4 is dropped. A focus cell outside is not moved to the edge but cleared.
    clipRange();
    if (m_focus.row >= GetRowCount() || m_focus.col >= GetColumnCount()) m_focus = GridCellId{};
    if (!m_view->table) return;
    // The reset comes before the widths, because the view must know the new columns before it can
    // size them.
    m_view->model->reset();
    GridView* t = m_view->table;
    t->verticalHeader()->setDefaultSectionSize(m_rowHeight);
    for (int c = 0; c < GetColumnCount(); ++c) t->setColumnWidth(c, m_colWidths[c]);
}

BOOL CGridCtrl::SetRowCount(int rows) {
    if (rows < 0) return FALSE;
    // Rows that stay keep their cells; new ones get the current number of empty cells.
    m_cells.resize(static_cast<size_t>(rows),
                   std::vector<CGridCell>(static_cast<size_t>(GetColumnCount())));
    m_fixedRows = std::min(m_fixedRows, rows);
    reshape();
    return TRUE;
}

BOOL CGridCtrl::SetColumnCount(int cols) {
    if (cols < 0) return FALSE;
    // The length of m_colWidths is the column count, and GetCell checks against it alone. Every
    // row must therefore be resized along with it, or a valid column would index past the row's
    // end.
    m_colWidths.resize(static_cast<size_t>(cols), 64);
    for (auto& row : m_cells) row.resize(static_cast<size_t>(cols));
    m_fixedCols = std::min(m_fixedCols, cols);
    reshape();
    return TRUE;
}

BOOL CGridCtrl::SetFixedRowCount(int fixedRows) {
    if (fixedRows < 0) return FALSE;
    // With 2 rows, a fixed count of 3 first makes a third row, and then all three are headings.
    if (fixedRows > GetRowCount()) SetRowCount(fixedRows);
    m_fixedRows = fixedRows;
    reshape();
    return TRUE;
}

BOOL CGridCtrl::SetFixedColumnCount(int fixedCols) {
    if (fixedCols < 0) return FALSE;
    if (fixedCols > GetColumnCount()) SetColumnCount(fixedCols);
    m_fixedCols = fixedCols;
    reshape();
    return TRUE;
}

BOOL CGridCtrl::SetColumnWidth(int col, int width) {
    if (col < 0 || col >= GetColumnCount() || width < 0) return FALSE;
    m_colWidths[static_cast<size_t>(col)] = width;
    if (m_view->table) m_view->table->setColumnWidth(col, width);
    return TRUE;
}

int CGridCtrl::GetColumnWidth(int col) const {
    return col >= 0 && col < GetColumnCount() ? m_colWidths[static_cast<size_t>(col)] : 0;
}

// ---- cells ----

CGridCell* CGridCtrl::GetCell(int row, int col) {
    // The other methods use this as their test for a valid cell. The pointer should not be kept
    // across a change of the counts, which may move or drop cells.
    if (row < 0 || row >= GetRowCount() || col < 0 || col >= GetColumnCount()) return nullptr;
    return &m_cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

const CGridCell* CGridCtrl::GetCell(int row, int col) const {
    return const_cast<CGridCtrl*>(this)->GetCell(row, col);
}

BOOL CGridCtrl::SetItemText(int row, int col, const char* text) {
    CGridCell* cell = GetCell(row, col);
    if (!cell) return FALSE;
    cell->SetText(text);
    if (m_view->table) m_view->table->viewport()->update();
    return TRUE;
}

CString CGridCtrl::GetItemText(int row, int col) const {
    const CGridCell* cell = GetCell(row, col);
    return cell ? cell->GetText() : CString();
}

// ---- behaviour ----

void CGridCtrl::SetListMode(BOOL on) {
    m_listMode = on;
    // Switching on widens an existing selection to whole rows; switching off leaves it as it is.
    if (on && m_selection.IsValid())
        SetSelectedRange(m_selection.minRow, 0, m_selection.maxRow, GetColumnCount() - 1);
}

void CGridCtrl::SetGridLineColor(COLORREF colour) {
    m_lineColour = colour;
    repaint();
}

void CGridCtrl::SetEditable(BOOL editable) {
    m_editable = editable;
    if (!editable) EndEdit(TRUE);
}

void CGridCtrl::repaint() {
    if (m_view->table) m_view->table->viewport()->update();
}

// ---- selection ----

BOOL CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol) {
    // The corners may come in any order, so userSelect can pass an anchor below or right of the
    // new cell.
    if (minRow > maxRow) std::swap(minRow, maxRow);
    if (minCol > maxCol) std::swap(minCol, maxCol);
    const GridRange r{std::max(minRow, 0), std::max(minCol, 0), std::min(maxRow, GetRowCount() - 1),
                      std::min(maxCol, GetColumnCount() - 1)};
    // In a grid of 10 rows, rows -2 to 15 are cut to 0 to 9, while 12 to 15 give a minimum of 12
    // over a maximum of 9: a miss. An empty grid has a maximum of -1 and misses too.
    if (r.minRow > r.maxRow || r.minCol > r.maxCol) {
        m_selection = GridRange{};
        repaint();
        return FALSE;
    }
    m_selection = r;
    repaint();
    return TRUE;
}

BOOL CGridCtrl::IsCellSelected(int row, int col) const {
    return m_selection.IsValid() && row >= m_selection.minRow && row <= m_selection.maxRow &&
           col >= m_selection.minCol && col <= m_selection.maxCol;
}

BOOL CGridCtrl::SetFocusCell(int row, int col) {
    if (!GetCell(row, col)) return FALSE;
    // The anchor moves along, so the next Shift selection extends from this cell. The selected
    // range stays unchanged.
    m_focus = m_anchor = GridCellId{row, col};
    repaint();
    return TRUE;
}

BOOL CGridCtrl::EnsureVisible(int row, int col) {
    if (!GetCell(row, col)) return FALSE;
    // A view not laid out yet would scroll the heading away for any cell: it starts at the top.
    GridView* t = m_view->table;
    if (t && t->isVisible() && t->viewport()->height() > 0)
        t->scrollTo(m_view->model->index(row, col));
    return TRUE;
}

BOOL CGridCtrl::GetCellRect(int row, int col, CRect& rect) const {
    if (!GetCell(row, col) || !m_view->table) return FALSE;
    GridView* t = m_view->table;
    const QRect r = t->visualRect(m_view->model->index(row, col));
    // A cell that is partly in view still counts as visible.
    if (!r.isValid() || !r.intersects(t->viewport()->rect())) return FALSE;
    // visualRect counts from the viewport, but the editor is a child of the grid's window, so the
    // viewport's offset inside it is added.
    rect = qtconv::fromQRect(r.translated(t->viewport()->mapTo(peer()->widget, QPoint(0, 0))));
    return TRUE;
}

void CGridCtrl::userSelect(int row, int col, bool extend) {
    // Headings are never selected.
    if (!GetCell(row, col) || row < m_fixedRows) return;
    // In list mode a click on a heading column is allowed and selects its row.
    if (!m_listMode && col < m_fixedCols) return;
    // An open edit is stored and reported before the selection changes.
    EndEdit(TRUE);
    // Shift extends from the anchor, which stays put meanwhile: a click on row 2, then Shift on
    // row 5, gives 2 to 5, and Shift on row 1 then gives 1 to 2. In single-row mode, or without an
    // anchor, the new cell starts afresh.
    const GridCellId anchor = extend && !m_singleRow && m_anchor.row >= 0 ? m_anchor : GridCellId{};
    if (m_listMode) {
        SetSelectedRange(anchor.row >= 0 ? anchor.row : row, 0, row, GetColumnCount() - 1);
    } else {
        SetSelectedRange(anchor.row >= 0 ? anchor.row : row, anchor.col >= 0 ? anchor.col : col,
                         row, col);
    }
    m_focus = GridCellId{row, col};
    if (anchor.row < 0) m_anchor = m_focus;
    EnsureVisible(row, col);
    // Comes last, so a parent that asks for the selection or focus cell in its handler gets the
    // new state. Clicking the same cell again notifies again.
    notify(LVN_ITEMCHANGED, row, col);
}

void CGridCtrl::notify(UINT code, int row, int col) {
    GridNotify nm;
    nm.hdr.code = code;
    nm.iRow = row;
    nm.iColumn = col;
    notifyParent(peer(), &nm.hdr);
}

// ---- in-place editing ----

std::unique_ptr<CWnd> CGridCtrl::CreateInPlaceEditor(int, int, const CRect& rect,
                                                     const CString& text) {
    auto edit = std::make_unique<GridInPlaceEdit>(this);
    if (!edit->Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, rect, this, 1)) return nullptr;
    edit->SetWindowText(text);
    // Selecting everything after the text is set lets the first typed character replace it.
    edit->SetSel(0, -1);
    return edit;
}

BOOL CGridCtrl::EditCell(int row, int col) {
    if (!m_editable || !GetCell(row, col) || row < m_fixedRows || col < m_fixedCols) return FALSE;
    // The order matters: the previous edit is stored first, so reopening the same cell shows its
    // new text, and scrolling comes before GetCellRect, which fails for a cell out of view.
    EndEdit(TRUE);
    EnsureVisible(row, col);
    CRect rect;
    if (!GetCellRect(row, col, rect)) return FALSE;
    m_editor.reset();  // the last edit's editor, hidden since
    m_editor = CreateInPlaceEditor(row, col, rect, GetItemText(row, col));
    if (!m_editor || !m_editor->peer()) {
        m_editor.reset();
        return FALSE;
    }
    // The editor and the table view share the same parent widget, so the editor has to be lifted
    // above the table.
    m_editor->peer()->widget->raise();
    // Set once the editor is known to work; a failed attempt leaves IsEditing false.
    m_editRow = row;
    m_editCol = col;
    m_editor->SetFocus();
    return TRUE;
}

bool CGridCtrl::typeIntoCell(const std::u32string& chars, bool commandKey) {
    if (commandKey || chars.empty() || IsEditing() || !m_editable) return false;
    for (char32_t ch : chars)
        if (ch < 0x20 || ch == 0x7F) return false;  // Enter, Escape, Tab, Backspace, ...
    // The focus cell, or in list mode the first cell of its row that may be edited.
    const int row = m_focus.row;
    int col = m_focus.col;
    // Without a focus cell the row is -1, which is below the fixed count even when that is 0.
    if (row < m_fixedRows || !GetCell(row, std::max(col, 0))) return false;
    if (col < m_fixedCols) {
        if (!m_listMode) return false;
        // If all columns are headings this is one past the last column, and EditCell refuses it.
        col = m_fixedCols;
    }
    if (!EditCell(row, col)) return false;
    // The typed characters replace the cell's text, as if typed into the editor.
    if (auto* edit = dynamic_cast<CEdit*>(m_editor.get())) edit->SetSel(0, -1);
    // Sent as WM_CHAR, the characters pass the editor's OnChar like typed ones. The key counts as
    // used even if a filter there rejects it.
    for (char32_t ch : chars)
        if (m_editor) m_editor->SendMessage(WM_CHAR, ch, 1);
    return true;
}

void CGridCtrl::EndEdit(BOOL commit) {
    if (m_editRow < 0) return;
    const int row = m_editRow, col = m_editCol;
    m_editRow = m_editCol = -1;  // first: hiding the editor moves the focus and comes back here
    // Read before the editor is hidden. The editor object itself stays until the next EditCell or
    // the grid's end, since this call may come from one of its own handlers.
    const CString text = m_editor ? m_editor->GetWindowText() : CString();
    if (m_editor) m_editor->ShowWindow(SW_HIDE);
    // Gives the keys back to the table, so the arrow keys work on after Enter or Escape.
    if (m_view->table && m_view->table->isVisible()) m_view->table->setFocus();
    if (commit) SetItemText(row, col, text);
    // Sent after storing, so the parent reads the new text from the cell. The record does not tell
    // a stored edit from a cancelled one.
    notify(LVN_ENDLABELEDIT, row, col);
}
