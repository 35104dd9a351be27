/*
 * Runs the camera window: it builds the controls over a background and turns clicks, list choices
 * and number changes into producer requests and edits of CurrentMicSelection, the shared record of
 * the chosen microphone and its two cameras. When a selection is loaded, the record is first
 * fitted to its protocols, then given to the producer, then shown. Drive buttons take another
 * route: PreTranslateMessage acts on their press and release before the button sees them.
 * WindowProc and OnTimer pass messages and ticks to the link engine, which calls back through the
 * small view methods near the end.
 */
#include "camera/CZQ4760Dlg.h"

#include "dialogs/CConnectDlg.h"
#include "camera/CAboutDlg.h"
#include "camera/CSysProgramDlg.h"
#include "camera/CameraFields.h"
#include "camera/CameraMessages.h"
#include "camera/CameraPanels.h"
#include "controls/SkinBackground.h"
#include "link/ConferenceGlobals.h"
#include "model/AudioData.h"
#include "model/CameraCommands.h"
#include "model/CameraSelection.h"
#include "model/MicTables.h"
#include "model/TrafficLog.h"
#include "platform/res/Resources.h"
#include "platform/win/CMenu.h"
#include "platform/win/Messages.h"

CZQ4760Dlg* g_pZQ4760Dlg = nullptr;

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kHoverText = 0x1B60CB;
constexpr COLORREF kFieldFace = 0xFACDB6;
constexpr COLORREF kComboBorder = 0x9B9B9B;
constexpr COLORREF kBarColour = 0x00C800;
constexpr int kSpeedMax = 63;
constexpr int kStartSpeed = 30;

// The position in this array is the protocol number: showCamera selects the list entry by
// protocol, and onProtocolChange stores the selected index as the protocol. Choosing VISCA
// therefore stores 2, and reordering the names would change what is stored.
const char* const kProtocolNames[] = {"Pelco-P", "Pelco-D", "VISCA"};

// First skin of each page button 1007..1014.
constexpr UINT kPageSkins[8] = {10130, 10136, 10142, 10148, 10154, 10019, 10019, 10025};
// First skins of the pad buttons (in id order), and of focus near, focus far, zoom tele, zoom
// wide; the font sizes of those four.
constexpr UINT kPadSkins[9] = {10031, 10037, 10043, 10049, 10055, 10061, 10067, 10073, 10079};
constexpr UINT kLensSkins[4] = {10106, 10112, 10118, 10124};
constexpr int kLensFonts[4] = {30, 25, 30, 25};
constexpr UINT kSaveSkin = 10094;

// The runner sits in a function-local static, so it is constructed at first use whatever the
// start-up order. It stays empty until one is set, which onConnect tests for.
CZQ4760Dlg::ConnectDialogRunner& connectRunner() {
    static CZQ4760Dlg::ConnectDialogRunner runner;
    return runner;
}

// A skin is six bitmaps with consecutive ids, so the first one names them all: 10031 stands for
// 10031 to 10036, and the next pad button starts at 10037.
void setSextet(CXPButton& b, UINT first) {
    b.SetBitmaps(first, first + 1, first + 2, first + 3, first + 4, first + 5);
}

// Any value other than kCameraB is taken as camera A.
int cameraProtocolOf(int camera) {
    return camera == kCameraB ? CurrentMicSelection.cameraB_protocol
                              : CurrentMicSelection.cameraA_protocol;
}

}  // namespace

// The link engine receives this window as its view before the window has a handle; the panels
// share the application's producer.
CZQ4760Dlg::CZQ4760Dlg(CameraLinkObjects& objects, CWnd* parent)
    : CDialogEx(IDD, parent),
      m_objects(objects),
      m_link(objects, *this),
      m_videoMatrix(objects.producer),
      m_cameraTest(objects.producer),
      m_indicator(this) {
    m_icon = LoadIcon(IDR_MAINFRAME);
}

CZQ4760Dlg::~CZQ4760Dlg() = default;

void CZQ4760Dlg::SetConnectDialogRunner(ConnectDialogRunner runner) {
    connectRunner() = std::move(runner);
}

