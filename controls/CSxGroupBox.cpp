/*
 * Paints an etched group frame as dark and light polylines with a gap for the title.
 * PreSubclassWindow takes the title, alignment and frame rectangle from the window once, and
 * OnPaint passes them to GroupBoxLayout, which returns the lines and the title's place. A title or
 * size changed later is therefore not picked up. The colour setters only store values and, if
 * asked, invalidate.
 */
#include "controls/CSxGroupBox.h"

#include "controls/CSxLogFont.h"
#include "controls/GroupBoxLayout.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/gdi/CPen.h"

CSxGroupBox::CSxGroupBox()
    : m_dark(GetSysColor(COLOR_BTNSHADOW)),
      m_light(GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_systemDark(m_dark),
      m_systemLight(m_light),
      m_titleFont(std::make_unique<CFont>()) {
    // The height is in tenths of a point, so 90 is 9 points.
    const CSxLogFont lf(90, 100, FALSE, "Arial");
    m_titleFont->CreatePointFontIndirect(&lf);
}

CSxGroupBox::~CSxGroupBox() = default;

void CSxGroupBox::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    m_title = GetWindowText();
    // BS_CENTER is BS_LEFT and BS_RIGHT together, so it serves as the mask for both bits and has
    // to be compared whole. No bit set counts as left.
    const DWORD align = GetStyle() & BS_CENTER;
    m_alignment = align == BS_CENTER  ? kGroupTitleCentre
                  : align == BS_RIGHT ? kGroupTitleRight
                                      : kGroupTitleLeft;
    GetWindowRect(&m_frame);
    ScreenToClient(&m_frame);
    const DWORD ex = GetExStyle();
    // The extended border styles present shrink the frame in turn, so their insets add up. With
    // SM_CXEDGE 2, the modal frame takes 4 off each side and then moves left back by 1: 3 off the
    // left, 4 off the right.
    if (ex & WS_EX_DLGMODALFRAME) {
        m_frame.DeflateRect(2 * GetSystemMetrics(SM_CXEDGE), 2 * GetSystemMetrics(SM_CYEDGE));
        m_frame.left--;
    }
    if (ex & WS_EX_CLIENTEDGE) {
        m_frame.DeflateRect(GetSystemMetrics(SM_CXEDGE) + 1, GetSystemMetrics(SM_CYEDGE) + 1);
        m_frame.left--;
        if (ex & WS_EX_DLGMODALFRAME) m_frame.right++;
    }
    if (ex & WS_EX_STATICEDGE) {
        m_frame.DeflateRect(2 * GetSystemMetrics(SM_CXBORDER), 2 * GetSystemMetrics(SM_CYBORDER));
        m_frame.left--;
    }
    m_noTitle = (ex & 0xC0) != 0;
}

void CSxGroupBox::SetBorderColor(COLORREF colour, BOOL redraw) {
    // 0 is the reset value, so pure black cannot be chosen as a frame colour.
    if (colour != 0) {
        m_dark = m_light = colour;
    } else {
        m_dark = m_systemDark;
        m_light = m_systemLight;
    }
    if (redraw) Invalidate(FALSE);
}

void CSxGroupBox::SetTextColor(COLORREF colour, BOOL redraw) {
    m_titleColour = colour;
    if (redraw) Invalidate(TRUE);
}

// Invalidating the parent here would repaint the parent, and with it this box, for ever.
HBRUSH CSxGroupBox::CtlColor(CDC*, UINT) {
    return nullptr;
}

void CSxGroupBox::OnPaint() {
    CPaintDC dc(this);
    const int saved = dc.SaveDC();
    const int textHeight = dc.GetTextExtent(m_title).cy;
    CFont* oldFont = dc.SelectObject(m_titleFont.get());
    const int titleWidth = m_title.IsEmpty() ? 0 : dc.GetTextExtent(m_title).cx;

    const GroupBoxPicture picture =
        GroupBoxLayout(m_frame, m_lineWidth, m_alignment, m_margin, textHeight, titleWidth);
    const bool enabled = IsWindowEnabled() != 0;
    LOGBRUSH darkBrush;
    // A disabled box falls back to the system colours, whatever its owner chose.
    darkBrush.lbColor = enabled ? m_dark : m_systemDark;
    LOGBRUSH lightBrush;
    lightBrush.lbColor = enabled ? m_light : m_systemLight;
    CPen darkPen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, m_lineWidth, &darkBrush);
    CPen lightPen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_SQUARE, m_lineWidth, &lightBrush);

    CPen* oldPen = dc.SelectObject(&darkPen);
    for (const GroupBoxLine& line : picture.dark)
        dc.Polyline(line.points.data(), static_cast<int>(line.points.size()));
    dc.SelectObject(&lightPen);
    for (const GroupBoxLine& line : picture.light)
        dc.Polyline(line.points.data(), static_cast<int>(line.points.size()));

    const COLORREF oldColour = dc.SetTextColor(m_titleColour);
    dc.SetBkMode(TRANSPARENT);
    if (!m_title.IsEmpty() && !m_noTitle && enabled) {
        // Centred on the title line: a rectangle of the text's own height around it.
        const int h = dc.GetTextExtent(m_title).cy;
        // With titleY 20 and h 15 the integer half is 7, giving top 13 and bottom 28, so an odd
        // height is kept in full.
        CRect r(picture.titleLeft, picture.titleY - h / 2, picture.titleRight,
                picture.titleY - h / 2 + h);
        dc.DrawText(m_title, &r, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    }
    dc.SetTextColor(oldColour);
    // A pen still selected cannot be deleted, and both pens are destroyed before dc.
    dc.SelectObject(oldPen);
    if (oldFont) dc.SelectObject(oldFont);
    dc.RestoreDC(saved);
}
