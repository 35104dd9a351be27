// The program's grid: the window layer's grid with one more operation, SetItem, which writes a
// cell description into an existing cell. Everything else is the grid's own.
#pragma once

#include <memory>

#include "platform/win/CGridCtrl.h"

class CComboGridCtrl : public CGridCtrl {
public:
    CComboGridCtrl();
    ~CComboGridCtrl() override;

    // Copies the fields named by the mask into the cell (row, col); the cell is not redrawn.
    // FALSE, changing nothing, for a null item or a cell outside the grid.
    virtual BOOL SetItem(const GridCellItem* item);

    BOOL SetItemText(int row, int col, const char* text) override;

protected:
    std::unique_ptr<CWnd> CreateInPlaceEditor(int row, int col, const CRect& rect,
                                              const CString& text) override;
};
