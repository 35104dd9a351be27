/*
 * Shows transfer progress in a modeless window driven by two timers. Show disables the owner and
 * starts the blink timer, whose ticks toggle the caption colour while TransferActive is set. The
 * first tick that finds it cleared shows the end text and starts the end timer, which calls Hide
 * to enable the owner again. The window must be created before Show, because OnInitDialog attaches
 * the controls and fills the caption texts.
 */
#include "dialogs/CConnectIndicatorDlg.h"

#include "frame/LinkGlobals.h"
#include "model/Globals.h"
#include "platform/gdi/CPaintDC.h"

namespace {

constexpr COLORREF kBackground = RGB(160, 160, 160);
constexpr COLORREF kBlinkOn = RGB(0, 0, 128);
constexpr COLORREF kBlinkOff = RGB(255, 0, 0);
constexpr COLORREF kBarColour = RGB(0, 200, 0);

const char* const kTitle[2] = {"数据传输", "Data transmission"};
const char* const kEndText[2] = {"数据传输结束", "End of data transmission"};

// Limits the flag to a valid index into the two-entry text arrays: 1 selects English, any other
// value Chinese.
int language() {
    return LanguageFlag == 1 ? 1 : 0;
}

}  // namespace

CConnectIndicatorDlg::CConnectIndicatorDlg(CWnd* owner) : CDialogEx(IDD, owner) {}
CConnectIndicatorDlg::~CConnectIndicatorDlg() = default;

BOOL CConnectIndicatorDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_caption.SubclassDlgItem(IDC_INDICATOR_CAPTION, this);
    m_font.CreateFont(16, 0, 0, 0, 400, FALSE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    m_caption.SetFont(&m_font);
    m_caption.SetTextColor(RGB(255, 255, 255));

    m_progress.SubclassDlgItem(IDC_INDICATOR_PROGRESS, this);
    // Equal start and end colours give a plain bar in one colour.
    m_progress.SetStartColor(kBarColour);
    m_progress.SetEndColor(kBarColour);
    m_progress.ShowPercent(true);
    m_progress.SetRange32(0, 100);
    m_progress.SetStep(1);
    m_progress.SetPos(50);

    m_captionText[0] = "数据正在传输中";
    m_captionText[1] = "Data transmission";
    return TRUE;
}

void CConnectIndicatorDlg::Show(int range) {
    if (m_pParentWnd) m_pParentWnd->EnableWindow(FALSE);
    m_progress.SetRange32(0, range);
    m_caption.SetWindowText(m_captionText[language()]);
    m_caption.RedrawParentArea();
    SetWindowText(kTitle[language()]);
    // An end timer left from the previous transfer would hide the window and enable the owner in
    // the middle of this one.
    KillTimer(kEndTimer);
    SetTimer(kBlinkTimer, m_timing.blinkMs);
    ShowWindow(SW_SHOW);
}

void CConnectIndicatorDlg::SetProgress(int pos) {
    m_progress.SetPos(pos);
}

void CConnectIndicatorDlg::Hide() {
    // The owner is enabled before the window hides, so that Windows can activate it again rather
    // than a window of another program.
    if (m_pParentWnd) m_pParentWnd->EnableWindow(TRUE);
    m_progress.SetPos(0);
    KillTimer(kBlinkTimer);
    KillTimer(kEndTimer);
    ShowWindow(SW_HIDE);
}

void CConnectIndicatorDlg::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kBackground);
}

void CConnectIndicatorDlg::OnTimer(UINT_PTR id) {
    if (id == kEndTimer) {
        // Hide also kills this timer, so it fires once per transfer.
        Hide();
        return;
    }
    if (id != kBlinkTimer) {
        CDialogEx::OnTimer(id);
        return;
    }
    if (TransferActive) {
        m_blink = !m_blink;
        m_caption.SetTextColor(m_blink ? kBlinkOn : kBlinkOff);
        return;
    }
    // The transfer is over: the end text, then Hide after the pause; a timer rather than a
    // wait, so the window stays painted meanwhile.
    m_caption.SetWindowText(kEndText[language()]);
    m_caption.RedrawParentArea();
    // The blink timer must stop here. Its next tick would come back to this branch and restart the
    // end timer, and with a 100 ms blink the 2000 ms pause would never run out.
    KillTimer(kBlinkTimer);
    SetTimer(kEndTimer, m_timing.endPauseMs);
}
