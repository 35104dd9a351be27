// The Image page (dialog 8200): brightness, contrast, sharpness, gamma, DCI and five two-state
// buttons.
#pragma once

#include "camera/CVideoSettingsPage.h"

class CVideoSettingsImageDlg : public CVideoSettingsPage {
public:
    enum { IDD = IDD_VIDEO_SETTINGS_IMAGE };

    explicit CVideoSettingsImageDlg(CWnd* parent = nullptr)
        : CVideoSettingsPage(kPicturePages[1], parent) {}
};
