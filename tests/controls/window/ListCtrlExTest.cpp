// The report list's in-place editing as the dialogs rely on it: a double click opens the
// column's editor over the cell; Enter, Escape, a click outside and the focus leaving end the
// edit (through the message hook) and never press the dialog's OK or Cancel.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>

#include "ControlsTestSupport.h"
#include "controls/CListCtrlEx.h"
#include "platform/win/CEdit.h"

namespace {

using namespace ctltest;

// Edits cells of a three-row report list through simulated mouse and key input and checks what
// reaches the cell, the end callback and the dialog. One hidden edit box serves as the editor: a
// double click loads it with the cell's text and puts it over the cell, and the way the edit ends
// decides whether its text is stored. The callback leaves what it saw in the global g_end, and the
// dialog's log shows which notifications and commands got through. The last tests use CMsgHook on
// its own; its installed state is shared by its objects, so their lifetimes matter.
constexpr UINT IDD_LIST = 62300;
constexpr UINT IDC_LIST = 1400, IDC_EDITOR = 1401, IDC_OTHER = 1402;

void registerTemplate() {
    // The editor has no WS_VISIBLE and only a token size, since the list shows and places it. The
    // default OK button and Cancel are there so that an Enter or Escape that slipped through would
    // show up as a command in the dialog's log.
    RegisterDialogTemplate(
        {.id = IDD_LIST,
         .caption = "list",
         .style = WS_POPUP | WS_CAPTION,
         .cx = 420,
         .cy = 230,
         .units = DialogUnits::Pixels,
         .controls = {
             {IDC_LIST, CtlClass::ListView, "", 10, 10, 330, 150,
              WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT},
             {IDC_EDITOR, CtlClass::Edit, "", 0, 0, 10, 10, WS_BORDER},
             {IDC_OTHER, CtlClass::Edit, "", 10, 180, 100, 22, WS_VISIBLE | WS_TABSTOP | WS_BORDER},
             {IDOK, CtlClass::Button, "确定", 350, 10, 60, 24,
              WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
             {IDCANCEL, CtlClass::Button, "取消", 350, 40, 60, 24, WS_VISIBLE | WS_TABSTOP},
         }});
}

// What the end callback saw, and what it answers.
struct EndRecord {
    int calls = 0;
    int item = -1;
    CString text;
    DWORD data = 0;
    // Starts as neither TRUE nor FALSE, so a callback that never ran cannot be taken for a commit
    // or a cancel.
    BOOL flag = -1;
    // Nonzero lets the text into the cell, 0 refuses it.
    int answer = 1;
    // When not null, this text goes to the cell in place of the editor's.
    const char* replace = nullptr;
};
// The callback is a plain function without a context pointer, so it reports through this global,
// which SetUp resets for each test.
EndRecord g_end;

// The list passes TRUE in flag for a commit and FALSE for a cancel or a row that is gone. The text
// is an in-out argument: what it holds on return goes into the cell if the answer is nonzero.
// Since replace is tested before flag, a cell can change even after Escape.
int onEnd(CWnd** editor, int item, int, CString& text, DWORD data, CListCtrlEx*, BOOL flag) {
    ++g_end.calls;
    g_end.item = item;
    g_end.data = data;
    g_end.flag = flag;
    if (g_end.replace)
        text = g_end.replace;
    else if (flag && *editor)
        text = (*editor)->GetWindowText();
    g_end.text = text;
    return g_end.answer;
}

class ListCtrlExTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTemplate();
        g_end = EndRecord{};
        ASSERT_TRUE(dlg.Create(IDD_LIST));
        ASSERT_TRUE(list.SubclassDlgItem(IDC_LIST, &dlg));
        list.InsertColumn(0, "序号", LVCFMT_LEFT, 60);
        list.InsertColumn(1, "名称", LVCFMT_LEFT, 120);
        list.InsertColumn(2, "备注", LVCFMT_LEFT, 120);
        const char* names[] = {"节目一", "节目二", "节目三"};
        for (int i = 0; i < 3; ++i) {
            list.InsertItem(i, std::to_string(i + 1).c_str());
            list.SetItemText(i, 1, names[i]);
            list.SetItemText(i, 2, "-");
            // Row i carries 100 + i, so a callback for row 2 must see 102.
            list.SetItemData(i, 100 + i);
        }
        editor = dlg.GetDlgItem(IDC_EDITOR);
        other = dlg.GetDlgItem(IDC_OTHER);
        // The columns differ on purpose for the tests: 0 is read-only, 1 has the editor and no
        // callbacks, 2 has neither a lock nor an editor.
        list.SetColumnReadOnly(0, TRUE);
        list.SetColumnEditor(1, nullptr, nullptr, editor);
        showAndActivate(&dlg);
        pump();
        // Forgets what was logged during set-up, so the counts in the tests start at zero.
        dlg.log.clear();
    }
    QPoint cellCentre(int item, int subItem) {
        CRect r;
        list.GetSubItemRect(item, subItem, LVIR_LABEL, r);
        return QPoint(r.CenterPoint().x, r.CenterPoint().y);
    }
    // The cell's rectangle is in the list's coordinates, but Qt delivers mouse events to the
    // viewport inside the scroll area, so the point is mapped before the click.
    void doubleClickCell(int item, int subItem) {
        auto* area = static_cast<QAbstractScrollArea*>(widgetOf(&list));
        const QPoint at = area->viewport()->mapFrom(area, cellCentre(item, subItem));
        QTest::mouseDClick(area->viewport(), Qt::LeftButton, {}, at);
        pump();
    }
    // Leaves the edit running with new text that is not yet stored. A failed ASSERT returns only
    // from this helper; the calling test goes on.
    void open(int item) {
        doubleClickCell(item, 1);
        ASSERT_TRUE(list.IsEditing());
        editor->SetWindowText("新名称");
    }

