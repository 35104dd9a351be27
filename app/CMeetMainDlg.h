// The conference window: the program's only top-level window. It owns the conference link
// (command object, TCP and USB link threads), lays out its pages and switches between four
// views (home, sign-in running, vote running, settings), handles its ten buttons, opens,
// checks, loads and closes the link, and applies the device's status to its pages.
//
// Handlers stay thin: the decisions live in plain functions (MeetViews, StatusPanelTexts,
// VersionMismatch, ScreenChoice, DeviceStatus, link/LinkLifecycle) and in the pages.
#pragma once

#include <memory>

#include "app/CMeetConnectDlg.h"
#include "app/CMeetCurModeDlg.h"
#include "app/CMeetPlayerDlg.h"
#include "app/CMeetSetDlg.h"
#include "app/CMeetSignInDlg.h"
#include "app/CMeetSignInIngDlg.h"
#include "app/CMeetSignInIngScreenShowDlg.h"
#include "app/CMeetVolControlDlg.h"
#include "app/CMeetVoteDlg.h"
#include "app/CMeetVoteIngDlg.h"
#include "app/CMeetVoteIngScreenShowDlg.h"
#include "app/MeetViews.h"
#include "app/Meet_HDMI_SP_Dlg.h"
#include "controls/CXPButton.h"
#include "link/CMyCommand.h"
#include "link/CNetPort.h"
#include "link/CUsbPort.h"
#include "link/DspEditorLink.h"
#include "link/HidTransport.h"
#include "link/LinkTiming.h"
#include "platform/gdi/CBitmap.h"
#include "platform/sys/CString.h"
#include "platform/win/CDialogEx.h"

class CAudioData;
class CCommand;
class CUSBHid;

class CMeetMainDlg : public CDialogEx, public IDspConferenceWindow {
public:
    // usbTransport: the device's HID interface for the USB link (null: through hidapi).
    // timing: the conference link's time-outs and pauses (tests shorten them).
    explicit CMeetMainDlg(CWnd* parent = nullptr,
                          std::unique_ptr<IHidTransport> usbTransport = nullptr,
                          const ConferenceLinkTiming& timing = ConferenceLinkTiming());
    ~CMeetMainDlg() override;

    // ---- views and pages ----
    // Hides every page and the settings tabs, then shows what view 0..3 shows (MeetViews) and
    // refreshes it; any other value shows nothing. busyMessage false: a view the window shows
    // by itself (after a lost link, a phase's end), whose refresh refuses nothing while a
    // sign-in or vote runs.
    void ShowPage(int view, bool busyMessage = true);
    // Button 1906 disabled while lock item 13 is set, 1908 while lock item 14 is; the volume
    // page's rows follow their lock items.
    void ApplyLocks();
    // The status panel's link texts for an open (non-zero) or closed link.
    void RefreshStatusPanel(int linkOpen);

    // ---- requests to the device (dropped silently while no link is open) ----
    // The DSP editor and its program dialogs reach these through g_pDspConferenceWindow.
    // A write command frame of data class 4 for block, with index; cmd is not used.
    void SendCommand(int cmd, int block, int index) override;
    // The live record of input n / output n (0..7) as one write of data class 2 (the DSP
    // editor's source change reaches the device here).
    void SendInputChannel(int n) override;
    void SendOutputChannel(int n) override;

    // ---- DSP program files and transfers (CMeetMainDlgPrograms.cpp; the DSP editor's program
    // manager calls them) ----
    // Open dialog for a ".dat8y" and, for a path containing ".dat8y", its 30 programs and
    // ProgramInfo byte 2 into ProgramStore. Nonzero when read; a failure says why.
    int LoadProgramLibraryFile();
    // Save dialog, then ProgramStore's 30 programs as a ".dat8y" (also on WM_MEET_LIBRARY_READ).
    void SaveProgramLibraryFile();
    // Open dialog for a ".dia8y" into the current program, named after the file, ProgramInfo
    // byte 1 := 0; with the DSP editor open the mirror takes it, it is sent to the device and
    // the editor redrawn. 1 when read.
    int LoadProgramFile() override;
    // Save dialog, then the model packed and the current program written as a ".dia8y". 1
    // when written.
    int SaveProgramFile() override;
    // Each needs the open link ("请打开连接" otherwise, nothing queued) and shows the transfer
    // progress. A library file chosen in the open dialog, sent as programs 1..30.
    void SendProgramLibraryToDevice() override;
    // Reads programs 1..30 into ProgramStore; the save dialog follows the last reply.
    void ReadProgramLibraryFromDevice() override;
    // The live settings stored on the device as program 0..30 (0: the current program);
    // silent without the link.
    void SendProgramToDevice(int program) override;
    // Program 1..30 recalled on the device and read back into the live settings.
    void RecallProgram(int program) override;
    // ChosenProgram, the program manager's last saved or recalled program.
    int GetSelectedProgramNumber() const override;
    void SetSelectedProgramNumber(int program) override;
    // show nonzero: the status panel's bar to 0..the batch counter and, with the DSP editor
    // open, its transfer indicator with that range and TransferActive := 1.
    void ShowTransferProgress(int show);

