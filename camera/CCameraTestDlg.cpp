/*
 * Shows a grid of microphone buttons and turns a click into work for the cameras, the device and
 * two other windows. LoadCameraStatus refreshes MicConfigTable from the database and styles the
 * buttons from it, once at start and again on WM_RELOAD_CAMERA_STATUS. OnCommand turns a button id
 * into an index for OnMicButton, which takes the status flags from that table but the ids,
 * protocols and presets from the producer's CMICData. The chosen MIC is written to the shared
 * CurrentMicSelection, and the other windows hear of it through posted messages, so they react
 * after the click handler has returned.
 */
#include "camera/CCameraTestDlg.h"

#include "camera/CVideoMatrixSettingsDlg.h"
#include "camera/CameraMessages.h"
#include "camera/CameraPanels.h"
#include "camera/ConfigDb.h"
#include "controls/SkinBackground.h"
#include "model/AudioData.h"
#include "model/CameraSelection.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/gdi/CPen.h"
#include "platform/win/CDataExchange.h"

namespace {

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The grid under the buttons: 12 rows of positions, 8 columns of units.
constexpr int kGridLeft = 45;
constexpr int kGridTop = 60;
constexpr int kGridWidth = 547;
constexpr int kGridHeight = 441;

// The same bitmap serves all six button states, so the picture depends on the camera flags alone
// and not on hovering or pressing.
void setSkin(CXPButton& b, UINT skin) {
    b.SetBitmaps(skin, skin, skin, skin, skin, skin);
}

void whiteLine(CDC* dc, int x1, int y1, int x2, int y2) {
    CPen pen(PS_SOLID, 2, kWhite);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    // The old pen goes back before the local pen is destroyed; a GDI pen must not be deleted while
    // a DC still has it selected.
    dc->SelectObject(old);
}

}  // namespace

// The flags are compared with exactly 0 and 1. A pair such as (1, 2) matches no test and gets the
// same skin as (0, 0).
UINT MicButtonSkin(int cameraAStatus, int cameraBStatus) {
    if (cameraAStatus == 1 && cameraBStatus == 0) return IDB_MIC_CAMERA_A;
    if (cameraAStatus == 0 && cameraBStatus == 1) return IDB_MIC_CAMERA_B;
    if (cameraAStatus == 1 && cameraBStatus == 1) return IDB_MIC_CAMERA_AB;
    return IDB_MIC_NO_CAMERA;
}

CString MicButtonText(int index) {
    CString text;
    // An index out of range yields an empty text, and no id is worked out from it.
    if (index >= 0 && index < kMicCount) text.Format("MIC%d", MicIdFromIndex(index));
    return text;
}

CCameraTestDlg::CCameraTestDlg(CAudioData* producer) : CDialogEx(IDD), m_producer(producer) {}

CCameraTestDlg::~CCameraTestDlg() {
    // The comparison matters: if another panel has taken over the global by now, its pointer must
    // stay.
    if (g_pCameraTestDlg == this) g_pCameraTestDlg = nullptr;
}

void CCameraTestDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_CAMERA_TEST_CAPTION, m_caption);
    // Relies on the button ids being consecutive from IDC_MIC_BUTTON_FIRST in index order.
    // OnCommand subtracts the same base to get back to the index.
    for (int i = 0; i < kMicCount; ++i)
        DDX_Control(dx, static_cast<int>(IDC_MIC_BUTTON_FIRST) + i, m_buttons[i]);
}

