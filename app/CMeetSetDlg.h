// The settings view's page (template 1909): a container of the meeting-mode settings and the
// microphone-ID password page, one shown at a time as MicIdPageState chooses. It paints
// nothing itself: the conference window gives it its background colour.
#pragma once

#include "app/CMICIDSetModifyPWDlg.h"
#include "app/CMeetModeSetDlg.h"
#include "platform/win/CDialogEx.h"

class CMeetSetDlg : public CDialogEx {
public:
    CMeetSetDlg();
    ~CMeetSetDlg() override;

    // State 0: the mode settings, refreshed; 1, 2 or 5: the microphone-ID page, refreshed;
    // any other value changes nothing.
    void ShowByState();

    CMeetModeSetDlg& ModePage() { return m_modePage; }
    CMICIDSetModifyPWDlg& MicIdPage() { return m_micIdPage; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    CMeetModeSetDlg m_modePage;
    CMICIDSetModifyPWDlg m_micIdPage;
};
