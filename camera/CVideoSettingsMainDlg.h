// CVideoSettingsMainDlg: the camera window's picture settings panel (child dialog 8000 over the
// background bitmap 23000, with a 2-pixel black frame). Five page buttons (8001..8005, "色彩",
// "图像", "曝光", "降噪", "风格") switch the five pages shown at (50, 33), 440 x 220. The
// Color page shows first, with no button checked until one is pressed. A display panel only:
// it sends nothing, queues nothing and reads or writes no file, database or setting.
#pragma once

#include "camera/CVideoSettingsColorDlg.h"
#include "camera/CVideoSettingsDenoiseDlg.h"
#include "camera/CVideoSettingsExposureDlg.h"
#include "camera/CVideoSettingsImageDlg.h"
#include "camera/CVideoSettingsStyleDlg.h"
#include "controls/CXPButton.h"
#include "platform/gdi/CBitmap.h"
#include "platform/win/CDialogEx.h"

class CVideoSettingsMainDlg : public CDialogEx {
public:
    enum { IDD = IDD_VIDEO_SETTINGS_MAIN };

    explicit CVideoSettingsMainDlg(CWnd* parent = nullptr);
    ~CVideoSettingsMainDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;

    // Creates the five page windows in page order, places them and shows the Color page.
    void CreatePages();
    // Shows page 0..4 and hides the other four; another value does nothing. The buttons are
    // not touched.
    void ShowPage(int page);
    void OnColorPage() { selectPage(0); }
    void OnImagePage() { selectPage(1); }
    void OnExposurePage() { selectPage(2); }
    void OnDenoisePage() { selectPage(3); }
    void OnStylePage() { selectPage(4); }
    void DrawFrame(CDC* dc);

    CVideoSettingsPage& Page(int index) { return *m_pages[index]; }
    CVideoSettingsColorDlg& ColorPage() { return m_color; }
    CVideoSettingsExposureDlg& ExposurePage() { return m_exposure; }
    CXPButton& PageButton(int index) { return m_buttons[index]; }

private:
    // The page button k pressed: it alone is checked and marked, and its page shown.
    void selectPage(int k);

    CXPButton m_buttons[kPictureSettingsPageCount];
    CBitmap m_background;
    CVideoSettingsColorDlg m_color;
    CVideoSettingsImageDlg m_image;
    CVideoSettingsExposureDlg m_exposure;
    CVideoSettingsDenoiseDlg m_denoise;
    CVideoSettingsStyleDlg m_style;
    CVideoSettingsPage* const m_pages[kPictureSettingsPageCount] = {&m_color, &m_image, &m_exposure,
                                                                    &m_denoise, &m_style};
};