// The order matters here. Controls must be attached before they are styled or filled, the
// selection is fitted and shown once the number fields have their ranges, and the panels come last
// because the matrix panel starts from the microphone in that selection.
BOOL CZQ4760Dlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        const CString about = LoadResString(IDS_ABOUTBOX);
        // With no About text in the resources, the system menu stays as it is.
        if (!about.IsEmpty()) {
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
        }
    }
    SetIcon(m_icon, TRUE);
    SetIcon(m_icon, FALSE);

    CAudioData& producer = *m_objects.producer;
    producer.ResetPresetTables();
    producer.ReloadMicsFromTable();
    StartTrafficLog();

    m_background.LoadBitmap(IDB_CAMERA_BACKGROUND);
    const CSize size = m_background.GetSize();
    CRect frame;
    GetWindowRect(&frame);
    // MoveWindow sets the outer size, borders and caption included, so the window has to be larger
    // than the bitmap. A bitmap of 1000 x 700 gives a window of 1016 x 738.
    MoveWindow(frame.left, frame.top, size.cx + 16, size.cy + 38);

    // CreatePointFont counts in tenths of a point, so this is 10 points. Both fonts are members
    // because a control does not take ownership of the font it is given, which must last as long
    // as the control uses it.
    m_smallFont.CreatePointFont(100, "Arial");
    // Unlike the font above, this one is sized in logical units: a positive height of 20 asks for
    // the height of the character cell.
    m_figureFont.CreateFont(20, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                            "Arial");
    const UINT statics[4] = {IDC_CAM_STATUS_P1, IDC_CAM_STATUS_P2, IDC_CAM_STATUS_ID,
                             IDC_CAM_STATUS_IP};
    for (int i = 0; i < 4; ++i) {
        m_statics[i].SubclassDlgItem(statics[i], this);
        m_statics[i].SetFont(&m_smallFont);
        m_statics[i].SetTextColor(kBlack);
    }
    for (int i = 0; i < 3; ++i) {
        m_figures[i].SubclassDlgItem(IDC_CAM_FIGURE_1 + i, this);
        m_figures[i].SetFont(&m_figureFont);
        m_figures[i].SetTextColor(kWhite);
    }
    m_linkBar.SubclassDlgItem(IDC_CAM_LINK_BAR, this);
    // With the same colour at both ends the gradient becomes one plain green.
    m_linkBar.SetStartColor(kBarColour);
    m_linkBar.SetEndColor(kBarColour);
    m_linkBar.SetRange(0, 100);
    m_linkBar.SetStep(1);
    m_linkBar.SetPos(50);

    m_connect.SubclassDlgItem(IDC_CAM_CONNECT, this);
    setSextet(m_connect, 10001);
    m_connect2.SubclassDlgItem(IDC_CAM_CONNECT2, this);
    setSextet(m_connect2, 10007);
    for (int i = 0; i < 8; ++i) {
        CXPButton& b = m_pages[i];
        // The array index is the distance of the id from IDC_CAM_PAGE_MATRIX, and markPage uses
        // the same distance to find a button again.
        b.SubclassDlgItem(IDC_CAM_PAGE_MATRIX + i, this);
        b.SetFontSize(24);
        b.SetTextColor(kBlack);
        b.SetHoverTextColor(kHoverText);
        setSextet(b, kPageSkins[i]);
    }
    markPage(IDC_CAM_PAGE_MATRIX2);  // the video matrix page shows first

    setUpCameraGroup(m_cameras[kCameraA], kCameraA);
    setUpCameraGroup(m_cameras[kCameraB], kCameraB);

    // The field counts microphones from 1 while the tables count from 0; onMicChange and
    // ShowCurrentSelection convert between the two.
    setUpNumber(m_mic, m_micSpin, IDC_CAM_MIC, NUM_EDIT_MIC_ID, 1, kMicCount);
    m_micSpin.SetPos(1);
    setUpNumber(m_speed, m_speedSpin, IDC_CAM_SPEED, NUM_EDIT_STEPS, 0, kSpeedMax);
    m_speedSpin.SetPos(kStartSpeed);
    // The producer gets the same starting speed as the field, so that a drive button pressed
    // before any change uses the number on show.
    producer.SetPtzSpeed(kStartSpeed);

    // The values fitted to their protocols first: the fields show what the producer uses.
    LoadSelectionIntoProducer(producer);
    ShowCurrentSelection();

    // The panels: the video matrix shown, the picture settings hidden, the camera tests shown
    // (which reads the camera database).
    CreateCameraPanel(m_videoMatrix, CVideoMatrixSettingsDlg::IDD, this, kVideoMatrixPlace, true);
    CreateCameraPanel(m_pictureSettings, CVideoSettingsMainDlg::IDD, this, kPictureSettingsPlace,
                      false);
    CreateCameraPanel(m_cameraTest, CCameraTestDlg::IDD, this, kCameraTestPlace, true);
    g_pCameraTestDlg = &m_cameraTest;
    g_pVideoMatrixDlg = &m_videoMatrix;
    // The matrix panel starts on the MIC the window shows, with the routes just read.
    producer.ReloadMicsFromTable();
    m_videoMatrix.SetCurrentMic(MicIndexFromId(CurrentMicSelection.mic_id));
    // The indicator is created once and kept hidden. From here on HasTransferIndicator answers
    // true.
    m_indicator.Create(CConnectIndicatorDlg::IDD, this);
    m_indicator.Hide();
    return TRUE;
}

