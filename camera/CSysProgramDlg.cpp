/*
 * Lets the user save and recall camera programs on the device or in PC files, leaving the device
 * work to the camera window, which is told by posted messages. The device half acts on
 * DeviceProgramMode and one of two rows: DeviceProgramRow, set when a name edit ends, for saving,
 * and SelectedRow, set by a list click, for recalling. In the PC half the radio buttons set
 * PcProgramMode, and nothing happens until OnConfirm acts on it. OnInitDialog resets these four
 * values. Actions that post a message also close the dialog with IDOK, while saving one program to
 * a file leaves it open.
 */
#include "camera/CSysProgramDlg.h"

#include "camera/CameraLink.h"
#include "camera/CameraMessages.h"
#include "camera/CameraProgramFile.h"
#include "frame/FixedField.h"
#include "model/CameraSelection.h"
#include "platform/sys/File.h"
#include "platform/win/CDataExchange.h"
#include "platform/win/CFileDialog.h"

// 1 saves to the device, 0 recalls from it. EndNameEdit reads it too, to decide whether an edited
// name is accepted.
int DeviceProgramMode = 1;
// Zero-based list row of the last name edit, or -1 while no name has been edited since the dialog
// opened.
int DeviceProgramRow = -1;

namespace {

constexpr COLORREF kReadOnlyFace = RGB(200, 200, 200);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kNameColumn = 2;
// File dialog filters are pairs of description and pattern parted by bars, and a double bar ends
// the list.
constexpr const char* kProgramFilter = "Data Files (*.diaVM)|*.diaVM||";
constexpr const char* kLibraryFilter = "Data Files (*.datVM)|*.datVM||";
constexpr const char* kFileError = "PC File Write Error";

struct Caption {
    UINT id;
    const char* text;
};
const Caption kCaptions[] = {
    {IDC_PROG_DEVICE_GROUP, "设备程序"},
    {IDC_PROG_DEVICE_SAVE, "保存一个程序到设备"},
    {IDC_PROG_DEVICE_RECALL, "从设备调用一个程序"},
    {IDC_PROG_DEVICE_ACTION, "保存"},
    {IDC_PROG_DELETE, "删除"},
    {IDC_PROG_PC_GROUP, "电脑程序"},
    {IDC_PROG_PC_SAVE_ONE, "保存一个程序到电脑"},
    {IDC_PROG_PC_LOAD_ONE, "从电脑调用一个程序"},
    {IDC_PROG_PC_SAVE_ALL, "保存全部程序到电脑"},
    {IDC_PROG_PC_LOAD_ALL, "从电脑调用全部程序"},
    {IDC_PROG_PC_CONFIRM, "确认"},
};
// The position in this array is the index in m_buttons, so changing the order changes which
// control each member is attached to.
const UINT kButtonIds[9] = {IDC_PROG_DEVICE_SAVE, IDC_PROG_DEVICE_RECALL, IDC_PROG_DEVICE_ACTION,
                            IDC_PROG_DELETE,      IDC_PROG_PC_SAVE_ONE,   IDC_PROG_PC_LOAD_ONE,
                            IDC_PROG_PC_SAVE_ALL, IDC_PROG_PC_LOAD_ALL,   IDC_PROG_PC_CONFIRM};

}  // namespace

CSysProgramDlg::CSysProgramDlg(HWND cameraWindow, CWnd* parent)
    : CDialogEx(IDD, parent), m_cameraWindow(cameraWindow) {}

CSysProgramDlg::~CSysProgramDlg() = default;

void CSysProgramDlg::DoDataExchange(CDataExchange* dx) {
    CDialogEx::DoDataExchange(dx);
    DDX_Control(dx, IDC_PROG_LIST, m_list);
    DDX_Control(dx, IDC_PROG_NAME_EDIT, m_nameEdit);
    DDX_Control(dx, IDC_PROG_DEVICE_GROUP, m_deviceGroup);
    DDX_Control(dx, IDC_PROG_PC_GROUP, m_pcGroup);
    for (int i = 0; i < 9; ++i) DDX_Control(dx, static_cast<int>(kButtonIds[i]), m_buttons[i]);
}

BOOL CSysProgramDlg::OnInitDialog() {
    CDialogEx::OnInitDialog();
    // These globals outlive the dialog, so a mode or row from its last use must be dropped. The
    // modes set here match the radio buttons checked below: save to device, and save one program
    // to the PC.
    DeviceProgramMode = 1;
    DeviceProgramRow = -1;
    SelectedRow = -1;
    PcProgramMode = 0;

    for (const Caption& c : kCaptions) SetDlgItemText(static_cast<int>(c.id), c.text);
    // CheckRadioButton clears the ids between the first two arguments and checks the third. The
    // ids of a group therefore have to be consecutive, and the two groups must not overlap.
    CheckRadioButton(IDC_PROG_DEVICE_SAVE, IDC_PROG_DEVICE_RECALL, IDC_PROG_DEVICE_SAVE);
    CheckRadioButton(IDC_PROG_PC_SAVE_ONE, IDC_PROG_PC_LOAD_ALL, IDC_PROG_PC_SAVE_ONE);

    m_listFont.CreateFont(16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "宋体");
    m_list.SetFont(&m_listFont);
    // No picture is meant to show: a report list makes its rows at least as high as its small
    // images, so a 1 by 20 image gives rows of 20 pixels.
    m_rowImages.Create(1, 20, ILC_COLOR24, 1, 1);
    m_list.SetImageList(&m_rowImages, LVSIL_SMALL);
    // Adds to the styles already set instead of replacing them.
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    FillList();
    return TRUE;
}