    // ---- the conference link ----
    // Both status-panel buttons: closes an open link silently, else runs the connection
    // dialog and opens the link it chose.
    void OnConnectRequest();
    // What follows an OK of the connection dialog: ConferenceLinkType := linkType (and
    // ConferenceIp for the network types), open, prepare, start the link thread; a failure
    // shows the link-failure message and leaves the link closed. TRUE when the link opened.
    BOOL OpenChosenLink(int linkType);
    // Opens the transport of ConferenceLinkType; FALSE for type 0 or a failure.
    BOOL OpenLink();
    // Closes an open link (with messageFlag, the link-failure message of its type). Returns 1
    // when a link was closed.
    int CloseLink(int messageFlag);
    // The engine's identity verdict (VERSION_*): accepted loads the device's state; anything
    // else closes the link and says why. Ignored while no link is open.
    void OnVersionChecked(int result);
    void ShowVersionMismatch(int result);
    // The link thread gave up: closes with the link-failure message, clears the status area,
    // home view. Ignored while no link is open.
    void OnLinkLost();
    // Applies one copy of the status area to the visible pages, the status panel, the head
    // count and the DSP editor, then allows the next status message. Returns 1.
    LRESULT OnDeviceStatus();

    // ---- screens ----
    CString BuildScreenText() const;

    // ---- buttons ----
    void OnHome();
    void OnHelp();
    void OnLock();
    void OnSettings();
    void OnVideoSettings();
    void OnDspSettings();
    void OnModeTab();
    void OnMicIdTab();

    // ---- for the pages and the tests ----
    CMeetConnectDlg& StatusPanel() { return m_connect; }
    CMeetCurModeDlg& CurModePage() { return m_curMode; }
    CMeetPlayerDlg& PlayerPage() { return m_player; }
    CMeetVolControlDlg& VolumePage() { return m_volume; }
    CMeetSetDlg& SettingsPage() { return m_set; }
    CMeetSignInDlg& SignInPage() { return m_signIn; }
    CMeetSignInIngDlg& SignInRunningPage() { return m_signInIng; }
    CMeetSignInIngScreenShowDlg& SignInScreen() { return m_signInScreen; }
    CMeetVoteDlg& VotePage() { return m_vote; }
    CMeetVoteIngDlg& VoteRunningPage() { return m_voteIng; }
    CMeetVoteIngScreenShowDlg& VoteScreen() { return m_voteScreen; }
    Meet_HDMI_SP_Dlg& HdmiPage() { return m_hdmi; }
    CXPButton& Button(UINT id);
    CMyCommand& Command() { return m_command; }
    int GetBatchCounter() const { return m_batchCounter; }
    const CString& GetWorkingFolderPath() const { return m_workingFolder; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnClose() override;

private:
    void CreatePages();
    void setButtonSkins();
    void setViewButtons(int homeChecked);
    // The busy message while a sign-in or vote runs; true when refused.
    bool refusedWhileBusy();
    // The connection dialog: the link type it chose, or -1 when it was not ended with OK.
    int runConnectDialog();
    // The places where the next windows open: the lock dialogs (TRUE when both ended with OK),
    // the camera window and the DSP editor.
    BOOL runLockDialogs();
    void openCameraWindow();
    void openDspEditor();
    void onProgramLoaded();
    void onDspRefresh();
    // The result windows (hidden) and the column of sign-in, vote and cast pages.
    void createSessionPages();
    // A sign-in or vote started or stopped (the phase's state message).
    void onSessionState(bool signIn, bool running);
    // A result window shown (non-zero) or hidden; the cast buttons wait meanwhile.
    void onShowScreen(CMeetSessionScreenDlg& screen, WPARAM show);
    // The sign-in and vote steps of a status, in order.
    void applySessionStatus(const DeviceStatus& status);
    // After a link closed: the displays fed by its statuses show none, and a status message it
    // left queued is not applied.
    void showLinkClosed();

    static constexpr int kButtonCount = 10;
    CXPButton m_buttons[kButtonCount];
    CBitmap m_background;

    CMeetConnectDlg m_connect;
    CMeetCurModeDlg m_curMode;
    CMeetPlayerDlg m_player;
    CMeetVolControlDlg m_volume;
    CMeetSetDlg m_set;
    CMeetSignInDlg m_signIn;
    CMeetSignInIngDlg m_signInIng;
    CMeetSignInIngScreenShowDlg m_signInScreen;
    CMeetVoteDlg m_vote;
    CMeetVoteIngDlg m_voteIng;
    CMeetVoteIngScreenShowDlg m_voteScreen;
    Meet_HDMI_SP_Dlg m_hdmi;
    // Every page slot, null until its page is built.
    CDialog* m_pages[kPageCount] = {};

    CAudioData* m_pAudioData = nullptr;
    CCommand* m_pCommand = nullptr;
    CUSBHid* m_pUSBHid = nullptr;

    int m_batchCounter = 0;
    // Links closed so far; a status being applied when the count moves is the closed link's.
    int m_linksClosed = 0;
    int m_applyingStatus = 0;  // OnDeviceStatus calls under way
    // The next status message was posted by a link that has closed since.
    bool m_closedLinkStatusQueued = false;
    CUsbPort m_usbPort;
    CNetPort m_netPort;
    CMyCommand m_command;

    CString m_workingFolder;
    CString m_programFileDialogPaths[4];  // two ".dia8y", two ".dat8y"
    CString m_helpFileEn;
    CString m_helpFileChs;
};