// The spin's id must directly follow the edit's. The spin is hidden but still in use: it holds the
// number's range and position, and the handlers read the value from it, not from the edit's text.
void CZQ4760Dlg::setUpNumber(CNumEdit& edit, CNumSpin& spin, UINT id, int type, int min, int max) {
    edit.SubclassDlgItem(id, this);
    spin.SubclassDlgItem(id + 1, this);
    spin.SetBuddy(&edit);
    edit.SetStep(1.0);
    edit.SetType(type);
    spin.SetRange(min, max);
    edit.SetLimitText(8);
    spin.ShowWindow(SW_HIDE);
}

// Camera B's controls repeat camera A's ids at a fixed distance, so one routine serves both.
// CurrentMicSelection must already hold the protocols, as they decide the length of the address
// list and the highest preset.
void CZQ4760Dlg::setUpCameraGroup(CameraGroup& g, int camera) {
    const UINT offset = camera == kCameraB ? kCameraBOffset : 0;
    for (int i = 0; i < 9; ++i) {
        g.pad[i].SubclassDlgItem(IDC_CAM_A_PAD_FIRST + offset + i, this);
        setSextet(g.pad[i], kPadSkins[i]);
    }
    for (int i = 0; i < 4; ++i) {
        CXPButton& b = g.lens[i];
        b.SubclassDlgItem(IDC_CAM_A_FOCUS_NEAR + offset + i, this);
        b.SetTextColor(kBlack);
        b.SetHoverTextColor(kHoverText);
        b.SetFontSize(kLensFonts[i]);
        setSextet(b, kLensSkins[i]);
    }
    g.save.SubclassDlgItem(IDC_CAM_A_SAVE + offset, this);
    g.save.SetTextColor(kBlack);
    g.save.SetHoverTextColor(kHoverText);
    if (camera == kCameraA) g.save.SetFontSize(14);
    setSextet(g.save, kSaveSkin);

    // Both lists get the same look; comparing the pointer picks the id that belongs to each.
    for (CColorComboBox* combo : {&g.address, &g.protocol}) {
        combo->SubclassDlgItem(
            combo == &g.address ? IDC_CAM_A_ADDRESS + offset : IDC_CAM_A_PROTOCOL + offset, this);
        combo->SetBorderColor(kComboBorder);
        combo->SetColors(kBlack, kFieldFace, kBlack, kFieldFace);
        combo->SetArrowGeometry(10, 6, 8);
    }
    for (const char* name : kProtocolNames) g.protocol.AddItem(name);
    g.protocol.SetCurSel(0);
    fillAddressList(camera, cameraProtocolOf(camera));
    setUpNumber(g.preset, g.presetSpin, IDC_CAM_A_PRESET + offset, NUM_EDIT_STEPS, 1,
                CameraPresetMax(cameraProtocolOf(camera)));
    g.presetSpin.SetPos(1);
}

// Rebuilds the list with the addresses 1 up to the protocol's highest, so entry 0 is address 1 and
// entry 199 is address 200. This leaves address 1 selected, and a caller that wants another must
// select it afterwards.
void CZQ4760Dlg::fillAddressList(int camera, int protocol) {
    CColorComboBox& list = m_cameras[camera].address;
    list.ResetContent();
    list.ClearItems();
    for (int a = 1; a <= CameraAddressCount(protocol); ++a)
        list.AddItem(CString(std::to_string(a).c_str()));
    list.SetCurSel(0);
}

