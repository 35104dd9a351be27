// The volume page of the home view: thirteen faders, each with a numeric entry, for the gains
// of the eight DSP inputs (into the DSP model) and the MIC1, MIC2, AUX, playback and recording
// levels (into MeetingBlock), and the AUX, recording and playback-mute switches. A gain change
// follows to every unlocked input of the same link group; lock items hide and lock rows. The
// change-sender carries everything to the device. The decisions live in VolumeRows.
#pragma once

#include "app/VolumeRows.h"
#include "controls/CBitmapSlider.h"
#include "controls/CNumEdit.h"
#include "controls/CNumSpin.h"
#include "controls/CXPButton.h"
#include "platform/gdi/CBitmap.h"
#include "platform/win/CDialogEx.h"

class CDSPAudioData;

class CMeetVolControlDlg : public CDialogEx {
public:
    enum { IDD = IDD_MEET_VOLUME };

    // model: the DSP model the input rows edit (null: the application's, g_pDSPAudioData).
    explicit CMeetVolControlDlg(CDSPAudioData* model = nullptr);
    ~CMeetVolControlDlg() override;

    // Every row and switch from the model, the block and PlaybackMuteFlag.
    void LoadAll();
    // Rows 0..7 from the model (after the DSP editor closed).
    void ReloadInputGains();
    // Each row's lock item: a locked row shows "锁定" and no fader; rows 10, 11, 12 also
    // disable the AUX, mute and recording switches.
    void ApplyLockFlags();
    // A row's entry (or its spin) changed: the fader follows, the value is stored.
    void OnRowEdited(int row);
    // A row's fader moved: the entry follows, the value is stored.
    void OnRowDragged(int row);
    // Input i's gain, as it now stands in its record, to every unlocked input of its group.
    void LinkInputGains(int i);
    void OnAuxSwitch();
    void OnRecordSwitch();
    void OnMuteSwitch();

    // For the tests.
    CBitmapSlider& Fader(int row) { return m_faders[row]; }
    CNumEdit& Edit(int row) { return m_edits[row]; }
    CNumSpin& Spin(int row) { return m_spins[row]; }
    CXPButton& Switch(UINT id);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    CDSPAudioData* model() const;
    void storeRow(int row, int value);
    void showRow(int row, int value);
    int storedValue(int row) const;

    CDSPAudioData* m_pModel = nullptr;
    CBitmapSlider m_faders[kVolumeRowCount];
    CNumEdit m_edits[kVolumeRowCount];
    CNumSpin m_spins[kVolumeRowCount];
    CXPButton m_auxOn;
    CXPButton m_recordOn;
    CXPButton m_mute;
    CBitmap m_background;
};
