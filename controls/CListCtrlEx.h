// The report list with colours per cell and per column and in-place editors per column.
// A double click on a cell of a column with an editor (or Tab, or a character typed on the
// selected row, which then replaces the text) places the editor over the cell; Enter, Escape, the
// focus leaving the editor or a click elsewhere ends the edit (the message hook reports them) and
// writes the result back into the cell. Each row carries a record with its cell colours and its
// item data. The list borrows the editors; their owner keeps them. User-interface thread only.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "controls/CMsgHook.h"
#include "platform/win/CListCtrl.h"

class CListCtrlEx : public CListCtrl {
public:
    // Called with the column's editor pointer (which the callback may replace), the cell, its
    // text (the end callback may change it), the row's item data, the list and a flag (TRUE
    // for begin; the commit flag for end). The end callback's result decides whether the text
    // is written (non-zero) or not (0).
    using EditCallback = int (*)(CWnd** editor, int item, int subItem, CString& text,
                                 DWORD itemData, CListCtrlEx* list, BOOL flag);

    struct CellInfo {
        int column = 0;
        COLORREF background = CLR_NONE_SET;
        COLORREF text = CLR_NONE_SET;
    };
    struct ItemData {
        std::vector<std::unique_ptr<CellInfo>> cells;
        DWORD data = 0;
    };
    struct ColumnInfo {
        int column = 0;
        EditCallback begin = nullptr;
        EditCallback end = nullptr;
        CWnd* editor = nullptr;
        BOOL readOnly = FALSE;
        COLORREF background = CLR_NONE_SET;
        COLORREF text = CLR_NONE_SET;
    };

    CListCtrlEx();
    ~CListCtrlEx() override;

    int InsertItem(int item, const char* text);  // with a new row record, item data 0
    BOOL DeleteAllItems();                       // frees every row record
    BOOL DeleteAllItemsAndColumns();
    // The row's own item data, kept in its record (the list's data value holds the record).
    BOOL SetItemData(int item, DWORD data);
    DWORD GetItemData(int item) const;

    void SetCellColors(int item, int subItem, COLORREF background, COLORREF text);
    void SetColumnColors(int column, COLORREF background, COLORREF text);
    ColumnInfo* SetColumnEditor(int column, EditCallback begin, EditCallback end, CWnd* editor);
    void SetColumnReadOnly(int column, BOOL readOnly);

    BOOL BeginEdit(int item, int subItem);
    void EndEdit(BOOL commit);
    BOOL IsEditing() const { return m_activeEdit != nullptr; }
    virtual BOOL AppendNewRow();

    void PreSubclassWindow() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int columnCount();
    ItemData* rowRecord(int item) const;
    int findRow(const ItemData* record) const;
    ColumnInfo* columnRecord(int column) const;
    ColumnInfo* makeColumnRecord(int column);
    CellInfo* cellRecord(ItemData* row, int column) const;
    BOOL deleteAllColumns();
    CRect placeEditor(int item, int subItem);
    bool handleTab(bool backward);
    bool typeIntoSelectedRow(const MSG* msg);
    bool isInEditor(HWND hwnd) const;
    LRESULT onCustomDraw(NMLVCUSTOMDRAW* draw);

    std::recursive_mutex m_lock;
    std::vector<std::unique_ptr<ItemData>> m_rows;
    std::vector<std::unique_ptr<ColumnInfo>> m_columns;
    ColumnInfo* m_activeEdit = nullptr;
    int m_editItem = -1;
    int m_editSubItem = -1;
    int m_tabItem = -1;
    int m_tabSubItem = -1;
    // Tabs re-posted from the editor to the list, with the direction they were pressed in.
    int m_postedTabs = 0;
    bool m_postedTabBackward = false;
    COLORREF m_defaultBackground = CLR_NONE_SET;
    COLORREF m_defaultText = CLR_NONE_SET;
    CMsgHook m_hook;
};
