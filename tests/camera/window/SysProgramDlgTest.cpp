// The camera program manager, headless: its picture (camera_programs.png in the build tree),
// the device actions and the name edit, the PC actions with the file dialogs answered by the
// test, and the way from a name edit to the simulated device through the camera window over
// the fake HID device.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "camera/CSysProgramDlg.h"
#include "camera/CZQ4760Dlg.h"
#include "camera/CameraMessages.h"
#include "model/CameraSelection.h"
#include "model/MicTables.h"
#include "platform/sys/MessageBox.h"
#include "platform/win/CFileDialog.h"
#include "platform/win/WindowImage.h"
#include "sim/CameraHidPeer.h"
#include "tests/camera/window/CameraWindowSupport.h"
#include "tests/support/FullDisk.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace ctltest;

// Runs a dialog modally; `act` runs inside its loop. A dialog still open afterwards is ended
// with -3, and one that does not end is ended after a generous deadline.
INT_PTR runModal(CDialog& dlg, const std::function<void()>& act) {
    // Shared with the timers because the 30 s one is never cancelled: it can still fire after
    // runModal has returned and `dlg` is gone. The lambdas therefore read this flag before they
    // touch `dlg`, which they hold only by reference.
    auto open = std::make_shared<bool>(true);
    // Queued before DoModal starts, so it first gets its turn once the dialog's own loop is
    // running.
    QTimer::singleShot(0, [&dlg, open, act] {
        if (!*open) return;
        act();
        // A dialog that ended in `act` has left its loop before this runs.
        QTimer::singleShot(0, [&dlg, open] {
            // A test that gets -3 back knows that nothing in `act` closed the dialog.
            if (*open && dlg.GetSafeHwnd()) dlg.EndDialog(-3);
        });
    });
    QTimer::singleShot(30000, [&dlg, open] {
        if (*open && dlg.GetSafeHwnd()) dlg.EndDialog(-2);
    });
    // Blocks until the dialog ends. The flag is cleared right afterwards, which turns any timer
    // still pending into a no-op.
    const INT_PTR result = dlg.DoModal();
    *open = false;
    return result;
}

// Returns the centre of a cell in viewport coordinates. The list reports the rectangle relative to
// the whole widget, while the mouse events below are sent to the viewport inside it, so the point
// has to be mapped. The row must already be scrolled into view.
QPoint cellPoint(CListCtrlEx& list, int item, int subItem) {
    CRect r;
    list.GetSubItemRect(item, subItem, LVIR_LABEL, r);
    auto* area = static_cast<QAbstractScrollArea*>(widgetOf(&list));
    return area->viewport()->mapFrom(area, QPoint(r.CenterPoint().x, r.CenterPoint().y));
}

void clickCell(CListCtrlEx& list, int item, int subItem) {
    auto* area = static_cast<QAbstractScrollArea*>(widgetOf(&list));
    // Must come before cellPoint: for a row that is scrolled out, the computed point would lie
    // outside the viewport.
    list.EnsureVisible(item, FALSE);
    QTest::mouseClick(area->viewport(), Qt::LeftButton, {}, cellPoint(list, item, subItem));
    pump();
}

// Double-clicks the name cell of `row`, types `name` and ends the edit with `endKey`.
void editName(CSysProgramDlg& dlg, int row, const char* name, Qt::Key endKey = Qt::Key_Return) {
    CListCtrlEx& list = dlg.List();
    list.EnsureVisible(row, FALSE);
    auto* area = static_cast<QAbstractScrollArea*>(widgetOf(&list));
    // Column 2 holds the name.
    QTest::mouseDClick(area->viewport(), Qt::LeftButton, {}, cellPoint(list, row, 2));
    pump();
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's later
    // checks still run.
    ASSERT_TRUE(list.IsEditing());
    CWnd* edit = &dlg.NameEdit();
    // Removes whatever text the edit opened with, so that `name` becomes the whole content and is
    // not added to an old name.
    edit->SetWindowText("");
    type(edit, name);
    key(edit, endKey);
    pump();
    ASSERT_FALSE(list.IsEditing());
}

