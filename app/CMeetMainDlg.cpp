/*
 * Ties the conference program together: it owns the pages, the two ports and the command queue,
 * and turns clicks and posted messages into view changes and device requests. Buttons arrive in
 * OnCommand, while news from pages and link code arrives in WindowProc. ShowPage switches the
 * view. A link runs from OpenChosenLink through OnVersionChecked and a series of OnDeviceStatus
 * calls to CloseLink, with ConferenceLinkType as the shared mark that it is open. Message boxes
 * let further messages in, so a handler may find the link closed when its box returns.
 */
#include "app/CMeetMainDlg.h"

#include "app/CZQ4760App.h"
#include "app/DeviceStatus.h"
#include "app/Lock_In_PW_Dlg.h"
#include "app/MeetGlobals.h"
#include "app/MeetKeys.h"
#include "app/Meet_Main_Lock_Dlg.h"
#include "app/MonitorList.h"
#include "app/ScreenChoice.h"
#include "app/VersionMismatch.h"
#include "dialogs/CConnectDlg.h"
#include "camera/CZQ4760Dlg.h"
#include "controls/SkinBackground.h"
#include "dsp/CDSPMainDlg.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/ConferenceGlobals.h"
#include "link/DspEditorLink.h"
#include "link/FrameBuilders.h"
#include "link/LinkLifecycle.h"
#include "link/LinkMessageBoxes.h"
#include "link/LinkMessages.h"
#include "model/AudioData.h"
#include "model/DSPAudioData.h"
#include "model/DspChannelRecords.h"
#include "model/Globals.h"
#include "model/MeetingBlock.h"
#include "model/TrafficLog.h"
#include "platform/res/Resources.h"
#include "platform/sys/File.h"
#include "platform/win/ShellOpen.h"
#include "res/zq4760/MeetMainIds.h"
#include "res/zq4760/MeetSessionIds.h"

namespace {

// Lock items 13 and 14 of MeetingBlock lock the settings view and the DSP editor.
constexpr int kLockItemSettings = mb::kLockItems + 13;
constexpr int kLockItemDspEditor = mb::kLockItems + 14;

// Also true while OpenChosenLink is still trying, since the type is set before the port is opened.
bool linkOpen() {
    return ConferenceLinkType != LINK_NONE;
}

}  // namespace

CMeetMainDlg::CMeetMainDlg(CWnd* parent, std::unique_ptr<IHidTransport> usbTransport,
                           const ConferenceLinkTiming& timing)
    : CDialogEx(IDD_MEET_MAIN, parent),
      m_usbPort(std::move(usbTransport), timing),
      m_netPort(timing) {
    // The table points to member objects and owns nothing. A page's index is also its bit in the
    // mask from PagesShownIn, so the two must agree.
    m_pages[kPageStatus] = &m_connect;
    m_pages[kPageCurMode] = &m_curMode;
    m_pages[kPagePlayer] = &m_player;
    m_pages[kPageVolume] = &m_volume;
    m_pages[kPageSettings] = &m_set;
    m_pages[kPageSignIn] = &m_signIn;
    m_pages[kPageVote] = &m_vote;
    m_pages[kPageHdmi] = &m_hdmi;
    m_pages[kPageSignInRunning] = &m_signInIng;
    m_pages[kPageVoteRunning] = &m_voteIng;
}

CMeetMainDlg::~CMeetMainDlg() {
    // The link threads serve m_command, which goes before the ports do.
    if (ConferenceLinkType == LINK_USB || m_usbPort.IsRunning()) m_usbPort.Close();
    if (m_netPort.IsRunning()) m_netPort.Close();
    // Each global is cleared only if it still refers to this window, so a registration made by
    // another window survives.
    if (g_pMeetMainDlg == this) g_pMeetMainDlg = nullptr;
    if (g_pDspConferenceWindow == this) g_pDspConferenceWindow = nullptr;
    if (g_hMeetMainWnd.load() == m_hWnd) g_hMeetMainWnd = nullptr;
}

// ---- start-up ----

