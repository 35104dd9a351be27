/*
 * Sorts key-downs from other messages by choosing which base class's PreTranslateMessage runs.
 */
#include "app/MeetKeys.h"

BOOL PreTranslateMeetKeys(CDialog& dlg, MSG* msg) {
    if (msg->message != WM_KEYDOWN) return dlg.CDialog::PreTranslateMessage(msg);
    if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) dlg.SetFocus();
    return dlg.CWnd::PreTranslateMessage(msg);
}
