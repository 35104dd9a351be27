// The About box of the camera window (dialog 100): the program icon, "ZQ4760，1.0 版" and OK.
#pragma once

#include "platform/win/CDialogEx.h"
#include "res/zq4760/CameraWindowIds.h"

class CAboutDlg : public CDialogEx {
public:
    enum { IDD = IDD_ABOUTBOX };
    CAboutDlg() : CDialogEx(IDD) {}
};