BOOL CMeetMainDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // The three pointers are borrowed from the application, which keeps ownership. With an
    // application of another class they are not set, which is why m_pAudioData is tested below.
    if (auto* app = dynamic_cast<CZQ4760App*>(AfxGetApp())) {
        m_pAudioData = app->m_pAudioData.get();
        m_pCommand = app->m_pCommand.get();
        m_pUSBHid = app->m_cameraLink.hid.get();
    }
    const HICON icon = LoadIcon(IDI_MEET_MAIN);
    SetIcon(icon, TRUE);
    SetIcon(icon, FALSE);
    // Published before the pages are created, because pages reach this window through these
    // globals; the microphone-ID page, for one, posts to g_hMeetMainWnd.
    g_pMeetMainDlg = this;
    g_hMeetMainWnd = m_hWnd;
    g_pDspConferenceWindow = this;

    m_workingFolder = GetWorkingFolder();
    m_programFileDialogPaths[0] = m_workingFolder + "/MusicFile/*.dia8y";
    m_programFileDialogPaths[1] = m_programFileDialogPaths[0];
    m_programFileDialogPaths[2] = m_workingFolder + "/MusicFile/*.dat8y";
    m_programFileDialogPaths[3] = m_programFileDialogPaths[2];
    m_helpFileEn = m_workingFolder + "/KVR-HelpEN.pdf";
    m_helpFileChs = m_workingFolder + "/KVR-HelpCHS.pdf";
    if (!PathFileExists("MusicFile")) CreateDirectory("MusicFile");

    if (m_pAudioData) {
        m_pAudioData->m_pDSPAudioData = g_pDSPAudioData;
        m_pAudioData->ClearRequests(0);
    }
    // The monitor list must be current first, because its count goes into reading or creating the
    // screen file.
    g_MonitorList.Refresh();
    g_ScreenChoice = ScreenChoice();
    ReadOrCreateScreenFile(kScreenFilePath, g_ScreenChoice, g_MonitorList.Count());

    m_background.LoadBitmap(IDB_MEET_MAIN_BACK);
    const CSize size = m_background.GetSize();
    if (size.cx > 0) {
        CRect r;
        GetWindowRect(&r);
        // MoveWindow takes the outer size, so the window is made larger than the picture: 1000 by
        // 600 becomes 1016 by 638.
        MoveWindow(r.left, r.top, size.cx + 16, size.cy + 38, FALSE);
    }

    StartTrafficLog();
    CreatePages();
    // The buttons are attached only now. The home view shown by CreatePages checks none of them,
    // but the settings view does and must not be shown earlier.
    setButtonSkins();
    RefreshStatusPanel(0);
    return TRUE;
}

void CMeetMainDlg::CreatePages() {
    createSessionPages();
    int count = 0;
    const PagePlacement* places = PagePlacements(&count);
    for (int i = 0; i < count; ++i) {
        CDialog* page = m_pages[places[i].page];
        // A page that cannot be created is skipped without a message; ShowPage tests the handles
        // and passes over it as well.
        if (!page || !page->Create(places[i].templateId, this)) continue;
        CRect own;
        page->GetClientRect(&own);
        // A 0 in the placement table means the page's own client size in that direction.
        const int width = places[i].width ? places[i].width : own.Width();
        const int height = places[i].height ? places[i].height : own.Height();
        page->MoveWindow(places[i].x, places[i].y, width, height);
        page->ShowWindow(SW_SHOW);
    }
    m_set.SetBackgroundColor(0xE6E6E6);
    // Running page and result screen are made known to each other, in both directions, so that
    // either can reach its partner.
    m_signInIng.SetScreenWindow(&m_signInScreen);
    m_voteIng.SetScreenWindow(&m_voteScreen);
    m_signInScreen.SetRunningPage(&m_signInIng);
    m_voteScreen.SetRunningPage(&m_voteIng);
    // The loop above has shown every page it placed; this hides them again and leaves those of the
    // home view.
    ShowPage(kViewHome);
}