    HostDlg dlg{IDD_LIST};
    CListCtrlEx list;
    CWnd* editor = nullptr;
    CWnd* other = nullptr;
};

TEST_F(ListCtrlExTest, DoubleClickPlacesTheEditorOverTheCell) {
    doubleClickCell(1, 1);
    ASSERT_TRUE(list.IsEditing());
    EXPECT_TRUE(editor->IsWindowVisible());
    // The editor was created as a child of the dialog and becomes one of the list, so its position
    // is relative to the list.
    EXPECT_EQ(editor->GetParent(), &list);
    EXPECT_EQ(CWnd::GetFocus(), editor);
    EXPECT_STREQ(editor->GetWindowText(), "节目二");
    CRect cell;
    list.GetSubItemRect(1, 1, LVIR_LABEL, cell);
    CRect placed;
    editor->GetWindowRect(&placed);
    // GetWindowRect gives screen coordinates and the cell is in the list's, so the two can be
    // compared only after this conversion.
    list.ScreenToClient(&placed);
    EXPECT_EQ(placed.TopLeft(), cell.TopLeft());
    EXPECT_EQ(placed.Height(), cell.Height());
    // The log entry is built from the control id and the code; -3 is NM_DBLCLK.
    EXPECT_EQ(dlg.count("N1400:-3"), 0);  // the list took the double click
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
}

TEST_F(ListCtrlExTest, EnterCommitsWithoutTheDialogsOk) {
    open(0);
    key(editor, Qt::Key_Return);
    pump();
    EXPECT_FALSE(list.IsEditing());
    EXPECT_FALSE(editor->IsWindowVisible());
    EXPECT_STREQ(list.GetItemText(0, 1), "新名称");
    // The dialog has a default button, so an Enter that got past the hook would have been logged
    // as OK.
    EXPECT_EQ(dlg.count("OK"), 0);
}

TEST_F(ListCtrlExTest, EscapeCancelsWithoutTheDialogsCancel) {
    open(0);
    key(editor, Qt::Key_Escape);
    pump();
    EXPECT_FALSE(list.IsEditing());
    EXPECT_STREQ(list.GetItemText(0, 1), "节目一");
    EXPECT_EQ(dlg.count("CANCEL"), 0);
}

TEST_F(ListCtrlExTest, ClickOutsideCommits) {
    open(2);
    click(other);
    pump();
    EXPECT_FALSE(list.IsEditing());
    EXPECT_STREQ(list.GetItemText(2, 1), "新名称");
}

