#include "camera/CameraPanels.h"

#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/win/CDialog.h"

CCameraTestDlg* g_pCameraTestDlg = nullptr;
CVideoMatrixSettingsDlg* g_pVideoMatrixDlg = nullptr;

BOOL CreateCameraPanel(CDialog& panel, UINT templateId, CWnd* window, const PanelPlace& place,
                       bool show) {
    if (!panel.Create(templateId, window)) return FALSE;
    panel.MoveWindow(place.x, place.y, place.cx, place.cy);
    panel.ShowWindow(show ? SW_SHOW : SW_HIDE);
    return TRUE;
}

void PaintPanelBackground(CDC& dc, CBitmap& background) {
    const CSize size = background.GetSize();
    CDC source;
    source.CreateCompatibleDC(&dc);
    CBitmap* old = source.SelectObject(&background);
    dc.BitBlt(0, 0, size.cx, size.cy, &source, 0, 0, SRCCOPY);
    source.SelectObject(old);
}