BOOL CCameraTestDlg::OnInitDialog() {
    // Comes first because the base class runs DoDataExchange, which attaches m_caption and the
    // buttons; the calls below need them attached.
    CDialogEx::OnInitDialog();
    m_background.LoadBitmap(IDB_CAMERA_TEST_BACK);
    const CSize size = m_background.GetSize();
    // Fits the panel to its background. If the bitmap did not load, its width is 0 and the size
    // from the template is kept.
    if (size.cx > 0) MoveWindow(0, 0, size.cx, size.cy, FALSE);

    // The title is painted in the background; the caption control only keeps its text.
    m_captionFont.CreateFont(25, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, "Arial");
    m_caption.SetFont(&m_captionFont);
    m_caption.SetWindowText("摄像机预置位及视频矩阵测试");
    m_caption.SetTextColor(kBlack);
    m_caption.ShowWindow(SW_HIDE);

    for (int i = 0; i < kMicCount; ++i) {
        CXPButton& b = m_buttons[i];
        setSkin(b, IDB_MIC_NO_CAMERA);
        b.SetTextLayout(1);
        b.SetTextAlign(DT_CENTER);
        b.SetTextOffsetX(19);
        b.SetTextOffsetY(2);
        b.SetFontSize(14);
        b.SetButtonText(MicButtonText(i));
        b.SetTextColor(kGreen);
        b.SetHoverTextColor(kGreen);
    }
    // Has to follow the loop above, as it replaces the starting skin and text colours with those
    // the table calls for.
    LoadCameraStatus();
    return TRUE;
}

BOOL CCameraTestDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Notifications from the MIC buttons end here even when they are not clicks; the base class
    // does not see them.
    if (id >= IDC_MIC_BUTTON_FIRST && id <= IDC_MIC_BUTTON_LAST) {
        if (HIWORD(wParam) == BN_CLICKED) OnMicButton(static_cast<int>(id - IDC_MIC_BUTTON_FIRST));
        return TRUE;
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

LRESULT CCameraTestDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_RELOAD_CAMERA_STATUS) return OnReloadCameraStatus(wParam, lParam);
    return CDialogEx::WindowProc(msg, wParam, lParam);
}

void CCameraTestDlg::OnPaint() {
    CPaintDC dc(this);
    // The background goes first, since the grid is drawn over part of it.
    DrawSkin(dc, m_background);
    DrawMicGrid(&dc);
}

BOOL CCameraTestDlg::OnEraseBkgnd(CDC*) {
    return TRUE;  // the background bitmap covers the whole panel
}

void CCameraTestDlg::OnDestroy() {
    // The window can go before the object does, so the global is cleared here as well as in the
    // destructor.
    if (g_pCameraTestDlg == this) g_pCameraTestDlg = nullptr;
    CDialogEx::OnDestroy();
}

void CCameraTestDlg::DrawMicGrid(CDC* dc) {
    const int right = kGridLeft + kGridWidth;
    const int bottom = kGridTop + kGridHeight;
    dc->FillSolidRect(kGridLeft, kGridTop, kGridWidth, kGridHeight, kBlack);
    // Single precision and truncation: the lines fall where the buttons were laid out.
    const float rowHeight = static_cast<float>(kGridHeight) / 12.0f;
    // Rows are 36.75 high and columns 68.375 wide. The first inner lines fall at y = 96 (from
    // 96.75) and x = 113 (from 113.375). The last ones fall exactly on the bottom edge, 501, and
    // the right edge, 592.
    const float columnWidth = static_cast<float>(kGridWidth) / 8.0f;
    for (int i = 0; i < 12; ++i) {
        const int y =
            static_cast<int>(static_cast<float>(kGridTop) + static_cast<float>(i + 1) * rowHeight);
        whiteLine(dc, kGridLeft, y, right, y);
    }
    for (int j = 0; j < 8; ++j) {
        const int x = static_cast<int>(static_cast<float>(kGridLeft) +
                                       static_cast<float>(j + 1) * columnWidth);
        whiteLine(dc, x, kGridTop, x, bottom);
    }
    // The loops start one step in, so the top and left edges are drawn only here; the bottom and
    // right lines go over the last line of each loop.
    whiteLine(dc, kGridLeft, kGridTop, right, kGridTop);
    whiteLine(dc, kGridLeft, bottom, right, bottom);
    whiteLine(dc, kGridLeft, kGridTop, kGridLeft, bottom);
    whiteLine(dc, right, kGridTop, right, bottom);
}

