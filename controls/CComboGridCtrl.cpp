/*
 * Writes a cell description into the grid under control of its mask; text writes and editor
 * creation go straight to the base grid.
 */
#include "controls/CComboGridCtrl.h"

CComboGridCtrl::CComboGridCtrl() : CGridCtrl(0, 0, 0, 0) {}

CComboGridCtrl::~CComboGridCtrl() = default;

BOOL CComboGridCtrl::SetItem(const GridCellItem* item) {
    if (!item) return FALSE;
    CGridCell* cell = GetCell(item->row, item->col);
    if (!cell) return FALSE;
    // Each bit guards one field, so the caller fills in just what it names: with GCIF_TEXT |
    // GCIF_STATE the text and state are written, while data, image, format, colours and font stay.
    const UINT mask = item->mask;
    if (mask & GCIF_TEXT) cell->SetText(item->text);
    if (mask & GCIF_PARAM) cell->SetData(item->data);
    if (mask & GCIF_IMAGE) cell->SetImage(item->image);
    if (mask & GCIF_STATE) cell->SetState(item->state);
    if (mask & GCIF_FORMAT) cell->SetFormat(item->format);
    if (mask & GCIF_BKCOLOR) cell->SetBackClr(item->bkColour);
    if (mask & GCIF_TEXTCOLOR) cell->SetTextClr(item->textColour);
    if (mask & GCIF_FONT) cell->SetFont(item->font);
    return TRUE;
}

BOOL CComboGridCtrl::SetItemText(int row, int col, const char* text) {
    return CGridCtrl::SetItemText(row, col, text);
}

std::unique_ptr<CWnd> CComboGridCtrl::CreateInPlaceEditor(int row, int col, const CRect& rect,
                                                          const CString& text) {
    return CGridCtrl::CreateInPlaceEditor(row, col, rect, text);
}