// Keys as the window system delivers them: each to the widget that has the focus then.
void keyAtFocus(Qt::Key k) {
    // Looked up again for every key, because a key can move the focus: the first character typed
    // on a list row opens the name edit, and the next one has to go there.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, k);
    pump();
}
void typeAtFocus(const char* text) {
    // The text is sent one Latin-1 character at a time, so it must not contain characters outside
    // that set.
    for (const QChar ch : QString::fromUtf8(text)) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, ch.toLatin1());
        pump();
    }
}

// The id must belong to a control of the dialog; the result of GetDlgItem is used unchecked.
CString itemText(CDialog& dlg, UINT id) {
    CString s;
    dlg.GetDlgItem(static_cast<int>(id))->GetWindowText(s);
    return s;
}

// Gives the dialog a message recorder in place of the camera window, so a test can see what the
// manager posts without anything acting on it. The program names, the microphone table and the
// device mode and row are globals shared with the dialog, which is why they are reset around each
// test.
class SysProgramDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Empties the log, so that boxes left by an earlier test are not counted in this one.
        MessageBoxLog::Take();
        SetMicConfigDefaults();
        for (auto& row : CameraProgramNames) row.fill(0);
        CameraProgramName = "";
        HidLinkOpen = 0;
        // Neither 7 nor 5 is a value the dialog sets on opening (it sets 1 and -1), so the first
        // test can tell a real reset from a value that was right by chance.
        DeviceProgramMode = 7;  // reset by every opening
        DeviceProgramRow = 5;
    }
    void TearDown() override {
        // The handler captures the fixture, so it has to be removed before the fixture is
        // destroyed.
        SetFileDialogHandler(nullptr);
        SetMicConfigDefaults();
        for (auto& row : CameraProgramNames) row.fill(0);
        CameraProgramName = "";
        HidLinkOpen = 0;
        MessageBoxLog::Take();
    }

    // The next file dialogs answer with these paths (empty: cancelled), recording what they
    // were asked.
    void AnswerFileDialogs(std::vector<std::string> paths) {
        // Indexes into `requests` count from the latest call, so a test that calls this twice sees
        // only the second series.
        requests.clear();
        // Held by shared pointer because the handler outlives this call and takes one path from
        // the front per dialog.
        auto queue = std::make_shared<std::vector<std::string>>(std::move(paths));
        SetFileDialogHandler([this, queue](const FileDialogRequest& r, CString& path) {
            // Recorded before any answer is chosen, so cancelled dialogs count too.
            requests.push_back(r);
            // A dialog beyond the prepared paths is cancelled instead of failing here; the size of
            // `requests` shows the surplus.
            if (queue->empty()) return IDCANCEL;
            const std::string next = queue->front();
            queue->erase(queue->begin());
            if (next.empty()) return IDCANCEL;
            path = next.c_str();
            return IDOK;
        });
    }

    // Returns the message ids in the order they arrived. Posted messages only reach the recorder
    // when the event loop runs, hence the pump first. Nothing is removed, so a second call returns
    // the earlier messages again unless `camera.messages` is cleared.
    std::vector<UINT> Posted() {
        pump();
        std::vector<UINT> out;
        for (const RecordedMessage& m : camera.messages) out.push_back(m.msg);
        return out;
    }

    MessageRecorder camera;
    TempFolder folder;
    std::vector<FileDialogRequest> requests;
};

