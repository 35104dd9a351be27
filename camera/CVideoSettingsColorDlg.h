// The Color page (dialog 8100): one panel per white-balance mode (Auto, Manual, OnePush, VAR),
// stacked in one place; choosing a mode in any panel's mode list selects it in all four and
// shows that mode's panel.
#pragma once

#include "camera/CVideoSettingsPage.h"

class CVideoSettingsColorDlg : public CVideoSettingsPage {
public:
    enum { IDD = IDD_VIDEO_SETTINGS_COLOR };
    enum WbMode { kAuto, kManual, kOnePush, kVar };

    explicit CVideoSettingsColorDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // CBN_SELCHANGE of the mode lists 8149, 8151, 8153 and 8155.
    void OnSelchangeWbModeAuto() { onWbMode(IDC_VS_WB_MODE_AUTO); }
    void OnSelchangeWbModeManual() { onWbMode(IDC_VS_WB_MODE_MANUAL); }
    void OnSelchangeWbModeOnePush() { onWbMode(IDC_VS_WB_MODE_ONEPUSH); }
    void OnSelchangeWbModeVar() { onWbMode(IDC_VS_WB_MODE_VAR); }
    // Shows the panel of mode 0..3 and hides the other three; another value does nothing.
    void ShowWbPanel(int mode);

    void ShowAutoPanel(int cmdShow) { ShowPanel(kAuto, cmdShow); }
    void ShowManualPanel(int cmdShow) { ShowPanel(kManual, cmdShow); }
    void ShowOnePushPanel(int cmdShow) { ShowPanel(kOnePush, cmdShow); }
    void ShowVarPanel(int cmdShow) { ShowPanel(kVar, cmdShow); }
    void MoveManualPanel(int dx, int dy) { MovePanel(kManual, dx, dy); }
    void MoveOnePushPanel(int dx, int dy) { MovePanel(kOnePush, dx, dy); }
    void MoveVarPanel(int dx, int dy) { MovePanel(kVar, dx, dy); }

    int m_nWbMode = kAuto;

private:
    void onWbMode(UINT list);
};
