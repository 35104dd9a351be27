// The Exposure page (dialog 8300): one panel per exposure mode (Auto, Manual, SAE, AAE,
// Bright), stacked in one place; the Bright panel is the one shown. Its mode lists switch
// nothing.
#pragma once

#include "camera/CVideoSettingsPage.h"

class CVideoSettingsExposureDlg : public CVideoSettingsPage {
public:
    enum { IDD = IDD_VIDEO_SETTINGS_EXPOSURE };
    enum Panel { kAuto, kManual, kSae, kAae, kBright };

    explicit CVideoSettingsExposureDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    void ShowAutoPanel(int cmdShow) { ShowPanel(kAuto, cmdShow); }
    void ShowManualPanel(int cmdShow) { ShowPanel(kManual, cmdShow); }
    void ShowSaePanel(int cmdShow) { ShowPanel(kSae, cmdShow); }
    void ShowAaePanel(int cmdShow) { ShowPanel(kAae, cmdShow); }
    void ShowBrightPanel(int cmdShow) { ShowPanel(kBright, cmdShow); }
    void MoveManualPanel(int dx, int dy) { MovePanel(kManual, dx, dy); }
    void MoveSaePanel(int dx, int dy) { MovePanel(kSae, dx, dy); }
    void MoveAaePanel(int dx, int dy) { MovePanel(kAae, dx, dy); }
    void MoveBrightPanel(int dx, int dy) { MovePanel(kBright, dx, dy); }
};