// Displays one camera without changing the record or the producer. The address list is refilled
// before its entry is chosen, since refilling resets the selection. A stored address of 200 under
// Pelco-D selects entry 199; an address the protocol does not allow shows as 1.
void CZQ4760Dlg::showCamera(int camera) {
    const MicConfigRecord& s = CurrentMicSelection;
    CameraGroup& g = m_cameras[camera];
    const bool b = camera == kCameraB;
    const int protocol = b ? s.cameraB_protocol : s.cameraA_protocol;
    fillAddressList(camera, protocol);
    // The values as the producer uses them, so no box stays empty.
    g.address.SetCurSel(AddressForProtocol(b ? s.cameraB_id : s.cameraA_id, protocol) - 1);
    g.protocol.SetCurSel(protocol);
    // The field takes only the presets the protocol can send.
    g.presetSpin.SetRange(1, CameraPresetMax(protocol));
    // The position follows the range, so the preset is not held to the limits of the previous
    // protocol.
    g.presetSpin.SetPos(PresetForProtocol(b ? s.cameraB_presetid : s.cameraA_presetid, protocol));
}

void CZQ4760Dlg::ShowCurrentSelection() {
    const int index = MicIndexFromId(CurrentMicSelection.mic_id);
    // A microphone id without an index leaves the number field as it was; the camera fields are
    // still refreshed.
    if (index >= 0) m_micSpin.SetPos(index + 1);
    showCamera(kCameraA);
    showCamera(kCameraB);
}

BOOL CZQ4760Dlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_LBUTTONDOWN || msg->message == WM_LBUTTONUP) {
        CWnd* target = CWnd::FromHandle(msg->hwnd);
        // Only direct children of this window count. A control inside one of the panels has the
        // panel as its parent and gets 0, which is no drive button, so an id repeated in a panel
        // cannot move a camera.
        const UINT id =
            target && target->GetParent() == this ? static_cast<UINT>(target->GetDlgCtrlID()) : 0;
        if (IsDriveButton(id)) {
            if (msg->message == WM_LBUTTONDOWN)
                PressDriveButton(id, *m_objects.producer);
            else
                ReleaseDriveButton(id, *m_objects.producer);
        }
        return FALSE;  // the button still sees its press and release
    }
    if (msg->message == WM_KEYDOWN) {
        // No key reaches the dialog manager; Enter and Escape take the focus from a field, so
        // that it commits its value.
        if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) {
            // Focus moves to the window itself, and returning TRUE drops the key.
            SetFocus();
            return TRUE;
        }
        return FALSE;
    }
    return CDialogEx::PreTranslateMessage(msg);
}

// The cases return TRUE even for notification codes they do not act on, so the base class sees
// neither those codes nor the handled ones.
BOOL CZQ4760Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    CAudioData& producer = *m_objects.producer;
    switch (id) {
        case IDC_CAM_CONNECT:
        case IDC_CAM_CONNECT2:
            if (code == BN_CLICKED) onConnect();
            return TRUE;
        case IDC_CAM_A_PAD_CENTRE:
        case IDC_CAM_B_PAD_CENTRE:
            // The centre button acts twice: its press has already requested a stop in
            // PreTranslateMessage, and the completed click adds the pan/tilt reset.
            if (code == BN_CLICKED) ClickPadCentre(id, producer);
            return TRUE;
        case IDC_CAM_A_ADDRESS:
        case IDC_CAM_B_ADDRESS:
            // The comparison doubles as the camera number: false is 0, camera A, and true is 1,
            // camera B. The other handlers are called the same way.
            if (code == CBN_SELCHANGE) onAddressChange(id == IDC_CAM_B_ADDRESS);
            return TRUE;
        case IDC_CAM_A_PROTOCOL:
        case IDC_CAM_B_PROTOCOL:
            if (code == CBN_SELCHANGE) onProtocolChange(id == IDC_CAM_B_PROTOCOL);
            return TRUE;
        case IDC_CAM_A_PRESET:
        case IDC_CAM_A_PRESET_SPIN:
        case IDC_CAM_B_PRESET:
        case IDC_CAM_B_PRESET_SPIN:
            // The number controls report a change with code 0. Ordinary edit notifications such as
            // EN_CHANGE have other codes and are dropped here. Camera B's ids are the higher ones,
            // so one comparison tells the cameras apart.
            if (code == 0) onPresetChange(id >= IDC_CAM_B_PRESET);
            return TRUE;
        case IDC_CAM_A_SAVE:
        case IDC_CAM_B_SAVE:
            if (code == BN_CLICKED) onSave(id == IDC_CAM_B_SAVE);
            return TRUE;
        case IDC_CAM_MIC:
        case IDC_CAM_MIC_SPIN:
            if (code == 0) onMicChange();
            return TRUE;
        case IDC_CAM_SPEED:
        case IDC_CAM_SPEED_SPIN:
            // The spin's range of 0 to 63 fits in a BYTE.
            if (code == 0) producer.SetPtzSpeed(static_cast<BYTE>(m_speedSpin.GetPos()));
            return TRUE;
        case IDC_CAM_PROGRAMS:
            if (code == BN_CLICKED) {
                CSysProgramDlg programs(m_hWnd);
                programs.DoModal();
            }
            return TRUE;
        case IDC_CAM_PAGE_MATRIX:
        case IDC_CAM_PAGE_MATRIX2:
        case IDC_CAM_PAGE_PICTURE:
        case IDC_CAM_PAGE_PICTURE2:
            if (code == BN_CLICKED) onPage(id);
            return TRUE;
        default:
            break;
    }
    // The drive buttons act on press and release, 1008, 1009 and 1011 on nothing.
    return CDialogEx::OnCommand(wParam, lParam);
}

