// The program grid as the program manager drives it: counts, cells written with SetItem and read
// back, a row picked by the user reported with its row, an in-place edit ended by Enter or
// Escape (never reaching the dialog's OK or Cancel), and no harm from cells outside the grid.
#include <gtest/gtest.h>

#include <QTableView>

#include "ControlsTestSupport.h"
#include "controls/CComboGridCtrl.h"

namespace {

using namespace ctltest;

// Drives a real grid control inside a dialog whose template is registered in code, so no resource
// file is involved. For the fixture tests, SetUp registers the template, creates the dialog,
// attaches the grid to the custom control and fills it as a table of 31 rows by 3 columns; each
// step needs the one before it. Tests then call the grid directly or send Qt mouse and key events
// to the table view inside it. Outcomes are read back from the grid, from the row list kept by the
// host dialog, or from pixels of a rendered image.
constexpr UINT IDD_GRID = 62950;
constexpr UINT IDC_GRID = 1503;

void registerTemplate() {
    RegisterDialogTemplate({.id = IDD_GRID,
                            .caption = "程序",
                            .style = WS_POPUP | WS_CAPTION,
                            .cx = 420,
                            .cy = 300,
                            .units = DialogUnits::Pixels,
                            .controls = {
                                {IDC_GRID, CtlClass::Custom, "", 10, 10, 400, 280,
                                 WS_VISIBLE | WS_TABSTOP | WS_BORDER},
                            }});
}

// Records the rows the grid notifies as "S<row>" (selection) and "E<row>" (end of edit).
class GridHost : public HostDlg {
public:
    GridHost() : HostDlg(IDD_GRID) {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        const auto* nm = reinterpret_cast<const GridNotify*>(lParam);
        // The cast above is made for every notification, but iRow is read only once the ids match
        // the grid, because other senders may pass a different structure. The base class is still
        // called afterwards, so the general log receives these notifications too.
        if (wParam == IDC_GRID && nm->hdr.idFrom == IDC_GRID) {
            if (nm->hdr.code == LVN_ITEMCHANGED) rows.push_back("S" + std::to_string(nm->iRow));
            if (nm->hdr.code == LVN_ENDLABELEDIT) rows.push_back("E" + std::to_string(nm->iRow));
        }
        return HostDlg::OnNotify(wParam, lParam, result);
    }
    std::vector<std::string> rows;
};

// Sets the grid up as the program manager does.
void setUpProgramGrid(CComboGridCtrl& grid) {
    // The counts must come before the cell loop, since SetItem refuses a cell outside them. 31
    // rows are one heading row plus programs 1 to 30, so a row index is also the program number.
    grid.SetRowCount(31);
    grid.SetFixedRowCount(1);
    grid.SetColumnCount(3);
    // Columns 0 and 1 are fixed and cannot be edited, which leaves column 2, the name, as the
    // editable one.
    grid.SetFixedColumnCount(2);
    grid.SetColumnWidth(1, 80);
    grid.SetColumnWidth(2, 200);
    grid.SetRowResize(FALSE);
    grid.SetListMode(TRUE);
    grid.SetSingleRowSelection(TRUE);
    grid.SetGridLineColor(RGB(51, 153, 255));
    for (int r = 0; r < grid.GetRowCount(); ++r)
        for (int c = 0; c < grid.GetColumnCount(); ++c) {
            GridCellItem item;
            item.row = r;
            item.col = c;
            item.mask = GCIF_TEXT | GCIF_FORMAT;
            item.format = r == 0 ? DT_CENTER | DT_VCENTER
                                 : DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
            // Row 0 takes the three headings. Below it, column 0 is numbered by row, column 1 is
            // the same everywhere and column 2 starts empty, so row 7 reads 程序7, 用户程序 and an empty
            // name.
            item.text = r == 0   ? (c == 0   ? "编号"
                                    : c == 1 ? "类型"
                                             : "名称")
                        : c == 0 ? CString("程序") + std::to_string(r).c_str()
                        : c == 1 ? CString("用户程序")
                                 : CString();
            // A failed ASSERT returns from this helper only. That is enough here, because it is
            // the last call in SetUp and gtest skips the test body after a fatal failure in SetUp.
            ASSERT_TRUE(grid.SetItem(&item));
        }
    grid.EnsureVisible(1, 0);
    // Row 1 across columns 0 to 2 is the starting selection the tests build on; the range is given
    // as first row, first column, last row, last column.
    grid.SetSelectedRange(1, 0, 1, 2);
    grid.SetFocusCell(1, 2);
}

QPoint cellCentre(CComboGridCtrl& grid, int row, int col) {
    CRect r;
    // EXPECT is used because ASSERT cannot return from a function with a result. The cell has to
    // be scrolled into view, as GetCellRect fails for one below the window.
    EXPECT_TRUE(grid.GetCellRect(row, col, r)) << row << "," << col;
    return QPoint(r.CenterPoint().x, r.CenterPoint().y);
}

QWidget* viewportAt(CComboGridCtrl& grid) {
    // In a Qt scroll area the viewport is the child that receives mouse events, so clicks go there
    // and not to the grid's outer widget. The result is null if the grid holds no table view.
    auto* table = widgetOf(&grid)->findChild<QTableView*>();
    return table ? table->viewport() : nullptr;
}

// The viewport position of a point in the grid's client area.
QPoint inViewport(CComboGridCtrl& grid, QPoint client) {
    // mapFrom requires the grid's widget to be an ancestor of the viewport, which holds because
    // the table was found among its children.
    return viewportAt(grid)->mapFrom(widgetOf(&grid), client);
}

class ComboGrid : public ::testing::Test {
protected:
    void SetUp() override {
        registerTemplate();
        ASSERT_TRUE(dlg.Create(IDD_GRID));
        ASSERT_TRUE(grid.SubclassDlgItem(IDC_GRID, &dlg));
        setUpProgramGrid(grid);
    }
    // Members are destroyed in reverse order, so the grid goes before the dialog it is attached
    // to.
    GridHost dlg;
    CComboGridCtrl grid;
};

TEST(ComboGridAlone, StartsEmptyAndRefusesEveryCell) {
    // This grid has no dialog or window behind it, and with zero rows and columns even cell 0,0 is
    // outside.
    CComboGridCtrl grid;
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetFixedRowCount(), 0);
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
    GridCellItem item;
    item.mask = GCIF_TEXT;
    item.text = "x";
    EXPECT_FALSE(grid.SetItem(&item));
    EXPECT_FALSE(grid.SetItem(nullptr));
    EXPECT_EQ(grid.GetCell(0, 0), nullptr);
    EXPECT_STREQ(grid.GetItemText(0, 0), "");
}

