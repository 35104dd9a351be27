/*
 * Shows the video routes of one MIC, the one at m_current, as a grid of check buttons and edits
 * them in memory. The camera window picks the MIC through SetCurrentMic and the test panel through
 * a posted WM_SHOW_MIC_MATRIX; both end in ShowColumn, which only paints check states. A click
 * travels from OnCommand through OnMatrixCell and SelectColumn into the producer's CMICData. Save
 * and delete work on CurrentMicSelection instead, which can belong to another MIC than m_current,
 * and ask the test panel to reload once the database call has succeeded.
 */
#include "camera/CVideoMatrixSettingsDlg.h"

#include "camera/CCameraTestDlg.h"
#include "camera/CameraMessages.h"
#include "camera/CameraPanels.h"
#include "camera/ConfigDb.h"
#include "controls/SkinBackground.h"
#include "model/AudioData.h"
#include "model/CameraSelection.h"
#include "platform/gdi/CPaintDC.h"
#include "platform/win/CDataExchange.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kHoverText = RGB(203, 96, 27);

// The six images must have consecutive resource ids starting at first.
void setSextet(CXPButton& b, UINT first) {
    b.SetBitmaps(first, first + 1, first + 2, first + 3, first + 4, first + 5);
}

// Inputs count from 1, because an output value of 0 means that no input is routed to it.
bool validInput(int n) {
    return n >= 1 && n <= CVideoMatrixSettingsDlg::kInputs;
}

}  // namespace

CVideoMatrixSettingsDlg::CVideoMatrixSettingsDlg(CAudioData* producer)
    : CDialogEx(IDD), m_producer(producer) {}

CVideoMatrixSettingsDlg::~CVideoMatrixSettingsDlg() {
    // The comparison keeps a panel that goes away late from clearing the pointer of a newer one.
    // OnDestroy does the same, so the pointer is already gone when only the window has been
    // destroyed.
    if (g_pVideoMatrixDlg == this) g_pVideoMatrixDlg = nullptr;
}

void CVideoMatrixSettingsDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    // Field and spin ids alternate: f = 1 takes the ids at offsets 2 and 3.
    for (int f = 0; f < 3; ++f) {
        DDX_Control(dx, static_cast<int>(IDC_MATRIX_FIELD_FIRST) + 2 * f, m_fields[f]);
        DDX_Control(dx, static_cast<int>(IDC_MATRIX_FIELD_FIRST) + 2 * f + 1, m_spins[f]);
    }
    DDX_Control(dx, IDC_MATRIX_CAPTION, m_caption);
    int id = IDC_MATRIX_LABEL_FIRST;
    for (CStaticTrans& label : m_labels) DDX_Control(dx, id++, label);
    // Four ids per input, in column order: input 3, column 2 is offset 4 * 2 + 2 = 10. OnCommand
    // undoes this same formula, so the two must change together.
    for (int n = 1; n <= kInputs; ++n)
        for (int k = 0; k < kColumns; ++k)
            DDX_Control(dx, static_cast<int>(IDC_MATRIX_CELL_FIRST) + 4 * (n - 1) + k, Cell(n, k));
    DDX_Control(dx, IDC_MATRIX_COMBO, m_combo);
    DDX_Control(dx, IDC_MATRIX_SAVE, m_save);
    DDX_Control(dx, IDC_MATRIX_DELETE, m_delete);
}

BOOL CVideoMatrixSettingsDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    m_background.LoadBitmap(IDB_VIDEO_MATRIX_BACK);
    const CSize size = m_background.GetSize();
    // A bitmap without a width leaves the dialog at its template size instead of shrinking it to
    // nothing.
    if (size.cx > 0) MoveWindow(0, 0, size.cx, size.cy, FALSE);

    for (int f = 0; f < 3; ++f) {
        m_spins[f].SetBuddy(&m_fields[f]);
        m_fields[f].ShowWindow(SW_HIDE);
        m_spins[f].ShowWindow(SW_HIDE);
    }
    m_combo.ShowWindow(SW_HIDE);

    for (CXPButton* b : {&m_save, &m_delete}) {
        b->SetTextColor(kBlack);
        b->SetHoverTextColor(kHoverText);
    }
    setSextet(m_save, IDB_MATRIX_SAVE_FIRST);
    setSextet(m_delete, IDB_MATRIX_DELETE_FIRST);

    // The input and output names are painted in the background; these keep their texts only.
    m_captionFont.CreateFont(18, 0, 0, 0, FW_BOLD, FALSE, FALSE, 0, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, "Arial");
    m_labelFont.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, ANSI_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_SWISS, "Arial");
    m_caption.SetFont(&m_captionFont);
    m_caption.SetWindowText("视频矩阵设置");
    m_caption.SetTextColor(kBlack);
    m_caption.ShowWindow(SW_HIDE);
    for (CStaticTrans& label : m_labels) {
        label.SetFont(&m_labelFont);
        label.SetTextColor(kBlack);
        label.ShowWindow(SW_HIDE);
    }

    for (auto& row : m_cells) {
        for (CXPButton& cell : row) {
            cell.SetBitmaps(IDB_MATRIX_CELL_OFF, IDB_MATRIX_CELL_OFF, IDB_MATRIX_CELL_OFF,
                            IDB_MATRIX_CELL_ON, IDB_MATRIX_CELL_ON, IDB_MATRIX_CELL_ON);
            cell.SetCheck(0);
        }
    }
    // No route is read here: the cells stay off until SetCurrentMic, RefreshMatrix or
    // WM_SHOW_MIC_MATRIX fills them.
    m_current = 0;
    return TRUE;
}

BOOL CVideoMatrixSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const bool clicked = HIWORD(wParam) == BN_CLICKED;
    if (id >= IDC_MATRIX_CELL_FIRST && id <= IDC_MATRIX_CELL_LAST) {
        // Offset 10 gives row 10 % 4 / 2 = 1 and input 10 / 4 + 1 = 3. Other notifications of the
        // cells are swallowed as well.
        const int cell = static_cast<int>(id - IDC_MATRIX_CELL_FIRST);
        // Only the cells of columns 0 and 2 can be clicked; 1 and 3 are never shown.
        if (clicked && cell % 2 == 0) OnMatrixCell(cell % 4 / 2, cell / 4 + 1);
        return TRUE;
    }
    if (id == IDC_MATRIX_SAVE || id == IDC_MATRIX_DELETE) {
        if (clicked) id == IDC_MATRIX_SAVE ? OnSaveMicConfig() : OnDeleteMicConfig();
        return TRUE;
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

LRESULT CVideoMatrixSettingsDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_SHOW_MIC_MATRIX) return OnShowMicMatrix(wParam, lParam);
    return CDialogEx::WindowProc(msg, wParam, lParam);
}

BOOL CVideoMatrixSettingsDlg::PreTranslateMessage(MSG* msg) {
    if (msg->message == WM_KEYDOWN) {
        // No key reaches the dialog manager: Enter and Escape end nothing, Tab and the arrows
        // move nowhere.
        if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) SetFocus();
        // FALSE lets the key go on to the focused window in the normal way; only the base class
        // handling is skipped.
        return FALSE;
    }
    return CDialogEx::PreTranslateMessage(msg);
}

void CVideoMatrixSettingsDlg::OnPaint() {
    CPaintDC dc(this);
    DrawSkin(dc, m_background);
}

BOOL CVideoMatrixSettingsDlg::OnEraseBkgnd(CDC*) {
    return TRUE;  // the background bitmap covers the whole panel
}

void CVideoMatrixSettingsDlg::OnDestroy() {
    if (g_pVideoMatrixDlg == this) g_pVideoMatrixDlg = nullptr;
    CDialogEx::OnDestroy();
}

// At most one cell of the column ends up checked. An n that matches no input, such as 0, unchecks
// the whole column, which is how an unrouted output is shown.
void CVideoMatrixSettingsDlg::ShowColumn(int k, int n) {
    if (k < 0 || k >= kColumns) return;
    for (int i = 1; i <= kInputs; ++i) Cell(i, k).SetCheck(i == n ? 1 : 0);
}

// The cells change even when there is no MIC record or n is out of range; only the store depends
// on both.
void CVideoMatrixSettingsDlg::SelectColumn(int k, int n) {
    ShowColumn(k, n);
    CMICData* m = m_producer ? m_producer->GetMic(m_current) : nullptr;
    if (m && validInput(n)) m->SetVideoOutput(static_cast<BYTE>(k), static_cast<BYTE>(n));
}