TEST_F(SysProgramDlgTest, OpensWithItsCaptionsModesAndThe30Programs) {
    const char name[] = "Hall 2      ";
    // A name row holds 12 characters padded with blanks and no terminator, so the array's closing
    // zero is left out. Index 2 belongs to program 2, which is list row 1: list row r shows name
    // row r + 1.
    std::copy(name, name + 12, CameraProgramNames[2].begin());
    CSysProgramDlg dlg(camera.hwnd());
    runModal(dlg, [&] {
        pump();
        EXPECT_EQ(DeviceProgramMode, 1);
        EXPECT_EQ(DeviceProgramRow, -1);
        EXPECT_EQ(dlg.SelectedRow, -1);
        EXPECT_EQ(dlg.PcProgramMode, 0);
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption, CString("程序"));
        const std::pair<UINT, const char*> captions[] = {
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
        for (const auto& c : captions) EXPECT_EQ(itemText(dlg, c.first), CString(c.second));
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PROG_DEVICE_SAVE), BST_CHECKED);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PROG_DEVICE_RECALL), BST_UNCHECKED);
        // Looks at the whole range of PC radio buttons, so it also confirms which of the four is
        // the default.
        EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_PROG_PC_SAVE_ONE, IDC_PROG_PC_LOAD_ALL),
                  static_cast<int>(IDC_PROG_PC_SAVE_ONE));

        CListCtrlEx& list = dlg.List();
        ASSERT_EQ(list.GetHeaderCtrl()->GetItemCount(), 3);
        EXPECT_EQ(list.GetColumnWidth(0), 70);
        EXPECT_EQ(list.GetColumnWidth(1), 90);
        EXPECT_EQ(list.GetColumnWidth(2), 160);
        // Masked, so that other style bits may be set without failing the test.
        EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES),
                  LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        ASSERT_EQ(list.GetItemCount(), 30);
        EXPECT_EQ(list.GetItemText(0, 0), CString("程序1"));
        EXPECT_EQ(list.GetItemText(29, 0), CString("程序30"));
        EXPECT_EQ(list.GetItemText(7, 1), CString("用户程序"));
        EXPECT_EQ(list.GetItemText(1, 2), CString("Hall 2"));  // program 2, trimmed
        EXPECT_EQ(list.GetItemText(0, 2), CString(""));
        CRect first, second;
        list.GetSubItemRect(0, 0, LVIR_LABEL, first);
        list.GetSubItemRect(1, 0, LVIR_LABEL, second);
        // Height and distance are both 20, so the rows follow each other without a gap.
        EXPECT_EQ(first.Height(), 20);
        EXPECT_EQ(second.top - first.top, 20);
        EXPECT_FALSE(dlg.NameEdit().IsWindowVisible());
        // The same 12 characters that fit in a name row, so a typed name cannot outgrow it.
        EXPECT_EQ(dlg.NameEdit().GetLimitText(), 12u);
        EXPECT_TRUE(RenderWindowToPng(&dlg, ZQ_TEST_OUTPUT_DIR "/camera_programs.png"));
    });
}

