/*
 * Once the base class has set up the page, moves the Manual, SAE, AAE and Bright panels by their
 * stack offsets to where Auto lies, then hides every panel but Bright.
 */
#include "camera/CVideoSettingsExposureDlg.h"

CVideoSettingsExposureDlg::CVideoSettingsExposureDlg(CWnd* parent)
    : CVideoSettingsPage(kPicturePages[2], parent) {}

BOOL CVideoSettingsExposureDlg::OnInitDialog() {
    CVideoSettingsPage::OnInitDialog();
    CPoint d = StackOffset(kManual);
    MoveManualPanel(d.x, d.y);
    d = StackOffset(kSae);
    MoveSaePanel(d.x, d.y);
    d = StackOffset(kAae);
    MoveAaePanel(d.x, d.y);
    d = StackOffset(kBright);
    MoveBrightPanel(d.x, d.y);
    ShowAutoPanel(SW_HIDE);
    ShowManualPanel(SW_HIDE);
    ShowSaePanel(SW_HIDE);
    ShowAaePanel(SW_HIDE);
    ShowBrightPanel(SW_SHOW);
    return TRUE;
}