void CMeetMainDlg::createSessionPages() {
    m_signInScreen.Create(IDD_MEET_SIGNIN_SCREEN, this);
    m_voteScreen.Create(IDD_MEET_VOTE_SCREEN, this);
    // One column beside the frame buttons, stacked by the sign-in page's height.
    m_signIn.Create(IDD_MEET_SIGNIN, this);
    m_vote.Create(IDD_MEET_VOTE, this);
    m_hdmi.Create(IDD_MEET_HDMI, this);
    // With a height of 200 the sign-in page starts at 23, the vote page at 230 and the HDMI page
    // at 440. The vote page gets the sign-in height too, whatever its own is.
    const int h = m_signIn.GetPageHeight();
    m_signIn.MoveWindow(746, 23, 129, h);
    m_vote.MoveWindow(746, h + 30, 129, h);
    m_hdmi.MoveWindow(746, 2 * h + 40, 129, m_hdmi.GetPageHeight());
}

void CMeetMainDlg::setButtonSkins() {
    // Button i belongs to entry i of kMeetButtonSkins. Button() searches the table and relies on
    // this pairing.
    int i = 0;
    for (const MeetButtonSkin& s : kMeetButtonSkins) {
        CXPButton& b = m_buttons[i++];
        b.SubclassDlgItem(s.button, this);
        b.SetBitmaps(s.faces[0], s.faces[1], s.faces[2], s.faces[3], s.faces[4], s.faces[5]);
        // A 0 in the table means that the button has no pictures of its own for the disabled
        // state.
        if (s.disabled) b.SetDisabledBitmaps(s.disabled, s.disabled);
    }
}

// An id that is not in the table gives the first button, not an error, so callers must pass ids
// from the table.
CXPButton& CMeetMainDlg::Button(UINT id) {
    for (int i = 0; i < kButtonCount; ++i)
        if (kMeetButtonSkins[i].button == id) return m_buttons[i];
    return m_buttons[0];
}

// ---- views ----

void CMeetMainDlg::ShowPage(int view, bool busyMessage) {
    // All pages are hidden before any is shown, so a view never inherits a page from the one
    // before. Pages without a window are passed over.
    for (CDialog* page : m_pages)
        if (page && page->GetSafeHwnd()) page->ShowWindow(SW_HIDE);
    for (UINT tab : {IDC_MEET_MODE_TAB, IDC_MEET_MICID_TAB})
        if (CWnd* w = GetDlgItem(tab)) w->ShowWindow(SW_HIDE);

    // Bit p stands for m_pages[p]: a mask of 5, binary 101, shows pages 0 and 2.
    const unsigned shown = PagesShownIn(view);
    for (int p = 0; p < kPageCount; ++p)
        if ((shown & (1u << p)) && m_pages[p] && m_pages[p]->GetSafeHwnd())
            m_pages[p]->ShowWindow(SW_SHOW);
    if (TabsShownIn(view))
        for (UINT tab : {IDC_MEET_MODE_TAB, IDC_MEET_MICID_TAB})
            if (CWnd* w = GetDlgItem(tab)) w->ShowWindow(SW_SHOW);

    // Each page's own refresh of a view joins here with the page (volume LoadAll and player
    // RefreshAll at home, the running pages' Refresh, the settings page's ShowByState).
    switch (view) {
        case kViewHome:
            m_volume.LoadAll();
            // busyMessage only matters here: with false, the mode page skips its selection
            // silently during a sign-in or vote.
            m_curMode.Refresh(busyMessage);
            m_player.RefreshAll();
            // Going home by any route ends the microphone-ID mode and clears the settings flag in
            // the block, so callers need not do it.
            SetMeetingByte(mb::kMicIdMode, 0);
            SetMeetingByte(mb::kSettingsViewOpen, 0);
            break;
        case kViewSettings:
            // The settings view opens on the mode tab whatever was showing before. The state is
            // set before ShowByState, which gets no argument.
            MicIdPageState = 0;
            Button(IDC_MEET_MODE_TAB).SetCheck(1);
            Button(IDC_MEET_MICID_TAB).SetCheck(0);
            m_set.ShowByState();
            SetMeetingByte(mb::kSettingsViewOpen, 1);
            break;
        case kViewSignInRunning:
            m_signInIng.Refresh();
            break;
        case kViewVoteRunning:
            m_voteIng.Refresh();
            break;
        default:
            break;
    }
}

// A lock byte other than 0 disables its button. The bytes are read from MeetingBlock, so this must
// be called again whenever they may have changed.
void CMeetMainDlg::ApplyLocks() {
    Button(IDC_MEET_SETTINGS).EnableWindow(GetMeetingByte(kLockItemSettings) ? FALSE : TRUE);
    Button(IDC_MEET_DSP).EnableWindow(GetMeetingByte(kLockItemDspEditor) ? FALSE : TRUE);
    m_volume.ApplyLockFlags();
}