TEST_F(ComboGrid, CountsWidthsAndCellsAsTheProgramManagerSetsThem) {
    EXPECT_EQ(grid.GetRowCount(), 31);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.GetFixedColumnCount(), 2);
    EXPECT_EQ(grid.GetColumnWidth(1), 80);
    EXPECT_EQ(grid.GetColumnWidth(2), 200);
    EXPECT_FALSE(grid.SetColumnWidth(3, 50));
    EXPECT_FALSE(grid.SetColumnWidth(-1, 50));
    // A COLORREF keeps red in the lowest byte, so RGB(51, 153, 255), or 33, 99, FF in hex, reads
    // as 0xFF9933.
    EXPECT_EQ(grid.GetGridLineColor(), 0xFF9933u);
    EXPECT_STREQ(grid.GetItemText(0, 2), "名称");
    EXPECT_STREQ(grid.GetItemText(30, 0), "程序30");
    EXPECT_STREQ(grid.GetItemText(7, 1), "用户程序");
    EXPECT_EQ(grid.GetCell(0, 0)->GetFormat(), DT_CENTER | DT_VCENTER);
    // DT_CENTER 0x1, DT_VCENTER 0x4, DT_SINGLELINE 0x20 and DT_END_ELLIPSIS 0x8000 add up to
    // 0x8025, the format setup gives every cell below the heading.
    EXPECT_EQ(grid.GetCell(5, 2)->GetFormat(), 0x8025u);
    EXPECT_TRUE(grid.SetItemText(4, 2, "会议一"));
    EXPECT_STREQ(grid.GetItemText(4, 2), "会议一");
    EXPECT_EQ(grid.GetSelectedRange(), (GridRange{1, 0, 1, 2}));
    EXPECT_EQ(grid.GetFocusCell(), (GridCellId{1, 2}));
    // Lowering a count drops the cells beyond it; raising it again gives empty cells.
    grid.SetRowCount(5);
    EXPECT_EQ(grid.GetCell(5, 0), nullptr);
    grid.SetRowCount(31);
    EXPECT_STREQ(grid.GetItemText(30, 0), "");
}

