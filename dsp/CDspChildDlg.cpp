/*
 * Gives the editor's dialogs their common start-up, painting and key handling. OnInitDialog loads
 * the background and sizes the window to it, and OnPaint draws whatever BackgroundToPaint returns.
 * The two SetUp helpers attach and configure template controls, so they need a dialog window that
 * already exists.
 */
#include "dsp/CDspChildDlg.h"

#include "controls/CBitmapSlider.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/SkinBackground.h"
#include "platform/gdi/CFont.h"

BOOL FilterDspKeys(CWnd* dialog, const MSG* msg) {
    if (!dialog || !msg || msg->message != WM_KEYDOWN) return FALSE;
    if (msg->wParam != VK_RETURN && msg->wParam != VK_ESCAPE) return FALSE;
    dialog->SetFocus();
    return TRUE;
}

void CreateDspListFont(CFont& font, int height) {
    font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_SWISS, "Arial");
}

CDspChildDlg::CDspChildDlg(UINT templateId, UINT backgroundId)
    : CDialogEx(templateId), m_backgroundId(backgroundId) {}

BOOL CDspChildDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_background.LoadBitmap(m_backgroundId);
    const CSize size = m_background.GetSize();
    // A picture without a size, as after a failed load, leaves the dialog at its template size.
    if (size.cx > 0 && size.cy > 0)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    return TRUE;
}

void CDspChildDlg::SetBackground(UINT backgroundId) {
    m_backgroundId = backgroundId;
    // The old bitmap is released before the same member takes the new one.
    m_background.DeleteObject();
    m_background.LoadBitmap(backgroundId);
    // No erase is requested, since the picture covers the old one. The window is not resized here.
    Invalidate(FALSE);
}

void CDspChildDlg::OnPaint() {
    PaintSkinBackground(*this, BackgroundToPaint());
}

BOOL CDspChildDlg::OnEraseBkgnd(CDC*) {
    return TRUE;  // the background picture covers the whole dialog
}

BOOL CDspChildDlg::PreTranslateMessage(MSG* msg) {
    // The base class is not called, which is what keeps the dialog manager out. FALSE lets the
    // message go on to the focused control.
    return FilterDspKeys(this, msg);
}

void CDspChildDlg::SetUpNumberField(CNumEdit& edit, UINT editId, CNumSpin& spin, UINT spinId,
                                    int max, double step, double offset, int type) {
    // Both controls are attached before the buddy link, which needs their windows.
    edit.SubclassDlgItem(editId, this);
    spin.SubclassDlgItem(spinId, this);
    spin.SetBuddy(&edit);
    spin.SetRange(0, max);
    edit.SetStep(step);
    edit.SetOffset(offset);
    edit.SetType(type);
    edit.SetLimitText(8);
    spin.ShowWindow(SW_HIDE);
}

void CDspChildDlg::SetUpFader(CBitmapSlider& fader, UINT id, UINT channel, UINT thumb,
                              UINT activeThumb, int max) {
    fader.SubclassDlgItem(id, this);
    fader.SetBitmapChannel(channel, channel, FALSE);
    fader.SetBitmapThumb(thumb, activeThumb, FALSE);
    fader.SetMargin(0, 0, 0, 0);
    fader.SetDrawFocusRect(FALSE);
    fader.SetVertical(TRUE);
    fader.SetRange(0, max);
}
