/*
 * Hosts five picture settings pages as child windows in one rectangle and shows one at a time.
 * OnInitDialog sizes the panel to its background and creates all the pages up front, so switching
 * only shows and hides windows and each page keeps its control states. A button click goes from
 * OnCommand through the page's handler to selectPage, which marks the button and calls ShowPage.
 */
#include "camera/CVideoSettingsMainDlg.h"

#include "camera/CameraPanels.h"
#include "controls/SkinBackground.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/win/CDataExchange.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kSelectedText = RGB(203, 96, 27);
constexpr CRect kPagePlace(50, 33, 50 + 440, 33 + 220);
constexpr int kFrame = 2;

}  // namespace

CVideoSettingsMainDlg::CVideoSettingsMainDlg(CWnd* parent) : CDialogEx(IDD, parent) {}

CVideoSettingsMainDlg::~CVideoSettingsMainDlg() = default;

void CVideoSettingsMainDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    for (int k = 0; k < kPictureSettingsPageCount; ++k)
        DDX_Control(dx, static_cast<int>(IDC_VS_PAGE_FIRST) + k, m_buttons[k]);
}

BOOL CVideoSettingsMainDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_background.LoadBitmap(IDB_VS_BACKGROUND);
    const CSize size = m_background.GetSize();
    SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    for (CXPButton& b : m_buttons) {
        b.SetBitmaps(IDB_VS_PAGE_BUTTON, IDB_VS_PAGE_BUTTON, IDB_VS_PAGE_BUTTON,
                     IDB_VS_PAGE_BUTTON_ON, IDB_VS_PAGE_BUTTON_ON, IDB_VS_PAGE_BUTTON_ON);
    }
    for (CXPButton& b : m_buttons) b.SetTextColor(kBlack);
    for (CXPButton& b : m_buttons) b.SetHoverTextColor(kSelectedText);
    CreatePages();
    return TRUE;
}

// Index k means the same page in kPicturePages, m_pages, the button ids and the handler table in
// OnCommand; a new or reordered page has to change in all of them.
void CVideoSettingsMainDlg::CreatePages() {
    for (int k = 0; k < kPictureSettingsPageCount; ++k) {
        CVideoSettingsPage& page = *m_pages[k];
        page.Create(kPicturePages[k].id, this);
        page.MoveWindow(kPagePlace.left, kPagePlace.top, kPagePlace.Width(), kPagePlace.Height(),
                        TRUE);
        page.ShowWindow(k == 0 ? SW_SHOW : SW_HIDE);
    }
}

BOOL CVideoSettingsMainDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The subtraction is done in int so that an id below the first button gives a negative k and
    // fails the range test. Id 8003 gives k = 2, the Exposure page.
    const int k = static_cast<int>(LOWORD(wParam)) - static_cast<int>(IDC_VS_PAGE_FIRST);
    if (HIWORD(wParam) == BN_CLICKED && k >= 0 && k < kPictureSettingsPageCount) {
        void (CVideoSettingsMainDlg::*const handlers[kPictureSettingsPageCount])() = {
            &CVideoSettingsMainDlg::OnColorPage, &CVideoSettingsMainDlg::OnImagePage,
            &CVideoSettingsMainDlg::OnExposurePage, &CVideoSettingsMainDlg::OnDenoisePage,
            &CVideoSettingsMainDlg::OnStylePage};
        (this->*handlers[k])();
        return TRUE;
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

void CVideoSettingsMainDlg::selectPage(int k) {
    // Every button is set, not just the pressed one, so the previous page's button loses its check
    // and its colour.
    for (int i = 0; i < kPictureSettingsPageCount; ++i) m_buttons[i].SetCheck(i == k ? 1 : 0);
    for (int i = 0; i < kPictureSettingsPageCount; ++i)
        m_buttons[i].SetTextColor(i == k ? kSelectedText : kBlack);
    ShowPage(k);
}

void CVideoSettingsMainDlg::ShowPage(int page) {
    if (page < 0 || page >= kPictureSettingsPageCount) return;
    for (int k = 0; k < kPictureSettingsPageCount; ++k)
        m_pages[k]->ShowWindow(k == page ? SW_SHOW : SW_HIDE);
}

// The frame comes last, because the background would otherwise paint over it.
void CVideoSettingsMainDlg::OnPaint() {
    CPaintDC dc(this);
    DrawSkin(dc, m_background);
    DrawFrame(&dc);
}

void CVideoSettingsMainDlg::DrawFrame(CDC* dc) {
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    CBrush black(kBlack);
    // FillRect leaves out the right and bottom edges, so in a client area 540 wide the right bar
    // from 538 to 540 fills columns 538 and 539. The bars overlap at the corners, which does no
    // harm in a single colour.
    const CRect edges[4] = {CRect(0, 0, w, kFrame), CRect(0, 0, kFrame, h),
                            CRect(0, h - kFrame, w, h), CRect(w - kFrame, 0, w, h)};
    for (const CRect& r : edges) dc->FillRect(&r, &black);
}