TEST_F(ComboGrid, SetItemCopiesOnlyTheMaskedFields) {
    LOGFONT lf{};
    lf.lfHeight = 13;
    std::strcpy(lf.lfFaceName, "宋体");
    GridCellItem item;
    item.row = 3;
    item.col = 2;
    // Text and format are left out of the mask although the item carries values for both, so the
    // cell must keep its empty text and its format from setup.
    item.mask = GCIF_PARAM | GCIF_IMAGE | GCIF_STATE | GCIF_BKCOLOR | GCIF_TEXTCOLOR | GCIF_FONT;
    item.text = "不写";
    item.data = 77;
    item.image = 4;
    item.state = 0x10;
    item.format = DT_RIGHT;
    item.bkColour = RGB(1, 2, 3);
    item.textColour = RGB(4, 5, 6);
    item.font = lf;
    ASSERT_TRUE(grid.SetItem(&item));
    const CGridCell* cell = grid.GetCell(3, 2);
    EXPECT_STREQ(cell->GetText(), "");      // no text bit
    EXPECT_EQ(cell->GetFormat(), 0x8025u);  // no format bit
    EXPECT_EQ(cell->GetData(), 77);
    EXPECT_EQ(cell->GetImage(), 4);
    EXPECT_EQ(cell->GetState(), 0x10u);
    EXPECT_EQ(cell->GetBackClr(), RGB(1, 2, 3));
    EXPECT_EQ(cell->GetTextClr(), RGB(4, 5, 6));
    ASSERT_NE(cell->GetFont(), nullptr);
    EXPECT_EQ(cell->GetFont()->lfHeight, 13);
    EXPECT_STREQ(cell->GetFont()->lfFaceName, "宋体");
}

