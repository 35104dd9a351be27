/*
 * Creates a panel from its dialog template, moving it into place before setting its visibility,
 * and holds the two shared panel pointers.
 */
#include "camera/CameraPanels.h"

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