// The parameter hides the linkOpen() helper: the caller states which face to show, and the link
// itself is not asked.
void CMeetMainDlg::RefreshStatusPanel(int linkOpen) {
    m_connect.ShowLinkState(linkOpen);
}

// The two buttons act as a pair: 1 checks home and clears settings, 0 does the reverse.
void CMeetMainDlg::setViewButtons(int homeChecked) {
    Button(IDC_MEET_HOME).SetCheck(homeChecked);
    Button(IDC_MEET_SETTINGS).SetCheck(!homeChecked);
}

// Shows the message itself, so a handler only has to return. Handlers call it before touching any
// button or view, which leaves the screen as it was after a refusal.
bool CMeetMainDlg::refusedWhileBusy() {
    if (!SignInRunning && !VoteRunning) return false;
    ShowBusyMessage();
    return true;
}

// ---- buttons ----

void CMeetMainDlg::OnHome() {
    if (refusedWhileBusy()) return;
    setViewButtons(1);
    ShowPage(kViewHome);
}

void CMeetMainDlg::OnHelp() {
    // ShellExecute reports success with a value above 32; 32 and below are error codes.
    if (ShellExecute(m_hWnd, "open", m_helpFileChs, nullptr, nullptr, SW_SHOWNORMAL) <= 32)
        AfxMessageBox("没有发现帮助文件!");
}

void CMeetMainDlg::OnLock() {
    if (!linkOpen()) {
        AfxMessageBox("请连接设备！");
        return;
    }
    // Only OK in both dialogs gets here. After a cancel the buttons keep their present locks.
    if (runLockDialogs()) ApplyLocks();
}

void CMeetMainDlg::OnSettings() {
    if (refusedWhileBusy()) return;
    setViewButtons(0);
    ShowPage(kViewSettings);
}

void CMeetMainDlg::OnVideoSettings() {
    if (refusedWhileBusy()) return;
    openCameraWindow();
}

void CMeetMainDlg::OnDspSettings() {
    if (refusedWhileBusy()) return;
    openDspEditor();
}

void CMeetMainDlg::OnModeTab() {
    // Any state but 0 belongs to the microphone-ID tab, so a click on the tab already showing
    // changes nothing and does not write the mode byte.
    if (MicIdPageState == 0) return;
    MicIdPageState = 0;
    Button(IDC_MEET_MODE_TAB).SetCheck(1);
    Button(IDC_MEET_MICID_TAB).SetCheck(0);
    m_set.ShowByState();
    SetMeetingByte(mb::kMicIdMode, 0);
}

void CMeetMainDlg::OnMicIdTab() {
    if (MicIdPageState != 0) return;
    // State 2 is the password prompt, so the tab asks for the password each time it is entered
    // from the mode tab.
    MicIdPageState = 2;
    Button(IDC_MEET_MODE_TAB).SetCheck(0);
    Button(IDC_MEET_MICID_TAB).SetCheck(1);
    m_set.ShowByState();
}

BOOL CMeetMainDlg::runLockDialogs() {
    Lock_In_PW_Dlg password(this);
    // The lock settings dialog is not even constructed unless the password dialog ended with OK.
    if (password.DoModal() != IDOK) return FALSE;
    Meet_Main_Lock_Dlg settings(this);
    return settings.DoModal() == IDOK;
}

void CMeetMainDlg::openCameraWindow() {
    if (auto* app = dynamic_cast<CZQ4760App*>(AfxGetApp())) RunCameraWindow(app->m_cameraLink);
}

void CMeetMainDlg::openDspEditor() {
    {
        // The editor is a local object and is registered only while its modal loop runs. The
        // registration must be withdrawn before the block ends, or the global would point to a
        // destroyed dialog.
        CDSPMainDlg editor;
        SetDspEditor(&editor);
        editor.DoModal();
        SetDspEditor(nullptr);
    }
    // The gains it changed show on the volume page.
    m_volume.ReloadInputGains();
    // Closing the editor leads to the home view, even if it was opened from the settings view.
    setViewButtons(1);
    ShowPage(kViewHome);
}

