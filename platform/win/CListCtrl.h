// A report-view list control (columns, rows of cell texts, one data value per row). Clicks send
// NM_CLICK and NM_DBLCLK (NMITEMACTIVATE with the item and column; -1 on empty space), a
// header click LVN_COLUMNCLICK (the rows keep their order), a selection change by the user
// LVN_ITEMCHANGED. Cell colours come from NM_CUSTOMDRAW: CDDS_PREPAINT per paint, then on
// CDRF_NOTIFYITEMDRAW each row (CDDS_ITEMPREPAINT), then on CDRF_NOTIFYSUBITEMDRAW each cell,
// whose clrText / clrTextBk are used when the answer has CDRF_NEWFONT. The client area
// includes the header; GetSubItemRect gives cell rectangles in it, so an editor made a child
// of the list can be placed over a cell.
#pragma once

#include "platform/win/CWnd.h"

class CImageList;
struct POSITION__;
using POSITION = POSITION__*;

class CHeaderCtrl : public CWnd {
public:
    int GetItemCount() const;  // the number of columns
    CWnd* m_pList = nullptr;   // layer internal
};

class CListCtrl : public CWnd {
public:
    CListCtrl();
    ~CListCtrl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    int InsertColumn(int column, const char* heading, int format = LVCFMT_LEFT, int width = -1,
                     int subItem = -1);
    BOOL DeleteColumn(int column);
    BOOL SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;
    CHeaderCtrl* GetHeaderCtrl();

    int InsertItem(int item, const char* text);  // returns the index, -1 on failure
    BOOL DeleteItem(int item);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL SetItemText(int item, int subItem, const char* text);
    CString GetItemText(int item, int subItem) const;
    BOOL SetItemData(int item, UINT_PTR data);
    UINT_PTR GetItemData(int item) const;
    BOOL SetItemState(int item, UINT state, UINT mask);  // LVIS_SELECTED, LVIS_FOCUSED
    UINT GetItemState(int item, UINT mask) const;
    int GetNextItem(int start, UINT flags) const;  // LVNI_ALL, LVNI_SELECTED
    UINT GetSelectedCount() const;
    POSITION GetFirstSelectedItemPosition() const;
    int GetNextSelectedItem(POSITION& pos) const;
    BOOL EnsureVisible(int item, BOOL partialOK);
    BOOL Scroll(CSize size);
    BOOL GetSubItemRect(int item, int subItem, int area, CRect& rect) const;
    BOOL GetItemRect(int item, LPRECT rect, UINT area) const;
    BOOL RedrawItems(int first, int last);
    BOOL Update(int item);

    DWORD SetExtendedStyle(DWORD exStyle);  // LVS_EX_FULLROWSELECT, LVS_EX_GRIDLINES
    DWORD GetExtendedStyle() const;
    COLORREF GetTextColor() const;
    BOOL SetTextColor(COLORREF colour);
    COLORREF GetTextBkColor() const;
    BOOL SetTextBkColor(COLORREF colour);
    BOOL SetBkColor(COLORREF colour);
    // LVSIL_SMALL or LVSIL_NORMAL. A report list's small image list makes every row at least
    // as high as its pictures and the text (the size is read when the list is set; null takes
    // it away). Returns the image list of that type set before. The caller keeps the list.
    CImageList* SetImageList(CImageList* list, int imageListType);
    CImageList* GetImageList(int imageListType) const;

private:
    CHeaderCtrl m_header;
    CImageList* m_imageLists[2] = {nullptr, nullptr};
};
