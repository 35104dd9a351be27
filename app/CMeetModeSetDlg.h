// The meeting-mode settings (template 2550): a tab per meeting mode and that mode's rules
// (delegate microphones at once, ducking of the three microphone classes, the delegate
// speaking time and what happens when it runs out), plus the number of attendees. Every value
// is written into MeetingBlock as soon as its control reports it; the change-sender sends it.
#pragma once

#include "app/CMeetPage.h"
#include "controls/CColorComboBox.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CXPButton.h"

class CMeetModeSetDlg : public CMeetPage {
public:
    CMeetModeSetDlg();
    ~CMeetModeSetDlg() override;

    // The tab of the block's meeting mode, without writing it, then the attendees.
    void Refresh();
    // Mode 0..4: its tab checked, the rows it offers, its background, its record shown; with
    // makeCurrent it becomes the device's meeting mode. Another value leaves the page as it is.
    void SelectModeTab(int mode, bool makeCurrent);
    // The controls from the shown mode's record.
    void RefreshModeControls();

    int GetShownMode() const { return m_mode; }
    CXPButton& Tab(int mode) { return m_tabs[mode]; }
    CNumSpin& DelegateCountSpin() { return m_delegateCountSpin; }
    CNumSpin& DelegateTimeSpin() { return m_timeSpins[2]; }
    CNumSpin& AttendeesSpin() { return m_attendeesSpin; }
    CColorComboBox& DuckingCombo(int row) { return m_ducking[row]; }
    CColorComboBox& TimeLimitModeCombo() { return m_timeLimitMode; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int record() const;  // offset of the shown mode's record in MeetingBlock
    void onRowChanged(UINT id);
    void onComboChanged(UINT id);

    CXPButton m_tabs[5];
    CNumEdit m_delegateCount;
    CNumSpin m_delegateCountSpin;
    CNumEdit m_times[3];  // chairman, host (shown only), delegate
    CNumSpin m_timeSpins[3];
    CNumEdit m_attendees;
    CNumSpin m_attendeesSpin;
    CNumEdit m_unused[3];
    CNumSpin m_unusedSpins[3];
    CXPButton m_unusedButton;
    CColorComboBox m_ducking[3];  // chairman, host, delegate
    CColorComboBox m_timeLimitMode;
    int m_mode = 0;
};