TEST_F(ListCtrlExTest, FocusLossCommits) {
    open(1);
    // No mouse message is involved here, so the commit has to come from the loss of focus alone.
    other->SetFocus();
    pump();
    EXPECT_FALSE(list.IsEditing());
    EXPECT_STREQ(list.GetItemText(1, 1), "新名称");
}

TEST_F(ListCtrlExTest, ClickInsideTheEditorEndsNothing) {
    open(1);
    click(editor);
    pump();
    EXPECT_TRUE(list.IsEditing());
    // Shows that the edit is still live after the click: Enter can still store its text.
    key(editor, Qt::Key_Return);
    EXPECT_STREQ(list.GetItemText(1, 1), "新名称");
}

TEST_F(ListCtrlExTest, EndCallbackDecides) {
    // The third argument is the end callback. SetUp passed null there, and the cell then takes the
    // editor's text directly.
    list.SetColumnEditor(1, nullptr, onEnd, editor);
    open(2);
    key(editor, Qt::Key_Return);
    EXPECT_EQ(g_end.calls, 1);  // reported once, though hiding the editor moved the focus
    EXPECT_EQ(g_end.flag, TRUE);
    EXPECT_EQ(g_end.item, 2);
    EXPECT_EQ(g_end.data, 102u);
    EXPECT_STREQ(list.GetItemText(2, 1), "新名称");

    g_end.answer = 0;  // refused: the cell keeps its text
    open(0);
    key(editor, Qt::Key_Return);
    EXPECT_STREQ(list.GetItemText(0, 1), "节目一");

    g_end.answer = 1;
    g_end.replace = "改写";
    open(0);
    key(editor, Qt::Key_Escape);
    EXPECT_EQ(g_end.flag, FALSE);
    EXPECT_STREQ(list.GetItemText(0, 1), "改写");  // the callback's answer is what counts
}

TEST_F(ListCtrlExTest, RefusedDoubleClickReachesTheDialog) {
    doubleClickCell(0, 0);  // read-only
    EXPECT_FALSE(list.IsEditing());
    doubleClickCell(0, 2);  // no editor
    EXPECT_FALSE(list.IsEditing());
    // One notification for each of the two refused clicks.
    EXPECT_EQ(dlg.count("N1400:-3"), 2);
}

TEST_F(ListCtrlExTest, OpeningAnotherEditCommitsTheFirst) {
    open(0);
    // Both rows share one editor window, so the first text must be stored before the editor is
    // loaded with the second row's.
    doubleClickCell(1, 1);
    EXPECT_STREQ(list.GetItemText(0, 1), "新名称");
    EXPECT_TRUE(list.IsEditing());
    EXPECT_STREQ(editor->GetWindowText(), "节目二");
}

