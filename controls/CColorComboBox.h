// A combo box that paints its own closed face (bordered fill, the current item's text, a small
// black triangle) and colours its edit part and its list.
#pragma once

#include <memory>
#include <vector>

#include "controls/CColorControl.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/CPen.h"
#include "platform/win/CComboBox.h"

class CColorComboBox : public CComboBox, public CColorControl {
public:
    CColorComboBox();
    ~CColorComboBox() override;

    // Appends the text to the list (the box must not sort) and keeps a record of it.
    void AddItem(const CString& text, UINT iconId = 0, DWORD data = 0);
    // Drops the records; the box's own strings stay (callers use ResetContent).
    void ClearItems();
    void SetArrowGeometry(int size, int rightMargin, int top);  // no repaint
    void SetBorderColor(COLORREF colour);                       // no repaint

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) override;
    BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    struct Item {
        HICON icon = nullptr;
        CString text;
        DWORD data = 0;
        int index = -1;
    };

    std::vector<std::unique_ptr<Item>> m_items;
    CPen m_borderPen;
    COLORREF m_faceColour = 0xFACDB6;
    CFont m_faceFont;
    int m_arrowSize = 8;
    int m_arrowMargin = 4;
    int m_arrowTop = 5;
};