LRESULT CCameraTestDlg::OnReloadCameraStatus(WPARAM, LPARAM) {
    LoadCameraStatus();
    return 0;
}

void CCameraTestDlg::LoadCameraStatus() {
    // A database that cannot be read leaves the table as it was, and the buttons show the
    // table all the same: their starting green would claim every MIC saved.
    ConfigDb::ReadStatuses(m_hWnd);
    for (int i = 0; i < kMicCount; ++i) {
        const MicConfigRecord& rec = MicConfigTable[static_cast<size_t>(i)];
        CXPButton& b = m_buttons[i];
        setSkin(b, MicButtonSkin(rec.cameraA_config_status, rec.cameraB_config_status));
        b.SetTextColor(rec.mic_config_status != 0 ? kGreen : kWhite);
        b.SetHoverTextColor(kWhite);
    }
}

void CCameraTestDlg::OnMicButton(int index) {
    // A panel without a producer ignores clicks.
    if (index < 0 || index >= kMicCount || !m_producer) return;
    const MicConfigRecord& rec = MicConfigTable[static_cast<size_t>(index)];
    // The three flags are copied out of the table up front, so the rest of the click works with
    // one set of values even if the table changes meanwhile.
    const int micStatus = rec.mic_config_status;
    const int statusA = rec.cameraA_config_status;
    const int statusB = rec.cameraB_config_status;
    CAudioData& producer = *m_producer;
    // Runs before GetMic, so that the MIC fetched below comes from the reloaded set. It also runs
    // when the MIC turns out not to be configured.
    producer.ReloadMicsFromTable();
    // Ends the click with a message box: the current selection stays as it was, and no camera or
    // matrix request goes out.
    if (micStatus != 1) {
        MessageBox("MIC未配置", "提示", MB_OK);
        return;
    }
    CMICData* m = producer.GetMic(index);
    if (!m) return;
    // The message carries the pointer itself and is handled later, so the producer's MIC object
    // must still exist when the matrix panel receives it.
    if (g_pVideoMatrixDlg)
        g_pVideoMatrixDlg->PostMessage(WM_SHOW_MIC_MATRIX, m->GetMicId(),
                                       reinterpret_cast<LPARAM>(m));

    // A reference to the shared record, so these lines change the selection in place. They must
    // come before WM_REFRESH_CAMERA_FIELDS is posted, as that message carries no data of its own.
    // The record's status flags are not touched here.
    MicConfigRecord& s = CurrentMicSelection;
    s.mic_id = m->GetMicId();
    s.cameraA_id = m->GetCameraAId();
    s.cameraA_protocol = m->GetCameraAProtocol();
    s.cameraA_presetid = m->GetCameraAPreset();
    s.cameraB_id = m->GetCameraBId();
    s.cameraB_protocol = m->GetCameraBProtocol();
    s.cameraB_presetid = m->GetCameraBPreset();
    if (CWnd* window = GetParent()) window->PostMessage(WM_REFRESH_CAMERA_FIELDS, 0, 0);

    // The address is set before the recall is requested, so the request applies to this MIC's
    // camera. Cameras A and B are handled independently; one whose flag is not 1 is left alone.
    if (statusA == 1) {
        producer.SetCameraAAddress(m->GetCameraAId());
        producer.RequestPresetRecallA(m->GetCameraAPreset());
    }
    if (statusB == 1) {
        producer.SetCameraBAddress(m->GetCameraBId());
        producer.RequestPresetRecallB(m->GetCameraBPreset());
    }
    // Requested even if neither camera is configured. With just camera A configured the arguments
    // are 1, 1, 0.
    m->SetSendRequest(1, static_cast<BYTE>(statusA), static_cast<BYTE>(statusB));
}
