/*
 * Keeps two child pages stacked at the same place and size and swaps them by hiding one before
 * showing the other. OnInitDialog creates both, so it must have run before ShowByState. Until a
 * state is applied, the microphone-ID page is the visible one.
 */
#include "app/CMeetSetDlg.h"

#include "app/MeetGlobals.h"
#include "app/MeetKeys.h"
#include "app/MicIdPassword.h"
#include "res/zq4760/MeetSessionIds.h"

CMeetSetDlg::CMeetSetDlg() : CDialogEx(IDD_MEET_SET) {}

CMeetSetDlg::~CMeetSetDlg() = default;

BOOL CMeetSetDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_modePage.Create(IDD_MEET_MODE_SET, this);
    m_micIdPage.Create(IDD_MEET_MICID_PW, this);
    m_modePage.MoveWindow(0, 0, kMeetSetWidth, kMeetSetHeight);
    m_micIdPage.MoveWindow(0, 0, kMeetSetWidth, kMeetSetHeight);
    m_modePage.ShowWindow(SW_HIDE);
    m_micIdPage.ShowWindow(SW_SHOW);
    return TRUE;
}

void CMeetSetDlg::ShowByState() {
    if (MicIdPageState == kMicIdModeSettings) {
        m_micIdPage.ShowWindow(SW_HIDE);
        m_modePage.ShowWindow(SW_SHOW);
        m_modePage.Refresh();
    } else if (IsMicIdPageState(MicIdPageState)) {
        // The other page is hidden first because both cover the same rectangle.
        m_modePage.ShowWindow(SW_HIDE);
        m_micIdPage.ShowWindow(SW_SHOW);
        m_micIdPage.Refresh();
    }
}

BOOL CMeetSetDlg::PreTranslateMessage(MSG* msg) {
    return PreTranslateMeetKeys(*this, msg);
}
