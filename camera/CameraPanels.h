// The camera window's two panels that other panels and windows post to. The camera window
// sets both when it creates the panels; each panel clears its own when it goes. Null before.
#pragma once

class CCameraTestDlg;
class CVideoMatrixSettingsDlg;

extern CCameraTestDlg* g_pCameraTestDlg;
extern CVideoMatrixSettingsDlg* g_pVideoMatrixDlg;