void CSysProgramDlg::SetupColumns() {
    m_list.InsertColumn(0, "No", LVCFMT_CENTER, 70);
    m_list.InsertColumn(1, "Type", LVCFMT_CENTER, 90);
    m_list.InsertColumn(kNameColumn, "Name", LVCFMT_CENTER, 160);
    // Columns 0 and 1, number and type, are locked and greyed, which leaves the name as the one
    // column to edit.
    for (int c = 0; c < kNameColumn; ++c) {
        m_list.SetColumnReadOnly(c, TRUE);
        m_list.SetColumnColors(c, kReadOnlyFace, kBlack);
    }
    // Keeps a typed name within the fixed width that FillList reads for a name.
    m_nameEdit.SetLimitText(kCameraProgramNameWidth);
    m_list.SetColumnEditor(kNameColumn, &CSysProgramDlg::BeginNameEdit,
                           &CSysProgramDlg::EndNameEdit, &m_nameEdit);
}

void CSysProgramDlg::FillList() {
    // Columns go together with the items because SetupColumns inserts them again; otherwise a
    // second fill would double them.
    m_list.DeleteAllItemsAndColumns();
    SetupColumns();
    for (int i = 0; i < kCameraProgramCount; ++i) {
        CString number;
        number.Format("程序%d", i + 1);
        m_list.InsertItem(i, number);
        m_list.SetItemText(i, 1, "用户程序");
        // List rows count from 0 but names from entry 1, so row 0, shown as 程序1, takes
        // CameraProgramNames[1]. The table must reach index kCameraProgramCount, and its entry 0
        // is not listed.
        const CameraProgramNameRow& row = CameraProgramNames[static_cast<size_t>(i + 1)];
        m_list.SetItemText(i, kNameColumn, StringFromBytes(row.data(), kCameraProgramNameWidth));
    }
}

int CSysProgramDlg::BeginNameEdit(CWnd** editor, int, int, CString& text, DWORD, CListCtrlEx*,
                                  BOOL) {
    // A null editor, or a control that is not a CEdit, is passed over without an error.
    if (auto* edit = dynamic_cast<CEdit*>(editor ? *editor : nullptr)) {
        edit->SetWindowText(text);
        edit->SetReadOnly(FALSE);
    }
    return 1;
}

int CSysProgramDlg::EndNameEdit(CWnd** editor, int item, int, CString& text, DWORD, CListCtrlEx*,
                                BOOL) {
    // Recorded before any test, so ending an edit chooses the row for a device save even when the
    // name is not accepted below.
    DeviceProgramRow = item;
    CWnd* edit = editor ? *editor : nullptr;
    if (!edit) return 1;
    // A name is accepted only in save mode with the link open; it then goes both to the list
    // through text and to CameraProgramName. Otherwise the edit box is emptied, and text and
    // CameraProgramName keep their values.
    if (DeviceProgramMode == 1 && HidLinkOpen) {
        text = edit->GetWindowText();
        CameraProgramName = text;
    } else {
        edit->SetWindowText("");
    }
    return 1;
}

BOOL CSysProgramDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
            case IDC_PROG_DEVICE_SAVE:
                OnDeviceSaveMode();
                return TRUE;
            case IDC_PROG_DEVICE_RECALL:
                OnDeviceRecallMode();
                return TRUE;
            case IDC_PROG_DEVICE_ACTION:
                OnDeviceAction();
                return TRUE;
            case IDC_PROG_DELETE:
                OnDelete();
                return TRUE;
            case IDC_PROG_PC_SAVE_ONE:
            case IDC_PROG_PC_LOAD_ONE:
            case IDC_PROG_PC_SAVE_ALL:
            case IDC_PROG_PC_LOAD_ALL:
                // Turns the four radio ids into modes 0 to 3: save one, load one, save all, load
                // all. This needs the ids to be consecutive in that order, as OnConfirm switches
                // on the number.
                OnPcMode(static_cast<int>(id - IDC_PROG_PC_SAVE_ONE));
                return TRUE;
            case IDC_PROG_PC_CONFIRM:
                OnConfirm();
                return TRUE;
            default:
                break;
        }
    }
    return CDialogEx::OnCommand(wParam, lParam);
}

BOOL CSysProgramDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    // The control id is checked as well as the code, so clicks reported by other controls go on to
    // the base class.
    if (hdr && wParam == IDC_PROG_LIST && hdr->code == NM_CLICK) {
        OnListClick();
        if (result) *result = 0;
        return TRUE;
    }
    return CDialogEx::OnNotify(wParam, lParam, result);
}

