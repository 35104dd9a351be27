// CCameraTestDlg: the camera window's camera test panel (dialog 1600 over bitmap 10600). One
// button per microphone, units as columns and positions as rows; a button's skin tells which
// of the MIC's cameras are configured, its text whether the MIC was saved on the video matrix
// panel. Clicking a saved MIC tests it: each configured camera recalls the MIC's preset, the
// MIC's record goes to the device, the matrix panel shows the MIC's routes and the MIC becomes
// the camera window's current MIC. User-interface thread only.
#pragma once

#include "controls/CStaticTrans.h"
#include "controls/CXPButton.h"
#include "model/MicTables.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CDialogEx.h"
#include "res/zq4760/CameraTestMatrixIds.h"

class CAudioData;
class CDC;

// The skin of a MIC button by its cameras' configured flags: 10610 A only, 10611 B only, 10612
// both, 10609 none and any other pair of values.
UINT MicButtonSkin(int cameraAStatus, int cameraBStatus);
// The text of MIC index 0..95: "MIC101" .. "MIC812".
CString MicButtonText(int index);

class CCameraTestDlg : public CDialogEx {
public:
    enum { IDD = IDD_CAMERA_TEST };

    // The producer is the application's; not owned.
    explicit CCameraTestDlg(CAudioData* producer);
    ~CCameraTestDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnDestroy() override;

    // The black grid behind the buttons with its white lines (client pixels).
    void DrawMicGrid(CDC* dc);
    // Tests MIC index 0..95 (its button's click).
    void OnMicButton(int index);
    // WM_RELOAD_CAMERA_STATUS: LoadCameraStatus.
    LRESULT OnReloadCameraStatus(WPARAM wParam, LPARAM lParam);
    // Reads the flags from the camera database and recolours the 96 buttons from the table;
    // when the database fails (its message shown) the table keeps its values.
    void LoadCameraStatus();

    CXPButton& MicButton(int index) { return m_buttons[index]; }

private:
    CAudioData* m_producer;
    CBitmap m_background;
    CFont m_captionFont;
    CStaticTrans m_caption;
    CXPButton m_buttons[kMicCount];
};