// ---- requests to the device ----

void CMeetMainDlg::SendCommand(int, int block, int index) {
    // Without a link the request is dropped and not kept for the next one.
    if (!linkOpen()) return;
    // The link thread works on the same queue, so the lock is held while the frame is added.
    LinkLockGuard lock;
    m_command.Add(BuildDspCommandFrame(CMD_WRITE, static_cast<BYTE>(block), 0, index, 0));
}

void CMeetMainDlg::SendInputChannel(int n) {
    if (n >= 0 && n < kDspInputCount) QueueLiveChannelRecord(m_command, n);
}

// Outputs follow the inputs in the record numbering: output 2 is record kDspInputCount + 2.
// Numbers outside the range are ignored.
void CMeetMainDlg::SendOutputChannel(int n) {
    if (n >= 0 && n < kDspOutputCount) QueueLiveChannelRecord(m_command, kDspInputCount + n);
}

// ---- the conference link ----

void CMeetMainDlg::OnConnectRequest() {
    // One request serves as a toggle: with a link open it closes it, otherwise it asks which kind
    // to open.
    if (linkOpen()) {
        CloseLink(0);
        return;
    }
    const int linkType = runConnectDialog();
    if (linkType < 0) return;
    OpenChosenLink(linkType);
}

int CMeetMainDlg::runConnectDialog() {
    // The dialog uses none of the window's engine objects; it only reports the choice.
    CConnectDlg dlg;
    if (dlg.DoModal() != IDOK) return -1;
    return dlg.m_nLinkType;
}

BOOL CMeetMainDlg::OpenChosenLink(int linkType) {
    // Must be set before OpenLink, which chooses the port by it. On failure it is put back to
    // LINK_NONE, or the rest of the program would take the link as open.
    ConferenceLinkType = linkType;
    if (linkType == LINK_WIFI) ConferenceIp = WifiIp;
    if (linkType == LINK_TCP) ConferenceIp = TcpIp;
    if (!OpenLink()) {
        ShowOpenFailed(linkType);
        ConferenceLinkType = LINK_NONE;
        m_connect.SetConnected(0);
        return FALSE;
    }
    // Must come before the thread starts, because from then on the thread works on the same
    // command queue.
    PrepareLinkOpen(m_command, m_batchCounter);
    m_connect.SetConnected(1);
    if (linkType == LINK_USB)
        m_usbPort.StartThread();
    else
        m_netPort.StartThread();
    RefreshStatusPanel(1);
    return TRUE;
}

BOOL CMeetMainDlg::OpenLink() {
    BOOL opened = FALSE;
    switch (ConferenceLinkType) {
        case LINK_USB:
            opened = m_usbPort.Open();
            break;
        case LINK_WIFI:
        case LINK_TCP:
            opened = m_netPort.Connect();
            break;
        default:
            break;
    }
    // Reset only after a successful open; an unknown link type falls through with FALSE and
    // changes nothing.
    if (opened) TransferActive = 0;
    return opened;
}

// Returns 1 only if a link was really closed. With no link, or a port that reports failure, it
// returns 0.
int CMeetMainDlg::CloseLink(int messageFlag) {
    // Kept in a local because the global is LINK_NONE by the time the closing message needs the
    // type.
    const int linkType = ConferenceLinkType;
    if (linkType == LINK_NONE) {
        TransferActive = 0;
        StatusHandshakeFlag = 0;
        return 0;
    }
    BOOL closed = TRUE;
    if (linkType == LINK_USB) closed = m_usbPort.Close();
    if (linkType == LINK_WIFI || linkType == LINK_TCP) closed = m_netPort.Close();
    // A failed close leaves ConferenceLinkType alone, so the link still counts as open and the
    // panel does not change.
    if (!closed) {
        TransferActive = 0;
        StatusHandshakeFlag = 0;
        return 0;
    }
    // Emptied only once the port has closed, so frames meant for this link cannot go out on the
    // next one.
    m_command.ClearAll();
    // The device's events of this link die with it: none may fire on the next one.
    DropDeviceStatusEvents();
    ChosenProgram = 0;
    m_connect.SetProgressPos(0);
    TransferActive = 0;
    ConferenceLinkType = LINK_NONE;
    m_connect.SetConnected(0);
    RefreshStatusPanel(0);
    showLinkClosed();
    // Last: the windows behind the box already show the link closed while it is up.
    if (messageFlag) ShowOpenFailed(linkType);
    return 1;
}

