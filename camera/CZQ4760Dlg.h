// CZQ4760Dlg: the camera window (dialog 102 over the background bitmap 10000). The operator
// connects the camera window's own link, drives cameras A and B by press and hold, chooses
// their address, protocol and preset per microphone and saves the presets. The link engine
// (CameraLink) sends what the command producer owes on the window's timers 1, 2 and 3.
//
// The window does not own the link objects: the application object keeps them for the run
// (CameraLinkObjects); closing the window closes its link. Enter and Escape only move the
// focus to the window; no key closes it or moves between controls.
#pragma once

#include <functional>

#include "dialogs/CConnectIndicatorDlg.h"
#include "camera/CCameraTestDlg.h"
#include "camera/CVideoMatrixSettingsDlg.h"
#include "camera/CVideoSettingsMainDlg.h"
#include "camera/CameraLink.h"
#include "controls/CColorComboBox.h"
#include "controls/CGradientProgressCtrl.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CStaticTrans.h"
#include "controls/CXPButton.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CDialogEx.h"
#include "res/zq4760/CameraWindowIds.h"

class CConnectDlg;

class CZQ4760Dlg : public CDialogEx, public ICameraLinkView {
public:
    enum { IDD = IDD_ZQ4760_DIALOG };

    explicit CZQ4760Dlg(CameraLinkObjects& objects, CWnd* parent = nullptr);
    ~CZQ4760Dlg() override;

    // Test seam: how the connect buttons run the connection dialog (unset: DoModal).
    using ConnectDialogRunner = std::function<INT_PTR(CConnectDlg&)>;
    static void SetConnectDialogRunner(ConnectDialogRunner runner);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnTimer(UINT_PTR id) override;
    // IDM_ABOUTBOX (the system menu's About entry) opens the About box.
    void OnSysCommand(UINT id, LPARAM lParam) override;
    void OnPaint() override;
    void OnClose() override;
    void OnDestroy() override;
    // Enter and Escape never end the window.
    void OnOK() override {}
    void OnCancel() override {}

    // ICameraLinkView
    HWND GetLinkWindow() override { return m_hWnd; }
    void StartLinkTimer(UINT id, UINT periodMs) override;
    void StopLinkTimer(UINT id) override;
    void SetConnectChecked(bool checked) override;
    void SetLinkBar(int position) override;
    void EnableLinkWindow(bool enable) override;
    bool HasTransferIndicator() override;
    void SetTransferProgress(int position) override;
    void HideTransferIndicator() override;

    CameraLink& Link() { return m_link; }
    CVideoMatrixSettingsDlg& VideoMatrixPanel() { return m_videoMatrix; }
    CCameraTestDlg& CameraTestPanel() { return m_cameraTest; }
    CVideoSettingsMainDlg& PictureSettings() { return m_pictureSettings; }
    // Shows CurrentMicSelection in the MIC, address, protocol and preset fields.
    void ShowCurrentSelection();

private:
    struct CameraGroup {
        CXPButton pad[9];
        CXPButton lens[4];  // focus near, focus far, zoom tele, zoom wide
        CXPButton save;
        CColorComboBox address;
        CColorComboBox protocol;
        CNumEdit preset;
        CNumSpin presetSpin;
    };

    void setUpCameraGroup(CameraGroup& g, int camera);
    void setUpNumber(CNumEdit& edit, CNumSpin& spin, UINT id, int type, int min, int max);
    void fillAddressList(int camera, int protocol);
    void showCamera(int camera);
    void onConnect();
    void onAddressChange(int camera);
    void onProtocolChange(int camera);
    void onPresetChange(int camera);
    void onSave(int camera);
    void onMicChange();
    void onPage(UINT id);
    void markPage(UINT id);

    CameraLinkObjects& m_objects;
    CameraLink m_link;
    CBitmap m_background;
    CFont m_smallFont;
    CFont m_figureFont;
    CXPButton m_connect;
    CXPButton m_connect2;
    CXPButton m_pages[8];  // 1007..1014
    CStaticTrans m_statics[4];
    CStaticTrans m_figures[3];
    CGradientProgressCtrl m_linkBar;
    CameraGroup m_cameras[2];
    CNumEdit m_mic;
    CNumSpin m_micSpin;
    CNumEdit m_speed;
    CNumSpin m_speedSpin;
    // The panels, in the order they are created.
    CVideoMatrixSettingsDlg m_videoMatrix;
    CVideoSettingsMainDlg m_pictureSettings;
    CCameraTestDlg m_cameraTest;
    CConnectIndicatorDlg m_indicator;
    HICON m_icon = nullptr;
};

// The open camera window, or null; set by RunCameraWindow around the window's modal run.
extern CZQ4760Dlg* g_pZQ4760Dlg;

// The conference window's camera button (1907): the camera window, run modally without a
// parent. Returns what DoModal returned.
INT_PTR RunCameraWindow(CameraLinkObjects& objects);
