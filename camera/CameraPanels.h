// The camera window's two panels that other panels and windows post to. The camera window
// sets both when it creates the panels; each panel clears its own when it goes. Null before.
#pragma once

#include "platform/sys/Types.h"
#include "res/zq4760/CameraWindowIds.h"

class CCameraTestDlg;
class CDialog;
class CVideoMatrixSettingsDlg;
class CWnd;

extern CCameraTestDlg* g_pCameraTestDlg;
extern CVideoMatrixSettingsDlg* g_pVideoMatrixDlg;

// Creates a panel of the camera window from its template, as the window's child, at its
// place, shown or hidden. FALSE when the template does not make a window.
BOOL CreateCameraPanel(CDialog& panel, UINT templateId, CWnd* window, const PanelPlace& place,
                       bool show);