void CMeetMainDlg::showLinkClosed() {
    // OnDeviceStatus compares this counter before and after its steps to notice a close that
    // happened inside one of their message boxes.
    ++m_linksClosed;
    // The engine took the handshake for a status message that is still queued: it is the
    // closed link's, and shows nothing (one being applied right now stops by itself).
    if (StatusHandshakeFlag == 0 && !m_applyingStatus) m_closedLinkStatusQueued = true;
    // The figures of the closed link are not the device's any more.
    m_connect.ShowDeviceFigures(DeviceStatus{});
    m_player.OnLinkClosed();
    // No status comes to the editor now: its meters go dark with the link.
    if (IDspEditor* editor = g_pDSPMainDlg.load()) editor->RefreshStatus();
}

void CMeetMainDlg::OnVersionChecked(int result) {
    // A verdict that outlived its link would restore and load into nothing.
    if (!linkOpen()) return;
    // On a mismatch the link is closed before the box opens, so nothing more runs over it while
    // the operator reads.
    if (result != VERSION_ACCEPTED) {
        CloseLink(0);
        ShowVersionMismatch(result);
        return;
    }
    SetWindowText(LoadResString(IDS_MEET_CAPTION));
    // One hold: the link thread reports no progress between the queuing and the new range.
    LinkLockGuard lock;
    const int range = AcceptDeviceVersion(m_command, m_batchCounter);
    m_connect.SetProgressRange(range);
}

void CMeetMainDlg::ShowVersionMismatch(int result) {
    AfxMessageBox(VersionMismatchText(result, AcceptedDeviceSeries, GetRequiredSoftwareSeries()));
}

void CMeetMainDlg::OnLinkLost() {
    // A link the user has closed in the meantime needs no message and no second close.
    if (!linkOpen()) return;
    CloseLink(1);
    // The status is cleared and then read back, so that all windows below get the same emptied
    // copy.
    ClearDeviceStatus();
    const DeviceStatus cleared = ReadDeviceStatus();
    m_connect.ShowDeviceFigures(cleared);
    // The sign-in and vote figures drop to 0 with the status; a running phase goes on.
    m_signInIng.UpdateCounts(cleared);
    m_signInScreen.UpdateCounts(cleared);
    m_voteIng.UpdateCounts(cleared);
    m_voteScreen.UpdateCounts(cleared);
    // The link's message is the only one: the home view's refresh refuses nothing.
    ShowPage(kViewHome, false);
}

void CMeetMainDlg::onProgramLoaded() {
    {
        // The lock covers only the regrouping. It is released before the views are redrawn, so the
        // link thread is not held up by window work.
        LinkLockGuard lock;
        RefreshLinkGroups();
    }
    ShowPage(kViewHome);
    // Loading may have brought other lock bytes into the block, so the buttons must follow them.
    ApplyLocks();
    RefreshStatusPanel(linkOpen());
}

void CMeetMainDlg::onDspRefresh() {
    {
        LinkLockGuard lock;
        RefreshLinkGroups();
    }
    // The pointer is null while no editor is open. Unlike after a program load, the current view
    // stays.
    if (IDspEditor* editor = g_pDSPMainDlg.load()) editor->RefreshAll();
    RefreshStatusPanel(linkOpen());
}

// ---- device status ----

