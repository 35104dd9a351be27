#include "camera/CameraPanels.h"

CCameraTestDlg* g_pCameraTestDlg = nullptr;
CVideoMatrixSettingsDlg* g_pVideoMatrixDlg = nullptr;
