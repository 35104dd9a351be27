// A report list as a desktop user meets it: the header is one bar across the list in the
// list's font, the list marks the keyboard focus, and the arrow keys select from no selection.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QHeaderView>
#include <QTreeWidget>
#include <vector>

#include "UiTestSupport.h"
#include "platform/gdi/CFont.h"
#include "platform/res/DialogTemplate.h"
#include "platform/win/CDialog.h"
#include "platform/win/CListCtrl.h"
#include "platform/win/private/RenderWindow.h"

namespace {

using uitest::pump;
using uitest::widgetOf;

constexpr UINT kTemplate = 59850, IDC_BEFORE = 10, IDC_LIST = 11;

// A button, then a 300 px list with a border whose two columns leave room at the right.
void registerTemplate() {
    RegisterDialogTemplate({.id = kTemplate,
                            .caption = "list",
                            .style = WS_POPUP | WS_CAPTION,
                            .cx = 340,
                            .cy = 240,
                            .units = DialogUnits::Pixels,
                            .controls = {
                                {IDC_BEFORE, CtlClass::Button, "搜索", 10, 10, 80, 26,
                                 WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON},
                                {IDC_LIST, CtlClass::ListView, "", 10, 50, 300, 150,
                                 WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT},
                            }});
}

// Records the list's selection notices.
class ListDlg : public CDialog {
public:
    ListDlg() : CDialog(kTemplate) {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        if (hdr->idFrom == IDC_LIST && hdr->code == LVN_ITEMCHANGED) {
            auto* nm = reinterpret_cast<NMLISTVIEW*>(lParam);
            if (nm->uNewState & LVIS_SELECTED) selectedNotices.push_back(nm->iItem);
        }
        return CDialog::OnNotify(wParam, lParam, result);
    }
    std::vector<int> selectedNotices;
};

// The connection dialog's list: a font of its own and two centred columns of 130 px.
struct Fixture {
    ListDlg dlg;
    CListCtrl list;
    CFont font;

    explicit Fixture(int rows) {
        registerTemplate();
        EXPECT_TRUE(dlg.Create(kTemplate));
        list.SubclassDlgItem(IDC_LIST, &dlg);
        font.CreateFont(13, 0, 0, 0, 400, FALSE, FALSE, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "宋体");
        list.SetFont(&font);
        list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        list.InsertColumn(0, "IP", LVCFMT_CENTER, 130);
        list.InsertColumn(1, "备注", LVCFMT_CENTER, 130);
        for (int i = 0; i < rows; ++i) {
            list.InsertItem(i, "127.0.0.1");
            list.SetItemText(i, 1, "KVR-DV1.00");
        }
        uitest::showAndActivate(&dlg);
    }
    ~Fixture() { dlg.DestroyWindow(); }

    QTreeWidget* view() { return qobject_cast<QTreeWidget*>(widgetOf(&list)); }