TEST_F(SysProgramDlgTest, SaveDoesNothingBeforeANameEdit) {
    // With the link open, the missing name edit is the only thing left that can hold the save
    // back.
    HidLinkOpen = 1;
    CSysProgramDlg dlg(camera.hwnd());
    const INT_PTR result = runModal(dlg, [&] {
        // A click in column 0 selects the row without opening its name. That sets SelectedRow, but
        // saving relies on the row of a finished name edit, so the button below still does
        // nothing.
        clickCell(dlg.List(), 3, 0);
        EXPECT_EQ(dlg.SelectedRow, 3);
        click(dlg.GetDlgItem(IDC_PROG_DEVICE_ACTION));
        pump();
        EXPECT_TRUE(dlg.IsWindowVisible());
        click(dlg.GetDlgItem(IDC_PROG_DELETE));  // no action
        pump();
        EXPECT_TRUE(dlg.IsWindowVisible());
    });
    // Neither button ended the dialog; runModal had to.
    EXPECT_EQ(result, -3);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(SysProgramDlgTest, AnEditedNameIsSavedWithTheHidLinkOpen) {
    HidLinkOpen = 1;
    CSysProgramDlg dlg(camera.hwnd());
    const INT_PTR result = runModal(dlg, [&] {
        // Every end of an edit is an acceptance, Escape too.
        editName(dlg, 3, "Hall4", Qt::Key_Escape);
        EXPECT_EQ(dlg.List().GetItemText(3, 2), CString("Hall4"));
        EXPECT_EQ(CameraProgramName, CString("Hall4"));
        EXPECT_EQ(DeviceProgramRow, 3);
        EXPECT_TRUE(dlg.IsWindowVisible());  // Escape ended the edit, not the dialog
        // The edit above left both the name and the row behind, so this time the button posts and
        // closes the dialog.
        click(dlg.GetDlgItem(IDC_PROG_DEVICE_ACTION));
    });
    EXPECT_EQ(result, IDOK);
    pump();
    ASSERT_EQ(camera.messages.size(), 1u);
    EXPECT_EQ(camera.messages[0].msg, WM_SAVE_PROGRAM_TO_DEVICE);
    // The save message carries the zero-based list row, so program 4 is sent as 3. The recall
    // message counts from 1 instead.
    EXPECT_EQ(camera.messages[0].wParam, 3u);
    EXPECT_EQ(camera.messages[0].lParam, 0);
    // The manager itself writes no name row: the camera window does when it sends.
    EXPECT_EQ(CameraProgramNames[4][0], 0);
}

// Typing on a selected row opens its name cell with the typed character; Enter and Escape
// end the edit, keeping the name, and leave the dialog open.
TEST_F(SysProgramDlgTest, TypingOnASelectedRowEditsItsNameInPlace) {
    HidLinkOpen = 1;
    CSysProgramDlg dlg(camera.hwnd());
    const INT_PTR result = runModal(dlg, [&] {
        // The keys below go to whichever widget has the focus, so the dialog has to be active
        // first.
        showAndActivate(&dlg);
        CListCtrlEx& list = dlg.List();
        // One name of several letters ended with Enter, and one of a single letter ended with
        // Escape. For "Z" the rest of the text is empty, so the edit is ended straight after the
        // character that opened it.
        const struct {
            int row;
            const char* typed;
            Qt::Key end;
        } cases[] = {{5, "Hall6", Qt::Key_Return}, {8, "Z", Qt::Key_Escape}};
        for (const auto& c : cases) {
            // Column 0 is clicked so that the row is selected while the name cell stays closed;
            // the typing alone must open it.
            clickCell(list, c.row, 0);
            ASSERT_FALSE(list.IsEditing());
            // Only the first character, which the list receives.
            typeAtFocus(std::string(c.typed, 1).c_str());
            ASSERT_TRUE(list.IsEditing()) << c.typed;
            // Exactly one character: the key that opened the edit is neither lost nor entered
            // twice.
            EXPECT_EQ(dlg.NameEdit().GetWindowText(), CString(std::string(c.typed, 1).c_str()));
            // These characters arrive in the name edit, which has taken the focus by now.
            typeAtFocus(c.typed + 1);
            EXPECT_EQ(dlg.NameEdit().GetWindowText(), CString(c.typed));
            keyAtFocus(c.end);
            EXPECT_FALSE(list.IsEditing()) << c.typed;
            EXPECT_EQ(list.GetItemText(c.row, 2), CString(c.typed));
            EXPECT_EQ(CameraProgramName, CString(c.typed));
            EXPECT_EQ(DeviceProgramRow, c.row);
            EXPECT_TRUE(dlg.IsWindowVisible()) << c.typed;
        }
    });
    EXPECT_EQ(result, -3);  // still open when the test was done
    EXPECT_TRUE(Posted().empty());
}

TEST_F(SysProgramDlgTest, WithoutTheHidLinkTheNameIsDroppedButTheRowStillPosts) {
    const char name[] = "Old         ";
    // Name row 4 is list row 3, the row edited below.
    std::copy(name, name + 12, CameraProgramNames[4].begin());
    // A value that differs from the typed name and from the empty default, so that any write to it
    // would show.
    CameraProgramName = "Before";
    CSysProgramDlg dlg(camera.hwnd());
    runModal(dlg, [&] {
        editName(dlg, 3, "New");
        // The cell falls back to the name held in CameraProgramNames, since SetUp left the link
        // closed.
        EXPECT_EQ(dlg.List().GetItemText(3, 2), CString("Old"));
        EXPECT_EQ(dlg.NameEdit().GetWindowText(), CString(""));
        click(dlg.GetDlgItem(IDC_PROG_DEVICE_ACTION));
    });
    EXPECT_EQ(CameraProgramName, CString("Before"));
    // The finished edit still set the row, and that is enough for the save to be posted.
    ASSERT_EQ(Posted(), std::vector<UINT>{WM_SAVE_PROGRAM_TO_DEVICE});
    EXPECT_EQ(camera.messages[0].wParam, 3u);
}

TEST_F(SysProgramDlgTest, RecallModePostsTheClickedProgramsNumber) {
    HidLinkOpen = 1;
    CSysProgramDlg dlg(camera.hwnd());
    const INT_PTR result = runModal(dlg, [&] {
        // Mode 0 is recall and 1 is save; the action button's caption changes with it.
        click(dlg.GetDlgItem(IDC_PROG_DEVICE_RECALL));
        pump();
        EXPECT_EQ(DeviceProgramMode, 0);
        EXPECT_EQ(itemText(dlg, IDC_PROG_DEVICE_ACTION), CString("调用"));
        // Recall mode takes no name.
        editName(dlg, 2, "Stage");
        // The link is open here, so it is the mode that drops the name.
        EXPECT_EQ(dlg.List().GetItemText(2, 2), CString(""));
        EXPECT_EQ(CameraProgramName, CString(""));
        click(dlg.GetDlgItem(IDC_PROG_DEVICE_ACTION));  // no row clicked yet
        pump();
        EXPECT_TRUE(dlg.IsWindowVisible());
        // Going to save mode and back shows that the caption follows the mode in both directions.
        click(dlg.GetDlgItem(IDC_PROG_DEVICE_SAVE));
        EXPECT_EQ(itemText(dlg, IDC_PROG_DEVICE_ACTION), CString("保存"));
        click(dlg.GetDlgItem(IDC_PROG_DEVICE_RECALL));
        clickCell(dlg.List(), 0, 1);
        EXPECT_EQ(dlg.SelectedRow, 0);
        click(dlg.GetDlgItem(IDC_PROG_DEVICE_ACTION));
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(Posted(), std::vector<UINT>{WM_RECALL_PROGRAM});
    // Counted from 1: list row 0 is sent as program 1.
    EXPECT_EQ(camera.messages[0].wParam, 1u);
}

TEST_F(SysProgramDlgTest, SavingOneProgramWritesTheFileUnderThePathRule) {
    // Set to a recognisable value that can be found again in the file's bytes.
    MicConfigTable[0].cameraA_presetid = 9;
    // One answer for each confirm below: a plain name, a name that already has the extension in
    // capitals, a cancel, and a path whose folder does not exist.
    AnswerFileDialogs({folder / "prog", folder / "x.DIAVM", "", folder / "no/such/prog"});
    CSysProgramDlg dlg(camera.hwnd());
    const INT_PTR result = runModal(dlg, [&] {
        click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));  // "prog"
        click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));  // "x.DIAVM"
        click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));  // cancelled
        // The two saves and the cancel are all silent; taking the log here also leaves it empty
        // for the failing save.
        EXPECT_TRUE(MessageBoxLog::Take().empty());
        click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));  // in a missing folder: cannot be written
        const auto boxes = MessageBoxLog::Take();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString("PC File Write Error"));
        EXPECT_TRUE(dlg.IsWindowVisible());
    });
    EXPECT_EQ(result, -3);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_FALSE(requests[0].open);
    EXPECT_EQ(requests[0].filter, CString("Data Files (*.diaVM)|*.diaVM||"));
    // Two flags are masked and one is expected, so this checks both that the read-only box is
    // hidden and that no overwrite prompt is requested.
    EXPECT_EQ(requests[0].flags & (OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), OFN_HIDEREADONLY);
    EXPECT_EQ(requests[0].defExt, CString(""));
    const auto bytes = TempFolder::ReadAll(folder / "prog.diaVM");
    ASSERT_EQ(bytes.size(), 4608u);
    // 0x65 is 101, the id of the first microphone in the table.
    EXPECT_EQ(bytes[0], 0x65);
    EXPECT_EQ(bytes[12], 9);  // MIC 101's camera A preset
    // The extension is appended even when the name already ends in ".DIAVM", which gives
    // "x.DIAVM.diaVM". Both files hold the same bytes because the table did not change between the
    // saves.
    EXPECT_EQ(TempFolder::ReadAll(folder / "x.DIAVM.diaVM"), bytes);
    EXPECT_TRUE(Posted().empty());
}

