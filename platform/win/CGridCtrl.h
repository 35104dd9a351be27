// CGridCtrl: a small grid of text cells, taken over onto a CtlClass::Custom control of a dialog
// template (SubclassDlgItem). Rows and columns below the fixed counts are headings: drawn in
// the button face, never selected, never edited.
//
// The parent hears of the user's doings by WM_NOTIFY with a GridNotify record:
// - LVN_ITEMCHANGED after the user selected a cell or row (click, arrow keys);
// - LVN_ENDLABELEDIT when an in-place edit ended (Enter or focus loss store the typed text through
//   SetItemText first; Escape keeps the cell's text). An edit opens on a double click, F2, or a
//   character typed on the focus cell, which then replaces the cell's text.
// Changes made through the calls below notify nothing and, except SetItemText, do not repaint.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"
#include "platform/win/CWnd.h"

// LVN_ITEMCHANGED and LVN_ENDLABELEDIT of the grid carry the cell.
struct GridNotify {
    NMHDR hdr;
    int iRow = -1;
    int iColumn = -1;
};

// Which fields of a GridCellItem apply.
constexpr UINT GCIF_TEXT = 0x01;
constexpr UINT GCIF_IMAGE = 0x02;
constexpr UINT GCIF_PARAM = 0x04;
constexpr UINT GCIF_STATE = 0x08;
constexpr UINT GCIF_BKCOLOR = 0x10;
constexpr UINT GCIF_TEXTCOLOR = 0x20;
constexpr UINT GCIF_FORMAT = 0x40;
constexpr UINT GCIF_FONT = 0x80;

// The description of one cell.
struct GridCellItem {
    int row = 0;
    int col = 0;
    UINT mask = 0;
    UINT state = 0;
    UINT format = 0;  // DT_* flags of CDC::DrawText
    CString text;
    int image = -1;
    COLORREF bkColour = CLR_NONE_SET;
    COLORREF textColour = CLR_NONE_SET;
    LPARAM data = 0;
    LOGFONT font{};
};

class CGridCell {
public:
    void SetText(const char* text) { m_text = text ? text : ""; }
    const CString& GetText() const { return m_text; }
    void SetImage(int image) { m_image = image; }
    int GetImage() const { return m_image; }
    void SetData(LPARAM data) { m_data = data; }
    LPARAM GetData() const { return m_data; }
    void SetState(UINT state) { m_state = state; }
    UINT GetState() const { return m_state; }
    void SetFormat(UINT format) { m_format = format; }
    UINT GetFormat() const { return m_format; }
    // CLR_NONE_SET: the grid's own colour.
    void SetBackClr(COLORREF colour) { m_bk = colour; }
    COLORREF GetBackClr() const { return m_bk; }
    void SetTextClr(COLORREF colour) { m_fg = colour; }
    COLORREF GetTextClr() const { return m_fg; }
    void SetFont(const LOGFONT& font) {
        m_font = font;
        m_hasFont = true;
    }
    // Null while the cell uses the grid's font.
    const LOGFONT* GetFont() const { return m_hasFont ? &m_font : nullptr; }

private:
    CString m_text;
    int m_image = -1;
    LPARAM m_data = 0;
    UINT m_state = 0;
    UINT m_format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
    COLORREF m_bk = CLR_NONE_SET;
    COLORREF m_fg = CLR_NONE_SET;
    LOGFONT m_font{};
    bool m_hasFont = false;
};

// A rectangle of cells; -1 everywhere means none.
struct GridRange {
    int minRow = -1;
    int minCol = -1;
    int maxRow = -1;
    int maxCol = -1;
    bool IsValid() const { return minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0; }
    bool operator==(const GridRange&) const = default;
};

struct GridCellId {
    int row = -1;
    int col = -1;
    bool operator==(const GridCellId&) const = default;
};

class CGridCtrl : public CWnd {
public:
    CGridCtrl(int rows = 0, int cols = 0, int fixedRows = 0, int fixedCols = 0);
    ~CGridCtrl() override;