// Both outputs of a pair are switched together, and the pair's first output alone decides between
// set and clear. Row 1, input 5 looks at output 2: if it is 5 already, outputs 2 and 3 become 0,
// otherwise both become 5.
void CVideoMatrixSettingsDlg::OnMatrixCell(int row, int input) {
    if ((row != 0 && row != 1) || !validInput(input)) return;
    CMICData* m = m_producer ? m_producer->GetMic(m_current) : nullptr;
    if (!m) return;
    const int k = 2 * row;  // the shown column; k + 1 follows it
    // This copy follows the last click, whichever MIC CurrentMicSelection holds. OnSaveMicConfig
    // replaces it with the saved MIC's own switches.
    std::int32_t& sw =
        row == 0 ? CurrentMicSelection.VideoMatrixSW_A : CurrentMicSelection.VideoMatrixSW_B;
    if (m->GetVideoOutput(static_cast<BYTE>(k)) == input) {
        m->SetVideoOutput(static_cast<BYTE>(k), 0);
        m->SetVideoOutput(static_cast<BYTE>(k + 1), 0);
        Cell(input, k).SetCheck(0);
        Cell(input, k + 1).SetCheck(0);
        sw = 0;
        return;
    }
    SelectColumn(k, input);
    SelectColumn(k + 1, input);
    sw = input;
}

void CVideoMatrixSettingsDlg::OnSaveMicConfig() {
    MicConfigRecord& s = CurrentMicSelection;
    // CurrentMicSelection has to be complete before SaveMicConfig runs, since that call is passed
    // nothing but the window handle.
    s.mic_config_status = 1;
    // The saved MIC's own routes, whichever MIC the last click was for.
    const int index = MicIndexFromId(s.mic_id);
    // Without a valid index there is no table record to copy from, and the selection keeps the
    // switches it has.
    if (index >= 0) {
        const MicConfigRecord& rec = MicConfigTable[static_cast<size_t>(index)];
        s.VideoMatrixSW_A = rec.VideoMatrixSW_A;
        s.VideoMatrixSW_B = rec.VideoMatrixSW_B;
    }
    if (!ConfigDb::SaveMicConfig(m_hWnd)) return;
    if (g_pCameraTestDlg) g_pCameraTestDlg->PostMessage(WM_RELOAD_CAMERA_STATUS, 0, 0);
}

void CVideoMatrixSettingsDlg::OnDeleteMicConfig() {
    CurrentMicSelection.mic_config_status = 0;
    if (!ConfigDb::ClearMicConfig(m_hWnd)) return;
    // The cells go off only after the database call succeeded. The routes held in CMICData are not
    // touched.
    clearCells();
    if (g_pCameraTestDlg) g_pCameraTestDlg->PostMessage(WM_RELOAD_CAMERA_STATUS, 0, 0);
}

// Unlike RefreshMatrix, this shows the routes of a MIC whether or not it is saved. ShowColumn is
// used rather than SelectColumn, so that showing a MIC writes nothing back to it.
LRESULT CVideoMatrixSettingsDlg::OnShowMicMatrix(WPARAM, LPARAM lParam) {
    if (!lParam || !m_producer) return 0;
    // Only a record of the producer is shown: the pointer travelled through the queue.
    for (int i = 0; i < kMicCount; ++i) {
        CMICData* m = m_producer->GetMic(i);
        // lParam is compared but never dereferenced. A null record cannot match, because a zero
        // lParam was turned away above; with no match the panel and m_current stay as they were.
        if (reinterpret_cast<LPARAM>(m) != lParam) continue;
        m_current = i;
        for (int k = 0; k < kColumns; ++k) ShowColumn(k, m->GetVideoOutput(static_cast<BYTE>(k)));
        break;
    }
    return 0;
}

// The index is stored unchecked; RefreshMatrix tests its range and blanks the grid when it is
// outside.
void CVideoMatrixSettingsDlg::SetCurrentMic(int index) {
    m_current = index;
    RefreshMatrix();
}

void CVideoMatrixSettingsDlg::RefreshMatrix() {
    if (m_current >= 0 && m_current < kMicCount &&
        MicConfigTable[static_cast<size_t>(m_current)].mic_config_status == 1)
        ShowMicMatrix(m_current);
    else
        clearCells();
}

void CVideoMatrixSettingsDlg::ShowMicMatrix(int index) {
    CMICData* m = m_producer ? m_producer->GetMic(index) : nullptr;
    // Without a record the cells keep what they showed before.
    if (!m) return;
    for (int k = 0; k < kColumns; ++k) ShowColumn(k, m->GetVideoOutput(static_cast<BYTE>(k)));
}

void CVideoMatrixSettingsDlg::clearCells() {
    for (int k = 0; k < kColumns; ++k) ShowColumn(k, 0);
}