LRESULT CZQ4760Dlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The link engine sees each message first; one it handles goes no further, and its result is
    // returned.
    if (m_link.HandleMessage(msg, wParam, lParam, &result)) return result;
    if (msg == WM_REFRESH_CAMERA_FIELDS) {
        // The camera test panel chose a MIC: drive it, and show what is driven.
        LoadSelectionIntoProducer(*m_objects.producer);
        ShowCurrentSelection();
        return 0;
    }
    return CDialogEx::WindowProc(msg, wParam, lParam);
}

void CZQ4760Dlg::OnSysCommand(UINT id, LPARAM lParam) {
    // Windows uses the low four bits of a system command for itself, so they are masked off before
    // comparing: 0xF012, for example, becomes 0xF010.
    if ((id & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
        return;
    }
    CDialogEx::OnSysCommand(id, lParam);
}

void CZQ4760Dlg::OnTimer(UINT_PTR id) {
    if (id == kHidLinkTimer || id == kSerialLinkTimer || id == kWifiLinkTimer)
        m_link.Tick(static_cast<UINT>(id));
    CDialogEx::OnTimer(id);
}

void CZQ4760Dlg::OnPaint() {
    PaintSkinBackground(*this, m_background);
}

// OnOK and OnCancel are empty, so closing has to end the modal loop itself.
void CZQ4760Dlg::OnClose() {
    EndDialog(IDOK);
}

void CZQ4760Dlg::OnDestroy() {
    // The link goes with the window: nothing would tick it any more.
    m_link.CloseOpenLink();
    CDialogEx::OnDestroy();
}

// The connect buttons work as a toggle: with a link up they close it, otherwise they ask for a new
// one. Leaving the dialog with anything but IDOK changes nothing.
void CZQ4760Dlg::onConnect() {
    if (CameraLinkConnected) {
        m_link.CloseOpenLink();
        return;
    }
    CConnectDlg dlg;
    const INT_PTR result = connectRunner() ? connectRunner()(dlg) : dlg.DoModal();
    if (result != IDOK) return;
    // The endpoints of all three link types are filled in whatever was chosen; the link type
    // passed along with them tells the engine which to open.
    CameraEndpoints e;
    e.vendorId = UsbVendorId;
    e.productId = kUsbProductId;
    e.serialPortName = dlg.GetPortName();
    e.wifiAddress = CameraWifiIp;
    e.wifiPort = WifiPort.load();
    m_link.OpenChosenLink(dlg.m_nLinkType, e);
}

void CZQ4760Dlg::onAddressChange(int camera) {
    // With nothing selected GetCurSel returns -1, which becomes 0 here and is refused by the next
    // line. Otherwise the entry number plus one is the address.
    const int address = m_cameras[camera].address.GetCurSel() + 1;
    if (address < 1) return;
    // Record and producer are changed together, so a later save uses the address being driven.
    if (camera == kCameraB) {
        m_objects.producer->SetCameraBAddress(static_cast<BYTE>(address));
        CurrentMicSelection.cameraB_id = address;
    } else {
        m_objects.producer->SetCameraAAddress(static_cast<BYTE>(address));
        CurrentMicSelection.cameraA_id = address;
    }
}

// The new protocol is stored first because the fitting that follows reads it from the record. An
// address too high for it falls back to 1, while a preset too high is lowered to its maximum;
// showCamera then rebuilds the list and range to match.
void CZQ4760Dlg::onProtocolChange(int camera) {
    const int protocol = m_cameras[camera].protocol.GetCurSel();
    if (protocol < 0) return;
    (camera == kCameraB ? CurrentMicSelection.cameraB_protocol
                        : CurrentMicSelection.cameraA_protocol) = protocol;
    // The list follows the protocol and keeps the address when it still holds it.
    LoadSelectionIntoProducer(*m_objects.producer);
    showCamera(camera);
}

void CZQ4760Dlg::onPresetChange(int camera) {
    const int preset = m_cameras[camera].presetSpin.GetPos();
    (camera == kCameraB ? CurrentMicSelection.cameraB_presetid
                        : CurrentMicSelection.cameraA_presetid) = preset;
    // Stored without being sent; a save still owed keeps its own number.
    m_objects.producer->SetCameraPreset(camera, static_cast<BYTE>(preset));
}

void CZQ4760Dlg::onSave(int camera) {
    SaveCameraPreset(camera, m_hWnd, *m_objects.producer);
}

// Field value 5 means index 4. An index outside the table leaves the selection, the matrix and the
// camera fields untouched. The number field already shows the choice, so only the two camera
// groups are redrawn.
void CZQ4760Dlg::onMicChange() {
    const int index = m_micSpin.GetPos() - 1;
    if (!SelectMicForCameras(index, *m_objects.producer)) return;
    m_videoMatrix.SetCurrentMic(index);
    showCamera(kCameraA);
    showCamera(kCameraB);
}

void CZQ4760Dlg::onPage(UINT id) {
    // The video matrix panel and the picture settings container share the lower left area.
    const bool matrix = id == IDC_CAM_PAGE_MATRIX || id == IDC_CAM_PAGE_MATRIX2;
    m_videoMatrix.ShowWindow(matrix ? SW_SHOW : SW_HIDE);
    // Both matrix buttons lead to the same panel, but just the second takes part in the marking,
    // so it is marked whichever was clicked. The two picture buttons also share one panel, yet
    // each marks itself.
    markPage(matrix ? IDC_CAM_PAGE_MATRIX2 : id);
    m_pictureSettings.ShowWindow(matrix ? SW_HIDE : SW_SHOW);
    if (matrix) m_videoMatrix.RefreshMatrix();
}

void CZQ4760Dlg::markPage(UINT id) {
    // 1012, 1013 and 1014: the one of the page shown is marked, the other two are not.
    for (UINT b : {IDC_CAM_PAGE_MATRIX2, IDC_CAM_PAGE_PICTURE, IDC_CAM_PAGE_PICTURE2})
        m_pages[b - IDC_CAM_PAGE_MATRIX].SetTextColor(b == id ? kHoverText : kBlack);
}

void CZQ4760Dlg::StartLinkTimer(UINT id, UINT periodMs) {
    // Without a callback the ticks arrive as WM_TIMER and reach OnTimer. Starting an id that is
    // already running replaces its period.
    SetTimer(id, periodMs, nullptr);
}

void CZQ4760Dlg::StopLinkTimer(UINT id) {
    KillTimer(id);
}

void CZQ4760Dlg::SetConnectChecked(bool checked) {
    m_connect.SetCheck(checked ? 1 : 0);
}

void CZQ4760Dlg::SetLinkBar(int position) {
    m_linkBar.SetPos(position);
}

void CZQ4760Dlg::EnableLinkWindow(bool enable) {
    // A disabled window takes no mouse or keyboard input, and neither do its child controls.
    EnableWindow(enable ? TRUE : FALSE);
}

bool CZQ4760Dlg::HasTransferIndicator() {
    return m_indicator.GetSafeHwnd() != nullptr;
}

void CZQ4760Dlg::SetTransferProgress(int position) {
    m_indicator.SetProgress(position);
}

void CZQ4760Dlg::HideTransferIndicator() {
    m_indicator.Hide();
    // The focus returns to the camera window, so it does not stay with a hidden one.
    SetFocus();
}

INT_PTR RunCameraWindow(CameraLinkObjects& objects) {
    CZQ4760Dlg dlg(objects);
    // The window lives on this function's stack, so the global is set before the modal loop starts
    // and cleared before the object goes away.
    g_pZQ4760Dlg = &dlg;
    const INT_PTR result = dlg.DoModal();
    g_pZQ4760Dlg = nullptr;
    return result;
}
