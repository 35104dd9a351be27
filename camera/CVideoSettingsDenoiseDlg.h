// The Denoise page (dialog 8400): the 2D and 3D noise reduction and hot-pixel lists.
#pragma once

#include "camera/CVideoSettingsPage.h"

class CVideoSettingsDenoiseDlg : public CVideoSettingsPage {
public:
    enum { IDD = IDD_VIDEO_SETTINGS_DENOISE };

    explicit CVideoSettingsDenoiseDlg(CWnd* parent = nullptr)
        : CVideoSettingsPage(kPicturePages[3], parent) {}
};
