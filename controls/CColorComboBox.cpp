/*
 * Paints a combo box with its own border, face colour, text and arrow, and colours its edit and
 * list parts. AddItem keeps a record in m_items beside each list string, and OnPaint uses the
 * selected index to find the record whose text it shows. Both colour handlers use the same text
 * colour, back colour and brush.
 */
#include "controls/CColorComboBox.h"

#include "controls/ComboFace.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/res/Resources.h"

CColorComboBox::CColorComboBox() {
    m_borderPen.CreatePen(PS_SOLID, 1, 0x9B9B9B);
    m_faceFont.CreateFont(12, 0, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, ANSI_CHARSET,
                          OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                          "宋体");
}

CColorComboBox::~CColorComboBox() = default;

void CColorComboBox::AddItem(const CString& text, UINT iconId, DWORD data) {
    auto item = std::make_unique<Item>();
    item->icon = iconId ? LoadIcon(iconId) : nullptr;
    item->text = text;
    item->data = data;
    // The face looks records up by list index, so this index must equal the record's place in
    // m_items. That holds while the list is unsorted and filled only through this method.
    item->index = AddString(text);
    m_items.push_back(std::move(item));
}

void CColorComboBox::ClearItems() {
    // Drops the records alone. The strings stay in the list box, and selecting one then shows an
    // empty face.
    m_items.clear();
}

// Nothing is invalidated, so new values show at the next repaint.
void CColorComboBox::SetArrowGeometry(int size, int rightMargin, int top) {
    m_arrowSize = size;
    m_arrowMargin = rightMargin;
    m_arrowTop = top;
}

void CColorComboBox::SetBorderColor(COLORREF colour) {
    // The pen object must be free of its old handle before it can take a new one.
    m_borderPen.DeleteObject();
    m_borderPen.CreatePen(PS_SOLID, 1, colour);
}

BOOL CColorComboBox::OnEraseBkgnd(CDC*) {
    // OnPaint covers the whole client area, so erasing first would only cause flicker.
    return TRUE;
}

void CColorComboBox::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    mem.SetMapMode(dc.GetMapMode());
    CBitmap bitmap;
    // Made from the paint DC, because a new memory DC holds a monochrome bitmap and would yield
    // another one.
    bitmap.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);

    CBrush face(m_faceColour);
    CPen* oldPen = mem.SelectObject(&m_borderPen);
    CBrush* oldBrush = mem.SelectObject(&face);
    // Draws the border with the pen and fills the face with the brush in one call.
    mem.Rectangle(&client);

    // No selection, or one without a record, leaves the face empty.
    const int item = ComboFaceItem(GetCurSel(), static_cast<int>(m_items.size()));
    if (item >= 0) {
        // Lets the face colour show between the letters instead of a background box.
        mem.SetBkMode(TRANSPARENT);
        CFont* oldFont = mem.SelectObject(&m_faceFont);
        CRect r(3, client.top, client.right, client.bottom);
        mem.DrawText(m_items[item]->text, &r, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
        if (oldFont) mem.SelectObject(oldFont);
    }

    {
        const auto arrow = ComboArrow(client.right, m_arrowSize, m_arrowMargin, m_arrowTop);
        PointF points[3];
        for (int i = 0; i < 3; ++i)
            points[i] = PointF{static_cast<float>(arrow[i].x), static_cast<float>(arrow[i].y)};
        Graphics g(&mem);
        g.SetSmoothingMode(SmoothingMode::AntiAlias);
        // Outline and fill share the same opaque black, so they read as one solid arrow with
        // smoothed edges.
        g.DrawPolygon(GPen(Color(255, 0, 0, 0), 1.0f), points, 3);
        g.FillPolygon(Color(255, 0, 0, 0), points, 3);
    }

    // The copy must come before the old bitmap is selected back, while the memory DC still holds
    // the picture.
    dc.BitBlt(client.left, client.top, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
    // The local brush and bitmap are destroyed before `mem` is, so they must be deselected here.
    mem.SelectObject(oldBrush);
    mem.SelectObject(oldPen);
    mem.SelectObject(oldBitmap);
}

HBRUSH CColorComboBox::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
    if (ctlColor == CTLCOLOR_MSGBOX || ctlColor == CTLCOLOR_EDIT || ctlColor == CTLCOLOR_LISTBOX) {
        if (dc) {
            // The text's back colour is set along with the brush, since the brush fills only the
            // area around the text. The combo box keeps ownership of the brush it returns.
            dc->SetTextColor(m_textColour);
            dc->SetBkColor(m_backColour);
        }
        return m_backBrush;
    }
    return CComboBox::OnCtlColor(dc, wnd, ctlColor);
}

BOOL CColorComboBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (msg == WM_CTLCOLOREDIT) {
        if (CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam))) {
            dc->SetTextColor(m_textColour);
            dc->SetBkColor(m_backColour);
        }
        // The brush goes back through `result`, and TRUE marks the message as handled so that the
        // default colours are not applied.
        if (result) *result = reinterpret_cast<LRESULT>(static_cast<HBRUSH>(m_backBrush));
        return TRUE;
    }
    return CComboBox::OnChildNotify(msg, wParam, lParam, result);
}