TEST_F(ComboGrid, CellsOutsideTheGridAreRefusedAndChangeNothing) {
    // Valid rows are 0 to 30 and columns 0 to 2. The first four pairs each break one bound by a
    // single step, and the last breaks both at once.
    const struct { int row, col; } outside[] = {{31, 0}, {0, 3}, {-1, 0}, {0, -1}, {100, 100}};
    for (const auto& o : outside) {
        SCOPED_TRACE(std::to_string(o.row) + "," + std::to_string(o.col));
        GridCellItem item;
        item.row = o.row;
        item.col = o.col;
        item.mask = GCIF_TEXT;
        item.text = "越界";
        EXPECT_FALSE(grid.SetItem(&item));
        EXPECT_FALSE(grid.SetItemText(o.row, o.col, "越界"));
        EXPECT_STREQ(grid.GetItemText(o.row, o.col), "");
        EXPECT_EQ(grid.GetCell(o.row, o.col), nullptr);
        EXPECT_FALSE(grid.EditCell(o.row, o.col));
        EXPECT_FALSE(grid.EnsureVisible(o.row, o.col));
    }
    for (int r = 0; r < 31; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NE(grid.GetItemText(r, c), "越界");
}

TEST_F(ComboGrid, AClickSelectsOneWholeRowAndReportsItsRow) {
    showAndActivate(&dlg);
    QTest::mouseClick(viewportAt(grid), Qt::LeftButton, {},
                      inViewport(grid, cellCentre(grid, 3, 0)));
    EXPECT_EQ(grid.GetSelectedRange(), (GridRange{3, 0, 3, 2}));
    QTest::mouseClick(viewportAt(grid), Qt::LeftButton, {},
                      inViewport(grid, cellCentre(grid, 5, 2)));
    EXPECT_EQ(grid.GetSelectedRange(), (GridRange{5, 0, 5, 2}));
    // The heading row is never selected.
    QTest::mouseClick(viewportAt(grid), Qt::LeftButton, {},
                      inViewport(grid, cellCentre(grid, 0, 1)));
    EXPECT_EQ(grid.GetSelectedRange(), (GridRange{5, 0, 5, 2}));
    // The viewport's parent is the table view itself, which takes the keys. Down moves the
    // selection from row 5 to row 6.
    QTest::keyClick(viewportAt(grid)->parentWidget(), Qt::Key_Down);
    EXPECT_EQ(grid.GetSelectedRange(), (GridRange{6, 0, 6, 2}));
    // The exact list also shows that neither the selection made in setup nor the click on the
    // heading added an entry.
    ASSERT_EQ(dlg.rows, (std::vector<std::string>{"S3", "S5", "S6"}));
    // Set by the program: no notification.
    grid.SetSelectedRange(9, 0, 9, 2);
    EXPECT_EQ(dlg.rows.size(), 3u);
}

TEST_F(ComboGrid, EnterStoresTheEditedNameAndEscapeKeepsTheOld) {
    showAndActivate(&dlg);
    grid.SetItemText(2, 2, "旧名");
    QTest::mouseDClick(viewportAt(grid), Qt::LeftButton, {},
                       inViewport(grid, cellCentre(grid, 2, 2)));
    ASSERT_TRUE(grid.IsEditing());
    CWnd* editor = grid.GetEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(editor->GetWindowText(), "旧名");
    // The editor opens with the old name, so it is emptied first; otherwise the typed text would
    // be mixed with it.
    editor->SetWindowText("");
    type(editor, "Hall 2");
    key(editor, Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_STREQ(grid.GetItemText(2, 2), "Hall 2");

    ASSERT_TRUE(grid.EditCell(2, 2));
    grid.GetEditor()->SetWindowText("丢弃");
    // The editor is fetched again because the earlier pointer belongs to an edit that has ended.
    key(grid.GetEditor(), Qt::Key_Escape);
    EXPECT_STREQ(grid.GetItemText(2, 2), "Hall 2");
    EXPECT_EQ(dlg.count("OK"), 0);
    EXPECT_EQ(dlg.count("CANCEL"), 0);
    // Both endings report the row, the one that stores and the one that discards. Only E2 is
    // counted because the list can hold selection entries as well.
    EXPECT_EQ(std::count(dlg.rows.begin(), dlg.rows.end(), "E2"), 2);
}

TEST_F(ComboGrid, FocusLossStoresTheEditAndFixedOrReadOnlyCellsNeverEdit) {
    showAndActivate(&dlg);
    ASSERT_TRUE(grid.EditCell(4, 2));
    grid.GetEditor()->SetWindowText("焦点");
    viewportAt(grid)->parentWidget()->setFocus();  // the table takes the focus back
    // Waits for the focus change to end the edit, since that may take some turns of the event
    // loop.
    pumpUntil([this] { return !grid.IsEditing(); });
    EXPECT_STREQ(grid.GetItemText(4, 2), "焦点");
    EXPECT_EQ(dlg.rows, (std::vector<std::string>{"E4"}));

    EXPECT_FALSE(grid.EditCell(4, 1));  // a fixed column
    EXPECT_FALSE(grid.EditCell(0, 2));  // the heading row
    grid.SetEditable(FALSE);
    EXPECT_FALSE(grid.EditCell(4, 2));
    // Editing must stay off for the user's double click as well as for a call from the program.
    QTest::mouseDClick(viewportAt(grid), Qt::LeftButton, {},
                       inViewport(grid, cellCentre(grid, 4, 2)));
    EXPECT_FALSE(grid.IsEditing());
}

TEST_F(ComboGrid, LinesAndSelectionAreDrawnInTheirColours) {
    showAndActivate(&dlg);
    pump();
    const QImage shot = renderWindowImage(&dlg);
    CRect cell;
    ASSERT_TRUE(grid.GetCellRect(2, 2, cell));
    // Cell rectangles are relative to the grid while the image shows the whole dialog, so the
    // grid's offset is added to each coordinate.
    const QPoint origin = widgetOf(&grid)->mapTo(widgetOf(&dlg), QPoint(0, 0));
    // The cell's right and bottom edges are grid lines.
    EXPECT_EQ(pixel(shot, origin.x() + cell.right - 1, origin.y() + cell.top + 3), 0xFF9933u);
    EXPECT_EQ(pixel(shot, origin.x() + cell.left + 3, origin.y() + cell.bottom - 1), 0xFF9933u);
    // Row 1 is selected: its name cell shows the selection colour; row 2's stays white.
    CRect sel;
    ASSERT_TRUE(grid.GetCellRect(1, 2, sel));
    // The sample sits a few pixels inside the edges to miss the grid lines, and the name cells are
    // empty, so no text can cover the background.
    EXPECT_EQ(pixel(shot, origin.x() + sel.right - 4, origin.y() + sel.top + 3),
              GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(pixel(shot, origin.x() + cell.right - 4, origin.y() + cell.top + 3),
              RGB(255, 255, 255));
}

TEST_F(ComboGrid, ScrollingBringsTheLastSlotIntoView) {
    showAndActivate(&dlg);
    CRect r;
    EXPECT_FALSE(grid.GetCellRect(30, 2, r));  // below the window at first
    ASSERT_TRUE(grid.EnsureVisible(30, 2));
    ASSERT_TRUE(grid.GetCellRect(30, 2, r));
    CRect client;
    grid.GetClientRect(&client);
    // The bottom of a rectangle is exclusive, so equality still means the last row is visible down
    // to its lowest pixel.
    EXPECT_LE(r.bottom, client.bottom);
}

}  // namespace