TEST_F(SysProgramDlgTest, ASaveOntoAFullDiskKeepsTheOldFile) {
    // One answer for the first, successful save and one for each of the two rounds on the full
    // disk.
    AnswerFileDialogs({folder / "prog", folder / "prog", folder / "prog"});
    MicConfigTable[0].cameraA_presetid = 9;
    CSysProgramDlg dlg(camera.hwnd());
    runModal(dlg, [&] {
        click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));
        ASSERT_TRUE(MessageBoxLog::Take().empty());
        const auto kept = TempFolder::ReadAll(folder / "prog.diaVM");
        ASSERT_EQ(kept.size(), 4608u);
        // The list of names would reveal a partial or temporary file left behind by a failed save.
        const auto names = FolderNames(folder.path());
        // Makes the new content differ from the kept file, so that an overwrite could not go
        // unnoticed.
        MicConfigTable[0].cameraA_presetid = 10;
        // Both amounts are below the 4608 bytes of a program file: with 0 nothing fits, and with
        // 4000 the space runs out partway.
        for (const LONGLONG room : {0LL, 4000LL}) {
            SCOPED_TRACE(room);
            // Lives for one round only, so each round starts with its own limit.
            FullDiskAfter disk(room);
            click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));
            const auto boxes = MessageBoxLog::Take();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, CString("PC File Write Error"));
            EXPECT_EQ(TempFolder::ReadAll(folder / "prog.diaVM"), kept);
            EXPECT_EQ(FolderNames(folder.path()), names);
        }
    });
}

