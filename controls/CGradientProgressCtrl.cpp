/*
 * Keeps its own atomic copy of range and position beside the native bar's and paints from that
 * copy. OnPaint gathers the values into a ProgressInput, has ProgressLayout work out the bands,
 * the remainder and the text, and then draws these in that order.
 */
#include "controls/CGradientProgressCtrl.h"

#include "controls/CMyMemDC.h"
#include "controls/ProgressBands.h"
#include "platform/gdi/CPaintDC.h"

CGradientProgressCtrl::CGradientProgressCtrl() = default;
CGradientProgressCtrl::~CGradientProgressCtrl() = default;

int CGradientProgressCtrl::SetPos(int pos) {
    // The exchange stores and fetches in one step, so two threads reporting at once cannot both
    // get the same old value back.
    const int previous = m_pos.exchange(pos);
    // The native bar stores atomically and asks the user-interface thread for the repaint.
    CProgressCtrl::SetPos(pos);
    return previous;
}

void CGradientProgressCtrl::SetRange(int lower, int upper) {
    m_lower = lower;
    m_upper = upper;
    m_pos = lower;
    CProgressCtrl::SetRange(static_cast<short>(lower), static_cast<short>(upper));
}

int CGradientProgressCtrl::SetStep(int step) {
    m_step = step;
    return CProgressCtrl::SetStep(step);
}

BOOL CGradientProgressCtrl::OnEraseBkgnd(CDC*) {
    // Claims the background as erased; OnPaint fills it, and an erase beforehand would flicker.
    return TRUE;
}

HBRUSH CGradientProgressCtrl::CtlColor(CDC*, UINT) {
    return nullptr;
}

void CGradientProgressCtrl::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);

    ProgressInput in;
    in.lower = m_lower;
    in.upper = m_upper;
    in.position = m_pos;
    in.startColour = m_startColour;
    in.endColour = m_endColour;
    in.textColour = m_textColour;
    in.showPercent = m_showPercent != 0;
    in.width = client.right;
    const ProgressPicture picture = ProgressLayout(in);
    if (picture.empty) {
        dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
        return;
    }

    CMyMemDC mem(&dc, &client);
    for (const ProgressBand& band : picture.bands) {
        const CRect r(band.left, 0, band.right, client.bottom + 1);
        mem.FillSolidRect(&r, m_startColour);
    }
    // A negative left edge means that no background remains to be filled.
    if (picture.backgroundLeft >= 0) {
        const CRect rest(picture.backgroundLeft, 0, client.right, client.bottom);
        mem.FillSolidRect(&rest, m_backColour);
    }
    if (!picture.percentText.IsEmpty()) {
        CFont* font = GetFont();
        // Without a font of its own the bar draws with the one already in the DC, and there is
        // nothing to restore.
        CFont* old = font ? mem.SelectObject(font) : nullptr;
        mem.SetTextColor(picture.percentColour);
        mem.SetBkMode(TRANSPARENT);
        CRect r = client;
        mem.DrawText(picture.percentText, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (old) mem.SelectObject(old);
    }
}
