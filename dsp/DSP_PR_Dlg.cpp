/*
 * Runs the program manager: a grid of programs, two groups of radio buttons and the buttons that
 * act on the chosen row. The state is the selected index and the two radio values; UpdateControls
 * reads the radios, lets ArrangeProgramManager decide and writes the result back to members and
 * controls. Program n sits in grid row n and has index n - 1, while name slot 0 belongs to the
 * program running on the device. Names are stored first, then the conference window, which may be
 * null, does the device or file work.
 */
#include "dsp/DSP_PR_Dlg.h"

#include "dsp/ProgramDialogRules.h"
#include "frame/DeviceFrame.h"
#include "frame/LinkGlobals.h"
#include "link/DspEditorLink.h"
#include "link/LinkMessageBoxes.h"
#include "model/Globals.h"
#include "model/ProgramStore.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/CDataExchange.h"

namespace {

// One heading row comes on top, so row numbers equal program numbers: 30 programs need 31 rows.
constexpr int kGridRows = kProgramCount + 1;
constexpr int kGridColumns = 3;
constexpr COLORREF kGridLines = RGB(51, 153, 255);
constexpr UINT kHeadingFormat = DT_CENTER | DT_VCENTER;
constexpr UINT kCellFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
constexpr int kDeleteBlock = 6;

struct Caption {
    UINT id;
    const char* text;
};
// The Execute button is not listed because its text depends on the mode and is set in
// UpdateControls.
const Caption kCaptions[] = {
    {IDC_DSP_PR_DEVICE_GROUP, "设备程序"},
    {IDC_DSP_PR_SAVE_MODE, "保存一个程序到设备"},
    {IDC_DSP_PR_RECALL_MODE, "从设备调用一个程序"},
    {IDC_DSP_PR_DELETE, "删除"},
    {IDC_DSP_PR_PC_GROUP, "电脑程序"},
    {IDC_DSP_PR_PC_SAVE_ONE, "保存一个程序到电脑"},
    {IDC_DSP_PR_PC_LOAD_ONE, "从电脑调用一个程序"},
    {IDC_DSP_PR_PC_SAVE_ALL, "保存全部程序到电脑"},
    {IDC_DSP_PR_PC_LOAD_ALL, "从电脑调用全部程序"},
    {IDC_DSP_PR_CONFIRM, "确认"},
};

// A link type of zero means that no link is open.
bool linkOpen() {
    return ConferenceLinkType != 0;
}

}  // namespace

DSP_PR_Dlg::DSP_PR_Dlg(CWnd* parent) : CDialogEx(IDD, parent) {}

DSP_PR_Dlg::~DSP_PR_Dlg() = default;

void DSP_PR_Dlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_DSP_PR_GRID, m_grid);
    // DDX_Radio is given the first button of a group and yields the zero-based place of the
    // checked one, or -1 for none. The order of the buttons in the dialog thus fixes the values
    // tested in OnExecute and OnConfirm.
    DDX_Radio(dx, IDC_DSP_PR_SAVE_MODE, m_mode);
    DDX_Radio(dx, IDC_DSP_PR_PC_SAVE_ONE, m_pcAction);
}

BOOL DSP_PR_Dlg::OnInitDialog() {
    // The base call runs the data exchange that attaches m_grid to its control, so it must come
    // before any grid call.
    CDialogEx::OnInitDialog();
    for (const Caption& c : kCaptions) SetDlgItemText(static_cast<int>(c.id), c.text);
    m_selected = 0;
    // SetupGrid writes every cell, so names and labels can be filled in only after it.
    SetupGrid();
    FillNames();
    FillLabels();
    UpdateControls();
    return TRUE;
}

void DSP_PR_Dlg::SetupGrid() {
    m_grid.SetRowCount(kGridRows);
    m_grid.SetFixedRowCount(1);
    m_grid.SetColumnCount(kGridColumns);
    m_grid.SetFixedColumnCount(2);
    m_grid.SetColumnWidth(1, 80);
    m_grid.SetColumnWidth(2, 200);
    m_grid.SetRowResize(FALSE);
    m_grid.SetSingleRowSelection(TRUE);
    m_grid.SetListMode(TRUE);
    m_grid.SetGridLineColor(kGridLines);
    m_grid.SetEditable(m_mode == PROGRAM_MODE_SAVE);
    for (int r = 0; r < kGridRows; ++r) {
        for (int c = 0; c < kGridColumns; ++c) {
            GridCellItem item;
            item.row = r;
            item.col = c;
            // The text is included in the mask but left at its default, which clears what the cell
            // held.
            item.mask = GCIF_TEXT | GCIF_FORMAT;
            item.format = r == 0 ? kHeadingFormat : kCellFormat;
            m_grid.SetItem(&item);
        }
    }
    m_grid.EnsureVisible(1, 0);
    m_grid.SetSelectedRange(1, 0, 1, kGridColumns - 1);
    m_grid.SetFocusCell(1, kNameColumn);
    // The handler does not choose recall mode itself; it rereads the radios and brings the
    // controls into line.
    OnRecallMode();
}

void DSP_PR_Dlg::FillNames() {
    for (int n = 1; n <= kProgramCount; ++n) m_grid.SetItemText(n, kNameColumn, GetProgramName(n));
}

void DSP_PR_Dlg::FillLabels() {
    m_grid.SetItemText(0, 0, "编号");
    m_grid.SetItemText(0, 1, "类型");
    m_grid.SetItemText(0, kNameColumn, "名称");
    for (int n = 1; n <= kProgramCount; ++n) {
        CString label;
        label.Format("程序%d", n);
        m_grid.SetItemText(n, 0, label);
        m_grid.SetItemText(n, 1, "用户程序");
    }
    SetWindowText("程序");
}