TEST_F(SysProgramDlgTest, AFifoOrSocketIsNeitherReadNorSavedOver) {
    // Opening a FIFO normally blocks until the other end is opened too, so a dialog that simply
    // opened it could hang. There is one for each extension, because loading one program looks for
    // .diaVM and loading all looks for .datVM.
    FifoWatch fifo(folder / "fifo.diaVM");
    FifoWatch library(folder / "fifo.datVM");
    ASSERT_TRUE(MakeSocketFile(folder / "socket.diaVM"));
    const auto names = FolderNames(folder.path());
    MicConfigTable[0].cameraA_presetid = 9;
    // Copied after the change above, so a load that fell back to the defaults would be noticed as
    // well.
    const auto table = MicConfigTable;
    // Load one, load all, then save one, each onto the FIFO and the socket.
    AnswerFileDialogs({folder / "fifo", folder / "socket", folder / "fifo", folder / "fifo",
                       folder / "socket"});
    CSysProgramDlg dlg(camera.hwnd());
    const INT_PTR result = runModal(dlg, [&] {
        // Must stay in the same order as the answers above: step i gets path i, and the mode
        // decides which extension is added to it.
        const UINT steps[] = {IDC_PROG_PC_LOAD_ONE, IDC_PROG_PC_LOAD_ONE, IDC_PROG_PC_LOAD_ALL,
                              IDC_PROG_PC_SAVE_ONE, IDC_PROG_PC_SAVE_ONE};
        for (const UINT mode : steps) {
            SCOPED_TRACE(mode);
            click(dlg.GetDlgItem(mode));
            click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));
            const auto boxes = MessageBoxLog::Take();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, CString("PC File Write Error"));
            EXPECT_TRUE(dlg.IsWindowVisible());
            // Checked after every step, so a failing load is pinned to its mode by the trace.
            EXPECT_EQ(MicConfigTable, table);
        }
    });
    EXPECT_EQ(result, -3);
    EXPECT_EQ(requests.size(), 5u);
    EXPECT_TRUE(Posted().empty());
    // Nothing was added to the folder or removed from it.
    EXPECT_EQ(FolderNames(folder.path()), names);
    for (const FifoWatch* f : {&fifo, &library}) {
        // lstat examines the entry itself without following a link, so a FIFO replaced by a
        // regular file or a link would fail the type check.
        struct stat st {};
        ASSERT_EQ(::lstat(f->path().c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        EXPECT_FALSE(f->Opened());
    }
}

TEST_F(SysProgramDlgTest, AFileTheUserMayNotWriteIsReportedAndKept) {
    const std::vector<unsigned char> old = {'o', 'l', 'd'};
    TempFolder::WriteAll(folder / "prog.diaVM", old);
    // Read-only for everyone. As the folder itself is writable, replacing the file by a new one
    // would succeed, so the refusal has to come from the file's own mode.
    ASSERT_EQ(::chmod((folder / "prog.diaVM").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);  // the folder would take a new file
    const auto names = FolderNames(folder.path());
    AnswerFileDialogs({folder / "prog"});
    CSysProgramDlg dlg(camera.hwnd());
    runModal(dlg, [&] {
        // A process running as root is not stopped by permission bits, so the save is done without
        // those rights. The verdict comes back as a string, empty when exactly the expected box
        // appeared, and is checked outside.
        const std::string outcome = AsUnprivileged([&] {
            click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));
            const auto boxes = MessageBoxLog::Take();
            return boxes.size() == 1 && boxes[0].text == CString("PC File Write Error")
                       ? std::string()
                       : "boxes: " + std::to_string(boxes.size());
        });
        EXPECT_EQ(outcome, "");
    });
    EXPECT_EQ(TempFolder::ReadAll(folder / "prog.diaVM"), old);
    struct stat st {};
    ASSERT_EQ(::stat((folder / "prog.diaVM").c_str(), &st), 0);
    // The mask removes the file type and leaves the permission bits, which must still be 0444.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(FolderNames(folder.path()), names);
}

