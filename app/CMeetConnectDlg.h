// The status panel at the top left of the conference window: the link button and the IP-list
// button (both ask the window to open or close the conference link), the running program's
// number and name, the device address and the link text, the transfer progress bar, and the
// device's temperature and load.
#pragma once

#include "app/DeviceStatus.h"
#include "controls/CGradientProgressCtrl.h"
#include "controls/CStaticTrans.h"
#include "controls/CTransparentStatic.h"
#include "controls/CXPButton.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CDialogEx.h"

class CMeetConnectDlg : public CDialogEx {
public:
    CMeetConnectDlg();
    ~CMeetConnectDlg() override;

    // The link button's checked face: on while a link is open.
    void SetConnected(int on);
    // Closed: "NULL" for number, address and link text, and the current program's name.
    // Open: the link text ("USB", or what the connection dialog left for a network link), the
    // running program's number and name, and the device address for a network link.
    void ShowLinkState(int open);
    // Temperature and load, each written only when its text changed.
    void ShowDeviceFigures(const DeviceStatus& status);
    // The transfer bar (g_pSendProgress): range 0..upper with the position back at 0, and the
    // position.
    void SetProgressRange(int upper);
    void SetProgressPos(int pos);
    int GetProgressPos() const { return m_progress.GetPos(); }

    CXPButton& LinkButton() { return m_link; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnDestroy() override;

private:
    CXPButton m_link;
    CXPButton m_ipList;
    CTransparentStatic m_load;
    CTransparentStatic m_temperature;
    CGradientProgressCtrl m_progress;
    CStaticTrans m_programNumber;
    CStaticTrans m_programName;
    CStaticTrans m_linkState;
    CStaticTrans m_linkText;
    CBitmap m_background;
    CFont m_font;
};