LRESULT CMeetMainDlg::OnDeviceStatus() {
    if (m_closedLinkStatusQueued) {
        // Posted before the link closed: the handshake is the next link's to give.
        m_closedLinkStatusQueued = false;
        return 1;
    }
    // Remembered to tell later whether the link this status came from is still the same one.
    const int link = m_linksClosed;
    // A count and not a flag, so a nested call would not unmark the outer one. showLinkClosed
    // reads it to tell a status in progress from one still queued.
    ++m_applyingStatus;
    const DeviceStatus status = TakeDeviceStatus();
    // Frame by frame in the order the device sent them, so of two opposite events that piled
    // up while the window was busy the later one is applied last, as on the device.
    if (status.frameEventCount == 0) applySessionStatus(status.WithEvents(0));
    // If the first frame carries a sign-in start and the second its stop, DeviceStarted runs first
    // and DeviceStopped second.
    for (int i = 0; i < status.frameEventCount; ++i)
        applySessionStatus(status.WithEvents(status.frameEvents[static_cast<size_t>(i)]));
    // Gets the whole status once, not frame by frame, and only while its page is visible.
    if (m_curMode.IsWindowVisible()) m_curMode.ApplyDeviceStatus(status);
    // A box of the steps above lets the link close meanwhile: the rest of the status is the
    // closed link's.
    if (m_linksClosed == link) {
        if (m_player.IsWindowVisible()) m_player.UpdateFromStatus(status);
        m_connect.ShowDeviceFigures(status);
        // Not into the mirror: the change-sender sends the head count back to the device.
        if (status.Byte(ds::kHeadCountValid))
            SetMeetingByte(mb::kAttendance, status.Byte(ds::kHeadCount));
        if (IDspEditor* editor = g_pDSPMainDlg.load()) editor->RefreshStatus();
    }
    --m_applyingStatus;
    // Set last, when the status has been worked through, and also when the link closed on the way.
    // From here a new status message counts as not yet queued.
    StatusHandshakeFlag = 1;
    return 1;
}

// Within one set of event bits the order is fixed: a start comes before a stop, and a result is
// shown before the counts and hidden after them. If both bits of a pair are set, the stop or the
// hiding is therefore applied last.
void CMeetMainDlg::applySessionStatus(const DeviceStatus& status) {
    // A page shown by a message posted in this pass is not visible yet: it updates next time.
    if (IsStatusEvent(status, ds::kSignInStarted)) m_signIn.DeviceStarted();
    if (IsStatusEvent(status, ds::kSignInStopped)) m_signIn.DeviceStopped();
    if (IsStatusEvent(status, ds::kShowSignInResult)) m_signInIng.SetShowFromDevice(1);
    if (m_signInScreen.IsWindowVisible()) m_signInScreen.UpdateCounts(status);
    if (IsStatusEvent(status, ds::kHideSignInResult)) m_signInIng.SetShowFromDevice(0);
    if (m_signInIng.IsWindowVisible()) m_signInIng.UpdateCounts(status);
    if (IsStatusEvent(status, ds::kVoteStarted)) m_vote.DeviceStarted();
    if (IsStatusEvent(status, ds::kVoteStopped)) m_vote.DeviceStopped();
    if (IsStatusEvent(status, ds::kShowVoteResult)) m_voteIng.SetShowFromDevice(1);
    if (m_voteScreen.IsWindowVisible()) m_voteScreen.UpdateCounts(status);
    if (IsStatusEvent(status, ds::kHideVoteResult)) m_voteIng.SetShowFromDevice(0);
    if (m_voteIng.IsWindowVisible()) m_voteIng.UpdateCounts(status);
}

// ---- sign-in and vote ----

void CMeetMainDlg::onSessionState(bool signIn, bool running) {
    // The page of the other session, whose buttons are updated too because the two phases affect
    // each other.
    CMeetSessionDlg& other = signIn ? static_cast<CMeetSessionDlg&>(m_vote) : m_signIn;
    if (running) {
        ShowPage(signIn ? kViewSignInRunning : kViewVoteRunning);
        other.UpdateButtons();
        return;
    }
    // A stop the device sent just before a new start finds the phase running again: the
    // refresh asks nothing of the operator.
    ShowPage(kViewHome, false);
    // Only the page of the ended phase is refreshed; ShowPage has just hidden it and does not
    // refresh it in the home view.
    if (signIn)
        m_signInIng.Refresh();
    else
        m_voteIng.Refresh();
    other.UpdateButtons();
    (signIn ? static_cast<CMeetSessionScreenDlg&>(m_signInScreen) : m_voteScreen)
        .ShowWindow(SW_HIDE);
    // The result screen is hidden now, so casting is switched off with it.
    m_hdmi.EnableCastButtons(0);
}