TEST_F(SysProgramDlgTest, LoadingOneProgramCommitsOnlyAWholeProgram) {
    // A program file made by saving a changed table.
    MicConfigTable[MicIndexFromId(512)].VideoMatrixSW_B = 6;
    const auto changed = MicConfigTable;
    AnswerFileDialogs({folder / "good"});
    {
        // Saving one program is the mode the dialog opens with, so confirming at once writes the
        // file.
        CSysProgramDlg saver(camera.hwnd());
        runModal(saver, [&] { click(saver.GetDlgItem(IDC_PROG_PC_CONFIRM)); });
    }
    auto bytes = TempFolder::ReadAll(folder / "good.diaVM");
    ASSERT_EQ(bytes.size(), 4608u);
    // Cuts the 4608 bytes to 4000, so the file starts correctly but is incomplete.
    bytes.resize(4000);
    TempFolder::WriteAll(folder / "short.diaVM", bytes);
    // Back to the defaults, so that the changed value can only return through the load.
    SetMicConfigDefaults();
    const auto defaults = MicConfigTable;

    // The two bad files come first, so the good one also shows that a failed load does not block a
    // later one.
    AnswerFileDialogs({folder / "short", folder / "missing", folder / "good"});
    CSysProgramDlg dlg(camera.hwnd());
    const INT_PTR result = runModal(dlg, [&] {
        click(dlg.GetDlgItem(IDC_PROG_PC_LOAD_ONE));
        EXPECT_EQ(dlg.PcProgramMode, 1);
        for (int i = 0; i < 2; ++i) {  // short, then missing
            click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));
            const auto boxes = MessageBoxLog::Take();
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, CString("PC File Write Error"));
            // The short file holds 4000 usable bytes, yet none of them may reach the table: the
            // load takes the whole program or nothing.
            EXPECT_EQ(MicConfigTable, defaults);
            EXPECT_TRUE(Posted().empty());
        }
        click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(requests[0].open);
    EXPECT_EQ(requests[0].filter, CString("Data Files (*.diaVM)|*.diaVM||"));
    // Compares the whole table, so the round trip through the file is checked for all microphones
    // and not just for the changed one.
    EXPECT_EQ(MicConfigTable, changed);
    ASSERT_EQ(Posted(), std::vector<UINT>{WM_PROGRAM_FILE_LOADED});
    EXPECT_EQ(camera.messages[0].wParam, 0u);
}

TEST_F(SysProgramDlgTest, TheAllProgramActionsOnlyPost) {
    {
        CSysProgramDlg dlg(camera.hwnd());
        const INT_PTR result = runModal(dlg, [&] {
            click(dlg.GetDlgItem(IDC_PROG_PC_SAVE_ALL));
            EXPECT_EQ(dlg.PcProgramMode, 2);
            click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(requests.empty());  // no file dialog
        EXPECT_EQ(Posted(), std::vector<UINT>{WM_PROGRAM_SAVE_ALL});
    }
    // Posted() keeps earlier messages, so the save message has to go before the load is checked.
    camera.messages.clear();
    // Three bytes are enough here: the manager accepts the file without judging its content and
    // leaves that to the window that receives the message.
    const std::vector<unsigned char> library = {1, 2, 3};
    TempFolder::WriteAll(folder / "all.datVM", library);
    AnswerFileDialogs({folder / "none", folder / "all"});
    const auto table = MicConfigTable;
    CSysProgramDlg dlg(camera.hwnd());
    const INT_PTR result = runModal(dlg, [&] {
        click(dlg.GetDlgItem(IDC_PROG_PC_LOAD_ALL));
        EXPECT_EQ(dlg.PcProgramMode, 3);
        click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));  // none.datVM does not exist
        // The missing file is reported in a box and the dialog stays open for another try.
        ASSERT_EQ(MessageBoxLog::Take().size(), 1u);
        EXPECT_TRUE(dlg.IsWindowVisible());
        click(dlg.GetDlgItem(IDC_PROG_PC_CONFIRM));
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].open);
    EXPECT_EQ(requests[1].filter, CString("Data Files (*.datVM)|*.datVM||"));
    EXPECT_EQ(Posted(), std::vector<UINT>{WM_PROGRAM_LIBRARY_LOADED});
    EXPECT_EQ(TempFolder::ReadAll(folder / "all.datVM"), library);
    // Loading a library leaves the current table alone, unlike loading one program.
    EXPECT_EQ(MicConfigTable, table);
}

