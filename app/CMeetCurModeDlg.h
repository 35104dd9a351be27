// The current-mode page of the home view: one button per meeting mode (report, first in first
// out, queued speaking, apply to speak, discussion), each labelled with its microphone limit
// and time. A button sets the meeting mode of MeetingBlock; a mode change on the device moves
// the selection without being sent back.
#pragma once

#include "app/DeviceStatus.h"
#include "controls/CXPButton.h"
#include "platform/gdi/CBitmap.h"
#include "platform/win/CDialogEx.h"

class CMeetCurModeDlg : public CDialogEx {
public:
    static constexpr int kModeCount = 5;

    CMeetCurModeDlg();
    ~CMeetCurModeDlg() override;

    // Refused with the busy message while a sign-in or vote runs, and ignored for a mode
    // outside 0..4; else the mode's button is checked and the others not, and with store
    // non-zero MeetingBlock byte 0 := mode (sent by the change-sender).
    void SelectMode(int mode, int store);
    // SelectMode with the block's mode, then RelabelAll. With refuseWhileBusy false (a refresh
    // nobody asked for, as after a lost link) a running sign-in or vote leaves the selection
    // as it is without the busy message.
    void Refresh(bool refuseWhileBusy = true);
    // Each button's labels from its mode record: "%d个话筒" (limit), "%d秒" (time).
    void RelabelAll();
    // A status with event bit 0 set: the device's mode (a mode above 4 is ignored) becomes
    // the block's and the mirror's, so it is not sent back (during a sign-in or vote the busy
    // message shows instead and only the mirror takes it); the mode's time and microphone
    // limit are taken into block and mirror and its button relabelled.
    void ApplyDeviceStatus(const DeviceStatus& status);

    // The checked mode, or -1 when no button is checked.
    int GetCheckedMode() const;
    CXPButton& ModeButton(int mode) { return m_modes[mode]; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    void checkOnly(int mode);
    void relabel(int mode);

    CXPButton m_modes[kModeCount];
    CBitmap m_background;
};