void CMeetMainDlg::onShowScreen(CMeetSessionScreenDlg& screen, WPARAM show) {
    if (show)
        screen.ShowOnScreen(1);
    else
        screen.ShowWindow(SW_HIDE);
    // The cast buttons follow the result screen: usable while it is shown, disabled once it is
    // hidden.
    m_hdmi.EnableCastButtons(show ? 1 : 0);
}

// ---- screens ----

CString CMeetMainDlg::BuildScreenText() const {
    // The leading :: is needed, because this member hides the free function of the same name.
    return ::BuildScreenText(g_ScreenChoice);
}

// ---- messages ----

BOOL CMeetMainDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) != BN_CLICKED) return CDialogEx::OnCommand(wParam, lParam);
    switch (LOWORD(wParam)) {
        case IDC_MEET_HOME:
            OnHome();
            return TRUE;
        case IDC_MEET_HELP:
            OnHelp();
            return TRUE;
        // Taken as handled with no effect, so these clicks do not reach the base class.
        case IDC_MEET_SPARE1:
        case IDC_MEET_SPARE2:
            return TRUE;
        case IDC_MEET_LOCK:
            OnLock();
            return TRUE;
        case IDC_MEET_SETTINGS:
            OnSettings();
            return TRUE;
        case IDC_MEET_CAMERA:
            OnVideoSettings();
            return TRUE;
        case IDC_MEET_DSP:
            OnDspSettings();
            return TRUE;
        case IDC_MEET_MODE_TAB:
            OnModeTab();
            return TRUE;
        case IDC_MEET_MICID_TAB:
            OnMicIdTab();
            return TRUE;
        default:
            return CDialogEx::OnCommand(wParam, lParam);
    }
}

LRESULT CMeetMainDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_MEET_MICID_DONE:
            // The password page posts 0 when its prompt is cancelled, which returns to the mode
            // tab, and -1 after save and return, which leaves the settings view.
            if (static_cast<int>(wParam) == 0) {
                MicIdPageState = 0;
                Button(IDC_MEET_MODE_TAB).SetCheck(1);
                Button(IDC_MEET_MICID_TAB).SetCheck(0);
                m_set.ShowByState();
            } else {
                setViewButtons(1);
                ShowPage(kViewHome);
            }
            return 0;
        case WM_MEET_SHOW_SIGNIN_SCREEN:
            onShowScreen(m_signInScreen, wParam);
            return 0;
        case WM_MEET_SHOW_VOTE_SCREEN:
            onShowScreen(m_voteScreen, wParam);
            return 0;
        case WM_MEET_SIGNIN_STATE:
            onSessionState(true, wParam != 0);
            return 0;
        case WM_MEET_VOTE_STATE:
            // Always wParam 0: the vote's state is read from VoteRunning.
            onSessionState(false, VoteRunning != 0);
            return 0;
        case WM_MEET_CONNECT_REQUEST:
            OnConnectRequest();
            return 0;
        case WM_MEET_LINK_LOST:
            OnLinkLost();
            return 0;
        case WM_MEET_VERSION_CHECKED:
            // The verdict travels in an unsigned wParam; narrowing it to int gives a negative
            // result its sign back.
            OnVersionChecked(static_cast<int>(static_cast<LPARAM>(wParam)));
            return 0;
        case WM_MEET_DSP_REFRESH:
            onDspRefresh();
            return 0;
        case WM_MEET_LIBRARY_READ:
            SaveProgramLibraryFile();
            return 0;
        case WM_MEET_DEVICE_STATUS:
            return OnDeviceStatus();
        case WM_MEET_PROGRAM_LOADED:
            onProgramLoaded();
            return 0;
        default:
            return CDialogEx::WindowProc(msg, wParam, lParam);
    }
}

BOOL CMeetMainDlg::PreTranslateMessage(MSG* msg) {
    return PreTranslateMeetKeys(*this, msg);
}

void CMeetMainDlg::OnPaint() {
    PaintSkinBackground(*this, m_background);
}

// Reports the background as erased, since OnPaint draws the picture; erasing as well would make
// the window flicker.
BOOL CMeetMainDlg::OnEraseBkgnd(CDC*) {
    return TRUE;
}

void CMeetMainDlg::OnClose() {
    // The link is closed while the window and its pages still exist, because CloseLink writes to
    // them. The 0 suppresses the closing message.
    CloseLink(0);
    CDialogEx::OnClose();
}
