// The player page of the home view: the remote control of the device's player and recorder
// (U disk, USB Audio, Bluetooth). Every button changes one player byte of MeetingBlock (91..95),
// which the change-sender carries to the device; the device's status, handed in by the main
// window while the page is visible, brings the page and the block up to date (block and
// mirror, so it is not sent back). The decisions live in PlayerLogic.
#pragma once

#include "app/DeviceStatus.h"
#include "app/PlayerLogic.h"
#include "controls/CGradientProgressCtrl.h"
#include "controls/CSignalLamp.h"
#include "controls/CTransparentStatic.h"
#include "controls/CXPButton.h"
#include "platform/gdi/CBitmap.h"
#include "platform/win/CDialogEx.h"
#include "res/zq4760/MeetMediaIds.h"

class CMeetPlayerDlg : public CDialogEx {
public:
    enum { IDD = IDD_MEET_PLAYER };
    // The disc picture, relative to the working folder; without the file no disc is drawn.
    static constexpr char kDiscPicturePath[] = "./res/MEET/CN/PLAYER/IDB_MEET_PLAYER_DISC.png";

    // discPicture: where the disc picture is read from (once, when the page is created).
    explicit CMeetPlayerDlg(const CString& discPicture = kDiscPicturePath);
    ~CMeetPlayerDlg() override;

    // One copy of the device status area, while the page is visible.
    void UpdateFromStatus(const DeviceStatus& status);
    // Source buttons, play-mode button, and the on states of play/pause and record from the
    // block; the record button is enabled again.
    void RefreshAll();
    // advance non-zero: the next play mode into byte 92; then the button shows byte 92's face.
    void RefreshPlayMode(int advance);
    // Only the button of byte 91 is on.
    void RefreshSourceButtons();
    // Times, position, meters and the recording line by the device's source.
    void RefreshDisplay(const PlayerStatus& status);
    // The conference link closed: a recording line goes (the line is empty, as before the
    // first status).
    void OnLinkClosed();

    // The buttons' actions (BN_CLICKED).
    void OnSource(int button);  // 0 U disk, 1 USB Audio, 2 Bluetooth
    void OnPlayMode();
    void OnPrevious();
    void OnNext();
    void OnPlayPause();
    void OnRecord();

    // For the main window and the tests.
    CXPButton& Button(UINT id);
    CTransparentStatic& Text(UINT id);
    CSignalLamp& Meter(UINT id);
    CGradientProgressCtrl& Position() { return m_position; }
    BOOL HasDiscPicture() const { return m_disc.GetSize().cx > 0; }

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;

private:
    PlayerControls controls() const;
    PlayerContext context() const;
    void applyToggle(const ToggleDecision& d, int blockOffset, CXPButton& button);
    void showMeter(int meter, int lit);
    // The track line of a U-disk track while not recording; false (the line left alone) when
    // the status names no track the line can show.
    bool showTrackLine(const PlayerStatus& s);
    // Not recording any more: a recording line gives way to the track line, or to an empty
    // line when there is none.
    void leaveRecordingLine(const PlayerStatus& s);
    void showPosition(int total, int elapsed);

    CXPButton m_badge;
    CXPButton m_mode;
    CXPButton m_record;
    CXPButton m_previous;
    CXPButton m_play;
    CXPButton m_next;
    CXPButton m_playLabel;
    CXPButton m_recordLabel;
    CXPButton m_sources[3];
    CTransparentStatic m_elapsed;
    CTransparentStatic m_total;
    CTransparentStatic m_remaining;
    CTransparentStatic m_track;
    CGradientProgressCtrl m_position;
    int m_positionTotal = 0;  // the bar's upper end, seconds
    CSignalLamp m_meters[4];  // playback left, right, recording left, right
    CBitmap m_background;
    CBitmap m_disc;
    CString m_discPath;

    // Taken from the last status while the page is visible.
    PlayerStatus m_last;
    // The track line shows the recording text.
    bool m_recordingLine = false;
};