    // ---- size ----
    // Lowering a count drops the cells beyond it; a fixed count above the count raises it.
    BOOL SetRowCount(int rows);
    BOOL SetColumnCount(int cols);
    BOOL SetFixedRowCount(int fixedRows);
    BOOL SetFixedColumnCount(int fixedCols);
    int GetRowCount() const { return static_cast<int>(m_cells.size()); }
    int GetColumnCount() const { return static_cast<int>(m_colWidths.size()); }
    int GetFixedRowCount() const { return m_fixedRows; }
    int GetFixedColumnCount() const { return m_fixedCols; }
    BOOL SetColumnWidth(int col, int width);  // pixels; FALSE outside the grid
    int GetColumnWidth(int col) const;        // 0 outside the grid
    int GetRowHeight() const { return m_rowHeight; }

    // ---- cells ----
    CGridCell* GetCell(int row, int col);  // null outside the grid
    const CGridCell* GetCell(int row, int col) const;
    virtual BOOL SetItemText(int row, int col, const char* text);  // repaints the cell
    CString GetItemText(int row, int col) const;                   // empty outside the grid

    // ---- behaviour ----
    void SetRowResize(BOOL allow) { m_rowResize = allow; }
    BOOL GetRowResize() const { return m_rowResize; }
    void SetListMode(BOOL on);  // a click selects the whole row
    BOOL GetListMode() const { return m_listMode; }
    void SetSingleRowSelection(BOOL on) { m_singleRow = on; }
    BOOL GetSingleRowSelection() const { return m_singleRow; }
    void SetGridLineColor(COLORREF colour);
    COLORREF GetGridLineColor() const { return m_lineColour; }
    void SetEditable(BOOL editable);  // FALSE also ends an open edit, keeping the typed text
    BOOL IsEditable() const { return m_editable; }

    // ---- selection and scrolling ----
    // The range is clipped to the grid; FALSE (nothing selected) when it misses it.
    BOOL SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol);
    GridRange GetSelectedRange() const { return m_selection; }
    BOOL IsCellSelected(int row, int col) const;
    BOOL SetFocusCell(int row, int col);  // FALSE outside the grid
    GridCellId GetFocusCell() const { return m_focus; }
    BOOL EnsureVisible(int row, int col);  // scrolls by whole rows and columns
    // Cell rectangle in client coordinates; FALSE when outside the grid or scrolled away.
    BOOL GetCellRect(int row, int col, CRect& rect) const;

    // ---- in-place editing ----
    // Opens the editor over a cell that may be edited (non-fixed, grid editable).
    BOOL EditCell(int row, int col);
    // Ends an open edit: commit stores the editor's text through SetItemText. Both notify
    // LVN_ENDLABELEDIT. Safe to call again while it runs (hiding the editor moves the focus).
    void EndEdit(BOOL commit);
    BOOL IsEditing() const { return m_editRow >= 0; }
    CWnd* GetEditor() const { return m_editor.get(); }

    void PreSubclassWindow() override;

    // Layer internal: the user picked a cell with the mouse or the keys.
    void userSelect(int row, int col, bool extend);
    // Layer internal: characters typed on the grid open the editor over the focus cell (in
    // list mode over the first editable cell of its row) and go into it in place of the
    // cell's text. False when nothing was opened (control keys, read-only, a heading).
    bool typeIntoCell(const std::u32string& chars, bool commandKey);

protected:
    // Makes the editor window for one edit, a visible child of the grid placed on rect with
    // the cell's text. The grid keeps it until the next edit or its end.
    virtual std::unique_ptr<CWnd> CreateInPlaceEditor(int row, int col, const CRect& rect,
                                                      const CString& text);

private:
    void reshape();  // counts changed: the view follows
    void repaint();
    void notify(UINT code, int row, int col);

    struct View;
    std::unique_ptr<View> m_view;
    std::vector<std::vector<CGridCell>> m_cells;  // [row][col]
    std::vector<int> m_colWidths;
    int m_fixedRows = 0;
    int m_fixedCols = 0;
    int m_rowHeight = 22;
    BOOL m_rowResize = TRUE;
    BOOL m_listMode = FALSE;
    BOOL m_singleRow = FALSE;
    BOOL m_editable = TRUE;
    COLORREF m_lineColour = RGB(192, 192, 192);
    GridRange m_selection;
    GridCellId m_focus;
    GridCellId m_anchor;
    std::unique_ptr<CWnd> m_editor;
    int m_editRow = -1;
    int m_editCol = -1;
};
