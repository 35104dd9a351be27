// CConnectIndicatorDlg: the transfer indicator (dialog 950), a small modeless window with a
// blinking caption and a progress bar, shown while a bulk transfer of DSP programs runs.
//
// Its owner creates it hidden with Create(IDD, owner). Show disables the owner and starts
// timer 2; each tick blinks the caption while TransferActive is set. Once the link code
// clears TransferActive, the caption reads "数据传输结束" and, after a pause, the indicator
// hides itself and enables its owner again; Hide does the same at once. SetProgress may be
// called from a link thread. Everything else belongs to the user-interface thread.
#pragma once

#include "controls/CCustomerDrawStatic.h"
#include "controls/CGradientProgressCtrl.h"
#include "platform/gdi/CFont.h"
#include "platform/win/CDialogEx.h"
#include "res/zq4760/ConnectDialogIds.h"

class CConnectIndicatorDlg : public CDialogEx {
public:
    enum { IDD = IDD_CONNECT_INDICATOR };
    static constexpr UINT_PTR kBlinkTimer = 2;
    static constexpr UINT_PTR kEndTimer = 3;

    // The blink period, and the pause between the end text and hiding (tests shorten it).
    struct Timing {
        UINT blinkMs = 100;
        UINT endPauseMs = 2000;
    };

    explicit CConnectIndicatorDlg(CWnd* owner = nullptr);
    ~CConnectIndicatorDlg() override;

    // Disables the owner, sets the bar's range to 0..range (position 0), shows the caption
    // "数据正在传输中" and the title "数据传输", starts blinking and shows the window. Showing
    // again while shown takes the new range and restarts the blink.
    void Show(int range);
    // The bar's position; any thread.
    void SetProgress(int pos);
    // Enables the owner, puts the bar to 0, stops the timers and hides the window.
    void Hide();

    void SetTiming(const Timing& timing) { m_timing = timing; }
    bool IsBlinkOn() const { return m_blink != 0; }

    BOOL OnInitDialog() override;
    // Enter and Escape close nothing: the indicator ends itself when the transfer is over,
    // and hiding it any other way would leave its owner disabled.
    void OnOK() override {}
    void OnCancel() override {}
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;

private:
    CCustomerDrawStatic m_caption;
    CGradientProgressCtrl m_progress;
    CFont m_font;
    CString m_captionText[2];
    int m_blink = 0;
    Timing m_timing;
};
