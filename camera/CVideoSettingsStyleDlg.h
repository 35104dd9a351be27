// The Style page (dialog 8500): one list of picture styles.
#pragma once

#include "camera/CVideoSettingsPage.h"

class CVideoSettingsStyleDlg : public CVideoSettingsPage {
public:
    enum { IDD = IDD_VIDEO_SETTINGS_STYLE };

    explicit CVideoSettingsStyleDlg(CWnd* parent = nullptr)
        : CVideoSettingsPage(kPicturePages[4], parent) {}
};