// The radios are read first so that the user's choice is not overwritten. ArrangeProgramManager
// may replace mode and file action, so both are taken back and shown by the closing
// UpdateData(FALSE).
void DSP_PR_Dlg::UpdateControls() {
    UpdateData(TRUE);
    const ProgramManagerControls c = ArrangeProgramManager(m_selected, m_mode, m_pcAction);
    m_mode = c.mode;
    m_pcAction = c.pcAction;
    SetDlgItemText(IDC_DSP_PR_EXECUTE, c.executeText);
    if (CWnd* w = GetDlgItem(IDC_DSP_PR_SAVE_MODE)) w->EnableWindow(c.saveModeEnabled);
    if (CWnd* w = GetDlgItem(IDC_DSP_PR_EXECUTE)) w->EnableWindow(c.executeEnabled);
    if (CWnd* w = GetDlgItem(IDC_DSP_PR_DELETE)) w->EnableWindow(c.deleteEnabled);
    m_grid.SetEditable(c.gridEditable);
    UpdateData(FALSE);
}

BOOL DSP_PR_Dlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
            case IDC_DSP_PR_SAVE_MODE:
                OnSaveMode();
                return TRUE;
            case IDC_DSP_PR_RECALL_MODE:
                OnRecallMode();
                return TRUE;
            case IDC_DSP_PR_EXECUTE:
                OnExecute();
                return TRUE;
            case IDC_DSP_PR_DELETE:
                OnDelete();
                return TRUE;
            case IDC_DSP_PR_CONFIRM:
                OnConfirm();
                return TRUE;
            default:
                break;
        }
    }
    // Other commands, such as the standard OK and Cancel, go on to the base class.
    return CDialogEx::OnCommand(wParam, lParam);
}

BOOL DSP_PR_Dlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* nm = reinterpret_cast<const GridNotify*>(lParam);
    // The control id and code are tested before iRow is read, because only the grid's own messages
    // carry that field.
    if (nm && wParam == IDC_DSP_PR_GRID &&
        (nm->hdr.code == LVN_ENDLABELEDIT || nm->hdr.code == LVN_ITEMCHANGED)) {
        OnGridNotify(nm->iRow);
        if (result) *result = 0;
        return TRUE;
    }
    return CDialogEx::OnNotify(wParam, lParam, result);
}

void DSP_PR_Dlg::OnGridNotify(int row) {
    // Row 5 gives index 4, program 5. The heading row gives -1, no program.
    m_selected = row - 1;
    UpdateControls();
}

// The mode comes from the radio controls, not from which handler ran, so this body and
// OnRecallMode's are alike.
void DSP_PR_Dlg::OnSaveMode() {
    UpdateData(TRUE);
    UpdateControls();
}

void DSP_PR_Dlg::OnRecallMode() {
    UpdateData(TRUE);
    UpdateControls();
}

// Each early return leaves the dialog open, so the user can open the link, pick a row or type a
// name and try again.
void DSP_PR_Dlg::OnExecute() {
    UpdateData(TRUE);
    if (!linkOpen()) {
        ShowOpenLinkFirst();
        return;
    }
    if (!IsProgramIndex(m_selected)) return;
    const int n = m_selected + 1;
    const CString name = ProgramNameFromGrid(m_grid.GetItemText(n, kNameColumn));
    // A name is required for saving alone; a program without one can still be recalled.
    if (m_mode == PROGRAM_MODE_SAVE && name.IsEmpty()) {
        AfxMessageBox(LanguageFlag == 1 ? "Please enter the name!" : "请输入程序名！");
        return;
    }
    // Cell and store get the same converted name, and the store has it before the window is asked
    // to send anything.
    m_grid.SetItemText(n, kNameColumn, name);
    SetProgramName(n, name);
    IDspConferenceWindow* window = g_pDspConferenceWindow;
    // Without a window the names still change and the dialog still closes, but nothing is sent.
    if (window) window->SetSelectedProgramNumber(n);
    if (m_mode == PROGRAM_MODE_SAVE) {
        // The program running on the device takes the new name as well.
        if (GetProgramInfoByte(1) == n) SetProgramName(0, name);
        if (window) window->SendProgramToDevice(n);
    } else {
        // Before the recall: its program-information frame names the program.
        SetProgramInfoByte(1, static_cast<BYTE>(n));
        if (window) window->RecallProgram(n);
    }
    OnOK();
}

// Unlike Execute and Confirm, this leaves the dialog open, so several programs can be deleted in
// turn.
void DSP_PR_Dlg::OnDelete() {
    if (!linkOpen()) {
        ShowOpenLinkFirst();
        return;
    }
    if (!IsProgramIndex(m_selected)) return;
    const int n = m_selected + 1;
    m_grid.SetItemText(n, kNameColumn, "");
    SetProgramName(n, "");
    SetProgramName(0, "");
    // The number sent counts from 1: index 4 goes out as program 5.
    if (IDspConferenceWindow* window = g_pDspConferenceWindow)
        window->SendCommand(CMD_WRITE, kDeleteBlock, n);
}

void DSP_PR_Dlg::OnConfirm() {
    UpdateData(TRUE);
    if (IDspConferenceWindow* window = g_pDspConferenceWindow) {
        // The two whole-library actions go through the device: saving all starts by reading its
        // library, and loading all ends in sending one to it. A value of -1, no radio checked,
        // does nothing and the dialog still closes.
        switch (m_pcAction) {
            case 0:
                window->SaveProgramFile();
                break;
            case 1:
                window->LoadProgramFile();
                break;
            case 2:
                window->ReadProgramLibraryFromDevice();
                break;
            case 3:
                window->SendProgramLibraryToDevice();
                break;
            default:
                break;
        }
    }
    OnOK();
}