// The camera window's program button, a name edit of program 4 and "保存": the name row and
// the 96 microphone parameter frames reach the simulated device over the fake HID device.
class SysProgramThroughTheCameraWindow : public camwin_test::CameraWindowFixture {
protected:
    void TearDown() override {
        // The names are global, so what this test saved must be cleared before the base class
        // finishes.
        for (auto& row : CameraProgramNames) row.fill(0);
        CameraProgramName = "";
        CameraWindowFixture::TearDown();
    }
};

TEST_F(SysProgramThroughTheCameraWindow, TheEditedProgramReachesTheDevice) {
    // Declared before the window, and so destroyed after it: the window never outlives the backend
    // or the device it talks to.
    camlink_test::FakeHidBackend backend;
    devsim::CameraHidPeer device(UsbVendorId, kUsbProductId);
    backend.Add(&device);
    CZQ4760Dlg window(objects);
    camwin_test::runWindow(window, [&] {
        ConnectOverHid(window);
        // The count of 97 below only proves something if the command queue starts out empty.
        ASSERT_EQ(command.Count(), 0);
        // The window has read the database; the program sends the table as it is now.
        MicConfigTable[MicIndexFromId(103)].cameraB_presetid = 42;
        // Connecting may already have sent frames; this offset separates them from those of the
        // program.
        const size_t before = device.core().frames().size();

        bool edited = false;
        // Queued before the click, because the click does not return while the manager is open.
        // The lambda then runs inside the manager's modal loop and finds it as the active modal
        // widget.
        QTimer::singleShot(0, [&] {
            auto* programs =
                dynamic_cast<CSysProgramDlg*>(wndOf(QApplication::activeModalWidget()));
            if (!programs) return;
            editName(*programs, 3, "Hall");
            edited = true;
            click(programs->GetDlgItem(IDC_PROG_DEVICE_ACTION));
        });
        click(window.GetDlgItem(IDC_CAM_PROGRAMS));  // runs the manager until it closes
        // False when the active modal widget was not the program manager, in which case no edit
        // took place.
        ASSERT_TRUE(edited);
        pump();
        // One name frame and 96 microphone frames.
        ASSERT_EQ(command.Count(), 97);
        // Sends the queued commands; the device receives them on its own time, hence the wait that
        // follows.
        Drain(window, kHidLinkTimer);
        ASSERT_TRUE(device.core().waitForFrames(before + 97, camlink_test::kWaitMs));
        const auto all = device.core().frames();
        // The wait covers at least 97 new frames; this check rules out any extra ones.
        ASSERT_EQ(all.size(), before + 97);
        const std::vector<devsim::SimFrame> frames(all.begin() + static_cast<long>(before),
                                                   all.end());
        EXPECT_EQ(frames[0].block, 0xD0);
        // "Hall" is padded with blanks to the full 12 characters before it is sent.
        EXPECT_EQ(std::string(frames[0].payload.begin(), frames[0].payload.end()), "Hall        ");
        for (int m = 0; m < 96; ++m) {
            // Shifted by one because frame 0 carries the name.
            const auto& f = frames[static_cast<size_t>(m) + 1];
            EXPECT_EQ(f.block, 12);
            EXPECT_EQ(f.group, m);
            ASSERT_EQ(f.payload.size(), 12u);
            // Only the low byte of the id is compared: 101 gives 0x65, while 512 gives 0.
            EXPECT_EQ(f.payload[0], MicIdFromIndex(m) & 0xFF);
        }
        // MIC 103 has index 2 (101, 102, 103), and the name frame ahead moves it to frame 3.
        EXPECT_EQ(frames[3].payload[7], 42);  // MIC 103's camera B preset
        const char want[] = "Hall        ";
        // The camera window stored the name as it sent it: list row 3 is name row 4.
        EXPECT_TRUE(std::equal(want, want + 12, CameraProgramNames[4].begin()));
    });
}

}  // namespace