    // Tab from the button before the list, as an operator reaches it.
    void tabIntoList() {
        dlg.GetDlgItem(IDC_BEFORE)->SetFocus();
        uitest::key(dlg.GetDlgItem(IDC_BEFORE), Qt::Key_Tab);
        pump();
    }
};

TEST(ReportListLook, TheHeaderIsOneBarAcrossTheListInTheListsFont) {
    Fixture f(1);
    QHeaderView* header = f.view()->header();
    // The header's text is in the list's font.
    const QFontInfo headerFont(header->font()), listFont(f.view()->font());
    EXPECT_EQ(headerFont.family(), listFont.family());
    EXPECT_EQ(headerFont.pixelSize(), listFont.pixelSize());
    EXPECT_EQ(headerFont.bold(), listFont.bold());
    // Past the last column the bar goes on as an empty section: each pixel column there looks
    // as a column of the first section away from its text (its top and bottom edges included).
    ASSERT_LT(header->length(), header->viewport()->width() - 20);
    pump();
    const QImage bar = header->viewport()->grab().toImage();
    const int plainX = 4;  // inside "IP"'s section, clear of the centred text
    for (int x = header->length() + 4; x < bar.width() - 4; x += 7) {
        SCOPED_TRACE(x);
        int differing = 0;
        for (int y = 0; y < bar.height(); ++y) differing += bar.pixel(x, y) != bar.pixel(plainX, y);
        EXPECT_EQ(differing, 0);
    }
    // The last column shows its edge to the empty section as the first shows its edge to the
    // second: the pixel column at each section's right edge looks the same.
    const int firstEdge = header->sectionSize(0) - 1;
    const int lastEdge = header->length() - 1;
    int differing = 0;
    for (int y = 0; y < bar.height(); ++y)
        differing += bar.pixel(firstEdge, y) != bar.pixel(lastEdge, y);
    EXPECT_EQ(differing, 0);
}

TEST(ReportListLook, TheFocusedListShowsItsFocus) {
    struct Case {
        const char* name;
        int rows;
    };
    for (const Case c : {Case{"empty list", 0}, Case{"one row", 1}, Case{"three rows", 3}}) {
        SCOPED_TRACE(c.name);
        Fixture f(c.rows);
        QWidget* listWidget = widgetOf(&f.list);
        const QRect area = listWidget->geometry();
        f.dlg.GetDlgItem(IDC_BEFORE)->SetFocus();
        pump();
        const QImage without = renderWindowImage(&f.dlg).copy(area);
        f.tabIntoList();
        ASSERT_TRUE(listWidget->hasFocus());
        const QImage with = renderWindowImage(&f.dlg).copy(area);
        // The mark: pixels in the window-text colour where there were none.
        const QRgb ink = listWidget->palette().color(QPalette::WindowText).rgb();
        QRect marked;
        int added = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) == ink && without.pixel(x, y) != ink) {
                    ++added;
                    marked |= QRect(x, y, 1, 1);
                }
        EXPECT_GT(added, 40);
        // Around the first row when there is one, else around the inside of the list.
        const QRect viewport = QRect(f.view()->viewport()->mapTo(listWidget, QPoint(0, 0)),
                                     f.view()->viewport()->size());
        QRect expected = viewport;
        if (c.rows > 0) {
            CRect row;
            ASSERT_TRUE(f.list.GetItemRect(0, &row, LVIR_BOUNDS));
            expected = QRect(row.left, row.top, row.Width(), row.Height())
                           .translated(f.view()->mapTo(listWidget, QPoint(0, 0)));
        }
        EXPECT_TRUE(expected.contains(marked)) << "marked " << marked.x() << "," << marked.y()
                                               << " " << marked.width() << "x" << marked.height();
        EXPECT_GE(marked.width(), expected.width() - 2);
        EXPECT_GE(marked.height(), expected.height() - 2);
        // The focus moving on takes the mark away.
        f.dlg.GetDlgItem(IDC_BEFORE)->SetFocus();
        pump();
        EXPECT_EQ(renderWindowImage(&f.dlg).copy(area), without);
    }
}

TEST(ReportListLook, ArrowKeysSelectFromNoSelection) {
    struct Case {
        Qt::Key key;
        int rows;
        int selected;
    };
    const Case cases[] = {
        {Qt::Key_Down, 1, 0}, {Qt::Key_Up, 1, 0},       {Qt::Key_Home, 1, 0},
        {Qt::Key_End, 1, 0},  {Qt::Key_PageDown, 1, 0}, {Qt::Key_PageUp, 1, 0},
        {Qt::Key_Down, 3, 0}, {Qt::Key_Up, 3, 0},       {Qt::Key_Home, 3, 0},
        {Qt::Key_End, 3, 2},  {Qt::Key_PageDown, 3, 0}, {Qt::Key_PageUp, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << ", rows " << c.rows);
        Fixture f(c.rows);
        f.tabIntoList();
        ASSERT_EQ(f.list.GetSelectedCount(), 0u);
        uitest::key(&f.list, c.key);
        pump();
        EXPECT_EQ(f.list.GetNextItem(-1, LVNI_SELECTED), c.selected);
        EXPECT_EQ(f.list.GetSelectedCount(), 1u);
        EXPECT_EQ(f.dlg.selectedNotices, std::vector<int>{c.selected});
    }
}

TEST(ReportListLook, ArrowKeysMoveOnFromASelectedRow) {
    Fixture f(3);
    f.tabIntoList();
    uitest::key(&f.list, Qt::Key_Down);  // selects the first row
    uitest::key(&f.list, Qt::Key_Down);
    EXPECT_EQ(f.list.GetNextItem(-1, LVNI_SELECTED), 1);
    uitest::key(&f.list, Qt::Key_End);
    EXPECT_EQ(f.list.GetNextItem(-1, LVNI_SELECTED), 2);
    uitest::key(&f.list, Qt::Key_Down);  // at the end: stays
    EXPECT_EQ(f.list.GetNextItem(-1, LVNI_SELECTED), 2);
    uitest::key(&f.list, Qt::Key_Home);
    EXPECT_EQ(f.list.GetNextItem(-1, LVNI_SELECTED), 0);
    EXPECT_EQ(f.list.GetSelectedCount(), 1u);
    EXPECT_EQ(f.dlg.selectedNotices, (std::vector<int>{0, 1, 2, 0}));
}

}  // namespace