TEST_F(ListCtrlExTest, RowGoneBeforeTheEditEnds) {
    list.SetColumnEditor(1, nullptr, onEnd, editor);
    open(2);
    // The edit stays open while its row disappears, so the Enter that follows has no cell to write
    // to.
    list.DeleteAllItems();
    key(editor, Qt::Key_Return);
    EXPECT_EQ(g_end.calls, 1);
    // Although Enter was pressed, the callback is told FALSE, and it therefore leaves the editor's
    // text alone.
    EXPECT_EQ(g_end.flag, FALSE);
    EXPECT_STREQ(g_end.text, "");
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST_F(ListCtrlExTest, TabMovesToTheNextEditableCell) {
    open(0);
    // Column 2 has no editor and column 0 is read-only, so the search from row 0, column 1 passes
    // over both and stops at row 1, column 1.
    key(editor, Qt::Key_Tab);
    pump();
    EXPECT_STREQ(list.GetItemText(0, 1), "新名称");
    ASSERT_TRUE(list.IsEditing());
    EXPECT_STREQ(editor->GetWindowText(), "节目二");  // row 1, the next editable cell
    key(editor, Qt::Key_Tab, Qt::ShiftModifier);
    pump();
    EXPECT_STREQ(editor->GetWindowText(), "新名称");  // back to row 0
    key(editor, Qt::Key_Escape);
}

TEST_F(ListCtrlExTest, ColumnsKeepTheirSettingsAcrossRebuild) {
    // The settings belong to the column index and outlive the columns, so the rebuilt columns 0
    // and 1 behave as before without being configured again.
    list.DeleteAllItemsAndColumns();
    EXPECT_EQ(list.GetItemCount(), 0);
    list.InsertColumn(0, "序号", LVCFMT_LEFT, 60);
    list.InsertColumn(1, "名称", LVCFMT_LEFT, 120);
    list.InsertItem(0, "1");
    list.SetItemText(0, 1, "甲");
    doubleClickCell(0, 0);
    EXPECT_FALSE(list.IsEditing());  // still read-only
    doubleClickCell(0, 1);
    EXPECT_TRUE(list.IsEditing());  // still edited
    key(editor, Qt::Key_Escape);
}

TEST_F(ListCtrlExTest, CellColours) {
    // The background comes first and the text colour second, as the red pixel read below shows.
    list.SetColumnColors(2, RGB(255, 0, 0), RGB(0, 0, 255));
    list.SetCellColors(1, 2, CLR_NONE_SET, RGB(0, 128, 0));  // hides the column's background
    list.SetCellColors(7, 2, RGB(1, 2, 3), RGB(1, 2, 3));    // out of range: ignored
    pump();
    list.Invalidate();
    pump();
    const QImage shot = renderWindowImage(&dlg);
    CRect cell1, cell2;
    list.GetSubItemRect(1, 2, LVIR_BOUNDS, cell1);
    list.GetSubItemRect(2, 2, LVIR_BOUNDS, cell2);
    // Adds the list's position of 10, 10 in the dialog to the cell's rectangle and picks a point
    // near the upper right corner, away from the left-aligned dash.
    auto at = [&](const CRect& r) { return pixel(shot, 10 + r.right - 4, 10 + r.top + 3); };
    EXPECT_EQ(at(cell2), RGB(255, 0, 0));
    // A cell setting without a background does not fall back to the column's red; the list's own
    // background shows.
    EXPECT_EQ(at(cell1), list.GetTextBkColor());
}

TEST_F(ListCtrlExTest, HookLivesWithItsObjects) {
    EXPECT_TRUE(CMsgHook::IsHookInstalled());
    {
        // Its destruction at the end of the block must not take the hook away from the list.
        CMsgHook second;
        EXPECT_TRUE(CMsgHook::IsHookInstalled());
    }
    EXPECT_TRUE(CMsgHook::IsHookInstalled());  // the list still holds one
}

TEST(MsgHook, LastObjectRemovesTheHook) {
    {
        CMsgHook a;
        EXPECT_TRUE(CMsgHook::IsHookInstalled());
    }
    // Holds only if no other CMsgHook is alive, so an object kept beyond its test elsewhere in the
    // process would make this fail.
    EXPECT_FALSE(CMsgHook::IsHookInstalled());
    // After the last object has removed the hook, a new one must be able to install it again.
    CMsgHook b;
    EXPECT_TRUE(CMsgHook::IsHookInstalled());
}

// Destroying the editor unregisters it without an end message; Attach refuses non-windows.
TEST(MsgHook, DestroyedEditorAndRefusedAttach) {
    registerTemplate();
    HostDlg dlg(IDD_LIST);
    ASSERT_TRUE(dlg.Create(IDD_LIST));
    showAndActivate(&dlg);
    CEdit editor;
    ASSERT_TRUE(
        editor.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 180, 100, 200), &dlg, 1500));
    CMsgHook hook;
    EXPECT_FALSE(hook.Attach(nullptr, dlg.GetSafeHwnd()));
    // With nothing attached, after the refused call, Detach answers false and is harmless.
    EXPECT_FALSE(hook.Detach());
    ASSERT_TRUE(hook.Attach(editor.GetSafeHwnd(), dlg.GetSafeHwnd()));
    EXPECT_TRUE(hook.IsAttached());
    // The window goes away while it is attached. The hook must drop the handle by itself, which is
    // why the Detach below finds nothing left to release.
    editor.DestroyWindow();
    EXPECT_FALSE(hook.IsAttached());
    EXPECT_FALSE(hook.Detach());
}

}  // namespace