void CSysProgramDlg::OnListClick() {
    const int item = m_list.GetNextItem(-1, LVNI_SELECTED);
    // GetNextItem gives -1 when nothing is selected, so a click on empty space keeps the row
    // chosen before.
    if (item >= 0) SelectedRow = item;
}

void CSysProgramDlg::OnDeviceSaveMode() {
    DeviceProgramMode = 1;
    SetDlgItemText(IDC_PROG_DEVICE_ACTION, "保存");
}

void CSysProgramDlg::OnDeviceRecallMode() {
    // The mode and the button's caption change together, because the one action button does either
    // job depending on the mode.
    DeviceProgramMode = 0;
    SetDlgItemText(IDC_PROG_DEVICE_ACTION, "调用");
}

void CSysProgramDlg::OnDeviceAction() {
    if (DeviceProgramMode == 1) {
        // With no row chosen the click does nothing and the dialog stays open; the recall branch
        // does the same with its own row.
        if (DeviceProgramRow == -1) return;
        post(WM_SAVE_PROGRAM_TO_DEVICE, static_cast<WPARAM>(DeviceProgramRow));
    } else {
        if (SelectedRow == -1) return;
        // The two messages count differently: a save sends the zero-based row, a recall the row
        // plus one. The fifth line of the list is sent as 4 for a save and as 5 for a recall.
        post(WM_RECALL_PROGRAM, static_cast<WPARAM>(SelectedRow + 1));
    }
    EndDialog(IDOK);
}

void CSysProgramDlg::OnPcMode(int mode) {
    PcProgramMode = mode;
}

// Returns an empty string when the user cancels, which callers must take as a quiet end and not as
// an error. Otherwise the chosen name passes through CameraProgramPath with the extension for that
// kind of file.
CString CSysProgramDlg::choosePath(BOOL open, const char* filter, const char* extension) {
    CFileDialog dlg(open, nullptr, nullptr, OFN_HIDEREADONLY, filter, this);
    if (dlg.DoModal() != IDOK) return CString();
    return CameraProgramPath(dlg.GetPathName(), extension);
}

void CSysProgramDlg::OnConfirm() {
    switch (PcProgramMode) {
        case 0: {
            const CString path = choosePath(FALSE, kProgramFilter, kCameraProgramExtension);
            if (path.IsEmpty()) return;
            // An old file at path stays as it was unless the whole table was written.
            const BOOL written = SaveWholeFile(path, [this](CFile& file) {
                // The archive is local to the lambda, so its buffer is written out and closed
                // before SaveWholeFile carries on with the file.
                CArchive ar(&file, CArchive::store);
                return SerializeTable(ar) != FALSE;
            });
            if (!written) AfxMessageBox(kFileError);
            return;
        }
        case 1: {
            const CString path = choosePath(TRUE, kProgramFilter, kCameraProgramExtension);
            if (path.IsEmpty()) return;
            CFile file;
            // One flag carries the result of both opening and reading, so either failure ends in
            // the same message, with nothing posted and the dialog still open.
            bool loaded = file.Open(path, CFile::modeRead | CFile::typeBinary);
            if (loaded) {
                // The inner block closes the archive before the result is acted on.
                CArchive ar(&file, CArchive::load);
                loaded = SerializeTable(ar);
            }
            if (!loaded) {
                AfxMessageBox(kFileError);
                return;
            }
            post(WM_PROGRAM_FILE_LOADED, 0);
            EndDialog(IDOK);
            return;
        }
        case 2:
            // No file is chosen here; the camera window is just told to start the saving of all
            // programs.
            post(WM_PROGRAM_SAVE_ALL, 0);
            EndDialog(IDOK);
            return;
        case 3: {
            const CString path = choosePath(TRUE, kLibraryFilter, kCameraLibraryExtension);
            if (path.IsEmpty()) return;
            CFile file;
            if (!file.Open(path, CFile::modeRead | CFile::typeBinary)) {
                AfxMessageBox(kFileError);
                return;
            }
            // Declared after file and therefore destroyed first, while the file it reads from
            // still exists.
            CArchive ar(&file, CArchive::load);
            SerializeLibrary(ar);
            post(WM_PROGRAM_LIBRARY_LOADED, 0);
            EndDialog(IDOK);
            return;
        }
        default:
            return;
    }
}

// Serves both directions: the archive's own mode, store or load, decides whether the program is
// written or read.
BOOL CSysProgramDlg::SerializeTable(CArchive& ar) {
    return SerializeCameraProgram(ar) ? TRUE : FALSE;
}

// Goes to the camera window, not to this dialog, and returns at once. The message may be handled
// after the dialog has closed, so what its handler needs must be in wParam or in data that
// outlives the dialog.
void CSysProgramDlg::post(UINT msg, WPARAM wParam) {
    ::PostMessage(m_cameraWindow, msg, wParam, 0);
}
